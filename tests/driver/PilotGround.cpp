// The test pilot on the ground and between phases: the decisions, the taxi and the runway roll.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "driver/DriverCommands.h"
#include "driver/PilotHands.h"
#include "driver/TestPilot.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "game/aircraft/PlanesCharacteristics.h"
#include "game/core/GameStatusTracker.h"
#include "game/missions/EarthDistance.h"
#include "game/missions/LevelManager.h"

namespace vt::drive::pilot {

// ---------------------------------------------------------------------------------------------
// Deciding

void TestPilot::Decide(const Sight& s)
{
    throttle = s.controls.accelerationPercent;
    pitch = roll = rudder = 0;
    brake = false;
    if (s.level->landingType == LandingType::Autoland && phase != Phase::Rollout && phase != Phase::Taxi) {
        phase = s.grounded ? Phase::Taxi : Phase::Autoland;
        if (phase == Phase::Autoland)
            return;
    }
    // The seat belt is fastened before the take-off and whenever its lamp asks for it.
    if (s.mission && !s.seatBelt &&
        (phase == Phase::Taxi || phase == Phase::LineUp || phase == Phase::Approach || phase == Phase::Final))
        hands.Click(kSeatBeltKey);

    switch (phase) {
    case Phase::Taxi:
    case Phase::LineUp:
    case Phase::TakeOffRoll:
        if (!s.grounded) {
            // A flight that starts in the air may start on the final already (a rescue).
            phase = phase == Phase::Taxi && OnFinal(s) ? Phase::Final : Phase::Climb;
            if (phase == Phase::Final)
                Approach(s);
            else
                Climb(s);
            return;
        }
        Taxi(s);
        return;
    case Phase::Climb:
    case Phase::Cruise:
        if (phase == Phase::Climb)
            Climb(s);
        else
            Cruise(s);
        // Once it has begun, the dive goes on to the ground.
        crashing = crashing || (mode == Mode::Crash && s.heightMetres > 300);
        if (crashing) {
            throttle = 1;
            pitch = -1;
        }
        return;
    case Phase::Approach:
    case Phase::Final:
    case Phase::Flare: Approach(s); return;
    case Phase::Rollout: {
        HoldSpeed(s, 0);
        brake = s.groundKmh > 2;
        throttle = 0;
        if (Object* last = Marker(s, s.status->GetCurrentAirport(), "LastCircle"))
            RunwayRoll(s, last->transform.position(), last->transform.forward(), 0);
        throttle = 0;
        brake = s.groundKmh > 2;
        if (s.groundKmh < kTaxiKmh && (!s.guideLine.empty() || !ShownServicePoints(s).empty()))
            phase = Phase::Taxi;
        else if (s.groundKmh < kTaxiKmh)
            // Slowed down with nothing yet to follow: taxi on along the runway until the guide
            // line shows the way.
            if (Object* last = Marker(s, s.status->GetCurrentAirport(), "LastCircle")) {
                RunwayRoll(s, last->transform.position(), last->transform.forward(), 0);
                HoldSpeed(s, kTaxiSlowKmh);
            }
        return;
    }
    case Phase::Autoland: return;
    }
}

void TestPilot::Taxi(const Sight& s)
{
    // Cleared for take-off at the take-off point; with no line and no marker to follow the
    // pilot makes for the runway.
    const bool readyForTakeOff =
        s.mission && !s.atDestination &&
        (s.level->ReadyForTakeOff() || (s.guideLine.empty() && ShownServicePoints(s).empty()));
    if (phase == Phase::Taxi && readyForTakeOff)
        phase = Phase::LineUp;
    if (phase == Phase::Taxi) {
        if (!s.guideLine.empty()) {
            FollowTo(s, s.guideLine);
            return;
        }
        std::vector<Vec3> points = ShownServicePoints(s);
        if (!points.empty()) {
            std::sort(points.begin(), points.end(), [&](const Vec3& a, const Vec3& b) {
                return FlatDistance(a, s.position) < FlatDistance(b, s.position);
            });
            FollowTo(s, {s.position, points.front()});
            return;
        }
        // Nothing to taxi to: stand still.
        throttle = 0;
        brake = s.groundKmh > 1;
        return;
    }
    Object* last = Marker(s, s.status->GetCurrentAirport(), "LastCircle");
    if (!last) {
        throttle = 0;
        brake = true;
        return;
    }
    const Vec3 touchdown = last->transform.position();
    const Vec3 runway = glm::normalize(Flat(last->transform.forward()));
    if (glm::length(takeOffDirection) < 0.5) {
        // The touchdown zone lies near the approach end: the longer run is away from it.
        takeOffDirection = glm::dot(s.position - touchdown, runway) < 0 ? runway : -runway;
    }
    const double error = BearingTo(s.forward, takeOffDirection);
    if (phase == Phase::LineUp && std::abs(error) < kLineUpDegrees)
        phase = Phase::TakeOffRoll;
    RunwayRoll(s, touchdown, takeOffDirection, phase == Phase::TakeOffRoll ? 1.0 : -1.0);
    if (phase == Phase::TakeOffRoll) {
        const double rotate = PlanesCharacteristics::Get(s.level->selectedPlane).landingSpeed * 0.9;
        if (s.speedKmh > rotate)
            pitch = 0.6;
    }
}

void TestPilot::FollowTo(const Sight& s, const std::vector<Vec3>& path)
{
    // The nearest point of the line, then a point a little farther along it.
    size_t best = 0;
    double bestDistance = 1e18, bestT = 0;
    for (size_t i = 0; i + 1 < path.size(); ++i) {
        Vec3 a = Flat(path[i]), b = Flat(path[i + 1]), p = Flat(s.position);
        Vec3 ab = b - a;
        double len2 = glm::dot(ab, ab);
        double t = len2 > 0 ? Clamp(glm::dot(p - a, ab) / len2, 0, 1) : 0;
        double dist = glm::length(a + ab * t - p);
        if (dist < bestDistance) {
            bestDistance = dist;
            best = i;
            bestT = t;
        }
    }
    Vec3 aim = path.back();
    double left = kTaxiLookahead;
    double toEnd = 0;
    if (path.size() >= 2) {
        Vec3 from = path[best] + (path[best + 1] - path[best]) * bestT;
        bool found = false;
        for (size_t i = best; i + 1 < path.size(); ++i) {
            Vec3 a = i == best ? from : path[i];
            double len = FlatDistance(path[i + 1], a);
            if (!found && len >= left) {
                aim = a + (path[i + 1] - a) * (left / len);
                found = true;
            } else if (!found) {
                left -= len;
            }
            toEnd += len;
        }
    } else {
        toEnd = FlatDistance(aim, s.position);
    }
    const double error = BearingTo(s.forward, aim - s.position);
    double speed = toEnd < kMarkerSlowDown || std::abs(error) > 35 ? kTaxiSlowKmh : kTaxiKmh;
    HoldSpeed(s, speed);
    Steer(s, error);
}

void TestPilot::RunwayRoll(const Sight& s, const Vec3& touchdown, const Vec3& along, double power)
{
    Vec3 dir = glm::normalize(Flat(along));
    double ahead = glm::dot(s.position - touchdown, dir);
    Vec3 aim = touchdown + dir * (ahead + kRunwayLookahead);
    double error = BearingTo(s.forward, aim - s.position);
    if (power < 0) {
        // Lining up: turn onto the centre line slowly.
        HoldSpeed(s, kTaxiSlowKmh);
        error = BearingTo(s.forward, dir) * 0.5 + error * 0.5;
    } else {
        throttle = power;
    }
    Steer(s, error);
}

} // namespace vt::drive::pilot
