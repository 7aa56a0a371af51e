/*
 * Pays a finished job's prize into the player's totals and shows it, with an optional second
 * payment of the dollars. The three prize fields must be set first, since paying and showing both
 * read them. The totals are changed but not saved here, so the save is left to the caller.
 */
#include "game/popups/PrizePopup.h"

#include "game/core/GameStatusTracker.h"
#include "game/core/GeneralFunctions.h"
#include "game/core/Labels.h"

namespace vt {

void PrizePopup::ShowCaptions()
{
    Show(jobCompleteText, T(TextIds::JobComplete) + " !");
    Show(statisticsText, T(TextIds::Statistics));
    Show(creditsText, T(TextIds::Credits));
    Show(dollarsText, T(TextIds::Coins));
    Show(xpPointsText, "XP " + T(TextIds::Points));
    Show(continueText, T(TextIds::Continue));
}

void PrizePopup::PayPrize(GameStatusTracker& status) const
{
    // Widening to 64 bits before adding keeps a large balance plus the prize from overflowing an
    // int on the way to the setter.
    status.SetTotalDollars(int64_t(status.TotalDollars()) + missionSoftCurrencyPrize);
    status.SetAllTimeDollars(int64_t(status.AllTimeDollars()) + missionSoftCurrencyPrize);
    status.SetTotalCoins(int64_t(status.TotalCoins()) + missionHardCurrencyPrize);
    status.SetAllTimeCoins(int64_t(status.AllTimeCoins()) + missionHardCurrencyPrize);
    status.SetTotalXP(int64_t(status.TotalXP()) + missionXPPrize);
}

void PrizePopup::ShowPrize()
{
    Show(creditsValueText, GeneralFunctions::FormatThousands(missionHardCurrencyPrize));
    Show(dollarsValueText, GeneralFunctions::FormatThousands(missionSoftCurrencyPrize));
    Show(xpPointsValueText, GeneralFunctions::FormatThousands(missionXPPrize));
}

bool PrizePopup::PayVideoReward(bool watchedToEnd)
{
    if (!watchedToEnd || videoRewardWasSeen)
        return false;
    // Set before paying, so a repeated report of the video returns false above and pays nothing.
    videoRewardWasSeen = true;
    if (GameStatusTracker* status = gameStatus()) {
        status->SetTotalDollars(int64_t(status->TotalDollars()) + missionSoftCurrencyPrize);
        status->SetAllTimeDollars(int64_t(status->AllTimeDollars()) + missionSoftCurrencyPrize);
    }
    // Doubled only after the payment: for a prize of 500, PayPrize gave 500, this call adds 500
    // and the label reads 1000. Doubling first would add 1000.
    missionSoftCurrencyPrize *= 2;
    // A money readout, with its separators like the one it replaces.
    Show(dollarsValueText, GeneralFunctions::FormatThousands(missionSoftCurrencyPrize));
    return true;
}

} // namespace vt
