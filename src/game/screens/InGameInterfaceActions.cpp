// The display as a screen: its buttons, the start-of-flight chain, its popups and screenshots.
#include <filesystem>

#include <fmt/format.h>

#include "engine/io/Files.h"
#include "engine/io/Log.h"
#include "engine/io/Platform.h"
#include "engine/math/Random.h"
#include "engine/render/Texture.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "game/aircraft/PlaneEngine.h"
#include "game/controls/AccelerationScript.h"
#include "game/core/Application.h"
#include "game/core/AssetsLoaderManager.h"
#include "game/core/GameManager.h"
#include "game/core/GameStatusTracker.h"
#include "game/core/GeneralFunctions.h"
#include "game/core/GenericPopup.h"
#include "game/core/SettingsManager.h"
#include "game/core/TextLoaderManager.h"
#include "game/missions/GameTimeManager.h"
#include "game/missions/LevelManager.h"
#include "game/screens/InGameInterface.h"
#include "game/screens/ShareScreenshot.h"
#include "online/ServiceClients.h"

namespace vt {

namespace {

// Turns clicks, popup events and the end of a level into actions on the flight. Clicks arrive with
// a button and are told apart by its name; most end in OpenPopup or in a call on the level.
// Closing a popup leads through PopupWasClosed to MakeActions, which opens the next tutorial step
// due or, when none is left, gives the buttons back and normally resumes the clock. The screenshot
// buttons share path, filename and screenshotIndex, so a capture has to come before sharing or
// discarding. The level, the saved status and the loader are tested for null before use.
constexpr const char* kLoadPicture = "LoadPicture";
constexpr double kPictureDelaySeconds = 1;
// In metres; GetAltitude converts it for the text, and GetAltitudeUnit supplies the unit that goes
// with it.
constexpr int kHintAltitudeMetres = 500;
constexpr int kHintPriority = 1;
constexpr int kShareNoticePriority = 1;

LevelManager* Level()
{
    return LevelManager::InstanceOrNull();
}

} // namespace

void InGameInterface::AllWasLoaded()
{
    // Unsubscribing first lets the start chain below run once for this display, not again when
    // another interface finishes loading.
    AssetsLoaderManager::onInterfaceWasLoaded.Remove(static_cast<GenericInterfaceController*>(this),
                                                     &GenericInterfaceController::AllWasLoaded);
    MakeActions(true);
    if (AccelerationScript* lever = Throttle())
        yPoz = lever->GetPosition();
}

// The lever gets its input back on the change from disabled to enabled, not on repeated calls. The
// flag is read before the base call, so it still tells the state this call found. DisableButtons
// mirrors this.
void InGameInterface::EnableButtons()
{
    if (!buttonsAreEnabled)
        if (AccelerationScript* lever = Throttle())
            lever->EnableInput();
    GenericInterfaceController::EnableButtons();
}

void InGameInterface::DisableButtons()
{
    if (buttonsAreEnabled)
        if (AccelerationScript* lever = Throttle())
            lever->DisableInput();
    GenericInterfaceController::DisableButtons();
}

// The pause comes before the load, so the flight already stands still while the popup is being
// fetched. Passing this display as parent ties the popup to it. Nothing here resumes the clock:
// that is left to MakeActions(true).
void InGameInterface::OpenPopup(PopupNames popup, bool pause)
{
    if (pause)
        if (LevelManager* level = Level())
            level->GamePause();
    if (AssetsLoaderManager* loader = assetsLoader())
        loader->Load(popup, this);
}

// Opens at most one popup per call and returns, leaving the rest of the chain to the call made
// when that popup closes. With both first steps unseen, the first call opens TutorialSimulation,
// the next TutorialControlSelect, and a later one goes on to tilt calibration. Buttons are enabled
// only when no step is due. `val` says whether the clock may resume then.
void InGameInterface::MakeActions(bool val)
{
    GameStatusTracker* status = gameStatus();
    LevelManager* level = Level();
    if (status) {
        // While the intro camera is still to be shown, nothing happens here: no popup, no resume
        // and no buttons. The chain needs another call afterwards.
        if (status->CanShow(ShowOneTime::IntroCamera))
            return;
        // One-time steps, each shown once, in this order.
        struct Step {
            ShowOneTime flag;
            PopupNames popup;
        };
        static const Step kFirstSteps[] = {
            {ShowOneTime::TutorialControlType, PopupNames::TutorialSimulation},
            {ShowOneTime::TutorialControlSelect, PopupNames::TutorialControlSelect}};
        for (const Step& s : kFirstSteps)
            if (status->CanShow(s.flag)) {
                OpenPopup(s.popup, false);
                status->MarkAsSeen(s.flag);
                return;
            }
        GameManager* gm = GameManager::InstanceOrNull();
        SettingsManager* settings = gm ? gm->Settings() : nullptr;
        // The flag sits on the level, not among the saved one-time steps, and is set before the
        // popup opens. Otherwise the call made on closing would ask for calibration again, without
        // end.
        if (level && !level->tiltCalibrated && settings && settings->SelectedInput() == InputOptions::Tilt) {
            level->tiltCalibrated = true;
            OpenPopup(PopupNames::CalibrateTiltPopup, true);
            return;
        }
        static const Step kLaterSteps[] = {
            {ShowOneTime::TutorialGetLicence, PopupNames::TutorialGetLicence},
            {ShowOneTime::TutorialAcceleration, PopupNames::TutorialAcceleration}};
        for (const Step& s : kLaterSteps)
            if (status->CanShow(s.flag)) {
                OpenPopup(s.popup, false);
                status->MarkAsSeen(s.flag);
                return;
            }
        // Waits until TutorialGuidedLand has been seen. Unlike the steps above, its flag is not
        // marked here, so the popup comes back on later calls until the flag is marked elsewhere.
        if (status->CanShow(ShowOneTime::TutorialFollowCircles) &&
            !status->CanShow(ShowOneTime::TutorialGuidedLand)) {
            OpenPopup(PopupNames::TutorialFollowCircles, false);
            return;
        }
    }
    // With `val` false the clock stays as it is, yet the buttons below are enabled all the same.
    if (val) {
        if (level)
            level->GameResume();
        WriteCameraNumber();
    }
    EnableButtons();
}

// Order matters: the state of the closed popup is cleared and the controls are rebuilt first, then
// come the follow-ups that depend on its name, and MakeActions goes last because it may open the
// next popup.
void InGameInterface::PopupWasClosed(const std::string& name)
{
    GameStatusTracker* status = gameStatus();
    if (status)
        status->SaveGameStatus(false);
    AssetsLoaderManager::onPopupWasClosed.Remove(static_cast<GenericInterfaceController*>(this),
                                                 &GenericInterfaceController::PopupWasClosed);
    popUpIsActive = false;
    ApplyThrottleLayout();
    // Both guards are cleared whichever popup closed, so SelectMission and Services can open
    // theirs again.
    services = false;
    selectMission = false;
    LevelManager* level = Level();
    // A scheme chosen in the first flight shows its controls under the lessons that follow.
    if (name == ToString(PopupNames::TutorialControlSelect) && level)
        level->RebuildInputScheme();
    if (name == ToString(PopupNames::TutorialGotoTakeOff) && status && status->ActiveMission() && level)
        level->PutYourSeatBelt();
    if (name == ToString(PopupNames::TutorialTakeOff))
        ShowClearedForTakeOff();
    if (name == ToString(PopupNames::TutorialCloseLandingGear) && status &&
        status->CanShow(ShowOneTime::Reach500Altitude)) {
        TriggerShowTextEvent(TextLoaderManager::GetText(TextIds::GoTo) + " " +
                                 std::to_string(GeneralFunctions::GetAltitude(kHintAltitudeMetres)) +
                                 GeneralFunctions::GetAltitudeUnit(),
                             kHintPriority, SoundNames::WarningNormal, 0);
        // Marked at once, so closing the landing-gear lesson another time does not repeat the
        // hint.
        status->MarkAsSeen(ShowOneTime::Reach500Altitude);
    }
    const bool autoland = level && level->LandingTypeProperty() == LandingType::Autoland;
    // False only when the landing is Autoland and the closed popup is the landing options or the
    // failure one. The clock is then not resumed here; for instance, closing the landing options
    // with Autoland chosen skips GameResume, while closing the map with Autoland set does not.
    const bool val = !(
        (name == ToString(PopupNames::LandingOptionsPopup) || name == ToString(PopupNames::LevelFailPopup)) &&
        autoland);
    MakeActions(val);
}

// The aircraft is put back on its start while the completion popup is up, not after it closes.
void InGameInterface::PopupIsActive(GenericPopup* popupScript)
{
    GenericInterfaceController::PopupIsActive(popupScript);
    if (popupScript && popupScript->object().name() == ToString(PopupNames::LevelCompletePopup))
        if (LevelManager* level = Level())
            level->PutPlaneOnStart();
}

void InGameInterface::PerformDoubleClickActions(Object* button, int id)
{
    GenericInterfaceController::PerformDoubleClickActions(button, id);
    if (button && button->name() == "MoveCameraButton")
        if (LevelManager* level = Level())
            level->ResetCameraPosition();
}

void InGameInterface::BackButtonPresssed()
{
    GenericInterfaceController::BackButtonPresssed();
}

void InGameInterface::Tap()
{
    if (SoundLoaderManager* sound = soundLoader())
        sound->AddFxSound(SoundNames::ButtonGenericTap, false);
}

void InGameInterface::WriteCameraNumber()
{
    if (ui::Text* t = cameraNumberText.Get())
        if (LevelManager* level = Level())
            t->SetText(std::to_string(level->GetIntCameraNumber()));
}

void InGameInterface::OpenGarage()
{
    online::AdvertsClient::Instance().HideBanner();
    // Loaded by name as an interface and without a parent, unlike the popups that go through
    // OpenPopup.
    if (AssetsLoaderManager* loader = assetsLoader())
        loader->Load(ToString(GUIInterfaceNames::GarageInterface), LoadingType::Interface);
    if (LevelManager* level = Level())
        level->EnableGarage();
}

// `index` belongs to the caller and is moved to the number found. With 0 and 1 on disk and index
// 0, it returns "Screenshot-2.png" and leaves index at 2. No file is created, so asking again
// before one is written gives the same name.
std::string InGameInterface::NextScreenshotName(const std::string& folder, int& index)
{
    for (;; ++index) {
        std::string name = fmt::format("Screenshot-{}.png", index);
        if (!Files::Exists(folder + "/" + name))
            return name;
    }
}

bool InGameInterface::CaptureFlight(const std::string& file)
{
    // A photo is of the flight: the display, the banner and every other panel over it stand
    // aside while the picture is drawn, and are back for the next frame.
    std::vector<Handle<ui::Canvas>> aside;
    for (ui::Canvas* canvas : ui::Canvas::Registered(world())) {
        aside.emplace_back(canvas);
        canvas->SetEnabled(false);
    }
    const bool taken = Application::CaptureScreen(file);
    // Runs after a failed capture too, or the display would stay hidden. The handles skip a canvas
    // that has gone in the meantime.
    for (Handle<ui::Canvas>& canvas : aside)
        if (ui::Canvas* c = canvas.Get())
            c->SetEnabled(true);
    return taken;
}

void InGameInterface::PerformClickActions(Object* button, int id)
{
    GenericInterfaceController::PerformClickActions(button, id);
    if (!button)
        return;
    const std::string& name = button->name();
    GameStatusTracker* status = gameStatus();
    LevelManager* level = Level();
    Object* captureView = level ? level->MakeScreenshotInterface.Get() : nullptr;
    Object* shareView = level ? level->ShareScreenshotInterface.Get() : nullptr;
    // Ends a screenshot session: the share view goes and the capture view returns. Either may be
    // null.
    auto backToCapture = [&] {
        if (shareView)
            shareView->SetActive(false);
        if (captureView)
            captureView->SetActive(true);
    };

    if (name == "Fire") {
        if (!status)
            return;
        // A draw of 0 gives side -1, anything else +1. The side is saved before SetEngineToBreak
        // is called, since that call is passed no side.
        const int side = Random::Range(0, 2) == 0 ? -1 : 1;
        status->SetPlaneDamage(side);
        Log::Info("test engine failure on side {}", side);
        if (level && level->planeObject)
            if (auto* engine = level->planeObject->GetComponent<PlaneEngine>())
                engine->DamagePlane(side);
        SetEngineToBreak();
    } else if (name == "TakeScreenshot") {
        Log::Info("TAKE");
        // Both parts of the name are kept as members because the share and discard buttons come in
        // later clicks and rebuild the same file path from them.
        path = Files::DataDir();
        // Numbers restart with every display: the first free one keeps a kept capture.
        filename = NextScreenshotName(path, screenshotIndex);
        if (captureView)
            captureView->SetActive(false);
        const std::string file = path + "/" + filename;
        // On success the capture view stays hidden, and LoadPicture brings up the share view after
        // its delay. On failure there is nothing to share, so the capture view returns at once.
        if (CaptureFlight(file))
            StartRoutine(kLoadPicture, LoadPicture(file));
        else
            backToCapture();
    } else if (name == "ShareButton") {
        // Sharing on a desktop puts the picture's path on the clipboard, and says so.
        const std::string file = path + "/" + filename;
        TriggerShowTextEvent(Platform::Share(file)
                                 ? TextLoaderManager::GetText(TextIds::PicturePathCopied) + " " + file
                                 : TextLoaderManager::GetText(TextIds::PictureNotShared),
                             kShareNoticePriority, SoundNames::ButtonGenericTap, 0);
        backToCapture();
    } else if (name == "SaveButton") {
        // The file has been on disk since the capture, so saving just moves on to the next number.
        // Discarding removes the file and keeps the number: if 3 is discarded, the next capture is
        // 3 again.
        ++screenshotIndex;
        backToCapture();
    } else if (name == "DiscardButton") {
        const std::string file = path + "/" + filename;
        if (Files::Exists(file))
            Files::Remove(file);
        backToCapture();
    } else if (name == "MenuButton") {
        Tap();
        // A tutorial is paused behind its own popup instead of being left for the garage.
        if (level && level->tutorialIsActive)
            OpenPopup(PopupNames::TutorialPausePopup, true);
        else
            OpenGarage();
    } else if (name == "Controlls") {
        Tap();
        OpenPopup(PopupNames::InGameMenuPopup, true);
    } else if (name == "CompleteButton") {
        LevelManager::TriggerLevelCompleteEvent();
    } else if (name == "CameraButton") {
        Tap();
        if (level)
            level->ChangeCamera();
        WriteCameraNumber();
    } else if (name == "ResetButton") {
        Tap();
        if (level)
            level->ResetCameraPosition();
    } else if (name == "SpeedX") {
        Tap();
        // Three cases: owned, the tap switches the speed; too few coins, the shop opens with the
        // flight paused; otherwise it is bought. At a price of 100, a player with 99 coins gets
        // the shop, one with 100 buys and is left with 0.
        if (haveSpeed) {
            speedX = !speedX;
            if (level)
                level->ChangeToManualTimeScale(speedX);
            // Low down the clock keeps its own pace whatever the button says: tell why.
            const PlaneEngine* engine = level ? level->GetPlaneEngine() : nullptr;
            // Checked only when switching on. The switch itself has already been made and stands;
            // the message just names the height needed.
            if (speedX && engine && float(engine->GetAltitide()) < GameTimeManager::minAltitude)
                TriggerShowTextEvent(
                    TextLoaderManager::GetText(TextIds::TimeSpeedNeedsHeight) + " " +
                        std::to_string(GeneralFunctions::GetAltitude(GameTimeManager::minAltitude)) +
                        GeneralFunctions::GetAltitudeUnit(),
                    kHintPriority, SoundNames::WarningNormal, 0);
        } else if (status && status->TotalCoins() < speedPrice) {
            OpenPopup(PopupNames::DollarsShopPopup, true);
        } else if (status) {
            status->SetTotalCoins(int64_t(status->TotalCoins()) - speedPrice);
            if (level)
                level->haveSpeedFactor = true;
            // Owned from now on, not from the next refresh: a quick second tap switches it rather
            // than asking to buy it again.
            haveSpeed = true;
            SetSpeedButtonSprite(speedX, true);
            // The purchase only makes the button the player's; a second tap switches it.
            TriggerShowTextEvent(TextLoaderManager::GetText(TextIds::TimeSpeedBought), kHintPriority,
                                 SoundNames::WarningNormal, 0);
        }
    } else if (name == "RadarButton") {
        Tap();
        OpenPopup(PopupNames::MapPopup, true);
    }
}

// Static, so it can be called without a display at hand: the text goes through the event, and
// without a handler nothing is shown.
void InGameInterface::ShowClearedForTakeOff()
{
    TriggerShowTextEvent(TextLoaderManager::GetText(TextIds::ClearedForTakeOff), kHintPriority,
                         SoundNames::WarningNormal, 0);
}

// `file` is taken by value because the routine goes on after the click handler has returned and
// its local string is gone.
Routine InGameInterface::LoadPicture(std::string file)
{
    Log::Info("{}", file);
    co_await Seconds(kPictureDelaySeconds);
    Image picture = Image::Load(file);
    // Looked up after the wait, not before, since the level or its share view may have gone during
    // that second.
    LevelManager* level = Level();
    Object* shareView = level ? level->ShareScreenshotInterface.Get() : nullptr;
    if (picture.empty() || !shareView)
        co_return;
    auto texture = Texture::FromImage(picture, TextureFilter::Linear, TextureWrap::Clamp);
    shareView->SetActive(true);
    if (auto* share = shareView->GetComponent<ShareScreenshot>())
        share->SetImage(ui::Sprite::Create(texture));
}

// The flag blocks a second request while the popup is loading or open; PopupWasClosed clears it.
// Services works the same way.
void InGameInterface::SelectMission()
{
    if (selectMission)
        return;
    OpenPopup(PopupNames::SelectMissionPopup, false);
    selectMission = true;
}

void InGameInterface::Services()
{
    if (services)
        return;
    OpenPopup(PopupNames::ServicesPopup, false);
    services = true;
}

// The gear and seat-belt lamps stop blinking before the result popup is requested, as they do in
// LevelFail. Neither method pauses the clock through OpenPopup.
void InGameInterface::LevelComplete()
{
    StopBlinking(ClippingType::LangingGearBlinking);
    StopBlinking(ClippingType::SeatBeltBlinking);
    OpenPopup(PopupNames::LevelCompletePopup, false);
}

void InGameInterface::LevelFail()
{
    StopBlinking(ClippingType::LangingGearBlinking);
    StopBlinking(ClippingType::SeatBeltBlinking);
    OpenPopup(PopupNames::LevelFailPopup, false);
}

} // namespace vt
