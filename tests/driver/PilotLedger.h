#pragma once
// The pay of a career mission as the test pilot sees it earned: the mission's terms when it is
// taken, every experience message shown on the way, the landing aid chosen and the hour on
// arrival. "check pay" compares the record's growth with the formulas.
#include <string>
#include <vector>

#include "game/missions/CheckpointInformation.h"

namespace vt::drive {

/// What a mission should pay, as far as the pilot has seen it.
struct Ledger {
    bool open = false;
    std::string destination;
    int dollars = 0, coins = 0, xp = 0, jobs = 0; // the record when the mission was taken
    int distance = 0;                             // km, as the checkpoint keeps it
    int prize = 0;                                // dollars, as offered
    int bonus = 0;                                // the flight's bonus XP, which may go below 0
    LandingType aid = LandingType::None;
    float hour = 12;
    std::vector<std::string> events;

    /// Applies one experience message: "+ 500 XP", "SEAT BELT ON   +100 XP", "... -100 XP".
    void Message(const std::string& text);
};

/// The ledger of the mission flown last.
Ledger& TheLedger();

/// Registers "check pay" and has the ledger read the experience messages the game shows.
void RegisterPayCheck();

} // namespace vt::drive
