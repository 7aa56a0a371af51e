/*
 * Runs the garage screen where the player pages through the planes, compares their figures and
 * buys, shares for or selects one. Paging changes currentPlane and the model on the stand
 * together, then redraws the figures and buttons. Buying and selecting call into each other: a
 * purchase records the plane and then selects it, while selecting an unowned plane first records
 * it free of charge. Selecting ends in the garage, and the stand gets the saved selection halfway
 * through that transition. The screen listens for balance changes from the opening of the shop
 * until a popup closes or the screen is destroyed.
 */
#include "game/screens/BuyPlanesInterface.h"

#include <algorithm>

#include "engine/io/Log.h"
#include "engine/scene/Object.h"
#include "game/aircraft/PaintableModel.h"
#include "game/aircraft/PlaneVisuals.h"
#include "game/core/AssetsLoaderManager.h"
#include "game/core/GameManager.h"
#include "game/core/GameStatusTracker.h"
#include "game/core/GeneralFunctions.h"
#include "game/core/Labels.h"
#include "game/core/SoundLoaderManager.h"
#include "game/core/TextLoaderManager.h"
#include "game/screens/GarageInterface.h"
#include "game/screens/GarageProperties.h"
#include "game/services/AchievementsManager.h"
#include "game/services/FbFunctions.h"

namespace vt {

namespace {
constexpr int kNewPlaneSeen = 10;
constexpr double kMetresPerKm = 1000;

// An empty handle is skipped, so a layout may leave out any object passed here.
void SetShown(const Handle<Object>& o, bool on)
{
    if (Object* p = o.Get())
        p->SetActive(on);
}

// Fills one dial. The fraction is clamped to 0..1, so a plane above the scale's maximum shows a
// full ring.
void Gauge(BuyPlanesInterface::PlaneCharasteristic& g, const std::string& value, const std::string& unit,
           double fraction)
{
    Show(g.valueText, value);
    Show(g.valueUnitText, unit);
    if (ui::Image* circle = g.circleImage.Get())
        circle->fillAmount = float(std::clamp(fraction, 0.0, 1.0));
}

void Unlock(AchievementName name)
{
    if (GameManager* gm = GameManager::InstanceOrNull())
        if (AchievementsManager* a = gm->Achievements())
            a->SumbitAchievement(name);
}
} // namespace

std::string BuyPlanesInterface::DisplayName(PlaneName plane)
{
    // "JunkersJU52" reads "JUNKERS JU52", "F22Raptor" "F22 RAPTOR", "Boeing777X" "BOEING 777X".
    const std::string name = ToString(plane);
    std::string out;
    auto lower = [](char c) { return c >= 'a' && c <= 'z'; };
    auto upper = [](char c) { return c >= 'A' && c <= 'Z'; };
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    for (size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        if (i > 0) {
            const char p = name[i - 1];
            // A capital after a digit starts a new word just when a small letter follows it: the R
            // of "F22Raptor" gets a space, the X of "Boeing777X" does not. A digit after a capital
            // stays joined, as in "JU52".
            const bool next = i + 1 < name.size() && lower(name[i + 1]);
            if ((lower(p) && (upper(c) || digit(c))) || (digit(p) && upper(c) && next))
                out += ' ';
        }
        out += lower(c) ? char(c - 'a' + 'A') : c;
    }
    return out;
}

void BuyPlanesInterface::Awake()
{
    // The list must be filled before GetIndex searches it further down.
    SortPlaneCharacteristics();
    GenericInterfaceController::Awake();
    SetShown(newPlaneImage, false);
    RefreshPlayerStats();
    // Counts the enumerators, not the entries of the shop list; SelectPlane compares the number of
    // owned planes with it.
    planeNumber = EnumCount<PlaneName>();
    GameStatusTracker* status = gameStatus();
    currentPlane = status ? status->SelectedPlane() : PlaneName::Ev55;
    Log::Info("selected plane {}", ToString(currentPlane));
    intCurrentPlane = std::max(0, GetIndex(currentPlane));
    Show(topSpeedChar.titleText, TextLoaderManager::GetText(TextIds::TopSpeed));
    Show(rangeChar.titleText, TextLoaderManager::GetText(TextIds::Range));
    Show(weightChar.titleText, TextLoaderManager::GetText(TextIds::Weight));
    Show(seatsChar.titleText, TextLoaderManager::GetText(TextIds::Seats));
    Show(selectText, TextLoaderManager::GetText(TextIds::Select));
    Show(shareText, TextLoaderManager::GetText(TextIds::Share));
    Show(getMoneyText, TextLoaderManager::GetText(TextIds::GetMoney));
    // On opening, the model already on the stand is taken over as it is; NextPlane is what
    // replaces it.
    if (auto* set = GarageProperties::InstanceOrNull())
        planeVisual = set->GetPlaneVisual();
    RefreshPlaneInfo();
    SetShown(buyCoinsPlaneButton, false);
    SetShown(buyCreditsPlaneButton, false);
    SetShown(selectPlaneButton, true);
    SetShown(shareButton, false);
    SetShown(comingSoonHolder, false);
    // Overrides the starting button states set just above with those that fit the current plane.
    RefreshButtons();
}

void BuyPlanesInterface::SortPlaneCharacteristics()
{
    allPlanes = PlanesCharacteristics::ShopOrder();
}

// A plane missing from the shop list gives 0, so paging goes on from the first entry.
int BuyPlanesInterface::GetIndex(PlaneName plane) const
{
    auto it = std::find(allPlanes.begin(), allPlanes.end(), plane);
    return it == allPlanes.end() ? 0 : int(it - allPlanes.begin());
}

void BuyPlanesInterface::RefreshPlayerStats()
{
    if (GameStatusTracker* status = gameStatus())
        readout.Refresh(*status);
}

void BuyPlanesInterface::BuyPlanesInterface_onMoneyChanged()
{
    RefreshPlayerStats();
}

// For speed, range and weight, the plane's figure and the scale's maximum are both converted
// before dividing, so the ring compares like with like. The std::max(1, ...) keeps a maximum that
// converts to 0 from causing a division by zero.
void BuyPlanesInterface::RefreshPlaneInfo()
{
    planeCharacteristic = PlanesCharacteristics::Get(currentPlane);
    const PlaneCharacteristic& c = planeCharacteristic;
    const int speed = GeneralFunctions::GetSpeed(c.topSpeed);
    Gauge(topSpeedChar, WithSeparators(speed), GeneralFunctions::GetSpeedUnit(),
          double(speed) / std::max(1, GeneralFunctions::GetSpeed(topSpeedMax)));
    // Ranges are stored in metres but GetDistance is given kilometres: 5,000,000 goes in as 5,000.
    const int range = GeneralFunctions::GetDistance(c.range / kMetresPerKm);
    Gauge(rangeChar, WithSeparators(range), GeneralFunctions::GetDistanceUnit(),
          double(range) / std::max(1, GeneralFunctions::GetDistance(rangeMax / kMetresPerKm)));
    const int weight = GeneralFunctions::GetWeight(c.weight);
    Gauge(weightChar, WithSeparators(weight), GeneralFunctions::GetWeightUnit(),
          double(weight) / std::max(1, GeneralFunctions::GetWeight(weightMax)));
    Gauge(seatsChar, WithSeparators(c.seats), "", c.seats / seatsMax);
    Show(priceCoinsText, WithSeparators(c.price));
    Show(priceCreditsText, WithSeparators(CoinPrice(c.price, coinsToCreditsConverter)));
    Show(planeNameText, DisplayName(currentPlane));
}

// Exactly one of share, select and buy is true. An owned plane can be selected; an unowned Fokker
// can be shared for, even if it counts as free; another unowned plane is selected if free and
// bought if not. Without a status tracker the plane counts as unowned.
void BuyPlanesInterface::RefreshButtons()
{
    GameStatusTracker* status = gameStatus();
    const bool owned = status && status->OwnedPlane(currentPlane);
    const bool fokker = currentPlane == PlaneName::Fokker;
    const bool free = PlanesCharacteristics::IsFree(currentPlane);
    const bool share = !owned && fokker;
    const bool select = owned || (!share && free);
    const bool buy = !owned && !share && !free;
    SetShown(selectPlaneButton, select);
    SetShown(buyCoinsPlaneButton, buy);
    SetShown(buyCreditsPlaneButton, buy);
    SetShown(shareButton, share);
    SetShown(shareHint, share);
}

void BuyPlanesInterface::EnableClick()
{
    canClick = true;
}

// Arrow clicks stay blocked until the delayed EnableClick runs, which is scheduled before the
// empty-list return so that the block is lifted in that case too.
void BuyPlanesInterface::NextPlane(int val)
{
    canClick = false;
    Invoke("EnableClick", kPagingPause, [this] { EnableClick(); });
    const int n = int(allPlanes.size());
    if (n == 0)
        return;
    // Adding n before the second remainder wraps negative steps, since % keeps the sign in C++.
    // With 5 planes, going left from 0 gives -1 % 5 = -1, then 4, the last plane.
    intCurrentPlane = ((intCurrentPlane + val) % n + n) % n;
    currentPlane = allPlanes[size_t(intCurrentPlane)];
    if (auto* set = GarageProperties::InstanceOrNull())
        planeVisual = set->InstantiatePlane(currentPlane);
    GameStatusTracker* status = gameStatus();
    // Completes a share that ended while another plane was on show. It has to come after the new
    // model is in place, whose look is saved, and before RefreshButtons, which asks whether the
    // plane is owned.
    if (status && status->ShareOnFacebook() && !status->OwnedPlane(PlaneName::Fokker) &&
        currentPlane == PlaneName::Fokker)
        FacebookShareSuccess();
    SetShown(statsHolder, true);
    SetShown(comingSoonHolder, false);
    RefreshPlaneInfo();
    RefreshButtons();
    if (!status)
        return;
    // Holds from 10 upwards. The loop below stores 10 when it shows the image, so the next paging
    // step hides it again.
    if (status->NewPlaneShow() > kNewPlaneSeen - 1) {
        SetShown(newPlaneImage, false);
        return;
    }
    for (NewPlanes& p : status->newPlanes) {
        if (p.name == currentPlane && !p.seen) {
            p.seen = true;
            SetShown(newPlaneImage, true);
            status->SetNewPlaneShow(kNewPlaneSeen);
            return;
        }
        SetShown(newPlaneImage, false);
    }
}

// The moneyWatched flag keeps a second call from adding the handler twice. PopupWasClosed and
// OnDestroy both clear it.
void BuyPlanesInterface::OpenShop()
{
    if (!moneyWatched) {
        moneyWatched = true;
        GarageInterface::onMoneyChanged.Add(this, &BuyPlanesInterface::BuyPlanesInterface_onMoneyChanged);
    }
    if (auto* loader = assetsLoader())
        loader->Load(ToString(PopupNames::DollarsShopPopup), this);
}

// With coins true the price is taken from TotalDollars; with coins false the price converted by
// CoinPrice is taken from TotalCoins. A balance equal to the price is enough: 500 against 500
// leaves 0. A smaller one opens the shop and changes nothing. With free true, coins has no effect.
void BuyPlanesInterface::BuyPlane(bool coins, bool free)
{
    GameStatusTracker* status = gameStatus();
    if (!status)
        return;
    if (!free) {
        const int price = PlanesCharacteristics::Get(currentPlane).price;
        if (coins) {
            if (status->TotalDollars() < price) {
                OpenShop();
                return;
            }
            status->SetTotalDollars(int64_t(status->TotalDollars()) - price);
        } else {
            const int coinPrice = CoinPrice(price, coinsToCreditsConverter);
            if (status->TotalCoins() < coinPrice) {
                OpenShop();
                return;
            }
            status->SetTotalCoins(int64_t(status->TotalCoins()) - coinPrice);
        }
    }
    SetShown(newPlaneImage, false);
    // The plane must be recorded before SelectPlane runs. If OwnedPlane still said no there,
    // SelectPlane would call back here and the two would recurse without end.
    SetupPlaneToAddInSave();
    SelectPlane();
    RefreshPlayerStats();
}

// Returns early for an owned plane, so repeated calls add no duplicate. The look comes from the
// model on the stand, or from the plane's default when there is none, with all four text colours
// set to the same value.
void BuyPlanesInterface::SetupPlaneToAddInSave()
{
    GameStatusTracker* status = gameStatus();
    if (!status || status->OwnedPlane(currentPlane))
        return;
    PlaneVisuals* model = planeVisual.Get();
    UpgradeVisual visual = model ? model->CurrentVisual() : DefaultUpgradeVisual(currentPlane);
    visual.textLeftColor = visual.textRightColor = visual.bodyTextColor = visual.tailTextColor =
        CustomColor(0, 0, 0, 255);
    status->BuyPlane(MyPlane(currentPlane, visual));
}

void BuyPlanesInterface::SelectPlane()
{
    GameStatusTracker* status = gameStatus();
    if (!status)
        return;
    // Must be tested before the selection changes below, after which the two would be equal.
    if (status->SelectedPlane() != currentPlane)
        Unlock(AchievementName::achievement_trying_new_things);
    // For a free plane not yet owned, this first pass counts without it; the second pass, entered
    // through BuyPlane, comes after it has been recorded.
    if (status->GetMyOwnedPlaneNumber() == planeNumber)
        Unlock(AchievementName::achievement_i_like_planes);
    if (!status->OwnedPlane(currentPlane)) {
        Log::Info("BUY PLANE");
        BuyPlane(true, true);
        return;
    }
    if (status->SelectedPlane() != currentPlane) {
        status->SetSelectedPlane(currentPlane);
        status->SaveGameStatus();
    }
    BackToGarage();
}

// Removing the key first leaves one handler however often this is called, and the handler removes
// itself when it runs, so later transitions do not touch the stand.
void BuyPlanesInterface::ShowOnStandAtMiddle()
{
    // The loader destroys this screen just before the middle of the change, so the stand's
    // change is a handler of its own, not one that dies with the screen.
    static const std::string key = "BuyPlanesInterface.ShowSelected";
    AssetsLoaderManager::onMiddleTransitionReached.RemoveStatic(key);
    AssetsLoaderManager::onMiddleTransitionReached.AddStatic(key, [] {
        AssetsLoaderManager::onMiddleTransitionReached.RemoveStatic(key);
        AssetsLoaderManager_onMiddleTransitionReached();
    });
}

// Uses the saved selection, not the plane last paged to, so leaving without buying puts the
// player's own plane back on the stand.
void BuyPlanesInterface::AssetsLoaderManager_onMiddleTransitionReached()
{
    GameManager* gm = GameManager::InstanceOrNull();
    GameStatusTracker* status = gm ? gm->GameStatus() : nullptr;
    if (auto* set = GarageProperties::InstanceOrNull(); set && status)
        set->InstantiatePlane(status->SelectedPlane());
}

void BuyPlanesInterface::BackToGarage()
{
    ShowOnStandAtMiddle();
    if (auto* loader = assetsLoader())
        loader->Load(ToString(GUIInterfaceNames::GarageInterface), LoadingType::Interface,
                     InterfaceLoadingType::UseInterfaceAnimation);
}

// SetupPlaneToAddInSave records whichever plane is current, so with another one on show just the
// flag is set and NextPlane finishes the job on reaching the Fokker. The buttons are switched by
// hand because the share callback does not go through RefreshButtons.
void BuyPlanesInterface::FacebookShareSuccess()
{
    GameStatusTracker* status = gameStatus();
    if (!status || status->OwnedPlane(PlaneName::Fokker))
        return;
    status->SetShareOnFacebook(true);
    if (currentPlane != PlaneName::Fokker)
        return;
    SetupPlaneToAddInSave();
    SetShown(buyCoinsPlaneButton, false);
    SetShown(buyCreditsPlaneButton, false);
    SetShown(selectPlaneButton, true);
    SetShown(shareButton, false);
    SetShown(shareHint, false);
}

void BuyPlanesInterface::Tap()
{
    if (auto* sound = soundLoader())
        sound->AddFxSound(SoundNames::ButtonGenericTap, false);
}

void BuyPlanesInterface::PerformClickActions(Object* button, int id)
{
    GenericInterfaceController::PerformClickActions(button, id);
    if (!button)
        return;
    const std::string& name = button->name();
    // Tested before Tap, so a blocked arrow makes no sound either.
    if ((name == "LeftArrowButton" || name == "RightArrowButton") && !canClick)
        return;
    Tap();
    AssetsLoaderManager* loader = assetsLoader();
    if (name == "BackButton") {
        BackToGarage();
    } else if (name == "CreditsButton" || name == "CoinsButton" || name == "ShopButton") {
        OpenShop();
    } else if (name == "MainMenuButton") {
        if (loader)
            loader->Load(ToString(SceneNames::TitleScreen),
                         ToString(GUIInterfaceNames::TitleScreenInterface));
    } else if (name == "ProgressButton") {
        if (loader)
            loader->Load(ToString(PopupNames::StatisticsPopup), this);
    } else if (name == "BuyCoinsPlaneButton") {
        BuyPlane(true, false);
    } else if (name == "BuyCreditsPlaneButton") {
        BuyPlane(false, false);
    } else if (name == "SelectPlaneButton") {
        SelectPlane();
    } else if (name == "ShareButton") {
        // The callback holds a handle instead of a bare pointer because the screen may be gone by
        // the time the share ends.
        Handle<BuyPlanesInterface> self = this;
        FbFunctions::Instance(world())->ShareOnFacebook([self] {
            if (BuyPlanesInterface* s = self.Get())
                s->FacebookShareSuccess();
        });
    } else if (name == "LeftArrowButton") {
        NextPlane(-1);
    } else if (name == "RightArrowButton") {
        NextPlane(+1);
    }
}

// Runs for whichever popup closes, not just the shop. Balances and buttons are redrawn in each
// case.
void BuyPlanesInterface::PopupWasClosed(const std::string& name)
{
    GenericInterfaceController::PopupWasClosed(name);
    if (moneyWatched) {
        moneyWatched = false;
        GarageInterface::onMoneyChanged.Remove(this, &BuyPlanesInterface::BuyPlanesInterface_onMoneyChanged);
    }
    RefreshPlayerStats();
    RefreshButtons();
}

void BuyPlanesInterface::OnDestroy()
{
    GenericInterfaceController::OnDestroy();
    // The name must match the one given to Invoke in NextPlane, whose callback holds a bare
    // pointer to this screen.
    CancelInvoke("EnableClick");
    if (moneyWatched) {
        moneyWatched = false;
        GarageInterface::onMoneyChanged.Remove(this, &BuyPlanesInterface::BuyPlanesInterface_onMoneyChanged);
    }
}

} // namespace vt
