// The test pilot in the air: the sticks' holds, the climb, the cruise, the approach and the rings.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "driver/DriverCommands.h"
#include "driver/PilotHands.h"
#include "driver/TestPilot.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "game/aircraft/PlanesCharacteristics.h"
#include "game/core/GameStatusTracker.h"
#include "game/missions/ControlTower.h"
#include "game/missions/EarthDistance.h"
#include "game/missions/LevelManager.h"

namespace vt::drive::pilot {

void TestPilot::HoldSpeed(const Sight& s, double kmh)
{
    if (kmh <= 0) {
        throttle = 0;
        return;
    }
    if (s.grounded) {
        // The taxi band of the lever drives the wheels: below 0.45.
        double t = Clamp(0.2 + (kmh - s.groundKmh) * 0.012, 0.12, 0.42);
        throttle = t;
        brake = s.groundKmh > kmh + 8;
        if (brake)
            throttle = 0;
        return;
    }
    // On the way the lever may go below the taxi band, which a fast aircraft needs to fly slowly
    // (near the ground the lift may not carry it up any faster), and to slow down from a fast
    // cruise for the approach; low, and on the final, it stays above it, where a touchdown would
    // find it. (Slower than that the approach takes long: the world slows down near the end.)
    const double landing = PlanesCharacteristics::Get(s.level->selectedPlane).landingSpeed;
    const bool high = s.heightMetres > kLowThrottleMetres;
    const bool onTheWay = phase == Phase::Climb || (phase == Phase::Cruise && high) ||
                          (phase == Phase::Approach && high && s.speedKmh > landing * kMuchTooFast);
    throttle = Clamp(0.55 + (kmh - s.speedKmh) * 0.01, onTheWay ? 0.2 : 0.46, 1.0);
}

void TestPilot::Steer(const Sight& s, double bearingDegrees)
{
    (void)s;
    rudder = Clamp(bearingDegrees / 25, -1, 1);
}

void TestPilot::Bank(const Sight& s, double bearingDegrees)
{
    // The roll quickens with the speed: well above the approach speed the pilot banks less.
    const double landing = PlanesCharacteristics::Get(s.level->selectedPlane).landingSpeed;
    const double most =
        kMaxBankDegrees * Clamp(kFullBankSpeeds * landing / std::max(s.speedKmh, 1.0), 0.5, 1);
    BankTo(s, Clamp(bearingDegrees * 1.2, -most, most));
}

void TestPilot::BankTo(const Sight& s, double bank)
{
    // The stick sets the bank the aircraft rolls to, 35 degrees at full stick, and the roll grows
    // with the speed. A stick eased back toward the middle keeps rolling the aircraft its way
    // until it is there: so the pilot holds the stick at the bank wanted, and once past it by more
    // than a little pushes the other way rather than easing off, gently at speed.
    const double landing = PlanesCharacteristics::Get(s.level->selectedPlane).landingSpeed;
    const double gentle = Clamp(landing / std::max(s.speedKmh, 1.0), 0.25, 1);
    const double over = s.bankDegrees - bank; // positive: too far to the right
    if (over > kBankSlack)
        roll = Clamp(std::min(bank, 0.0) / 35 - (over - kBankSlack) / 15 * gentle, -1, 0);
    else if (over < -kBankSlack)
        roll = Clamp(std::max(bank, 0.0) / 35 + (-over - kBankSlack) / 15 * gentle, 0, 1);
    else
        roll = Clamp(bank / 35, -1, 1);
}

void TestPilot::WatchRunway(const Vec3& touchdown, const Vec3& dir, const Sight& s)
{
    const Vec3 off = Flat(s.position - touchdown);
    const double along = glm::dot(off, dir), right = glm::dot(off, glm::cross(V3::Up, dir));
    const double now = world().time.unscaledTime;
    if (runwayTime >= 0 && now > runwayTime && now - runwayTime < 1) {
        const double dt = now - runwayTime;
        alongRate += ((along - runwayAlong) / dt - alongRate) * 0.2;
        rightRate += ((right - runwayRight) / dt - rightRate) * 0.2;
    } else {
        alongRate = rightRate = 0;
    }
    runwayAlong = along;
    runwayRight = right;
    runwayTime = now;
}

void TestPilot::TrackCentreLine(const Sight& s, double maxBankDegrees)
{
    // The track wanted: back toward the centre line at an angle that grows with the offset; the
    // track flown: how the runway drifts across the view.
    const double wanted =
        Clamp(-runwayRight * kInterceptDegreesPerUnit, -kMaxInterceptDegrees, kMaxInterceptDegrees);
    const double flown = alongRate > 1 ? std::atan2(rightRate, alongRate) * Mathf::Rad2Deg : 0;
    BankTo(s, Clamp((wanted - flown) * 1.5, -maxBankDegrees, maxBankDegrees));
}

void TestPilot::HoldHeight(const Sight& s, double targetUnits, double currentUnits, double slopeUnits,
                           double gain)
{
    // Up or down no steeper than the path allows at this speed (scene units are 10 m across and
    // 3 m up, the speed is km/h).
    const double steepest = s.speedKmh / 3.6 * std::tan(kMaxClimbDegrees * Mathf::Deg2Rad) / kMetresPerUnitUp;
    double wantedRate =
        Clamp((targetUnits - currentUnits) * 0.3, -std::max(25.0, steepest), std::max(10.0, steepest)) +
        slopeUnits;
    // The wings lift with the square of the speed: well above the approach speed a small touch
    // of the stick does what a full one does there.
    const double landing = PlanesCharacteristics::Get(s.level->selectedPlane).landingSpeed;
    const double share = kFullStickSpeeds * landing / std::max(s.speedKmh, 1.0);
    const double authority = Clamp(share * share, 0.04, 1);
    pitch = Clamp(0.05 + (wantedRate - climbRate) * gain * authority, -0.7, 0.8);
}

namespace {

/// The fastest the pilot flies here: a share of the top speed, and near the ground no faster than
/// the pitch stick keeps its hold.
double TopSpeedHere(const Sight& s, double share)
{
    const double top = PlanesCharacteristics::Get(s.level->selectedPlane).topSpeed;
    if (s.heightMetres < kLowMetres)
        return std::min(top * kLowTopSpeedShare, kLowMaxKmh);
    return top * share;
}

/// The tower's cruise altitude, but never so low over high ground that the ground comes near.
double CruiseMetres(const Sight& s)
{
    double metres = kDefaultCruiseMetres;
    if (auto* tower = s.level->object().GetComponent<ControlTower>())
        if (tower->Initialized() && tower->GetCruiseAltitude() > 0)
            metres = tower->GetCruiseAltitude();
    return std::max(metres, s.seaLevelMetres - s.heightMetres + kMinClearanceMetres);
}

} // namespace

bool TestPilot::TopOfDescent(const Sight& s)
{
    if (s.radarKm >= kApproachKm)
        return false;
    // With rings to follow, they set the way down.
    if (s.level->landingType == LandingType::Guided)
        return true;
    // Otherwise down the glide slope to the final approach fix, begun where it meets the aircraft.
    Object* last = Marker(s, s.status->GetDestinationAirport(), "LastCircle");
    if (!last)
        return s.radarKm < 60;
    const Vec3 dir = glm::normalize(Flat(last->transform.forward()));
    const Vec3 fix = last->transform.position() - dir * kFinalFix;
    const double slope = std::tan(kGlideSlopeDegrees * Mathf::Deg2Rad);
    return s.position.y - last->transform.position().y > (FlatDistance(fix, s.position) + kFinalFix) * slope;
}

bool TestPilot::OnFinal(const Sight& s)
{
    Object* last = s.mission ? Marker(s, s.status->GetDestinationAirport(), "LastCircle") : nullptr;
    if (!last)
        return false;
    const Vec3 dir = glm::normalize(Flat(last->transform.forward()));
    const Vec3 off = Flat(s.position - last->transform.position());
    const double along = glm::dot(off, dir), aside = glm::length(off - dir * along);
    return along > -kFinalFix && along < 0 && aside < 50 && std::abs(BearingTo(s.forward, dir)) < 30;
}

void TestPilot::Climb(const Sight& s)
{
    // Like a new pilot, it waits for the gear lamp to ask (or for a safe height).
    if (s.gearDown && (s.gearLampBlinking || s.heightMetres > kGearUpMetres) && climbRate > 0)
        hands.Click(kGearKey);
    HoldSpeed(s, TopSpeedHere(s, kLowTopSpeedShare));
    double target = CruiseMetres(s);
    // Climb straight ahead until clear of the airport, then turn by the radar.
    if (s.heightMetres > 150)
        Bank(s, s.radarBearing);
    else
        BankTo(s, 0);
    HoldHeight(s, target / kMetresPerUnitUp, s.seaLevelMetres / kMetresPerUnitUp, 0);
    if (s.heightMetres < 60)
        pitch = std::max(pitch, 0.35);
    if (s.seaLevelMetres > target - 150)
        phase = Phase::Cruise;
    if (s.mission && s.heightMetres > 150 && TopOfDescent(s))
        phase = Phase::Approach;
}

void TestPilot::Cruise(const Sight& s)
{
    if (s.gearDown)
        hands.Click(kGearKey);
    timeSpeedWanted = s.timeSpeedOwned && !s.timeSpeedOn && !timeSpeedUsed && s.radarKm > kTimeSpeedFromKm;
    HoldSpeed(s, TopSpeedHere(s, kCruiseTopSpeedShare));
    Bank(s, s.radarBearing);
    HoldHeight(s, CruiseMetres(s) / kMetresPerUnitUp, s.seaLevelMetres / kMetresPerUnitUp, 0);
    if (s.mission && TopOfDescent(s))
        phase = Phase::Approach;
}

void TestPilot::Approach(const Sight& s)
{
    if (phase == Phase::Approach && s.level->landingType == LandingType::Guided)
        if (std::vector<Object*> rings = Rings(); !rings.empty() && FollowRings(s, rings))
            return;
    const std::string destination = s.status->GetDestinationAirport();
    Object* last = destination.empty() ? nullptr : Marker(s, destination, "LastCircle");
    if (!last) {
        // The destination is still beyond the horizon: down to a safe height, by the radar.
        Bank(s, s.radarBearing);
        HoldSpeed(s, PlanesCharacteristics::Get(s.level->selectedPlane).landingSpeed * 1.6);
        HoldHeight(s, 1500 / kMetresPerUnitUp, s.heightMetres / kMetresPerUnitUp, 0);
        return;
    }
    const Vec3 touchdown = last->transform.position();
    const Vec3 dir = glm::normalize(Flat(last->transform.forward()));
    const double along = glm::dot(s.position - touchdown, dir); // negative before the touchdown zone
    const double above = s.position.y - touchdown.y;
    const double slope = std::tan(kGlideSlopeDegrees * Mathf::Deg2Rad);
    const double landing = PlanesCharacteristics::Get(s.level->selectedPlane).landingSpeed;
    const Vec3 fix = touchdown - dir * kFinalFix;

    if (phase == Phase::Approach) {
        // To the final approach fix on the extended centre line, down the slope that ends there;
        // at cruise speed until near it. Going round, first out to a point farther along the
        // line, from which the fix lies ahead on the runway's heading.
        // Far out, a point farther along the line than the fix, which comes in to the fix as the
        // aircraft nears it: the way in curves onto the line rather than meeting it at an angle.
        // Coming from the far side of the field, the fix would be met facing away from the runway:
        // first out to a point beside the line, on the aircraft's side, from which the way to the
        // fix meets the line at an angle it can be flown onto.
        const Vec3 right = glm::cross(V3::Up, dir);
        const Vec3 fromFix = Flat(s.position - fix);
        if (!goingAround && !joining && glm::dot(fromFix, dir) > 0 && glm::length(fromFix) > kFixReached) {
            joining = true;
            joinSide = glm::dot(fromFix, right) < 0 ? -1 : 1;
        }
        const Vec3 join = fix - dir * kFinalFix + right * (kFinalFix * joinSide);
        if (joining && (goingAround || FlatDistance(join, s.position) < kFixReached))
            joining = false;
        const double lead = Clamp(0.5 * FlatDistance(fix, s.position) - kFixReached, 0, kFinalFix);
        const Vec3 aim = goingAround ? touchdown - dir * (kFinalFix * kGoAroundFixes)
                         : joining   ? join
                                     : fix - dir * lead;
        const double toFix = FlatDistance(aim, s.position) + (goingAround ? kFinalFix * (kGoAroundFixes - 1)
                                                              : joining   ? FlatDistance(join, fix)
                                                                          : 0);
        const double bearing = BearingTo(s.forward, aim - s.position);
        Bank(s, bearing);
        // Fast only on the way straight in: a wide turn at speed misses the point turned to, and
        // high above the slope the stick has too little hold at speed to bring the aircraft down,
        // so it slows down, with the air brake when much too fast.
        const double path = (kFinalFix + toFix) * slope;
        const bool wellAbove = above > 2 * path + kFinalTooHighUnits;
        if (toFix > kSlowDown && std::abs(bearing) < kFastTurnDegrees && !wellAbove) {
            HoldSpeed(s, TopSpeedHere(s, kCruiseTopSpeedShare));
        } else {
            HoldSpeed(s, landing * 1.35);
            brake = s.speedKmh > landing * kMuchTooFast;
        }
        const double groundSpeedUnits = s.speedKmh / 36;
        HoldHeight(s, path, above, toFix > kFixReached ? -groundSpeedUnits * slope : 0);
        if (!joining && FlatDistance(goingAround ? aim : fix, s.position) < kFixReached) {
            if (goingAround)
                goingAround = false;
            else if (above > kFinalFix * slope + kFinalTooHighUnits ||
                     std::abs(BearingTo(s.forward, dir)) > kFinalHeadingDegrees)
                goingAround = true;
            else
                phase = Phase::Final;
        }
        return;
    }
    if (s.gearDown ? mode == Mode::GearUp
                   : mode != Mode::GearUp && (s.gearLampBlinking || along > -kGearDownUnits))
        hands.Click(kGearKey);
    WatchRunway(touchdown, dir, s);
    if (phase == Phase::Final) {
        TrackCentreLine(s, kFinalBankDegrees);
        HoldSpeed(s, landing * 1.1);
        double groundSpeedUnits = s.speedKmh / 36;
        HoldHeight(s, -along * slope, above, -groundSpeedUnits * slope, kFinalPitchGain);
        if (above < kFlareUnits && along > -400)
            phase = Phase::Flare;
        // Too high over the touchdown zone, or past it in the air: round again.
        if ((along > 0 && above > kOverTouchdownUnits) || along > kPastTouchdownUnits) {
            phase = Phase::Approach;
            goingAround = true;
            std::printf("going round at %s: %.0f units over the touchdown zone, %.0f past it\n",
                        s.status->GetDestinationAirport().c_str(), above, along);
            std::fflush(stdout);
        }
        if (s.grounded)
            phase = Phase::Rollout;
        return;
    }
    // Flare: wings nearly level, power off, a gentle sink.
    TrackCentreLine(s, kFlareBankDegrees);
    throttle = 0.46;
    // With the gear up there is nothing to hold off on: the belly goes onto the runway.
    HoldHeight(s, 0, above, mode == Mode::GearUp ? -2.0 : -0.6);
    if (s.grounded)
        phase = Phase::Rollout;
}

bool TestPilot::FollowRings(const Sight& s, const std::vector<Object*>& rings)
{
    // The trail's order, worked out once: from the ring nearest the aircraft, each next ring the
    // nearest one not yet in the chain.
    Object* holder = world().Find("HelpHolder");
    if (holder != ringHolder.Get()) {
        ringHolder = holder;
        ringChain.clear();
        ringIndex = 0;
        fromLastRing.reset();
        std::vector<Object*> left = rings;
        Vec3 at = s.position;
        while (!left.empty()) {
            auto it = std::min_element(left.begin(), left.end(), [&](Object* a, Object* b) {
                return glm::length(a->transform.position() - at) < glm::length(b->transform.position() - at);
            });
            at = (*it)->transform.position();
            ringChain.push_back(*it);
            left.erase(it);
        }
    }
    // The next ring: the first one still there that is neither this near nor behind.
    std::optional<Vec3> passed;
    while (ringIndex < ringChain.size()) {
        Object* ring = ringChain[ringIndex].Get();
        if (ring) {
            Vec3 to = ring->transform.position() - s.position;
            if (glm::length(to) >= kRingPassed && glm::dot(Flat(to), Flat(s.forward)) >= 0)
                break;
            passed = ring->transform.position();
        }
        ++ringIndex;
    }
    const std::string destination = s.status->GetDestinationAirport();
    Object* last = Marker(s, destination, "LastCircle");
    if (ringIndex >= ringChain.size() || !last)
        return false;
    const Vec3 ring = ringChain[ringIndex]->transform.position();
    if (passed)
        fromLastRing = *passed - ring;
    // Once the next ring lies on the final, the rings have done their work: the landing itself
    // is flown by the runway.
    const Vec3 touchdown = last->transform.position();
    const Vec3 dir = glm::normalize(Flat(last->transform.forward()));
    const double ringAlong = glm::dot(Flat(ring - touchdown), dir);
    const double ringAside = glm::length(Flat(ring - touchdown) - dir * ringAlong);
    if (ringAlong > -kFinalFix && ringAlong < 0 && ringAside < 50) {
        phase = Phase::Final;
        return false;
    }
    const double landing = PlanesCharacteristics::Get(s.level->selectedPlane).landingSpeed;
    Bank(s, BearingTo(s.forward, ring - s.position));
    // Down the line from the last ring to the next.
    const double distance = FlatDistance(ring, s.position);
    const double groundSpeedUnits = std::max(1.0, s.speedKmh / 36);
    double target = ring.y;
    if (fromLastRing) {
        const double span = glm::length(Flat(*fromLastRing));
        if (span > distance)
            target = ring.y + fromLastRing->y * (distance / span);
    }
    const double slope = (ring.y - s.position.y) / std::max(distance, 1.0) * groundSpeedUnits;
    HoldSpeed(s, landing * 1.15);
    HoldHeight(s, target, s.position.y, std::min(slope, 0.0));
    if (s.gearDown ? mode == Mode::GearUp : mode != Mode::GearUp && s.gearLampBlinking)
        hands.Click(kGearKey);
    if (s.grounded)
        phase = Phase::Rollout;
    return true;
}

} // namespace vt::drive::pilot
