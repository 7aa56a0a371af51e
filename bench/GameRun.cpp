// The game run: starting it, the floor, the script, the title, the flight, the scenes' times and the race's
// rivals.
#include "GameRun.h"

namespace vt::bench::gamerun {

// Builds the run in dependency order and hangs three hooks on the app: beforeFrame decides whether
// to draw and starts the clocks, afterFrame marks the end of the logic, afterStep finishes the
// drawing and stores the times. False when the app does not start, has no renderer or measures no
// floor.
bool GameRun::Start()
{
    // The software renderer, whatever the machine has.
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    // The process id in the name keeps runs side by side out of each other's saves.
    dataDir =
        (std::filesystem::temp_directory_path() / ("vantor-bench-" + std::to_string(getpid()))).string();
    // Passing an error code keeps a failed removal from throwing; the folder is emptied so that no
    // earlier career is read.
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
    Files::SetDataDir(dataDir);
    // The floor's world is made first, so that the game's, made next, is the current one.
    floorScene = std::make_unique<FloorScene>();

    AppOptions options;
    options.window.offscreen = true;
    options.window.vsync = false;
    options.window.resizable = false;
    options.window.width = kWidth;
    options.window.height = kHeight;
    options.simulatedClock = true;
    // Pictures are then asked for one by one, with DrawNextFrame in the beforeFrame hook.
    options.drawEveryFrame = false;
    options.audio = AudioSystem::Mode::Loopback;
    GameConfig::Current().serverHttpPort = 0;
    // The race is served inside the bench on a port of its own, never by another game that
    // happens to serve the default one on this machine.
    GameConfig::Current().serverPort = kRacePortBase + int(getpid() % kRacePortSpread);
    // The embedded HTTP services, as the driver runs them: each run has its own, on a free port.
    online::ServicesHost::SetEmbeddedStarter(loopback::StartServices);
    app = std::make_unique<App>(options);
    std::string error;
    if (!app->Start(error)) {
        std::fprintf(stderr, "game: %s\n", error.c_str());
        return false;
    }
    // This also takes the first floor sample; a floor of zero would leave the ratios nothing to
    // divide by.
    if (!app->renderer() || Floor() <= 0)
        return false;
    app->world().random().Seed(1);
    localRaces = std::make_unique<loopback::LocalRaces>();
    content::Boot(*app);
    driver = std::make_unique<drive::Driver>(*app);
    // The driver's injections run first in a frame; the timer starts just before them.
    auto inject = app->beforeFrame;
    // The hooks capture this, so the GameRun must stay at one address while the app lives.
    app->beforeFrame = [this, inject](App& a) {
        for (auto& o : opponents)
            o->client.Service();
        // The counter moves only while drawing is off and drawEvery is set: with 900, the 900th
        // and 1800th such frames are drawn.
        drawThis = drawing || (drawEvery > 0 && ++frameCount % drawEvery == 0);
        if (drawThis)
            a.DrawNextFrame();
        frameStart = Clock::now();
        frameCpuStart = ProcessCpuMs();
        stepsBefore = a.world().time.stepCount;
        // The counts are running totals, so afterStep subtracts this snapshot to get the frame's
        // own uploads.
        uploadsBefore = RenderContext::Counted();
        if (inject)
            inject(a);
    };
    app->afterFrame = [this](App&) { logicEnd = Clock::now(); };
    app->afterStep = [this](App& a) {
        // Waits for the picture to be done, so that the time read below holds the drawing and not
        // just the handing over of its commands.
        if (drawThis && a.renderer())
            a.renderer()->Finish();
        if (!recording)
            return;
        // Both lists grow together, so an index means the same frame in each.
        frames.push_back(Since(frameStart));
        frameCpu.push_back(ProcessCpuMs() - frameCpuStart);
        if (trace && drawThis)
            Trace(a);
        if (!probing)
            return;
        FrameRecord r;
        r.ms = frames.back();
        r.logicMs = std::chrono::duration<double, std::milli>(logicEnd - frameStart).count();
        // Drawing is whatever is left after the logic, the wait in Finish included.
        r.drawMs = r.ms - r.logicMs;
        r.steps = int(a.world().time.stepCount - stepsBefore);
        r.drawn = drawThis;
        if (drawThis && a.renderer()) {
            r.drawCalls = a.renderer()->stats().drawCalls;
            r.triangles = a.renderer()->stats().triangles;
        }
        const RenderContext::Uploads& up = RenderContext::Counted();
        r.uploads = {up.meshes - uploadsBefore.meshes, up.textures - uploadsBefore.textures,
                     up.bytes - uploadsBefore.bytes, up.programs - uploadsBefore.programs};
        // Take also empties the probe, so the next frame's pieces start from nothing.
        r.pieces = probe.Take(6);
        records.push_back(std::move(r));
    };
    return true;
}

// Returns this measurement and makes floorMs the median of all so far: after 2.0, 2.2 and 3.0 ms
// it returns 3.0, while floor() gives 2.2.
double GameRun::Floor()
{
    Renderer& r = *app->renderer();
    const float scale = r.resolutionScale();
    r.SetResolutionScale(1);
    lastFloor = floorScene->Measure(r, kFloorFrames);
    r.SetResolutionScale(scale);
    floors.push_back(lastFloor);
    floorMs = Median(floors);
    return lastFloor;
}

// Stops at the first line that fails, so later lines never act on a screen they did not expect.
bool GameRun::Script(const std::vector<std::string>& lines)
{
    for (const std::string& line : lines) {
        std::string failure;
        if (!driver->Run(line, failure)) {
            std::fprintf(stderr, "game: \"%s\" failed: %s\n  on screen: %s\n", line.c_str(), failure.c_str(),
                         driver->VisibleTextsJson().c_str());
            return false;
        }
    }
    return true;
}

bool GameRun::AtTitle()
{
    // The title may open the rate popup or the house advert first.
    if (!driver->StepUntil(
            [&] {
                return driver->Ready("CareerButton") || driver->Ready("SoAndSo") ||
                       driver->Ready("CrossPromoPopup");
            },
            drive::Driver::kDefaultWait))
        return Script({"until CareerButton"});
    if (driver->Ready("SoAndSo") && !Script({"tap SoAndSo"}))
        return false;
    if (driver->Ready("CrossPromoPopup") && !Script({"tap CloseButton"}))
        return false;
    if (!Script({"until CareerButton"}))
        return false;
    GameManager* gm = GameManager::InstanceOrNull();
    GameStatusTracker* status = Status();
    if (!gm || !status || !gm->Settings())
        return false;
    gm->Settings()->SetQualityLevel(QualityLevel::Medium);
    gm->Settings()->SetResolutionLevel(QualityLevel::Medium);
    status->SetRateSeen(true);
    // Runs until the name table has no entry for the index, so a hint added to the enum is marked
    // too.
    for (int i = 0; EnumTableOf(ShowOneTime{}).NameOf(i); ++i)
        status->MarkAsSeen(ShowOneTime(i));
    status->SaveGameStatus(true);
    return true;
}

// Works only from the title, whose settings button it taps. The record is changed and saved before
// the popup opens and closes, or the title would read the old one.
bool GameRun::SetCheckpoint(const CheckpointInformation& c)
{
    GameStatusTracker* status = Status();
    if (!status)
        return false;
    if (!Script({"set gameTime " + SceneGameTime(), "set currentAirport " + c.currentAirport}))
        return false;
    status->SetCheckpointInformation(c);
    status->SaveGameStatus(true);
    return Script({"tap SettingsButton", "until SettingsPopup", "tap CloseButton", "until CareerButton"});
}

// The wait is limited in game time but the result is wall time, and drawing is on, so the pictures
// of the load are counted.
double GameRun::LoadFlight()
{
    drawing = true;
    const auto t0 = Clock::now();
    if (!Script({"tap CareerButton"}))
        return -1;
    // A first flight asks once how to steer; the answer is part of getting to fly.
    for (const char* answer : {"NormalMode", "ArrowsButton"})
        if (driver->StepUntil([&] { return Flying() || driver->Ready(answer); }, kLoadLimit) && !Flying())
            if (!Script({std::string("tap ") + answer}))
                return -1;
    if (!driver->StepUntil([&] { return Flying(); }, kLoadLimit)) {
        std::fprintf(stderr, "game: the flight never ran\n  on screen: %s\n",
                     driver->VisibleTextsJson().c_str());
        return -1;
    }
    return Since(t0);
}

// Settling frames are drawn but not recorded. frameCpu keeps the matching processor times for the
// caller until the next call.
std::vector<double> GameRun::TimeFrames(int count, double settleSeconds)
{
    drawing = true;
    driver->StepSeconds(settleSeconds);
    frames.clear();
    frameCpu.clear();
    recording = true;
    driver->Step(count);
    recording = false;
    return frames;
}

double GameRun::MedianScene(const char* name, int count)
{
    const double ms = Median(TimeFrames(count));
    if (const char* dir = std::getenv("VANTOR_BENCH_SHOTS"))
        if (app->DrawNow() && app->renderer())
            app->renderer()->CaptureToFile(std::string(dir) + "/" + name + ".png");
    if (std::getenv("VANTOR_BENCH_SCENE_DRAWS"))
        TellSceneDraws(name);
    // Measured right after the scene, and used instead of the median floor. A 12 ms scene over a 4
    // ms floor gives 3, which replaces a worstRatio of 2.5.
    const double floorNow = Floor();
    Report(std::string("game_") + name + "_ms", ms, "ms");
    Report(std::string("game_") + name + "_ratio", ms / floorNow, "x");
    Report(std::string("game_") + name + "_cpu_ms", Median(frameCpu), "ms");
    worstRatio = std::max(worstRatio, ms / floorNow);
    return ms;
}

// Needs the player to be in a room already. Each rival joins by callback, and the beforeFrame hook
// services only clients in opponents, so they must be in that list before the wait.
bool GameRun::JoinOpponents()
{
    online::MultiplayerClient& mine = online::MultiplayerClient::Shared();
    const online::NetRoom* room = mine.CurrentRoom();
    if (!room)
        return false;
    const std::string name = room->name;
    for (int i = 0; i < kRaceOpponents; ++i) {
        auto o = std::make_unique<Opponent>();
        // The raw pointers stay good as the list grows, since each Opponent is held by its own
        // unique_ptr. Handlers are added before Connect so that no event is missed.
        o->client.onConnectedToMaster.Add(&o->client, "join", [c = &o->client, name] { c->JoinRoom(name); });
        o->client.onJoinedRoom.Add(&o->client, "joined", [p = o.get()] { p->joined = true; });
        o->client.SetNickName("Rival" + std::to_string(i + 1));
        o->client.SetLocalPlayerProperties(
            {{RaceProperties::kReady, true}, {RaceProperties::kWaiting, true}});
        o->client.Connect(mine.Address(), GameManager::version);
        opponents.push_back(std::move(o));
    }
    return driver->StepUntil(
        [&] { return std::all_of(opponents.begin(), opponents.end(), [](auto& o) { return o->joined; }); },
        30);
}

// Each client creates its own aircraft, turned like the player's. opponents may hold no more than
// kRaceField has rows, so it must be emptied before rivals join again.
bool GameRun::PlaceOpponents()
{
    PlaneEngine* mine = world().FindObjectOfType<PlaneEngine>();
    if (!mine)
        return false;
    const Transform& t = mine->transform();
    const Quat q = t.rotation();
    const PlaneName plane = Status() ? Status()->SelectedPlane() : PlaneName(0);
    for (size_t i = 0; i < opponents.size(); ++i) {
        // The offsets follow the player's heading: {7, 2.5} is 7 units ahead and 2.5 to the right,
        // whichever way the grid faces.
        const Vec3 at = t.position() + t.forward() * kRaceField[i][0] + t.right() * kRaceField[i][1];
        opponents[i]->client.Instantiate("Airplanes/Graphics/" + ToString(plane) + "-Graphics",
                                         protocol::Vec3{at.x, at.y, at.z},
                                         protocol::Quat{q.x, q.y, q.z, q.w});
    }
    return true;
}

} // namespace vt::bench::gamerun
