#pragma once
// The race display's popups: the race complete popup pays the prize (and saves it), the race
// failed popup reports a crash, the pause popup resumes or leaves, and the map shows a snapshot
// of the race. Leaving destroys the local player's networked objects and leaves the room; the
// lobby loads once the room is left, and at once when the connection is already gone.
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/core/GenericPopup.h"
#include "game/popups/PrizePopup.h"

namespace vt {

/// Leaves the race from a popup (see the file comment); the popup stays disabled meanwhile.
void LeaveRace(GenericPopup& popup);

class MultiplayerLevelComplete : public PrizePopup {
public:
    static constexpr int kMinDollars = 10000, kMaxDollars = 14999;
    static constexpr int kMinCoins = 10, kMaxCoins = 19;

    Handle<ui::Selectable> videoRewardButton;

    void Start() override;
    void OnDestroy() override;
    void PerformClickActionsPopup(Object* button, int id) override;
    void BackButtonPresssed() override;
    /// The end of a rewarded video: pays the dollars once more, once, if it was watched through.
    void VideoReward(bool watchedToTheEnd);

private:
    void Continue();
};

class MultiplayerLevelFailed : public GenericPopup {
public:
    Handle<ui::Text> jobFailedText;
    void Start() override;
    void PerformClickActionsPopup(Object* button, int id) override;
    void BackButtonPresssed() override;
};

class MultiplayerPausePopup : public GenericPopup {
public:
    void PerformClickActionsPopup(Object* button, int id) override;
};

class MultiplayerMapPopup : public GenericPopup {
public:
    struct Entry {
        Handle<ui::RectTransform> playerHolder;
        Handle<ui::Image> playerIcon;
        Handle<ui::Text> playerName;
    };
    std::vector<Entry> players; // entry 0 is the local player
    Handle<ui::RectTransform> origin, destination;
    float scale = 0;

    void Start() override;
    void PerformClickActionsPopup(Object* button, int id) override;
};

} // namespace vt
