// The whole game's figures: the real game manager, scenes and content at 1280x720 on Medium,
// drawn by the software renderer, played through the driver's commands and its test pilot.
//
//   frame_ratio            the slowest median frame of the apron, a final approach, a cruise over
//                          the Alps, a storm, the cockpit view, the garage and a six-player race,
//                          over the frame floor
//   frame_p99_ratio        the 99th-percentile frame of a whole mission over its median
//   tile_crossing_ratio    the worst frame round a tile change at the top time speed, over the
//                          crossing's median
//   logic_realtime_factor  simulated seconds a second while cruising, drawing off
//   title_to_flight_ratio  the career button to a flight that runs, in floors
//   peak_rss_mb            over a whole mission, drawn
//   rss_growth_percent     after 20 missions against after the second, the later ones drawn
//                          only now and then
//
// A frame is timed from the start of its own work to the end of its drawing, finished, so the
// driver's reading of the screen between frames is not counted. Set VANTOR_BENCH_GAME to a
// comma-separated list of "scenes", "race" and "missions" to run only those parts, and
// VANTOR_BENCH_SHOTS to a folder for a picture of each scene, and VANTOR_BENCH_HOUR to an hour of the
// day for the scenes other than four in the afternoon (20 for dusk, 23 for night). Set VANTOR_BENCH_WORST to
// a number to have the timed mission's slowest frames told on the error stream with what took their time (the
// pieces of the frame are then timed, which costs a little).
//
// Beside each time, the processor time that every thread of the game spent on the frame (the
// software renderer draws on all the machine's cores): the frame's work, which other programs
// on a shared machine slow down but do not change. frame_cpu_p99_ratio is the mission's 99th
// percentile of it over its median.
//
// VANTOR_BENCH_TRACE names a file for a line on every drawn frame of the timed mission: the
// flight's time, place, height and speed, the camera, the frame's time and processor time, its
// draws and triangles. VANTOR_BENCH_TRACE_EVERY draws only every so many frames, for a sooner
// answer; VANTOR_BENCH_TRACE_AGAIN draws each traced picture that many times more, the quickest
// kept; VANTOR_BENCH_TRACE_WITHOUT, a comma-separated list of parts of object paths (or
// "overlays", "sky"), draws it again without each in turn, so what each adds is the difference;
// VANTOR_BENCH_TRACE_DRAWS times every draw of every so many traced frames, finished one by one.
// VANTOR_BENCH_FIRST_ONLY stops after the first mission. VANTOR_BENCH_SCENE_DRAWS tells, after each
// scene, what each of its draws costs (timed one by one, after the scene's own figures).
#include "GameRun.h"

namespace vt::bench {
namespace {

using namespace gamerun;

/// A checkpoint of a flight in the air: at a place, facing a heading, at a speed, gear up or
/// down.
CheckpointInformation InTheAir(const std::string& airport, const Place& p, double heading, double kmh,
                               bool gear)
{
    CheckpointInformation c;
    c.currentAirport = airport;
    c.tileIIndex = p.tileI;
    c.tileJIndex = p.tileJ;
    c.planeTransform.position = Vector3(p.local);
    c.planeTransform.rotation = Vector3(Vec3(0, heading, 0));
    const double r = heading * Mathf::Deg2Rad;
    c.velocityForward =
        Vector3(PlaneEngine::ConvertToRigidbodyVelocity(Vec3(std::sin(r), 0, std::cos(r)) * kmh));
    c.accPercent = float(kCruiseThrottle);
    c.engineOn = true;
    c.landingGear = gear;
    c.RPM = 3000;
    return c;
}

/// London's apron, where the career parks.
CheckpointInformation Parked(const AirportSettings& a)
{
    CheckpointInformation c;
    c.currentAirport = a.airportName;
    c.tileIIndex = a.tileIIndex;
    c.tileJIndex = a.tileJIndex;
    c.planeTransform.position = Vector3(a.airportLocalPosition);
    c.planeTransform.position.y = -1000; // parked: on the start position's ground
    c.planeTransform.rotation = Vector3(Vec3(0, 90, 0));
    return c;
}

/// A point in an airport's frame (x along the runway) under the tile holder.
Vec3 AtAirport(const AirportSettings& a, Vec3 p)
{
    const double r = a.airportRotation * Mathf::Deg2Rad;
    return a.airportLocalPosition.ToVec3() +
           Vec3(p.x * std::cos(r) + p.z * std::sin(r), p.y, -p.x * std::sin(r) + p.z * std::cos(r));
}

/// Simulated seconds a second of the flight that runs now, drawing off.
double LogicFactor(GameRun& run)
{
    // VANTOR_BENCH_LOGIC_SECONDS runs it longer, for a profile.
    const char* longer = std::getenv("VANTOR_BENCH_LOGIC_SECONDS");
    const double seconds = longer && std::atof(longer) > 0 ? std::atof(longer) : kLogicSeconds;
    run.drawing = false;
    const auto t0 = Clock::now();
    run.d().StepSeconds(seconds);
    const double wall = Since(t0) / 1000;
    run.drawing = true;
    const double factor = seconds / wall;
    Report("logic_realtime_factor", factor, "x");
    return factor;
}

int RunScenes(GameRun& run, const AirportSettings& london)
{
    std::vector<double> loads;
    auto load = [&](const CheckpointInformation& c) {
        if (!run.Restart() || !run.SetCheckpoint(c))
            return false;
        const double ms = run.LoadFlight();
        if (ms < 0)
            return false;
        loads.push_back(ms);
        return true;
    };
    // The first flight of the run: nothing is loaded yet.
    if (!run.AtTitle() || !run.SetCheckpoint(Parked(london)))
        return 1;
    const double cold = run.LoadFlight();
    if (cold < 0)
        return 1;
    Report("title_to_flight_ms", cold, "ms");
    Report("title_to_flight_ratio", cold / run.Floor(), "floors");

    run.MedianScene("apron");
    if (CameraManager* cameras = run.world().FindObjectOfType<CameraManager>()) {
        cameras->SwitchCamera(1);
        run.MedianScene("cockpit");
        cameras->SwitchCamera(0);
    }
    if (!run.Script({"tap MenuButton", "until FlyButton"}))
        return 1;
    run.MedianScene("garage");
    if (!run.Script({"tap FlyButton"}))
        return 1;

    const PlaneName plane = run.Status()->SelectedPlane();
    const double landingKmh = PlanesCharacteristics::Get(plane).landingSpeed;
    const double cruiseKmh = PlanesCharacteristics::GetTopSpeed(plane) * kCruiseSpeedOfTop;

    // On the final, 900 units out and 41 up, gear down, facing along the runway.
    Place final{london.tileIIndex, london.tileJIndex, AtAirport(london, Vec3(-900, 41, 0))};
    if (!load(InTheAir(london.airportName, final, london.airportRotation + 90, landingKmh, true)))
        return 1;
    run.MedianScene("final");

    // Over the Alps from Grenoble toward the Matterhorn.
    const Place alps = PlaceOf(44.9, 5.6, kCruiseAboveSea), peak = PlaceOf(45.9, 7.4, 700);
    const Vec3 toward = peak.local + Vec3((peak.tileI - alps.tileI) * Map::TileSize, 0,
                                          (peak.tileJ - alps.tileJ) * Map::TileSize);
    const double alpsHeading = Heading(alps.local, toward);
    if (!load(InTheAir("Rome", alps, alpsHeading, cruiseKmh, false)))
        return 1;
    run.MedianScene("cruise");

    if (LogicFactor(run) < 0)
        return 1;

    // A storm on the same way: heavy rain at its centre.
    CheckpointInformation storm = InTheAir("Rome", alps, alpsHeading, cruiseKmh, false);
    storm.weatherProperties.weatherType = WeatherType::Rain;
    storm.weatherProperties.weatherLevel = PrecipitationLevel::Heavy;
    storm.weatherProperties.stormDistance = 0;
    if (!load(storm))
        return 1;
    run.MedianScene("storm");

    // East across the edge of Paris's tile, high enough for the top time speed.
    const AirportSettings* paris = AirportList::Get().Find("Paris");
    if (!paris)
        return 1;
    Place edge{paris->tileIIndex, paris->tileJIndex,
               Vec3(Map::TileSize - kCrossingLead, EarthTerrain::SeaLevel + kCrossingAboveSea,
                    paris->airportLocalPosition.z)};
    if (!load(InTheAir("Paris", edge, 90, cruiseKmh, false)))
        return 1;
    {
        AsyncLoadManager* streamer = run.world().FindObjectOfType<AsyncLoadManager>();
        if (!streamer)
            return 1;
        const int before = streamer->GetCurrentIIndex();
        run.frames.clear();
        run.recording = true;
        long changeAt = -1;
        const bool crossed = run.d().StepUntil(
            [&] {
                if (changeAt < 0 && streamer->GetCurrentIIndex() != before)
                    changeAt = long(run.frames.size());
                return changeAt >= 0 && double(run.frames.size() - changeAt) > kCrossingWindow * 60;
            },
            kCrossingLimit);
        run.recording = false;
        if (!crossed) {
            std::fprintf(stderr, "game: the flight never crossed into the next tile\n");
            return 1;
        }
        const long from = std::max(0L, changeAt - long(kCrossingWindow * 60));
        const double worst = *std::max_element(run.frames.begin() + from, run.frames.end());
        const double median = Median(run.frames);
        LevelManager* level = LevelManager::InstanceOrNull();
        Report("tile_crossing_worst_ms", worst, "ms");
        Report("tile_crossing_median_ms", median, "ms");
        Report("tile_crossing_speed_level",
               level && level->GetGameTimeManager() ? level->GetGameTimeManager()->GetSpeedLevel() : 0, "x");
        Report("tile_crossing_ratio", worst / median, "x");
    }
    std::sort(loads.begin(), loads.end());
    Report("title_to_flight_warm_ratio", Median(loads) / run.Floor(), "floors");
    return 0;
}

/// The logic figure alone, on the cruise over the Alps (for profiling it).
int RunLogic(GameRun& run)
{
    const PlaneName plane = run.Status() ? run.Status()->SelectedPlane() : PlaneName(0);
    const double cruiseKmh = PlanesCharacteristics::GetTopSpeed(plane) * kCruiseSpeedOfTop;
    const Place alps = PlaceOf(44.9, 5.6, kCruiseAboveSea);
    if (!run.AtTitle() || !run.SetCheckpoint(InTheAir("Rome", alps, 60, cruiseKmh, false)) ||
        run.LoadFlight() < 0)
        return 1;
    run.d().StepSeconds(kSettleSeconds);
    return LogicFactor(run) > 0 ? 0 : 1;
}

int RunRace(GameRun& run)
{
    if (!run.Restart())
        return 1;
    if (!run.Script(
            {"tap MultiplayerButton", "until CreateRoom 30", "tap CreateRoom", "until PlayButton 30"}))
        return 1;
    if (!run.JoinOpponents()) {
        std::fprintf(stderr, "game: the opponents never joined the room\n");
        return 1;
    }
    if (!run.Script({"wait 1", "tap PlayButton", "until MenuButton 60"}))
        return 1;
    if (!run.PlaceOpponents()) {
        std::fprintf(stderr, "game: the race has no aircraft of the player's\n");
        return 1;
    }
    run.MedianScene("race");
    Report("game_race_aircraft", double(run.world().FindObjectsOfType<PlaneModel>().size()), "aircraft");
    run.opponents.clear();
    return run.Script({"restart"}) ? 0 : 1;
}

/// One mission flown by the test pilot from where the career stands: the nearest job from the
/// list, the flight, a landing without aids, the pay.
bool FlyMission(GameRun& run)
{
    const std::string limit = std::to_string(int(kMissionLegLimit));
    return run.Script({"pilot until SelectMissionPopup " + limit, "choose nearest",
                       "pilot until LandingOptionsPopup " + limit, "tap NoHelpButton",
                       "pilot until LevelCompletePopup " + limit, "tap ContinueButton"});
}

int RunMissions(GameRun& run)
{
    // Parked at the career's start place, where the pilot taxis to the job list from, with the
    // fast time bought for the first flight (as a player buys it with coins), which the pilot
    // switches on for the cruise of a long leg. The list there holds the short job. The flights
    // of the scenes before leave nothing of theirs (speed, gear, engine, weather).
    if (!run.Restart() || !run.Status())
        return 1;
    run.Status()->SetCheckpointInformation(CheckpointInformation());
    if (!run.Script({"set gameTime 360000000000", std::string("home ") + kMissionHome,
                     "set checkpointInformation.haveSpeedFactor true", "tap SettingsButton",
                     "until SettingsPopup", "tap CloseButton", "until CareerButton"}) ||
        run.LoadFlight() < 0 || !run.Script({std::string("offer ") + kMissionOffers}))
        return 1;
    // The first mission is drawn and timed whole; with VANTOR_BENCH_MEMORY_ONLY set it is flown
    // like the others, for the memory's figures alone, which then come sooner.
    const bool memoryOnly = std::getenv("VANTOR_BENCH_MEMORY_ONLY") != nullptr;
    if (memoryOnly) {
        run.drawing = false;
        run.drawEvery = kMissionDrawEvery;
    }
    // The trace of the timed mission (see the top of this file).
    if (const char* path = std::getenv("VANTOR_BENCH_TRACE")) {
        run.trace = std::fopen(path, "w");
        if (const char* every = std::getenv("VANTOR_BENCH_TRACE_EVERY"); every && std::atoi(every) > 1) {
            run.drawing = false;
            run.drawEvery = std::atoi(every);
        }
        if (const char* draws = std::getenv("VANTOR_BENCH_TRACE_DRAWS"))
            run.traceDrawsEvery = std::atoi(draws);
        if (const char* kinds = std::getenv("VANTOR_BENCH_TRACE_WITHOUT")) {
            std::string list = kinds;
            for (size_t at = 0; at <= list.size();) {
                const size_t comma = std::min(list.find(',', at), list.size());
                if (comma > at)
                    run.traceWithout.push_back(list.substr(at, comma - at));
                at = comma + 1;
            }
        }
        if (const char* again = std::getenv("VANTOR_BENCH_TRACE_AGAIN"))
            run.traceRepeat = std::atoi(again);
    }
    ResetPeakRss();
    run.frames.clear();
    run.frameCpu.clear();
    const char* worst = std::getenv("VANTOR_BENCH_WORST");
    if (worst && std::atoi(worst) > 0)
        run.StartProbing();
    run.recording = true;
    const bool flown = FlyMission(run);
    run.recording = false;
    if (run.trace) {
        std::fclose(run.trace);
        run.trace = nullptr;
    }
    if (run.probing)
        run.TellWorst(size_t(std::atoi(worst)));
    if (!flown)
        return 1;
    const double median = Median(run.frames);
    if (!memoryOnly) {
        Report("mission_frames", double(run.frames.size()), "frames");
        Report("mission_median_ms", median, "ms");
        Report("mission_p99_ms", Percentile(run.frames, 0.99), "ms");
        Report("frame_p99_ratio", Percentile(run.frames, 0.99) / median, "x");
        // The same of the processor time every thread of the game spent on each frame: the work
        // a frame asks for, which a machine busy with other things leaves as it is.
        const double cpuMedian = Median(run.frameCpu);
        Report("mission_cpu_median_ms", cpuMedian, "ms");
        Report("mission_cpu_p99_ms", Percentile(run.frameCpu, 0.99), "ms");
        Report("frame_cpu_p99_ratio", cpuMedian > 0 ? Percentile(run.frameCpu, 0.99) / cpuMedian : 0, "x");
        Report("peak_rss_mb", StatusMb("VmHWM:"), "MB");
    }
    if (std::getenv("VANTOR_BENCH_FIRST_ONLY"))
        return 0;

    // The rest draw now and then (see kMissionDrawEvery); each takes the nearest job offered.
    run.drawing = false;
    run.drawEvery = kMissionDrawEvery;
    double second = 0;
    for (int m = 2; m <= kMissions; ++m) {
        if (!FlyMission(run)) {
            std::fprintf(stderr, "game: mission %d failed\n", m);
            return 1;
        }
        const double rss = StatusMb("VmRSS:");
        if (m == 2)
            second = rss;
        const struct mallinfo2 heap = mallinfo2();
        std::fprintf(stderr,
                     "game: mission %d done, %.1f MB resident, heap %.1f MB in use of %.1f MB, %zu ground "
                     "chunks kept, glyph atlas %dx%d\n",
                     m, rss, double(heap.uordblks + heap.hblkhd) / (1 << 20),
                     double(heap.arena + heap.hblkhd) / (1 << 20), TerrainTile::KeptChunks(),
                     ui::GlyphAtlas::Shared().width(), ui::GlyphAtlas::Shared().height());
    }
    const double last = StatusMb("VmRSS:");
    Report("rss_after_2_missions_mb", second, "MB");
    Report("rss_after_20_missions_mb", last, "MB");
    Report("rss_growth_percent", (last - second) / second * 100, "%");
    run.drawEvery = 0;
    run.drawing = true;
    return 0;
}

int RunGame()
{
    GameRun run;
    if (!run.Start())
        return 1;
    const AirportSettings* london = AirportList::Get().Find("London");
    if (!london)
        return 1;
    int status = 0;
    if (Wanted("scenes"))
        status |= RunScenes(run, *london);
    else if (std::getenv("VANTOR_BENCH_GAME") && Wanted("logic"))
        status |= RunLogic(run);
    if (Wanted("race"))
        status |= RunRace(run);
    if (run.worstRatio > 0)
        Report("frame_ratio", run.worstRatio, "x");
    if (Wanted("missions"))
        status |= RunMissions(run);
    Report("frame_floor_ms", run.floor(), "ms");
    return status;
}

Register game("game", RunGame);

} // namespace
} // namespace vt::bench
