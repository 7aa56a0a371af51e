/*
 * Popups that let the player choose how to fly. Those with a choice compare the clicked object's
 * name with a small table, write the matching row to the settings manager and close. Calibration
 * has no choice to match: a click hands the accelerometer's z reading to the controller of the
 * current mode. The control type and the steering scheme are also reported as design events, which
 * are dropped when there is no analytics manager.
 */
#include "game/popups/ControlPopups.h"

#include "engine/input/Input.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "game/core/AssetsLoaderManager.h"
#include "game/core/GameManager.h"
#include "game/core/GameStatusTracker.h"
#include "game/core/Labels.h"
#include "game/core/SettingsManager.h"
#include "game/missions/LevelManager.h"
#include "game/multiplayer/MultiplayerLevelManager.h"
#include "game/screens/InGameInterface.h"
#include "game/services/AnalyticsManager.h"
#include "online/ServiceClients.h"

namespace vt {

namespace {
void DesignEvent(World& world, const std::string& text)
{
    if (auto* analytics = AnalyticsManager::Get(world))
        analytics->NewDesignEvent(text);
}
} // namespace

// ---- control type ----

void TutorialSimulationPopup::Start()
{
    GenericPopup::Start();
    Show(titleText, TextIds::ChooseControlType);
    Show(normal, TextIds::Normal);
    Show(simulation, TextIds::Simulation);
}

void TutorialSimulationPopup::PerformClickActionsPopup(Object* button, int id)
{
    GenericPopup::PerformClickActionsPopup(button, id);
    // Counted before the null check and the name match, so clicks that hit no button count too.
    // The sixth click goes to the skip even when it lands on a mode button, and then no mode is
    // stored or reported.
    if (++nrOfClicks == kSkipClicks) {
        if (auto* status = gameStatus())
            status->skipTutorial = true;
        // The tracker's flag alone does not change the level that already exists, so its own flag
        // is lowered as well.
        if (auto* level = LevelManager::InstanceOrNull())
            level->tutorialIsActive = false;
        ClosePopup();
        return;
    }
    if (!button)
        return;
    struct Choice {
        const char* button;
        const char* event;
        GeneralControlType type;
    };
    static const Choice kChoices[] = {{"NormalMode", "Mode:Normal", GeneralControlType::Normal},
                                      {"SimulationMode", "Mode:Simulation", GeneralControlType::Simulation}};
    // A name that matches no row leaves the popup open, with just the click count moved on.
    for (const Choice& c : kChoices)
        if (button->name() == c.button) {
            DesignEvent(world(), c.event);
            if (auto* settings = settingsManager())
                settings->SetSelectedControlType(c.type);
            ClosePopup();
            return;
        }
}

void TutorialSimulationPopup::PerformDoubleClickActionsPopup(Object* button, int id)
{
    // Going through the single-click handler adds one to the count for the whole double click, and
    // it can choose a mode as well.
    PerformClickActionsPopup(button, id);
}

// ---- steering scheme ----

void TutorialControlSelect::Start()
{
    GenericPopup::Start();
    Show(titleText, TextIds::ChooseControl);
}

void TutorialControlSelect::PerformClickActionsPopup(Object* button, int id)
{
    GenericPopup::PerformClickActionsPopup(button, id);
    if (!button)
        return;
    struct Choice {
        const char* button;
        InputOptions input;
    };
    static const Choice kChoices[] = {{"ArrowsButton", InputOptions::Arrows},
                                      {"TiltButton", InputOptions::Tilt},
                                      {"JoystickButton", InputOptions::Joystick}};
    // The button's object name must equal the row's text exactly. The setting is written before
    // ClosePopup, because the override below reads it back for its report.
    for (const Choice& c : kChoices)
        if (button->name() == c.button) {
            if (auto* settings = settingsManager())
                settings->SetSelectedInput(c.input);
            ClosePopup();
            return;
        }
}

void TutorialControlSelect::ClosePopup(bool enable, std::function<void()> action)
{
    // The flag limits the report to one per popup, even if ClosePopup is called again. Closing
    // without a choice reports the scheme already selected, or Arrows when there is no settings
    // manager.
    if (!reported) {
        reported = true;
        InputOptions chosen = settingsManager() ? settingsManager()->SelectedInput() : InputOptions::Arrows;
        DesignEvent(world(), "Controls:" + ToString(chosen));
    }
    GenericPopup::ClosePopup(enable, std::move(action));
}

// ---- neutral tilt ----

void CalibrateTiltPopup::Start()
{
    GenericPopup::Start();
    Show(mainText, TextIds::TiltCalibrateInfo1);
    Show(secondText, TextIds::TiltCalibrateInfo2);
}

void CalibrateTiltPopup::PerformClickActionsPopup(Object* button, int id)
{
    GenericPopup::PerformClickActionsPopup(button, id);
    // Whatever was clicked, a null button included, the reading at this moment becomes the new
    // origin.
    float z = float(Input::acceleration().z);
    // A race and a single flight each have their own controller, so the origin goes to the one in
    // use.
    if (GameManager::multiplayer) {
        if (auto* race = MultiplayerLevelManager::Instance())
            race->UpdateOrigin(z);
    } else if (auto* level = LevelManager::Instance()) {
        level->UpdateOrigin(z);
    }
    // Closes even when no controller was there to take the reading.
    ClosePopup();
}

// ---- in-game menu ----

void InGameMenuPopup::PerformClickActionsPopup(Object* button, int id)
{
    GenericPopup::PerformClickActionsPopup(button, id);
    if (!button)
        return;
    struct Choice {
        const char* button;
        InputOptions input;
    };
    static const Choice kSchemes[] = {{"KeyBoardButton", InputOptions::Keyboard},
                                      {"ArrowsButton", InputOptions::Arrows},
                                      {"TiltButton", InputOptions::Tilt},
                                      {"JoystickButton", InputOptions::Joystick}};
    const std::string& name = button->name();
    // The schemes, which here include the keyboard, are tried first; a match closes the popup and
    // returns before the names below are compared.
    for (const Choice& c : kSchemes)
        if (name == c.button) {
            if (auto* settings = settingsManager())
                settings->SetSelectedInput(c.input);
            ClosePopup();
            return;
        }
    // Resuming changes no setting. The garage branch does not close the popup itself, and has no
    // effect when the scene holds no InGameInterface.
    if (name == "ResumeButton") {
        ClosePopup();
    } else if (name == "GarageButton") {
        // The garage of a flight stands inside the flight scene: go there as the display's menu
        // button does, so that the flight controller keeps the checkpoint and the flight.
        if (auto* display = world().FindObjectOfType<InGameInterface>())
            display->OpenGarage();
    }
}

void InGameMenuPopup::ShowAds()
{
    GameStatusTracker* status = gameStatus();
    if (!status)
        return;
    // The count rises whether or not an advert is shown, so a turn with none available is passed
    // over, not made up on the next call. With a frequency of 2, the counts 2, 4 and 6 are the
    // turns. The frequency is a divisor and must not be zero.
    ++status->showInterstitialNumber;
    auto& adverts = online::AdvertsClient::Instance();
    if (status->showInterstitialNumber % status->interstitialFrequency == 0 &&
        adverts.InterstitialAvailable())
        adverts.ShowInterstitial([] {});
}

} // namespace vt
