#pragma once
// The customisation screens over the garage set: the hub with its two choices, the paint screen
// that recolours the body's paint slots, and the lettering screen that edits the texts on the
// wings, the body and the tail and their colours. Every change shows on the model at once and
// costs 1000 dollars when applied; applying saves the aircraft's livery, which the flight then
// rebuilds the aircraft with. Changing slot or discarding throws an unapplied change away.
//
// Lettering slots: 0 the right wing, 1 the left wing, 2 the body, 3 the tail. Aircraft with
// fewer places offer the first two or three.
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/ColorPicker.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/aircraft/PlaneVisuals.h"
#include "game/core/GenericInterfaceController.h"
#include "game/screens/GarageProperties.h"
#include "game/screens/MoneyReadout.h"

namespace vt {

/// What the three screens share: the money bar and the buttons of their top bars.
class CustomizeScreen : public GenericInterfaceController {
public:
    MoneyReadout readout;
    /// The editing panel at the right, when the screen has one: the garage frames the aircraft
    /// in the part of the screen left of it.
    Handle<ui::RectTransform> sidePanel;
    void PopupWasClosed(const std::string& name) override;
    void OnDestroy() override;
    void RefreshPlayerStats();
    void BuyPlanesInterface_onMoneyChanged() { RefreshPlayerStats(); }

protected:
    /// The common buttons; true when the name was one of them.
    bool PerformCommonActions(const std::string& name);
    void Tap();
    void OpenShop();
    /// The selected aircraft's saved livery, or the model's own when none is saved.
    UpgradeVisual SavedLivery() const;
    virtual void BeforeBack() {}
    /// Keeps the aircraft in view beside the side panel; called once a frame.
    void FrameBesideSidePanel();

private:
    bool moneyWatched = false;
};

class CustomizeInterface : public CustomizeScreen {
public:
    Handle<ui::Text> textText, paintText;
    void Awake() override;
    void PerformClickActions(Object* button, int id) override;
};

/// The apply button of a colour and its background's two looks (plain colours).
struct ApplyColourButton {
    Handle<ui::Selectable> button;
    Handle<ui::Image> colorTextBgImage;
    Color colorTextBgActiveSprite = Color(1, 0.62f, 0.11f, 1),
          colorTextBgInactiveSprite = Color(0.21f, 0.31f, 0.48f, 1);
    void Set(bool on) const;
};

/// What the paint and lettering screens share: the colour picker over a slot of the aircraft,
/// the slot arrows and the paid apply of a colour.
class CustomizeColourScreen : public CustomizeScreen {
public:
    static constexpr int kPrice = 1000; // dollars for an applied change

    Handle<ui::ColorPicker> colorPicker;
    Handle<ui::Text> applyColorPriceText;
    ApplyColourButton buyColorTextButton;

    Handle<PlaneVisuals> planeVisuals;
    UpgradeVisual planeUpgradeVisual;
    int colorTextPrice = kPrice;
    bool updateRequired = false, disableButtons = false;
    int intCurrentSlot = 0;
    int slotsNumber = 4;

    void LateUpdate() override;

    void SetColorPickerListener(std::function<void(Color)> handler, const CustomColor& color);
    virtual void SwitchSlot(int val) = 0;
    virtual void UpdatePrice() = 0;
    virtual void ApplyColorChanges() = 0;
    void CanBuyColor();

protected:
    /// Takes the price from the player's dollars, or opens the shop when they fall short.
    bool Pay(int price);
    /// The slot arrows and the colour's apply button; true when the name was one of them.
    bool PerformColourActions(const std::string& name);
};

class CustomizePaintInterface : public CustomizeColourScreen {
public:
    Handle<ui::Text> slotText, applyText;
    Handle<MeshRenderer> bodyRederer;
    std::vector<CustomColor> defaultBodyColorList;

    void Awake() override;
    void EnableButtons() override;
    void PerformClickActions(Object* button, int id) override;

    void UpdateDefaultColors();
    void UpdatePrice() override;
    void ColorPlaneSmallComponents(const Material& material);
    void BodyColorChange(Color picked);
    void SwitchSlot(int val) override;
    void RevertColorChanges();
    void ApplyColorChanges() override;

    /// Paint slots of a body: its materials, less those marked "NotShow".
    static int CountSlots(const MeshRenderer& body);
};

class CustomizeTextInterface : public CustomizeColourScreen {
public:
    /// One lettering place of the aircraft.
    struct Part {
        GarageCameraPosition camera = GarageCameraPosition::Default;
        std::string caption;
        CustomColor* workingColour = nullptr;
        std::string* workingText = nullptr;
        std::vector<Handle<TextMesh>> meshes;
        std::function<void(Color)> handler;
        int limit = Lettering::kMaxCharacters;
    };

    Handle<ui::Text> slotText, applyText, discardText, colorTextText, writeText;
    Handle<Object> buyTextButton, discardTextButton, writeTextButton;
    Handle<ui::Text> changeTextPriceText;
    Handle<Object> keyboardPrompt;       // shows what is being typed
    Handle<ui::Text> keyboardPromptText; // drawn literally

    CustomColor defaultLeftWingTextColor, defaultRightWingTextColor, defaultBodyTextColor,
        defaultTailTextColor;
    std::string defaultLeftWingText, defaultRightWingText, defaultBodyText, defaultTailText;
    Handle<TextMesh> leftWingTextMesh, rightWingTextMesh, bodyLeftTextMesh, bodyRightTextMesh,
        tailLeftTextMesh, tailRightTextMesh;
    bool keyboardOpen = false;
    int changeTextPrice = kPrice;
    std::string newInputText;

    void Awake() override;
    void EnableButtons() override;
    void PerformClickActions(Object* button, int id) override;
    void LateUpdate() override;
    void OnDestroy() override;

    void UpdateDefaultColors();
    void UpdateDefaultTexts();
    void UpdatePrice() override;
    void DisableTextButtons(bool val);
    // The colour handlers of the four lettering places.
    void LeftWingTextColorChange(Color picked);
    void RightWingTextColorChange(Color picked);
    void BodyTextColorChange(Color picked);
    void TailTextColorChange(Color picked);
    void SwitchSlot(int val) override;
    void CanBuyText();
    /// Back to the saved texts, with the write button in place of buy and discard.
    void RevertTextChanges();
    void OpenKeyboard();
    void RevertColorChanges();
    void ApplyTextChanges();
    void ApplyColorChanges() override;

    /// The lettering places an aircraft offers (2, 3 or 4).
    static int SlotCount(PlaneName plane);
    const Part& CurrentPart() const { return parts[size_t(intCurrentSlot)]; }

protected:
    void BeforeBack() override;

private:
    void BuildParts();
    void PartColorChange(const Part& part, Color picked);
    void ShowText(const Part& part, const std::string& text) const;
    std::vector<Part> parts;
};

} // namespace vt
