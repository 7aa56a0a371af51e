// The lettering screen of the customisation screens (declared in CustomizeInterface.h).
#include "engine/input/Input.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/Object.h"
#include "game/core/GameStatusTracker.h"
#include "game/core/Labels.h"
#include "game/screens/CustomizeInterface.h"

namespace vt {

namespace {
Color ToColor(const CustomColor& c)
{
    return Color(c.r, c.g, c.b, c.a);
}
// Shows or hides an object, passing over a handle that holds none.
void SetShown(const Handle<Object>& o, bool on)
{
    if (Object* p = o.Get())
        p->SetActive(on);
}
// Finds the character limit that fits every mesh of a place, since both sides of the body or tail
// show the same text: sides that fit 12 and 9 characters give 9, if the general maximum is no
// lower. Without meshes the general maximum stands.
int LimitOf(const std::vector<Handle<TextMesh>>& meshes)
{
    int limit = Lettering::kMaxCharacters;
    for (auto& m : meshes)
        if (TextMesh* t = m.Get())
            limit = std::min(limit, Lettering::CharacterLimit(t->maxWidth, t->characterSize));
    return limit;
}
} // namespace

// The count cuts the fixed slot order short: 2 leaves the wings, 3 adds the body and 4 the tail.
int CustomizeTextInterface::SlotCount(PlaneName plane)
{
    switch (plane) {
    case PlaneName::B2Bomber:
    case PlaneName::BlackBird:
    case PlaneName::F22Raptor:
    case PlaneName::BoeingB52Stratofortress:
    case PlaneName::SupermarineSpitfire: return 2;
    case PlaneName::MIG29:
    case PlaneName::EurofighterTyphoon: return 3;
    default: return 4;
    }
}

// Builds all four places whatever the aircraft offers; slotsNumber decides how many can be
// reached. The mesh handles must be set beforehand, because they are copied and measured here. The
// colours and texts may be filled in later, as each part only points at the members that hold
// them.
void CustomizeTextInterface::BuildParts()
{
    parts.clear();
    using Handler = void (CustomizeTextInterface::*)(Color);
    auto add = [this](GarageCameraPosition camera, std::string caption, CustomColor* colour,
                      std::string* text, std::vector<Handle<TextMesh>> meshes, Handler handler) {
        Part p;
        p.camera = camera;
        p.caption = std::move(caption);
        p.workingColour = colour;
        p.workingText = text;
        p.meshes = std::move(meshes);
        p.limit = LimitOf(p.meshes);
        // The handler keeps a pointer to this screen, and the parts point into its members, so
        // both are valid only while the screen stays where it is.
        p.handler = [this, handler](Color picked) { (this->*handler)(picked); };
        parts.push_back(std::move(p));
    };
    add(GarageCameraPosition::RightWing, T(TextIds::RightWing), &defaultRightWingTextColor,
        &defaultRightWingText, {rightWingTextMesh}, &CustomizeTextInterface::RightWingTextColorChange);
    add(GarageCameraPosition::LeftWing, T(TextIds::LeftWing), &defaultLeftWingTextColor, &defaultLeftWingText,
        {leftWingTextMesh}, &CustomizeTextInterface::LeftWingTextColorChange);
    add(GarageCameraPosition::Body, T(TextIds::Body), &defaultBodyTextColor, &defaultBodyText,
        {bodyLeftTextMesh, bodyRightTextMesh}, &CustomizeTextInterface::BodyTextColorChange);
    add(GarageCameraPosition::Tail, T(TextIds::Tail), &defaultTailTextColor, &defaultTailText,
        {tailLeftTextMesh, tailRightTextMesh}, &CustomizeTextInterface::TailTextColorChange);
}

// Records a pick as the place's working colour, tints its meshes and enables the apply button. The
// livery keeps the applied colour for a later revert.
void CustomizeTextInterface::PartColorChange(const Part& part, Color picked)
{
    buyColorTextButton.Set(true);
    *part.workingColour = CustomColor(picked.r, picked.g, picked.b, picked.a);
    for (auto& m : part.meshes)
        if (TextMesh* t = m.Get())
            t->SetColor(picked);
}

// The parts are built in slot order: the right wing, the left wing, the body, the tail.
void CustomizeTextInterface::RightWingTextColorChange(Color picked)
{
    // The size checks keep a handler from indexing a list that has not been built.
    if (parts.size() > 0)
        PartColorChange(parts[0], picked);
}

void CustomizeTextInterface::LeftWingTextColorChange(Color picked)
{
    if (parts.size() > 1)
        PartColorChange(parts[1], picked);
}

void CustomizeTextInterface::BodyTextColorChange(Color picked)
{
    if (parts.size() > 2)
        PartColorChange(parts[2], picked);
}

void CustomizeTextInterface::TailTextColorChange(Color picked)
{
    if (parts.size() > 3)
        PartColorChange(parts[3], picked);
}

// Changes only what the meshes show, so LateUpdate can preview typing without touching the working
// text.
void CustomizeTextInterface::ShowText(const Part& part, const std::string& text) const
{
    for (auto& m : part.meshes)
        if (TextMesh* t = m.Get())
            t->SetText(text);
}

void CustomizeTextInterface::Awake()
{
    CustomizeScreen::Awake();
    RefreshPlayerStats();
    GarageProperties* set = GarageProperties::InstanceOrNull();
    // The screen starts on slot 0, so the camera and the caption both begin at the right wing.
    if (set)
        set->MoveCameraInPosition(GarageCameraPosition::RightWing);
    if (ui::Text* t = slotText.Get())
        t->SetText(T(TextIds::RightWing));
    if (ui::Text* t = applyText.Get())
        t->SetText(T(TextIds::Apply));
    if (ui::Text* t = discardText.Get())
        t->SetText(T(TextIds::Discard));
    if (ui::Text* t = colorTextText.Get())
        t->SetText(T(TextIds::ColorText));
    if (ui::Text* t = writeText.Get())
        t->SetText(T(TextIds::Write));
    buyColorTextButton.Set(false);
    if (set)
        planeVisuals = set->GetPlaneVisual();
    planeUpgradeVisual = SavedLivery();
    if (PlaneVisuals* v = planeVisuals.Get()) {
        leftWingTextMesh = v->leftWingText;
        rightWingTextMesh = v->rightWingText;
        bodyLeftTextMesh = v->bodyLeftText;
        bodyRightTextMesh = v->bodyRightText;
        tailLeftTextMesh = v->tailLeftText;
        tailRightTextMesh = v->tailRightText;
    }
    // Must follow the mesh handles above and precede the two updates below, which reach the meshes
    // through the parts.
    BuildParts();
    UpdateDefaultColors();
    UpdateDefaultTexts();
    UpdatePrice();
    DisableTextButtons(false);
    SetShown(keyboardPrompt, false);
    GameStatusTracker* status = gameStatus();
    // With no status the Ev55 stands in, which falls under the default of four places.
    slotsNumber = SlotCount(status ? status->SelectedPlane() : PlaneName::Ev55);
}

void CustomizeTextInterface::UpdatePrice()
{
    if (ui::Text* t = applyColorPriceText.Get())
        t->SetText(WithSeparators(colorTextPrice));
    if (ui::Text* t = changeTextPriceText.Get())
        t->SetText(WithSeparators(changeTextPrice));
}

// Copies the applied colours into the working ones and then tints the meshes through the parts'
// pointers, dropping unapplied picks in all places at once.
void CustomizeTextInterface::UpdateDefaultColors()
{
    defaultRightWingTextColor = planeUpgradeVisual.textRightColor;
    defaultLeftWingTextColor = planeUpgradeVisual.textLeftColor;
    defaultBodyTextColor = planeUpgradeVisual.bodyTextColor;
    defaultTailTextColor = planeUpgradeVisual.tailTextColor;
    for (const Part& p : parts)
        for (auto& m : p.meshes)
            if (TextMesh* t = m.Get())
                t->SetColor(ToColor(*p.workingColour));
}

// Does the same for the texts: the applied ones replace the working ones and go back on the
// meshes.
void CustomizeTextInterface::UpdateDefaultTexts()
{
    defaultRightWingText = planeUpgradeVisual.textRightText;
    defaultLeftWingText = planeUpgradeVisual.textLeftText;
    defaultBodyText = planeUpgradeVisual.bodyText;
    defaultTailText = planeUpgradeVisual.tailText;
    for (const Part& p : parts)
        ShowText(p, *p.workingText);
}

// True means a typed text awaits a decision, so buy and discard replace the write button; false
// brings the write button back.
void CustomizeTextInterface::DisableTextButtons(bool val)
{
    SetShown(buyTextButton, val);
    SetShown(discardTextButton, val);
    SetShown(writeTextButton, !val);
}

void CustomizeTextInterface::RevertTextChanges()
{
    UpdateDefaultTexts();
    DisableTextButtons(false);
}

// Binds the picker to the current place's handler, starting from its working colour.
void CustomizeTextInterface::EnableButtons()
{
    CustomizeScreen::EnableButtons();
    if (!parts.empty())
        SetColorPickerListener(CurrentPart().handler, *CurrentPart().workingColour);
}

void CustomizeTextInterface::RevertColorChanges()
{
    UpdateDefaultColors();
    if (!parts.empty())
        SetColorPickerListener(CurrentPart().handler, *CurrentPart().workingColour);
}

void CustomizeTextInterface::SwitchSlot(int val)
{
    if (parts.empty())
        return;
    // The clamp keeps the index inside the built parts and the divisor at 1 or more. With 4
    // places, left from 0 gives -1, then 3, the tail; with 2 places, right from 1 returns to 0.
    const int n = std::clamp(slotsNumber, 1, int(parts.size()));
    intCurrentSlot = ((intCurrentSlot + val) % n + n) % n;
    // Text and colour edits that were not bought are thrown away in every place before the camera
    // moves on.
    RevertTextChanges();
    RevertColorChanges();
    const Part& part = CurrentPart();
    if (auto* set = GarageProperties::InstanceOrNull())
        set->MoveCameraInPosition(part.camera);
    SetColorPickerListener(part.handler, *part.workingColour);
    if (ui::Text* t = slotText.Get())
        t->SetText(part.caption);
}

// Opens the keyboard on the working text, limited to what the place can hold. From here LateUpdate
// follows the typing until the keyboard closes.
void CustomizeTextInterface::OpenKeyboard()
{
    if (parts.empty())
        return;
    const Part& part = CurrentPart();
    newInputText = *part.workingText;
    Input::OpenKeyboard(newInputText, part.limit);
    keyboardOpen = true;
    SetShown(keyboardPrompt, true);
    if (ui::Text* t = keyboardPromptText.Get())
        t->SetLiteral(newInputText);
}

void CustomizeTextInterface::LateUpdate()
{
    // The shared work, framing and switching off the apply button, has to run every frame, so it
    // comes before the early return.
    CustomizeColourScreen::LateUpdate();
    if (!keyboardOpen || parts.empty())
        return;
    const ScreenKeyboard& keyboard = Input::keyboard();
    const Part& part = CurrentPart();
    // The typed text is cleaned and cut to the limit every frame, so the preview, the prompt and
    // the text finally kept are the same.
    newInputText = Lettering::Clean(keyboard.text, part.limit);
    ShowText(part, newInputText);
    if (ui::Text* t = keyboardPromptText.Get())
        t->SetLiteral(newInputText);
    // While the keyboard is up, nothing is decided and the working text stays as it was.
    if (keyboard.visible())
        return;
    // Only a confirmed text that differs from the working one is kept and offered for sale.
    // Confirming an unchanged text ends like a cancel, so there is nothing to pay for.
    if (keyboard.status == ScreenKeyboard::Status::Done && newInputText != *part.workingText) {
        *part.workingText = newInputText;
        DisableTextButtons(true);
    } else {
        ShowText(part, *part.workingText); // cancelled: the preview goes back
    }
    // Clearing the flag stops this polling and lets clicks through again.
    keyboardOpen = false;
    SetShown(keyboardPrompt, false);
    Input::CloseKeyboard();
}

// Texts are paid for separately from colours. If the dollars fall short, the shop opens and the
// typed text stays on the aircraft with buy and discard still showing.
void CustomizeTextInterface::CanBuyText()
{
    if (!Pay(changeTextPrice))
        return;
    ApplyTextChanges();
    RefreshPlayerStats();
    DisableTextButtons(false);
}

// Copies only the texts into the livery before saving it, so a colour picked but not bought is not
// stored along with them.
void CustomizeTextInterface::ApplyTextChanges()
{
    GameStatusTracker* status = gameStatus();
    if (!status)
        return;
    planeUpgradeVisual.textRightText = defaultRightWingText;
    planeUpgradeVisual.textLeftText = defaultLeftWingText;
    planeUpgradeVisual.bodyText = defaultBodyText;
    planeUpgradeVisual.tailText = defaultTailText;
    status->SetMyPlaneVisualUpgrade(planeUpgradeVisual);
    status->SaveGameStatus();
}

// The counterpart for colours: a typed text that has not been bought stays out of the saved
// livery.
void CustomizeTextInterface::ApplyColorChanges()
{
    buyColorTextButton.Set(false);
    GameStatusTracker* status = gameStatus();
    if (!status)
        return;
    planeUpgradeVisual.textRightColor = defaultRightWingTextColor;
    planeUpgradeVisual.textLeftColor = defaultLeftWingTextColor;
    planeUpgradeVisual.bodyTextColor = defaultBodyTextColor;
    planeUpgradeVisual.tailTextColor = defaultTailTextColor;
    status->SetMyPlaneVisualUpgrade(planeUpgradeVisual);
    status->SaveGameStatus();
}

// Sends the camera from the lettering back to its default place before the garage screen loads.
void CustomizeTextInterface::BeforeBack()
{
    if (auto* set = GarageProperties::InstanceOrNull())
        set->MoveCameraInPosition(GarageCameraPosition::Default);
}

void CustomizeTextInterface::OnDestroy()
{
    // The keyboard belongs to Input, not to this screen, so one still open must be closed here or
    // it would outlast the screen that reads it.
    if (keyboardOpen) {
        keyboardOpen = false;
        Input::CloseKeyboard();
    }
    CustomizeScreen::OnDestroy();
}

void CustomizeTextInterface::PerformClickActions(Object* button, int id)
{
    CustomizeScreen::PerformClickActions(button, id);
    // Clicks are ignored while typing. An arrow would otherwise change the current part, and
    // LateUpdate would put the typed text on a different place.
    if (!button || keyboardOpen || PerformCommonActions(button->name()) ||
        PerformColourActions(button->name()))
        return;
    const std::string& name = button->name();
    if (name == "WriteButton") {
        Tap();
        OpenKeyboard();
    } else if (name == "DiscardTextButton") {
        Tap();
        // Discarding costs nothing and restores the applied texts; a colour pick that is still
        // open is left alone.
        RevertTextChanges();
    } else if (name == "ApplyTextButton") {
        Tap();
        CanBuyText();
    }
}

} // namespace vt
