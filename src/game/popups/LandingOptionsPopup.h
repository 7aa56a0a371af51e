#pragma once
// The landing aid, chosen once the destination is within the tower's landing distance, with the
// flight paused: the conditions there (local time, pressure, wind and its side) and four choices,
// autoland paid by a rewarded video or with coins, guided landing through rings, or none. The
// guided and unaided landings earn a bonus at the mission's end. On a career's first approach
// only the guided landing can be chosen, and a hand points at it.
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Routine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "game/controls/UserInputManager.h"
#include "game/core/GenericPopup.h"
#include "game/missions/CheckpointInformation.h"
#include "game/world/WeatherProperties.h"

namespace vt {

/// The labels of one choice.
struct LandingOption {
    Handle<ui::Text> titleText;
    Handle<ui::Text> landText;
    Handle<ui::Text> prizeText;
};

/// The wind arrow's picture for one strength.
struct WindIndicator {
    PrecipitationLevel windIntensity = PrecipitationLevel::Light;
    std::shared_ptr<ui::Sprite> sprite;
};

class LandingOptionsPopup : public GenericPopup {
public:
    static constexpr int kMinPressure = 740, kMaxPressure = 769; // mm of mercury, inclusive
    static constexpr int kMediumWind = 26, kHeavyWind = 76;      // wind speed where each begins
    static constexpr int kLandingWindFrom = 26;                  // the landing wind is heard above 25

    Handle<ui::Text> titleText;
    LandingOption autopilotOptionVideo;
    LandingOption autopilotOptionCoin;
    LandingOption guidedOption;
    LandingOption noHelpOption;
    Handle<Object> hand;
    Handle<MyButton> autopilot;  // autoland for coins
    Handle<MyButton> pilot;      // no help
    Handle<MyButton> autopilot2; // autoland by video
    Handle<ui::Text> atmosphericPressureText;
    Handle<ui::Text> hourText;
    Handle<ui::Text> windSpeedText;
    Handle<ui::Image> windLeftIndicatorImage;
    Handle<ui::Image> windRightIndicatorImage;
    std::vector<WindIndicator> windIndicator;
    int prize = 20; // coins

    void Start() override;
    void EnablePopup() override;
    void OpenPopupSound() override;
    void PerformClickActionsPopup(Object* button, int id) override;
    void DestroyPopup() override;

    void VideoComplete(bool complete);
    std::shared_ptr<ui::Sprite> GetWindIndicator(int windSpeed) const;
    /// The strength a wind speed shows: below 26 light, to 75 medium, then heavy.
    static PrecipitationLevel WindStrength(int windSpeed);
    /// The pressure label: "755 mmHg" in metric units, else inches of mercury ("29.72 inHg").
    static std::string PressureText(int mmHg);

private:
    void Choose(LandingType type);
    Routine Autoland();
    bool followedUp = false;
};

} // namespace vt
