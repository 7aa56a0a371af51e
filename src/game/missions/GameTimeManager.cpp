/*
 * Runs the game clock, whose speed depends on the aircraft's altitude. Each call of
 * UpdateTimeManager picks a speed level, scales the world's frame time by it and adds the result
 * to time, so it should be called once a frame. The hour, the tick count and the clock text are
 * derived from initialTime plus that sum and store nothing. The object also keeps two speed
 * factors for each aircraft, filled in by the constructor.
 */
#include "game/missions/GameTimeManager.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/scene/World.h"
#include "game/core/GameManager.h"
#include "game/core/SettingsManager.h"
#include "game/missions/LevelManager.h"
#include "game/multiplayer/MultiplayerLevelManager.h"

namespace vt {

namespace {

constexpr double kSecondsPerHour = 3600;
constexpr double kHoursPerDay = 24;
constexpr double kClockTextOffsetHours =
    GameTimeManager::startHour; // the clock reads the hour the light shows

struct PlaneTableRow {
    PlaneName plane;
    float speedFactorAdjustment;
    float landingSpeedFactorDecrease;
};

// Aircraft that fly slowly get more world speed under acceleration; the divisor slows the world
// on a landing approach so the runway does not rush at the aircraft.
const PlaneTableRow kPlaneTable[] = {
    {PlaneName::Ev55, 1.5f, 3},
    {PlaneName::Fokker, 1, 3},
    {PlaneName::Bombardier, 1, 5},
    {PlaneName::Embraer195, 1, 4},
    {PlaneName::AirbusA350, 1, 5},
    {PlaneName::Boeing777, 1, 4},
    {PlaneName::Boeing747, 1, 5},
    {PlaneName::AirbusA380, 1, 5},
    {PlaneName::Concorde, 1, 6},
    {PlaneName::Antonov, 1, 4},
    {PlaneName::GulfstreamG150, 1, 3},
    {PlaneName::Beluga, 1, 4},
    {PlaneName::SpaceShuttleCarrier, 1, 5},
    {PlaneName::AirForceOne, 1, 5},
    {PlaneName::CessnaCitationX, 1, 5},
    {PlaneName::B2Bomber, 1, 5},
    {PlaneName::GrummanX29, 1, 5},
    {PlaneName::WhiteKnight, 1, 5},
    {PlaneName::BlackBird, 1, 5},
    {PlaneName::MIG29, 1, 5},
    {PlaneName::EurofighterTyphoon, 1, 6},
    {PlaneName::F22Raptor, 1, 6},
    {PlaneName::BoeingB52Stratofortress, 1, 4},
    {PlaneName::JunkersJU52, 1.5f, 4},
    {PlaneName::Globemaster3, 1, 4},
    {PlaneName::GrummanC2Greyhound, 1, 4},
    {PlaneName::SupermarineSpitfire, 1, 4},
    {PlaneName::TupolevTU160, 1, 5},
    {PlaneName::B29Superfortress, 1, 3},
    {PlaneName::PiaggioAeroAvanti, 1, 3},
    {PlaneName::Boeing777X, 1, 4},
};

// Asks the manager of the current mode, multiplayer or single flight; when there is none, the
// flight counts as running.
bool FlightPaused()
{
    if (GameManager::multiplayer) {
        auto* race = MultiplayerLevelManager::InstanceOrNull();
        return race && race->isPaused;
    }
    auto* flight = LevelManager::InstanceOrNull();
    return flight && flight->isPaused;
}

// Metric units, and with them the 24-hour clock, are the default while there are no settings to
// ask.
bool MetricUnits()
{
    if (auto* gm = GameManager::InstanceOrNull())
        if (auto* settings = gm->Settings())
            return settings->Metric() == Metrics::Metric;
    return true;
}

} // namespace

GameTimeManager::GameTimeManager(int64_t initialTimeTicks)
    : initialTime(initialTimeTicks), speedfactorAdjustment(size_t(EnumCount<PlaneName>()), 1.0f),
      landingSpeedFactorDecraese(size_t(EnumCount<PlaneName>()), 1.0f)
{
    // The lists are indexed by the enumerator's value and start at 1, so an aircraft without a row
    // keeps neutral factors.
    for (const PlaneTableRow& row : kPlaneTable) {
        speedfactorAdjustment[size_t(row.plane)] = row.speedFactorAdjustment;
        landingSpeedFactorDecraese[size_t(row.plane)] = row.landingSpeedFactorDecrease;
    }
}

float GameTimeManager::SetSpeedLevel(float altitude) const
{
    // The order of the tests matters: below minAltitude the least factor applies even in manual
    // mode, while above it the manual factor overrides the altitude. Despite its name the method
    // only returns the level; UpdateTimeManager stores it.
    if (altitude < minAltitude)
        return minSpeedFactor;
    if (manual)
        return manualSpeedfactor;
    if (altitude > maxAltitude)
        return maxSpeedFactor;
    return speedDifference * altitude / altitudeDifference;
}

void GameTimeManager::UpdateTimeManager(float altitude)
{
    if (!initialized)
        return;
    speedLevel = SetSpeedLevel(altitude);
    // Without a current world the frame counts as 0 and the clock stands still.
    double frame = 0;
    if (World* w = World::CurrentOrNull())
        frame = w->time.deltaTime;
    deltaTime = frame * speedLevel * scaleforTime;
    time += deltaTime;
}

float GameTimeManager::GetDeltaTime() const
{
    // deltaTime keeps the last update's value, so a pause has to be answered here with 0.
    if (!initialized || FlightPaused())
        return 0;
    return float(deltaTime);
}

int64_t GameTimeManager::GetGameTime() const
{
    // The whole sum is rounded to milliseconds on each call, so rounding errors do not build up:
    // 1.2346 s gives 1235 ms.
    auto elapsedMs = int64_t(std::llround(time * 1000.0));
    return initialTime + elapsedMs * (kTicksPerSecond / 1000);
}

double GameTimeManager::GetHourOfDayExact() const
{
    double hours = (double(initialTime) / double(kTicksPerSecond) + time) / kSecondsPerHour + startHour;
    double h = std::fmod(hours, kHoursPerDay);
    // fmod keeps the sign, so -1 becomes 23, while 26.5 has already become 2.5.
    return h < 0 ? h + kHoursPerDay : h;
}

float GameTimeManager::GetHourOfDay() const
{
    auto h = float(GetHourOfDayExact());
    return h >= float(kHoursPerDay) ? 0.0f : h; // a float may round 23.99999999 up to 24
}

std::string GameTimeManager::GetTimeOfTheDay() const
{
    return GetTimeOfTheDay(MetricUnits());
}

std::string GameTimeManager::GetTimeOfTheDay(bool metric) const
{
    constexpr int64_t ticksPerMinute = kTicksPerSecond * 60;
    constexpr int64_t minutesPerDay = 24 * 60;
    int64_t ticks = GetGameTime() + int64_t(kClockTextOffsetHours * kSecondsPerHour) * kTicksPerSecond;
    // Minutes past the day's 1440 start again: 1500 becomes 60, read as 01:00. A time before day
    // zero is lifted by a day, so -30 becomes 1410, or 23:30.
    int64_t minuteOfDay = (ticks / ticksPerMinute) % minutesPerDay;
    if (minuteOfDay < 0)
        minuteOfDay += minutesPerDay;
    int hour = int(minuteOfDay / 60), minute = int(minuteOfDay % 60);
    if (metric)
        return fmt::format("{:02}:{:02}", hour, minute);
    // Hours 0 and 12 both read 12 on this clock: 00:05 is "12:05 AM" and 13:05 is "1:05 PM".
    int twelve = hour % 12 == 0 ? 12 : hour % 12;
    return fmt::format("{}:{:02} {}", twelve, minute, hour < 12 ? "AM" : "PM");
}

float GameTimeManager::GetSpeedFactorAdjustment(PlaneName plane) const
{
    // at() throws std::out_of_range for a value outside the enumeration.
    return speedfactorAdjustment.at(size_t(plane));
}

float GameTimeManager::GetLandingSpeedFactorDecraese(PlaneName plane) const
{
    return landingSpeedFactorDecraese.at(size_t(plane));
}

void GameTimeManager::SetManualSpeedFactor(bool val)
{
    manual = val;
    // Takes effect at once when switched on. When switched off, the old level stays until the next
    // UpdateTimeManager computes one from the altitude.
    if (val)
        speedLevel = manualSpeedfactor;
}

} // namespace vt
