#pragma once
// The whole game as the benchmark runs it (see GameBench.cpp): the real game offscreen on a
// simulated clock, played through the driver, every frame timed, with the floor beside it.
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
#include "loopback/LoopbackServers.h"
#include "online/MultiplayerClient.h"
#include "online/ServicesHost.h"

namespace vt::bench::gamerun {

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

inline double Since(Clock::time_point t0)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

inline double Percentile(std::vector<double> v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    size_t i = std::min(v.size() - 1, size_t(std::ceil(p * double(v.size()))) - (p > 0 ? 1 : 0));
    return v[i];
}

/// Processor milliseconds the whole process has used, every thread of it (the software
/// renderer's too): the work of a frame, whatever else the machine is doing.
inline double ProcessCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

/// A field of /proc/self/status, in megabytes.
inline double StatusMb(const char* field)
{
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind(field, 0) == 0)
            return std::atof(line.c_str() + std::strlen(field) + 1) / 1024.0;
    return 0;
}

/// Starts the peak of the resident set anew (Linux keeps it for the process's life).
inline void ResetPeakRss()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

inline bool Wanted(const char* part)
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

inline Place PlaceOf(double latitude, double longitude, double aboveSea)
{
    const double x = Map::XOfLongitude(longitude), z = Map::ZOfLatitude(latitude);
    const int i = Map::TileOf(x), j = Map::TileOf(z);
    return {i, j, Vec3(x - i * Map::TileSize, EarthTerrain::SeaLevel + aboveSea, z - j * Map::TileSize)};
}

/// The game time the scenes are flown at: four in the afternoon, or VANTOR_BENCH_HOUR.
inline std::string SceneGameTime()
{
    double hour = 16;
    if (const char* h = std::getenv("VANTOR_BENCH_HOUR"); h && *h)
        hour = std::clamp(std::atof(h), 0.0, 23.99);
    // Game time 0 is six in the morning, in ticks of 100 ns.
    const double hours = std::fmod(hour - GameTimeManager::startHour + 24, 24);
    return std::to_string(int64_t(hours * 3600) * GameTimeManager::kTicksPerSecond);
}

/// Degrees about the up axis that face from one point to another, clockwise from +z.
inline double Heading(const Vec3& from, const Vec3& to)
{
    return std::atan2(to.x - from.x, to.z - from.z) * Mathf::Rad2Deg;
}

/// A readable name of a kind of component or system.
inline std::string Demangled(const char* name)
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
        localRaces.reset();
        app.reset();
        floorScene.reset();
        std::error_code ec;
        if (!dataDir.empty())
            std::filesystem::remove_all(dataDir, ec);
    }

    bool Start();

    /// The floor now, beside the game, at the full size of the picture; every figure in floors
    /// is taken against the floor measured next to it, so that a machine that gets busier or
    /// quieter during the run moves both alike.
    double Floor();

    double floor() const { return floorMs; }
    drive::Driver& d() { return *driver; }
    World& world() { return app->world(); }

    /// Runs script lines; false (saying which) when one fails.
    bool Script(const std::vector<std::string>& lines);

    GameStatusTracker* Status()
    {
        GameManager* gm = GameManager::InstanceOrNull();
        return gm ? gm->GameStatus() : nullptr;
    }

    /// The title, on Medium, with every one-time hint seen so that no lesson covers a scene.
    bool AtTitle();

    /// Writes the career's checkpoint, then lets the title read the record again.
    bool SetCheckpoint(const CheckpointInformation& c);

    bool Flying()
    {
        LevelManager* level = LevelManager::InstanceOrNull();
        return level && level->initialized && !level->isPaused;
    }

    /// The career button to a flight that runs, wall milliseconds; negative when it never ran.
    double LoadFlight();

    /// Frames drawn and timed after the scene settles.
    std::vector<double> TimeFrames(int count, double settleSeconds = kSettleSeconds);

    double MedianScene(const char* name, int count = kSceneFrames);

    /// The scene's draws, each finished and timed, the costliest first, on the error stream.
    void TellSceneDraws(const char* name);

    bool Restart() { return Script({"restart"}) && AtTitle(); }

    /// The opponents join the room the game is in.
    bool JoinOpponents();

    /// The opponents' aircraft stand ahead of the player's, where the chase camera frames every
    /// one of them. False when the race has no aircraft of the player's.
    bool PlaceOpponents();

    std::unique_ptr<FloorScene> floorScene;
    std::unique_ptr<App> app;
    std::unique_ptr<drive::Driver> driver;
    std::unique_ptr<loopback::LocalRaces> localRaces;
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
    /// What the tally holds, the costliest first, and their sum; the tally is emptied.
    std::vector<std::pair<std::string, DrawTally::Entry>> TakeRankedDraws(double& totalMs);

    void Trace(App& a);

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
    void TellWorst(size_t count);
};

} // namespace vt::bench::gamerun
