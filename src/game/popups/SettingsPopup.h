#pragma once
// The settings: units, language, volume, tilt sensitivity, graphics quality, resolution, steering
// scheme and control type. Each row steps with its left and right arrows and wraps round; every
// change is stored and saved at once through the settings manager.
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/GenericPopup.h"
#include "game/core/SavedRecords.h"

namespace vt {

struct LanguageFlags {
    SuportedLanguages language = SuportedLanguages::EN;
    std::shared_ptr<ui::Sprite> flagSprite;
};
struct LanguageStructure {
    Handle<ui::Text> title;
    Handle<ui::Image> flagHolder;
    std::vector<LanguageFlags> languageFlags;
};
/// A row that shows its value as a word.
struct ValueStructure {
    Handle<ui::Text> title;
    Handle<ui::Text> value;
};
using UnitsStructure = ValueStructure;
using GraphicsStructure = ValueStructure;
using ResolutionStructure = ValueStructure;
using ControlTypeStructure = ValueStructure;
/// A row set with a slider.
struct SliderStructure {
    Handle<ui::Text> title;
    Handle<ui::Slider> slider;
};
using VolumeStructure = SliderStructure;
using TiltSensivityStructure = SliderStructure;
struct SteeringSprite {
    InputOptions controlType = InputOptions::Arrows;
    std::shared_ptr<ui::Sprite> controlSprite;
};
struct SteeringStructure {
    Handle<ui::Text> title;
    Handle<ui::Image> valueImage;
    std::vector<SteeringSprite> steeringSprite;
};

class SettingsPopup : public GenericPopup {
public:
    Handle<ui::Text> titleText;
    LanguageStructure languageStructure;
    UnitsStructure unitsStructure;
    VolumeStructure volumeStructure;
    GraphicsStructure graphicsStructure;
    ResolutionStructure resolutionStructure;
    SteeringStructure steeringStructure;
    TiltSensivityStructure tiltSensivityStructure;
    ControlTypeStructure controlTypeStructure;
    int languageNumber = 0;
    SuportedLanguages currentlanguage = SuportedLanguages::EN;
    int intCurrentLanguage = 0;

    void Start() override;
    void PerformClickActionsPopup(Object* button, int id) override;
    void DestroyPopup() override;

    // Each step is -1 (left arrow), +1 (right arrow) or 0 (show the stored value).
    void ChangeLanguage(int step);
    void ChangeUnits(int step);
    void ChangeGraphics(int step);
    void ChangeResolution(int step);
    void ChangeSteering(int step);
    void ChangeControlType(int step);
    void RefreshTexts();

    /// The row arithmetic: a step that leaves 0..count-1 comes back in at the other end.
    static int Wrap(int value, int count);
    /// The steering schemes the arrows offer are Joystick, Arrows and Tilt; a stored Keyboard
    /// is shown as it is until an arrow is pressed.
    static InputOptions StepSteering(InputOptions stored, int step);

private:
    void Listen(Handle<ui::Slider>& slider, const std::string& key, float value,
                std::function<void(float)> set);
};

} // namespace vt
