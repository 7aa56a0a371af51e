#pragma once
// What the two popups that pay a finished mission or race share: their labels, the prize and its
// payment, and the second payment of the dollars a rewarded video earns.
#include "engine/ui/Text.h"
#include "game/core/GenericPopup.h"

namespace vt {

class GameStatusTracker;

class PrizePopup : public GenericPopup {
public:
    Handle<ui::Text> jobCompleteText, statisticsText, creditsText, creditsValueText, dollarsText;
    Handle<ui::Text> dollarsValueText, xpPointsText, xpPointsValueText, continueText;
    bool videoRewardWasSeen = false;
    int missionSoftCurrencyPrize = 0; // dollars
    int missionHardCurrencyPrize = 0; // coins
    int missionXPPrize = 0;

protected:
    /// The captions, in the current language.
    void ShowCaptions();
    /// Adds the prize to the player's totals (not saved).
    void PayPrize(GameStatusTracker& status) const;
    /// The three amounts, with their separators.
    void ShowPrize();
    /// The video's end: true, with the dollars paid once more (not saved) and shown doubled, when
    /// it was watched to the end for the first time.
    bool PayVideoReward(bool watchedToEnd);
};

} // namespace vt
