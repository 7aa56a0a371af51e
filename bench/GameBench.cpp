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
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <cxxabi.h>
#include <malloc.h>
#include <unistd.h>

#include "Bench.h"
#include "content/Boot.h"
#include "content/world/AirportList.h"
#include "content/world/EarthTerrain.h"
#include "content/world/MercatorMap.h"
#include "content/world/TerrainTile.h"
#include "driver/DriverCommands.h"
#include "engine/host/App.h"
#include "engine/host/Window.h"
#include "engine/io/Files.h"
#include "engine/render/RenderContext.h"
#include "engine/render/Renderer.h"
#include "engine/scene/World.h"
#include "engine/ui/Font.h"
#include "game/aircraft/PlaneEngine.h"
#include "game/aircraft/PlaneModel.h"
#include "game/aircraft/PlanesCharacteristics.h"
#include "game/cameras/CameraManager.h"
#include "game/core/GameConfig.h"
#include "game/core/GameManager.h"
#include "game/core/GameStatusTracker.h"
#include "game/core/SettingsManager.h"
#include "game/missions/GameTimeManager.h"
#include "game/missions/LevelManager.h"
#include "game/multiplayer/RaceProperties.h"
#include "game/world/AsyncLoadManager.h"
#include "online/LocalServer.h"
#include "online/MultiplayerClient.h"
#include "online/ServicesHost.h"
#include "server/Server.h"
#include "server/http/HttpService.h"

namespace vt::bench {
namespace {

namespace Map = MercatorMap;
using Clock = std::chrono::steady_clock;

constexpr int kWidth = 1280, kHeight = 720;
constexpr double kSettleSeconds = 2;   // drawn before a scene is timed: uploads, streaming
constexpr int kSceneFrames = 90;       // timed frames a scene
constexpr int kFloorFrames = 30;       // timed floor passes beside each scene
constexpr double kLoadLimit = 120;     // seconds of game time for a flight to load
constexpr double kLogicSeconds = 60;   // simulated seconds of the logic figure
constexpr double kCrossingLead = 1500; // units short of the tile's east edge
constexpr double kCrossingAboveSea = 2500;
constexpr double kCrossingLimit = 120;    // seconds of game time to reach the edge
constexpr double kCrossingWindow = 1;     // seconds either side of the change
constexpr double kCruiseAboveSea = 2300;  // units, over the Alps
constexpr double kCruiseThrottle = 0.8;   // of full
constexpr double kCruiseSpeedOfTop = 0.8; // of the top speed
constexpr int kRacePortBase = 41000, kRacePortSpread = 20000;
constexpr int kRaceOpponents = 5; // beside the player
// Where the rivals stand from the player's aircraft, in units ahead and to the right: a field
// close round it just after the start, every one in the chase camera's view.
constexpr double kRaceField[kRaceOpponents][2] = {{7, 2.5}, {7, -2.5}, {12, 7}, {12, -7}, {20, 0}};
constexpr int kMissions = 20;                 // for the memory's growth
constexpr double kMissionLegLimit = 3 * 3600; // seconds of game time a leg of a mission
// The later missions, for the memory's growth only, are flown with drawing off but for a picture
// every quarter of a minute, so that what the pictures hold is in use too and the twenty take
// minutes.
constexpr int kMissionDrawEvery = 900; // frames
// The first mission flies from the career's first home to the shortest job its list can offer
// there, 340 km; the list holds it among three longer ones, as the game may draw it.
constexpr const char* kMissionHome = "London";
constexpr const char* kMissionOffers = "Berlin Paris Copenhagen Madrid";

double Since(Clock::time_point t0)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

double Percentile(std::vector<double> v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    size_t i = std::min(v.size() - 1, size_t(std::ceil(p * double(v.size()))) - (p > 0 ? 1 : 0));
    return v[i];
}

/// Processor milliseconds the whole process has used, every thread of it (the software
/// renderer's too): the work of a frame, whatever else the machine is doing.
double ProcessCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

/// A field of /proc/self/status, in megabytes.
double StatusMb(const char* field)
{
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind(field, 0) == 0)
            return std::atof(line.c_str() + std::strlen(field) + 1) / 1024.0;
    return 0;
}

/// Starts the peak of the resident set anew (Linux keeps it for the process's life).
void ResetPeakRss()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

bool Wanted(const char* part)
{
    const char* only = std::getenv("VANTOR_BENCH_GAME");
    if (!only || !*only)
        return true;
    std::string list = std::string(",") + only + ",";
    return list.find(std::string(",") + part + ",") != std::string::npos;
}

/// A place under the holder of a streamer on its tile, from latitude and longitude.
struct Place {
    int tileI = 0, tileJ = 0;
    Vec3 local{0};
};

Place PlaceOf(double latitude, double longitude, double aboveSea)
{
    const double x = Map::XOfLongitude(longitude), z = Map::ZOfLatitude(latitude);
    const int i = Map::TileOf(x), j = Map::TileOf(z);
    return {i, j, Vec3(x - i * Map::TileSize, EarthTerrain::SeaLevel + aboveSea, z - j * Map::TileSize)};
}

/// The game time the scenes are flown at: four in the afternoon, or VANTOR_BENCH_HOUR.
std::string SceneGameTime()
{
    double hour = 16;
    if (const char* h = std::getenv("VANTOR_BENCH_HOUR"); h && *h)
        hour = std::clamp(std::atof(h), 0.0, 23.99);
    // Game time 0 is six in the morning, in ticks of 100 ns.
    const double hours = std::fmod(hour - GameTimeManager::startHour + 24, 24);
    return std::to_string(int64_t(hours * 3600) * GameTimeManager::kTicksPerSecond);
}

/// Degrees about the up axis that face from one point to another, clockwise from +z.
double Heading(const Vec3& from, const Vec3& to)
{
    return std::atan2(to.x - from.x, to.z - from.z) * Mathf::Rad2Deg;
}

/// A readable name of a kind of component or system.
std::string Demangled(const char* name)
{
    int status = 0;
    char* plain = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    std::string out = status == 0 && plain ? plain : name;
    std::free(plain);
    return out;
}

/// One timed frame, taken apart: the game's logic, the drawing, the physics steps it ran and
/// the pieces of its logic that took longest.
struct FrameRecord {
    double ms = 0, logicMs = 0, drawMs = 0;
    int steps = 0, drawCalls = 0, triangles = 0;
    RenderContext::Uploads uploads; // during the frame
    bool drawn = false;
    std::vector<std::pair<std::string, double>> pieces; // the longest few, longest first
};

/// Adds up the time of every piece of a frame's logic, by its phase and kind.
class PieceProbe : public World::Probe {
public:
    void Took(const char* phase, const char* what, const Component*, double ms) override
    {
        std::string key = phase;
        key += ' ';
        key += what;
        now[key] += ms;
    }
    /// The frame's longest pieces, longest first, readable; starts the next frame.
    std::vector<std::pair<std::string, double>> Take(size_t count)
    {
        std::vector<std::pair<std::string, double>> all(now.begin(), now.end());
        now.clear();
        std::sort(all.begin(), all.end(), [](auto& a, auto& b) { return a.second > b.second; });
        all.resize(std::min(all.size(), count));
        for (auto& [key, ms] : all) {
            const size_t space = key.find(' ');
            key = key.substr(0, space + 1) + Demangled(key.c_str() + space + 1);
        }
        return all;
    }

private:
    std::unordered_map<std::string, double> now;
};

/// The embedded HTTP services, as the driver runs them: each run has its own, on a free port.
class EmbeddedServices : public online::EmbeddedService {
public:
    explicit EmbeddedServices(server::HttpServiceOptions options) : service(std::move(options)) {}
    int port() const override { return service.port(); }
    server::HttpService service;
};

/// Another player of a race: its own client on the same server, in the same room, ready, with
/// an aircraft beside the player's on the grid.
struct Opponent {
    online::MultiplayerClient client;
    bool joined = false, placed = false;
};

class GameRun {
public:
    ~GameRun()
    {
        opponents.clear();
        driver.reset();
        online::LocalServer::SetStarter(nullptr);
        localServer.Stop();
        app.reset();
        floorScene.reset();
        std::error_code ec;
        if (!dataDir.empty())
            std::filesystem::remove_all(dataDir, ec);
    }

    bool Start()
    {
        // The software renderer, whatever the machine has.
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
        dataDir =
            (std::filesystem::temp_directory_path() / ("vantor-bench-" + std::to_string(getpid()))).string();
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
        options.drawEveryFrame = false;
        options.audio = AudioSystem::Mode::Loopback;
        GameConfig::Current().serverHttpPort = 0;
        // The race is served inside the bench on a port of its own, never by another game that
        // happens to serve the default one on this machine.
        GameConfig::Current().serverPort = kRacePortBase + int(getpid() % kRacePortSpread);
        online::ServicesHost::SetEmbeddedStarter(
            [](int port, const std::string& dataFile,
               std::string* error) -> std::unique_ptr<online::EmbeddedService> {
                server::HttpServiceOptions o;
                o.bindAddress = "127.0.0.1";
                o.port = port;
                o.dataFile = dataFile;
                o.threads = 2;
                auto s = std::make_unique<EmbeddedServices>(o);
                if (!s->service.Start(error))
                    return nullptr;
                return s;
            });
        app = std::make_unique<App>(options);
        std::string error;
        if (!app->Start(error)) {
            std::fprintf(stderr, "game: %s\n", error.c_str());
            return false;
        }
        if (!app->renderer() || Floor() <= 0)
            return false;
        app->world().random().Seed(1);
        online::LocalServer::SetStarter([this](int port, std::string* why) {
            server::ServerOptions o;
            o.port = port;
            return localServer.Start(o, why);
        });
        content::Boot(*app);
        driver = std::make_unique<drive::Driver>(*app);
        // The driver's injections run first in a frame; the timer starts just before them.
        auto inject = app->beforeFrame;
        app->beforeFrame = [this, inject](App& a) {
            for (auto& o : opponents)
                o->client.Service();
            drawThis = drawing || (drawEvery > 0 && ++frameCount % drawEvery == 0);
            if (drawThis)
                a.DrawNextFrame();
            frameStart = Clock::now();
            frameCpuStart = ProcessCpuMs();
            stepsBefore = a.world().time.stepCount;
            uploadsBefore = RenderContext::Counted();
            if (inject)
                inject(a);
        };
        app->afterFrame = [this](App&) { logicEnd = Clock::now(); };
        app->afterStep = [this](App& a) {
            if (drawThis && a.renderer())
                a.renderer()->Finish();
            if (!recording)
                return;
            frames.push_back(Since(frameStart));
            frameCpu.push_back(ProcessCpuMs() - frameCpuStart);
            if (trace && drawThis)
                Trace(a);
            if (!probing)
                return;
            FrameRecord r;
            r.ms = frames.back();
            r.logicMs = std::chrono::duration<double, std::milli>(logicEnd - frameStart).count();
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
            r.pieces = probe.Take(6);
            records.push_back(std::move(r));
        };
        return true;
    }

    /// The floor now, beside the game, at the full size of the picture; every figure in floors
    /// is taken against the floor measured next to it, so that a machine that gets busier or
    /// quieter during the run moves both alike.
    double Floor()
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

    double floor() const { return floorMs; }
    drive::Driver& d() { return *driver; }
    World& world() { return app->world(); }

    /// Runs script lines; false (saying which) when one fails.
    bool Script(const std::vector<std::string>& lines)
    {
        for (const std::string& line : lines) {
            std::string failure;
            if (!driver->Run(line, failure)) {
                std::fprintf(stderr, "game: \"%s\" failed: %s\n  on screen: %s\n", line.c_str(),
                             failure.c_str(), driver->VisibleTextsJson().c_str());
                return false;
            }
        }
        return true;
    }

    GameStatusTracker* Status()
    {
        GameManager* gm = GameManager::InstanceOrNull();
        return gm ? gm->GameStatus() : nullptr;
    }

    /// The title, on Medium, with every one-time hint seen so that no lesson covers a scene.
    bool AtTitle()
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
        for (int i = 0; EnumTableOf(ShowOneTime{}).NameOf(i); ++i)
            status->MarkAsSeen(ShowOneTime(i));
        status->SaveGameStatus(true);
        return true;
    }

    /// Writes the career's checkpoint, then lets the title read the record again.
    bool SetCheckpoint(const CheckpointInformation& c)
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

    bool Flying()
    {
        LevelManager* level = LevelManager::InstanceOrNull();
        return level && level->initialized && !level->isPaused;
    }

    /// The career button to a flight that runs, wall milliseconds; negative when it never ran.
    double LoadFlight()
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

    /// Frames drawn and timed after the scene settles.
    std::vector<double> TimeFrames(int count, double settleSeconds = kSettleSeconds)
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

    double MedianScene(const char* name, int count = kSceneFrames)
    {
        const double ms = Median(TimeFrames(count));
        if (const char* dir = std::getenv("VANTOR_BENCH_SHOTS"))
            if (app->DrawNow() && app->renderer())
                app->renderer()->CaptureToFile(std::string(dir) + "/" + name + ".png");
        if (std::getenv("VANTOR_BENCH_SCENE_DRAWS"))
            TellSceneDraws(name);
        const double floorNow = Floor();
        Report(std::string("game_") + name + "_ms", ms, "ms");
        Report(std::string("game_") + name + "_ratio", ms / floorNow, "x");
        Report(std::string("game_") + name + "_cpu_ms", Median(frameCpu), "ms");
        worstRatio = std::max(worstRatio, ms / floorNow);
        return ms;
    }

    /// The scene's draws, each finished and timed, the costliest first, on the error stream: a
    /// few pictures of the scene as it stands, the times a picture.
    void TellSceneDraws(const char* name)
    {
        constexpr int pictures = 5;
        if (!app->renderer())
            return;
        tally.byName.clear();
        app->renderer()->SetDrawProbe(&tally);
        for (int k = 0; k < pictures; ++k) {
            app->DrawNow();
            app->renderer()->Finish();
        }
        app->renderer()->SetDrawProbe(nullptr);
        std::vector<std::pair<std::string, DrawTally::Entry>> all(tally.byName.begin(), tally.byName.end());
        tally.byName.clear();
        std::sort(all.begin(), all.end(), [](auto& x, auto& y) { return x.second.ms > y.second.ms; });
        double total = 0;
        for (auto& [k, e] : all)
            total += e.ms;
        std::fprintf(stderr, "draws %s: %.2f ms a picture in %zu kinds\n", name, total / pictures,
                     all.size());
        for (size_t k = 0; k < std::min<size_t>(25, all.size()); ++k)
            std::fprintf(stderr, "draws %s %7.2f ms %4d calls %8ld tris  %s\n", name,
                         all[k].second.ms / pictures, all[k].second.calls / pictures,
                         all[k].second.triangles / pictures, all[k].first.c_str());
    }

    bool Restart() { return Script({"restart"}) && AtTitle(); }

    /// The opponents join the room the game is in.
    bool JoinOpponents()
    {
        online::MultiplayerClient& mine = online::MultiplayerClient::Shared();
        const online::NetRoom* room = mine.CurrentRoom();
        if (!room)
            return false;
        const std::string name = room->name;
        for (int i = 0; i < kRaceOpponents; ++i) {
            auto o = std::make_unique<Opponent>();
            o->client.onConnectedToMaster.Add(&o->client, "join",
                                              [c = &o->client, name] { c->JoinRoom(name); });
            o->client.onJoinedRoom.Add(&o->client, "joined", [p = o.get()] { p->joined = true; });
            o->client.SetNickName("Rival" + std::to_string(i + 1));
            o->client.SetLocalPlayerProperties(
                {{RaceProperties::kReady, true}, {RaceProperties::kWaiting, true}});
            o->client.Connect(mine.Address(), GameManager::version);
            opponents.push_back(std::move(o));
        }
        return driver->StepUntil(
            [&] {
                return std::all_of(opponents.begin(), opponents.end(), [](auto& o) { return o->joined; });
            },
            30);
    }

    /// The opponents' aircraft stand ahead of the player's, where the chase camera frames every
    /// one of them. False when the race has no aircraft of the player's.
    bool PlaceOpponents()
    {
        PlaneEngine* mine = world().FindObjectOfType<PlaneEngine>();
        if (!mine)
            return false;
        const Transform& t = mine->transform();
        const Quat q = t.rotation();
        const PlaneName plane = Status() ? Status()->SelectedPlane() : PlaneName(0);
        for (size_t i = 0; i < opponents.size(); ++i) {
            const Vec3 at = t.position() + t.forward() * kRaceField[i][0] + t.right() * kRaceField[i][1];
            opponents[i]->client.Instantiate("Airplanes/Graphics/" + ToString(plane) + "-Graphics",
                                             protocol::Vec3{at.x, at.y, at.z},
                                             protocol::Quat{q.x, q.y, q.z, q.w});
        }
        return true;
    }

    std::unique_ptr<FloorScene> floorScene;
    std::unique_ptr<App> app;
    std::unique_ptr<drive::Driver> driver;
    server::ServerThread localServer;
    std::vector<std::unique_ptr<Opponent>> opponents;
    std::string dataDir;
    double floorMs = 0, lastFloor = 0;
    std::vector<double> floors;
    double worstRatio = 0;
    bool drawing = true, drawThis = false, recording = false;
    int drawEvery = 0;
    long frameCount = 0;
    Clock::time_point frameStart;
    std::vector<double> frames;
    std::vector<double> frameCpu; // processor milliseconds of each, every thread
    // The pieces of the frames, while probing.
    bool probing = false;
    PieceProbe probe;
    std::vector<FrameRecord> records;
    Clock::time_point logicEnd;
    decltype(Time::stepCount) stepsBefore = 0;
    RenderContext::Uploads uploadsBefore;

    // The trace of a mission's drawn frames (VANTOR_BENCH_TRACE): where the flight is and what
    // the picture held, a line a frame; every so many drawn frames each draw is timed as well.
    std::FILE* trace = nullptr;
    int traceDrawsEvery = 0;
    int traceRepeat = 0;
    double frameCpuStart = 0;
    std::vector<std::string> traceWithout;
    class LeaveOut : public DrawProbe {
    public:
        LeaveOut() { timing = false; }
        void Drew(const std::string&, int, int, double, int) override {}
        bool Leaves(const std::string& what, int) override { return what.find(kind) != std::string::npos; }
        std::string kind;
    } leaveOut;
    long tracedFrames = 0;
    bool drawsNext = false;

    class DrawTally : public DrawProbe {
    public:
        void Drew(const std::string& what, int queue, int camera, double ms, int triangles) override
        {
            auto& e = byName[std::to_string(camera) + " " + std::to_string(queue) + " " + what];
            e.ms += ms;
            e.triangles += triangles;
            ++e.calls;
        }
        struct Entry {
            double ms = 0;
            long triangles = 0;
            int calls = 0;
        };
        std::unordered_map<std::string, Entry> byName;
    } tally;

    void Trace(App& a)
    {
        const double ms = frames.back();
        const double cpuMs = frameCpu.back();
        const double logicMs = std::chrono::duration<double, std::milli>(logicEnd - frameStart).count();
        int ti = 0, tj = 0;
        if (AsyncLoadManager* s = world().FindObjectOfType<AsyncLoadManager>()) {
            ti = s->GetCurrentIIndex();
            tj = s->GetCurrentJIndex();
        }
        Vec3 p(0), vel(0);
        float sea = 0, below = 0, speedLevel = 0;
        if (PlaneEngine* e = world().FindObjectOfType<PlaneEngine>()) {
            p = e->transform().position();
            vel = e->GetVelocity();
            sea = e->GetSeaLevelAltitude();
            below = float(e->GetAltitide());
        }
        if (LevelManager* level = LevelManager::InstanceOrNull())
            if (level->GetGameTimeManager())
                speedLevel = level->GetGameTimeManager()->GetSpeedLevel();
        int camera = -1;
        Vec3 cp(0);
        if (CameraManager* cameras = world().FindObjectOfType<CameraManager>()) {
            camera = cameras->GetIntCurrentCamera();
            if (Transform* t = cameras->GetActiveCameraTransform())
                cp = t->position();
        }
        // The same picture drawn again, the quickest of the tries: what it costs on a quiet machine.
        double again = 0, againCpu = 0;
        for (int k = 0; k < traceRepeat; ++k) {
            const auto t0 = Clock::now();
            const double c0 = ProcessCpuMs();
            a.DrawNow();
            a.renderer()->Finish();
            again = k == 0 ? Since(t0) : std::min(again, Since(t0));
            againCpu = k == 0 ? ProcessCpuMs() - c0 : std::min(againCpu, ProcessCpuMs() - c0);
        }
        // Then again without each kind of draw in turn: what each adds to the picture.
        std::string without;
        for (const std::string& kind : traceWithout) {
            leaveOut.kind = kind;
            a.renderer()->SetDrawProbe(&leaveOut);
            double best = 0, bestCpu = 0;
            for (int k = 0; k < std::max(1, traceRepeat); ++k) {
                const auto t0 = Clock::now();
                const double c0 = ProcessCpuMs();
                a.DrawNow();
                a.renderer()->Finish();
                best = k == 0 ? Since(t0) : std::min(best, Since(t0));
                bestCpu = k == 0 ? ProcessCpuMs() - c0 : std::min(bestCpu, ProcessCpuMs() - c0);
            }
            a.renderer()->SetDrawProbe(nullptr);
            char text[128];
            std::snprintf(text, sizeof text, " -%s %.1f %.1f", kind.c_str(), best, bestCpu);
            without += text;
        }
        if (!traceWithout.empty()) {
            // The last picture drawn whole, for the counts below.
            a.DrawNow();
            a.renderer()->Finish();
            std::fprintf(trace, "W%s\n", without.c_str());
        }
        const RenderStats& st = a.renderer()->stats();
        std::fprintf(
            trace,
            "F %zu t %.2f ms %.1f logic %.1f tile %d %d pos %.0f %.0f %.0f sea %.0f below %.0f kmh %.0f "
            "speed %.0f cam %d campos %.0f %.0f %.0f calls %d tris %d drawn %d culled %d again %.1f cpu %.1f "
            "againcpu %.1f\n",
            frames.size() - 1, a.world().time.time, ms, logicMs, ti, tj, p.x, p.y, p.z, sea, below,
            glm::length(vel) * PlaneEngine::kUnitsToKmh, speedLevel, camera, cp.x, cp.y, cp.z, st.drawCalls,
            st.triangles, st.renderersDrawn, st.renderersCulled, again, cpuMs, againCpu);
        if (drawsNext) {
            a.renderer()->SetDrawProbe(nullptr);
            drawsNext = false;
            std::vector<std::pair<std::string, DrawTally::Entry>> all(tally.byName.begin(),
                                                                      tally.byName.end());
            tally.byName.clear();
            std::sort(all.begin(), all.end(), [](auto& x, auto& y) { return x.second.ms > y.second.ms; });
            double total = 0;
            for (auto& [k, e] : all)
                total += e.ms;
            std::fprintf(trace, "D total %.1f ms in %zu kinds\n", total, all.size());
            for (size_t k = 0; k < std::min<size_t>(25, all.size()); ++k)
                std::fprintf(trace, "D %7.2f ms %5d calls %8ld tris  %s\n", all[k].second.ms,
                             all[k].second.calls, all[k].second.triangles, all[k].first.c_str());
        }
        if (traceDrawsEvery > 0 && ++tracedFrames % traceDrawsEvery == 0) {
            a.renderer()->SetDrawProbe(&tally);
            drawsNext = true;
        }
    }

    /// Starts taking every recorded frame apart.
    void StartProbing()
    {
        records.clear();
        probe.Take(0);
        probing = true;
        world().SetProbe(&probe);
    }

    /// Stops, and tells the slowest frames and what the frames over the 99th percentile spent
    /// their time on beside the median frame.
    void TellWorst(size_t count)
    {
        world().SetProbe(nullptr);
        probing = false;
        if (records.empty())
            return;
        std::vector<size_t> order(records.size());
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        std::sort(order.begin(), order.end(),
                  [&](size_t a, size_t b) { return records[a].ms > records[b].ms; });
        const size_t over = std::max<size_t>(1, records.size() / 100);
        std::vector<size_t> worst(order.begin(), order.begin() + std::min(count, order.size()));
        std::sort(worst.begin(), worst.end());
        std::fprintf(stderr, "game: the %zu slowest of %zu frames:\n", worst.size(), records.size());
        for (size_t i : worst) {
            const FrameRecord& r = records[i];
            std::fprintf(
                stderr,
                "  frame %zu: %.1f ms, logic %.1f (%d steps), draw %.1f%s (%d calls, %d triangles; uploaded "
                "%d meshes, %d textures, %.0f kB, %d programs)\n",
                i, r.ms, r.logicMs, r.steps, r.drawMs, r.drawn ? "" : " undrawn", r.drawCalls, r.triangles,
                int(r.uploads.meshes), int(r.uploads.textures), double(r.uploads.bytes) / 1024,
                int(r.uploads.programs));
            for (auto& [what, ms] : r.pieces)
                std::fprintf(stderr, "      %6.2f %s\n", ms, what.c_str());
        }
        // What the slowest hundredth spent, a frame, against the median frame's.
        std::map<std::string, double> slow;
        double slowLogic = 0, slowDraw = 0, slowSteps = 0;
        for (size_t k = 0; k < over; ++k) {
            const FrameRecord& r = records[order[k]];
            slowLogic += r.logicMs / over;
            slowDraw += r.drawMs / over;
            slowSteps += double(r.steps) / over;
            for (auto& [what, ms] : r.pieces)
                slow[what] += ms / over;
        }
        const FrameRecord& mid = records[order[order.size() / 2]];
        std::fprintf(stderr,
                     "game: the slowest %zu frames average logic %.1f ms (%.1f steps), draw %.1f ms; the "
                     "median frame logic %.1f (%d steps), draw %.1f\n",
                     over, slowLogic, slowSteps, slowDraw, mid.logicMs, mid.steps, mid.drawMs);
        std::vector<std::pair<std::string, double>> ranked(slow.begin(), slow.end());
        std::sort(ranked.begin(), ranked.end(), [](auto& a, auto& b) { return a.second > b.second; });
        for (size_t k = 0; k < std::min<size_t>(12, ranked.size()); ++k)
            std::fprintf(stderr, "      %6.2f %s\n", ranked[k].second, ranked[k].first.c_str());
    }
};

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
