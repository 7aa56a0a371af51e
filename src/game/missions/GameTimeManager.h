#pragma once
// The game's own clock for a flight. It runs faster than real time, the faster the higher the
// aircraft flies (time acceleration), or at a manual fast speed. It gives the frame's game-time
// step, the speed level, the hour of the day and a clock text, and holds the per-aircraft tables
// that scale the world's movement under time acceleration.
//
// A plain object: the flight controller makes one at the start of a flight from the saved game
// time, updates it once a frame, stops it while paused, and saves GetGameTime in the checkpoint.
// Game time is counted in doubles: a float would drop the steps of a frame after a few days.
#include <cstdint>
#include <string>
#include <vector>

#include "game/aircraft/PlanesCharacteristics.h"

namespace vt {

class GameTimeManager {
public:
    static constexpr float minSpeedFactor = 1;
    static constexpr float maxSpeedFactor = 25;
    static constexpr float minAltitude = 100;  // units above ground where acceleration begins
    static constexpr float maxAltitude = 2000; // units above ground where it is at its top
    static constexpr float manualSpeedfactor = 100;
    static constexpr double startHour = 6;      // the hour of day at game time 0
    static constexpr double scaleforTime = 2.5; // game seconds per real second at speed level 1
    static constexpr int64_t kTicksPerSecond = 10000000;

    /// A running clock from the saved game time, in 100-nanosecond ticks.
    explicit GameTimeManager(int64_t initialTimeTicks);

    void Disable() { initialized = false; }
    void Enable() { initialized = true; }

    /// Once a frame while the flight runs, with the aircraft's height above ground.
    void UpdateTimeManager(float altitude);
    /// The speed level UpdateTimeManager would set for that height; stores nothing.
    float SetSpeedLevel(float altitude) const;
    /// Game seconds added in the last update, or 0 while the flight is paused.
    float GetDeltaTime() const;
    /// Initial time plus the elapsed game time, in ticks (whole milliseconds).
    int64_t GetGameTime() const;
    /// "HH:mm" with metric units, else "h:mm AM".
    std::string GetTimeOfTheDay() const;
    std::string GetTimeOfTheDay(bool metric) const;
    /// 0 to under 24.
    float GetHourOfDay() const;
    double GetHourOfDayExact() const;
    float GetSpeedLevel() const { return speedLevel; }
    float GetMaxSpeedFactor() const { return maxSpeedFactor; }
    float GetSpeedFactorAdjustment(PlaneName plane) const;
    float GetLandingSpeedFactorDecraese(PlaneName plane) const;
    void SetManualSpeedFactor(bool val);
    bool IsManual() const { return manual; }
    /// Game seconds since this clock was made.
    double ElapsedSeconds() const { return time; }

private:
    double time = 0; // game seconds since creation
    bool initialized = true;
    float speedLevel = 1;
    int64_t initialTime = 0; // ticks
    double deltaTime = 0;
    bool manual = false;
    float altitudeDifference = 1900;
    float speedDifference = 24;
    std::vector<float> speedfactorAdjustment;
    std::vector<float> landingSpeedFactorDecraese;
};

} // namespace vt
