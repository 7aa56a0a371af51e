#pragma once
// The aircraft shop, over the garage set: the player pages through the whole catalogue on the
// stand, reads each aircraft's top speed, range, weight and seats as numbers and round gauges,
// and buys it with dollars or coins, takes a free one, gets the Fokker by sharing the game, or
// selects an owned one for the next flight. Buying and selecting go back to the garage.
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/aircraft/PlanesCharacteristics.h"
#include "game/core/GenericInterfaceController.h"
#include "game/screens/MoneyReadout.h"

namespace vt {

class PlaneVisuals;

class BuyPlanesInterface : public GenericInterfaceController {
public:
    /// One round gauge with its caption and value.
    struct PlaneCharasteristic {
        Handle<ui::Text> titleText, valueText, valueUnitText;
        Handle<ui::Image> circleImage; // its fill amount is the reading
    };

    // ---- Set with the content ----
    MoneyReadout readout;
    Handle<ui::Text> priceCoinsText;   // the price in dollars
    Handle<ui::Text> priceCreditsText; // the price in coins
    Handle<ui::Text> selectText, shareText, getMoneyText;
    Handle<Object> buyCoinsPlaneButton, buyCreditsPlaneButton, selectPlaneButton, shareButton;
    /// Says that sharing the game gives the aircraft; shown with the share button.
    Handle<Object> shareHint;
    Handle<Object> comingSoonHolder, newPlaneImage, statsHolder;
    Handle<ui::Text> planeNameText; // the aircraft on show
    PlaneCharasteristic topSpeedChar, rangeChar, weightChar, seatsChar;

    float topSpeedMax = 2500;  // km/h
    float rangeMax = 18000000; // metres
    float weightMax = 300;     // tonnes
    float seatsMax = 600;
    int coinsToCreditsConverter = 100;        // dollars a coin
    static constexpr double kPagingPause = 1; // seconds between two arrow presses

    // ---- State ----
    std::vector<PlaneName> allPlanes;
    int planeNumber = 0;
    int intCurrentPlane = 0;
    PlaneName currentPlane = PlaneName::Ev55;
    PlaneCharacteristic planeCharacteristic{};
    Handle<PlaneVisuals> planeVisual;
    bool canClick = true;

    void Awake() override;
    void PerformClickActions(Object* button, int id) override;
    void PopupWasClosed(const std::string& name) override;
    void OnDestroy() override;

    void SortPlaneCharacteristics();
    int GetIndex(PlaneName plane) const;
    void RefreshPlaneInfo();
    void RefreshButtons();
    void RefreshPlayerStats();
    /// `coins`: pay with dollars rather than coins; `free`: take it without payment.
    void BuyPlane(bool coins, bool free);
    void SelectPlane();
    void NextPlane(int val);
    void SetupPlaneToAddInSave();
    void EnableClick();
    void FacebookShareSuccess();
    static void AssetsLoaderManager_onMiddleTransitionReached();
    void BuyPlanesInterface_onMoneyChanged();

    /// The aircraft's name as the shop shows it, in capitals with its words apart.
    static std::string DisplayName(PlaneName plane);
    /// The coin price of an aircraft: the whole part of its dollar price over 100.
    static int CoinPrice(int dollars, int converter = 100) { return dollars / converter; }

private:
    void Tap();
    void OpenShop();
    void ShowOnStandAtMiddle();
    void BackToGarage();
    bool moneyWatched = false;
};

} // namespace vt
