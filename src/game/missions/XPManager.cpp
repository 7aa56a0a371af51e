/*
 * Computes what a flight pays: experience from the mission's distance, the landing and the hour,
 * and a dollar prize from the distance alone.
 */
#include "game/missions/XPManager.h"

#include <algorithm>

namespace vt {

namespace {
constexpr int kDollarsPerKm = 35;
constexpr int kPrizeStep = 100;
constexpr float kKmPerBonusPoint = 10;
// A landing counts as a night landing before 7 and after 21 o'clock.
constexpr double kNightEnds = 7, kNightBegins = 21;
} // namespace

int XPManager::AddBonusXP()
{
    bonusXP = std::max(bonusXP, 0) + bonusForSeatBelt;
    return bonusForSeatBelt;
}

int XPManager::XPPenalty()
{
    // From 50, one penalty stores -50; the next starts from 0 and stores -100, not -150.
    bonusXP = std::max(bonusXP, 0) - xpPenalty;
    return xpPenalty;
}

int XPManager::LandingBonus(int star)
{
    // Stars outside 3 to 5 are clamped, so 1 star pays the same as 3.
    int b = landingBonus[size_t(std::clamp(star, 3, 5) - 3)];
    bonusXP = std::max(bonusXP, 0) + b;
    return b;
}

int XPManager::GetLandingBonus(LandingType type)
{
    switch (type) {
    case LandingType::NoHelp: return landingWithoutHelpXP;
    case LandingType::Guided: return landingWithHelpXP;
    default: return 0;
    }
}

void XPManager::Initialize(int mission, int bonus)
{
    // Written directly, because SetMissionXP would add constantXP a second time.
    missionXP = mission;
    bonusXP = bonus;
}

void XPManager::ChooseMission(float distanceKm)
{
    // 247 km gives a share of 24: bonus 24, mission 1024.
    int share = int(distanceKm / kKmPerBonusPoint);
    SetBonusXP(share);
    SetMissionXP(share);
}

int XPManager::CompletedMissionXP(LandingType landing, double hourOfDay) const
{
    int xp = MissionXP() + BonusXP() + GetLandingBonus(landing);
    // Exactly 7 and exactly 21 still count as day.
    if (hourOfDay < kNightEnds || hourOfDay > kNightBegins)
        xp += BonusXPNightLanding();
    return xp;
}

int PrizeManager::GetPrize(float distance, PlaneName)
{
    // 27 km makes 945, and the integer division cuts it to 900.
    int whole = int(distance * kDollarsPerKm);
    return whole / kPrizeStep * kPrizeStep;
}

} // namespace vt
