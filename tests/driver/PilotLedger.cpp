/*
 * Keeps the account of one mission and settles it against the pay formulas. The pilot's Note opens
 * the ledger with the player's totals at that moment, the texts the game shows pass through
 * Message, and "check pay" compares the growth since then with what the terms give. All of them
 * share one static ledger, whose open flag decides whether messages count and whether there is
 * anything to check.
 */
#include "driver/PilotLedger.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include <fmt/format.h>

#include "driver/DriverCommands.h"
#include "game/core/GameManager.h"
#include "game/core/GameStatusTracker.h"
#include "game/screens/InGameInterface.h"

namespace vt::drive {

void Ledger::Message(const std::string& text)
{
    if (!open)
        return;
    // The first sign, whole number and "XP", with spaces between them or none.
    auto space = [&](size_t i) {
        // The cast matters: isspace and isdigit are undefined for negative char values, which
        // non-ASCII text can hold.
        return i < text.size() && std::isspace(static_cast<unsigned char>(text[i]));
    };
    auto digit = [&](size_t i) {
        return i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]));
    };
    // A sign that does not lead to an XP figure is passed over: in "A-320 +100 XP" the minus fails
    // at the plus, and the scan goes on to find +100.
    for (size_t sign = 0; sign < text.size(); ++sign) {
        if (text[sign] != '+' && text[sign] != '-')
            continue;
        size_t i = sign + 1;
        while (space(i))
            ++i;
        const size_t from = i;
        while (digit(i))
            ++i;
        const size_t to = i;
        while (space(i))
            ++i;
        if (to == from || i + 2 > text.size() || std::toupper(static_cast<unsigned char>(text[i])) != 'X' ||
            std::toupper(static_cast<unsigned char>(text[i + 1])) != 'P')
            continue;
        const std::string figure = text.substr(from, to - from);
        const int n = std::stoi(figure);
        // A total below 0 is forgotten when the next message comes: from 50, "-100 XP" gives -50,
        // and "+100 XP" then gives 100, not 50.
        bonus = std::max(bonus, 0) + (text[sign] == '+' ? n : -n);
        events.push_back(text[sign] + figure);
        return;
    }
}

Ledger& TheLedger()
{
    static Ledger ledger;
    return ledger;
}

namespace {

/// The prize of a mission of d km: whole hundreds of 35 dollars a km, rounded down.
int PrizeFor(double km)
{
    // For 1234 km: 43190 dollars, 431 whole hundreds, so 43100.
    return int(std::trunc(std::trunc(km * 35) / 100)) * 100;
}

/// The last mission's pay against the formulas: the prize in dollars, 20 to 39 coins, and the
/// mission's experience (1000 + a tenth of its km), its bonus (a tenth of its km, then every bonus
/// and penalty shown), the landing aid's bonus and the night bonus.
bool CheckPay(Driver& d, std::string& f)
{
    Ledger& l = TheLedger();
    GameManager* gm = GameManager::InstanceOrNull();
    GameStatusTracker* status = gm ? gm->GameStatus() : nullptr;
    if (!status || !l.open) {
        f = "no mission was flown to check the pay of";
        return false;
    }
    const int aidBonus = l.aid == LandingType::NoHelp ? 500 : l.aid == LandingType::Guided ? 200 : 0;
    // Exactly 7 or 21 still counts as day; 21.5 is night.
    const int night = l.hour < 7 || l.hour > 21 ? 200 : 0;
    // A tenth of the distance counts twice, here and as the bonus's starting value. By day, 1234
    // km with no messages and no landing help gives 1000 + 123 + 123 + 500 = 1746.
    const int xp = 1000 + l.distance / 10 + std::max(l.bonus, 0) + aidBonus + night;
    // Note takes the coin total afresh when a landing aid is chosen, so coins spent on the aid do
    // not lower this difference.
    const int paidDollars = status->TotalDollars() - l.dollars, paidCoins = status->TotalCoins() - l.coins;
    const int paidXp = status->TotalXP() - l.xp;
    std::string events;
    for (auto& e : l.events)
        events += " " + e;
    std::string terms = fmt::format(
        "to {}, {} km, prize {}, bonus {} (start {}, shown:{}), aid {}, hour {:.2f}", l.destination,
        l.distance, l.prize, l.bonus, l.distance / 10, events, ToString(l.aid), l.hour);
    // The distance is held in whole km, so the prize may rest on a fraction more: at 1234 km both
    // 43100 and 43200 pass.
    if (l.prize < PrizeFor(l.distance) || l.prize > PrizeFor(l.distance + 1))
        f = fmt::format("the prize {} is not 35 dollars a km in whole hundreds: {}", l.prize, terms);
    else if (paidDollars != l.prize)
        f = fmt::format("paid {} dollars, not the prize: {}", paidDollars, terms);
    else if (paidCoins < 20 || paidCoins > 39)
        f = fmt::format("paid {} coins, not 20 to 39: {}", paidCoins, terms);
    else if (paidXp != xp)
        f = fmt::format("paid {} XP, the formulas give {}: {}", paidXp, xp, terms);
    else if (status->JobsDone() != l.jobs + 1)
        f = fmt::format("the jobs went from {} to {}: {}", l.jobs, status->JobsDone(), terms);
    // The checks report through f alone, so it must be empty on entry. A failed check leaves the
    // ledger open.
    if (!f.empty())
        return false;
    std::printf("paid %d dollars, %d coins, %d XP for %s\n", paidDollars, paidCoins, paidXp, terms.c_str());
    std::fflush(stdout);
    // Closed once settled: a second check of the same mission finds nothing to check.
    l.open = false;
    (void)d;
    return true;
}

} // namespace

void RegisterPayCheck()
{
    // Removed first, so that registering again cannot leave two listeners counting each message
    // twice.
    InGameInterface::onShowText.RemoveStatic("pilot-ledger");
    InGameInterface::onShowText.AddStatic(
        "pilot-ledger", [](const std::string& text, int, SoundNames, int) { TheLedger().Message(text); });
    Driver::Register("check",
                     [](Driver& d, const std::vector<std::string>& w, const std::string&, std::string& f) {
                         if (w.size() != 2 || w[1] != "pay") {
                             f = "usage: check pay";
                             return false;
                         }
                         return CheckPay(d, f);
                     });
}

} // namespace vt::drive
