/*
 * Runs the top bar, the money display, the colour picker binding and the paid apply that the
 * customisation screens inherit, and the hub that opens the other two. A click is offered to the
 * top-bar buttons first, then on the colour screens to the slot arrows and apply button, and what
 * is left over belongs to the screen itself. The picker reports to whichever handler the current
 * slot supplied. Switching slots, showing prices and storing a colour are virtual steps, so the
 * payment flow here works without knowing what is being coloured.
 */
#include "game/screens/CustomizeInterface.h"

#include "engine/scene/Object.h"
#include "engine/ui/Canvas.h"
#include "game/aircraft/PaintableModel.h"
#include "game/core/AssetsLoaderManager.h"
#include "game/core/GameStatusTracker.h"
#include "game/core/SoundLoaderManager.h"
#include "game/core/TextLoaderManager.h"
#include "game/screens/GarageInterface.h"

namespace vt {

// ---- what the three screens share ----

void CustomizeScreen::RefreshPlayerStats()
{
    if (GameStatusTracker* status = gameStatus())
        readout.Refresh(*status);
}

void CustomizeScreen::Tap()
{
    if (auto* sound = soundLoader())
        sound->AddFxSound(SoundNames::ButtonGenericTap, false);
}

// Loads the dollar shop as a popup owned by this screen and listens for money changes while it is
// up. The flag keeps a second call before the popup closes from subscribing twice.
void CustomizeScreen::OpenShop()
{
    if (auto* loader = assetsLoader())
        loader->Load(ToString(PopupNames::DollarsShopPopup), this);
    if (!moneyWatched) {
        moneyWatched = true;
        GarageInterface::onMoneyChanged.Add(this, &CustomizeScreen::BuyPlanesInterface_onMoneyChanged);
    }
}

// Returns a copy, so a screen can edit its livery freely and nothing reaches the record until an
// apply step writes it back. Without a status the result is a default-constructed livery.
UpgradeVisual CustomizeScreen::SavedLivery() const
{
    GameStatusTracker* status = const_cast<CustomizeScreen*>(this)->gameStatus();
    if (!status)
        return {};
    PlaneName plane = status->SelectedPlane();
    if (const UpgradeVisual* saved = status->GetMyPlaneVisualUpgrade(plane))
        return *saved;
    return DefaultUpgradeVisual(plane);
}

bool CustomizeScreen::PerformCommonActions(const std::string& name)
{
    AssetsLoaderManager* loader = assetsLoader();
    if (name == "BackButton") {
        Tap();
        // Runs before the garage is loaded, so a screen can undo its own camera move while it
        // still exists.
        BeforeBack();
        if (loader)
            loader->Load(ToString(GUIInterfaceNames::GarageInterface), LoadingType::Interface,
                         InterfaceLoadingType::UseInterfaceAnimation);
    } else if (name == "CreditsButton" || name == "CoinsButton") {
        Tap();
        OpenShop();
    } else if (name == "MainMenuButton") {
        Tap();
        if (loader)
            loader->Load(ToString(SceneNames::TitleScreen),
                         ToString(GUIInterfaceNames::TitleScreenInterface));
    } else if (name == "ProgressButton") {
        Tap();
        if (loader)
            loader->Load(ToString(PopupNames::StatisticsPopup), this);
    } else {
        // False tells the caller that the name is still unhandled and that it may try its own
        // buttons.
        return false;
    }
    return true;
}

// Closing whichever popup this screen opened ends the money subscription; the bar is then
// refreshed once more, subscribed or not.
void CustomizeScreen::PopupWasClosed(const std::string& name)
{
    GenericInterfaceController::PopupWasClosed(name);
    if (moneyWatched) {
        moneyWatched = false;
        GarageInterface::onMoneyChanged.Remove(this, &CustomizeScreen::BuyPlanesInterface_onMoneyChanged);
    }
    RefreshPlayerStats();
}

// Passes the garage the share of the screen width left of the panel: a panel starting at x 1344 on
// a 1920 wide screen gives 0.7. A width of zero is turned away because it is the divisor.
void CustomizeScreen::FrameBesideSidePanel()
{
    ui::RectTransform* panel = sidePanel.Get();
    GarageProperties* set = GarageProperties::InstanceOrNull();
    if (!panel || !set || ui::Screen::Width() <= 0)
        return;
    const ui::ScreenRect r = panel->ScreenRectangle();
    set->FrameBeside(r.x / float(ui::Screen::Width()));
}

void CustomizeScreen::OnDestroy()
{
    // The garage set keeps the framing it was last given, so a screen with a panel hands back the
    // full width, 1, when it goes.
    if (sidePanel)
        if (GarageProperties* set = GarageProperties::InstanceOrNull())
            set->FrameBeside(1);
    GenericInterfaceController::OnDestroy();
    // The event holds a pointer to this screen, so a subscription left behind would call into a
    // destroyed object.
    if (moneyWatched) {
        moneyWatched = false;
        GarageInterface::onMoneyChanged.Remove(this, &CustomizeScreen::BuyPlanesInterface_onMoneyChanged);
    }
}

void ApplyColourButton::Set(bool on) const
{
    if (ui::Selectable* b = button.Get())
        b->SetInteractable(on);
    if (ui::Image* bg = colorTextBgImage.Get())
        bg->color = on ? colorTextBgActiveSprite : colorTextBgInactiveSprite;
}

// ---- what the paint and lettering screens share ----

void CustomizeColourScreen::SetColorPickerListener(std::function<void(Color)> handler,
                                                   const CustomColor& color)
{
    ui::ColorPicker* picker = colorPicker.Get();
    if (!picker)
        return;
    // The old handler is removed before the colour is set and the new one added after it, so a
    // notification raised by setting the colour would count as a pick for neither slot.
    picker->onValueChanged.RemoveAll(this);
    picker->SetCurrentColor(Color(color.r, color.g, color.b, color.a));
    picker->onValueChanged.Add(this, "pick", std::move(handler));
    updateRequired = true;
    disableButtons = true;
}

// The apply button is switched off here, not at the moment of binding, so it ends the frame
// disabled even if something enabled it after the request.
void CustomizeColourScreen::LateUpdate()
{
    FrameBesideSidePanel();
    if (updateRequired)
        updateRequired = false; // the picker draws its new colour by itself
    if (disableButtons) {
        disableButtons = false;
        buyColorTextButton.Set(false);
    }
}

// Having exactly the price is enough: 1000 dollars at a price of 1000 leaves 0, while 999 opens
// the shop, takes nothing and returns false. Callers must apply their change only on true.
bool CustomizeColourScreen::Pay(int price)
{
    GameStatusTracker* status = gameStatus();
    if (!status)
        return false;
    if (status->TotalDollars() < price) {
        OpenShop();
        return false;
    }
    status->SetTotalDollars(int64_t(status->TotalDollars()) - price);
    return true;
}

// Carries out the purchase, not just the check: the money is taken first, then the virtual apply
// step stores the colour and saves, and the bar shows the new total.
void CustomizeColourScreen::CanBuyColor()
{
    if (!Pay(colorTextPrice))
        return;
    ApplyColorChanges();
    RefreshPlayerStats();
}

bool CustomizeColourScreen::PerformColourActions(const std::string& name)
{
    if (name == "LeftArrow" || name == "RightArrow") {
        Tap();
        // The left arrow steps back one slot and the right arrow forward; wrapping at the ends is
        // left to the screen's SwitchSlot.
        SwitchSlot(name == "LeftArrow" ? -1 : +1);
        disableButtons = true;
        UpdatePrice();
    } else if (name == "ApplyTextColorButton") {
        Tap();
        CanBuyColor();
    } else {
        return false;
    }
    return true;
}

// ---- the hub ----

void CustomizeInterface::Awake()
{
    CustomizeScreen::Awake();
    if (auto* set = GarageProperties::InstanceOrNull())
        set->ResetCameraPosition();
    RefreshPlayerStats();
    if (ui::Text* t = textText.Get())
        t->SetText(TextLoaderManager::GetText(TextIds::Text));
    if (ui::Text* t = paintText.Get())
        t->SetText(TextLoaderManager::GetText(TextIds::Paint));
}

void CustomizeInterface::PerformClickActions(Object* button, int id)
{
    CustomizeScreen::PerformClickActions(button, id);
    // A null button or a top-bar button ends the handling here, so only the hub's own two choices
    // go further.
    if (!button || PerformCommonActions(button->name()))
        return;
    const std::string& name = button->name();
    AssetsLoaderManager* loader = assetsLoader();
    if (!loader)
        return;
    if (name == "CustomizeTextButton") {
        Tap();
        loader->Load(ToString(GUIInterfaceNames::CustomizeTextInterface), LoadingType::Interface,
                     InterfaceLoadingType::UseInterfaceAnimation);
    } else if (name == "CustomizePaintButton") {
        Tap();
        loader->Load(ToString(GUIInterfaceNames::CustomizePaintInterface), LoadingType::Interface,
                     InterfaceLoadingType::UseInterfaceAnimation);
    }
}

} // namespace vt
