#pragma once
// The flight's experience points: the mission's share, fixed when the mission is chosen, and the
// bonus that seat belts, penalties and landings move during the flight. The bonus may be stored
// below zero after a penalty, but every change starts again from zero and it reads zero while
// negative. PrizeManager holds the mission's prize in dollars.
#include <array>

#include "engine/io/Enum.h"
#include "game/aircraft/PlanesCharacteristics.h"
#include "game/core/Singleton.h"
#include "game/missions/CheckpointInformation.h"

namespace vt {

class XPManager : public Singleton<XPManager> {
public:
    int constantXP = 1000;
    int landingOnNightXP = 200;
    static inline int landingWithHelpXP = 200;
    static inline int landingWithoutHelpXP = 500;
    std::array<int, 3> landingBonus{100, 300, 500}; // 3, 4 and 5 stars
    int xpPenalty = 100;
    int bonusForSeatBelt = 100;

    int MissionXP() const { return missionXP; }
    void SetMissionXP(int value) { missionXP = value + constantXP; }
    int BonusXP() const { return bonusXP < 0 ? 0 : bonusXP; }
    void SetBonusXP(int value) { bonusXP = value; }
    int BonusXPNightLanding() const { return landingOnNightXP; }
    /// The stored bonus, which may be negative.
    int storedBonusXP() const { return bonusXP; }

    /// The seat-belt bonus; returns what it added.
    int AddBonusXP();
    /// One penalty; returns what it took.
    int XPPenalty();
    /// The bonus of a landing of 3, 4 or 5 stars; returns what it added.
    int LandingBonus(int star);
    static int GetLandingBonus(LandingType type);
    /// Restores both amounts from a checkpoint, unchanged.
    void Initialize(int mission, int bonus);

    /// What choosing a mission of this many kilometres sets: bonus d / 10, mission d / 10 + 1000.
    void ChooseMission(float distanceKm);
    /// The experience a completed mission pays at an hour of the day (0..24).
    int CompletedMissionXP(LandingType landing, double hourOfDay) const;

private:
    int missionXP = 0;
    int bonusXP = 0;
};

class PrizeManager {
public:
    /// The prize of a mission in dollars: 35 a kilometre, in whole hundreds rounded down. The
    /// aircraft does not enter it.
    static int GetPrize(float distance, PlaneName currentPlane);
};

} // namespace vt
