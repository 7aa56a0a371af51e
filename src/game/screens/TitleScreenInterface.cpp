/*
 * Runs the title menu as a chain: Start prepares texts, floor, banner and music, then AllWasLoaded
 * and each closed popup lead to MakeActions, which either opens one due popup or turns the buttons
 * on. Taps arrive in PerformClickActions by the button's object name and lead to a popup, a scene,
 * another interface, a web page or the share call. RefreshTexts derives newGame from the save, and
 * the career button acts on that flag, so label and action stay in step.
 */
#include "game/screens/TitleScreenInterface.h"

#include "engine/io/Log.h"
#include "engine/math/Random.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PlanarReflection.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "game/core/Application.h"
#include "game/core/AssetsLoaderManager.h"
#include "game/core/GameConfig.h"
#include "game/core/GameManager.h"
#include "game/core/GameStatusTracker.h"
#include "game/core/SettingsManager.h"
#include "game/core/SoundLoaderManager.h"
#include "game/core/TextLoaderManager.h"
#include "game/multiplayer/NetworkView.h"
#include "game/screens/ARInterface.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/FbFunctions.h"
#include "online/ServiceClients.h"

namespace vt {

namespace {
constexpr int kMusicTracks = 3;
constexpr int kCrossPromoDone = 4; // the counter at which the picture is no longer offered
} // namespace

void TitleScreenInterface::Start()
{
    floorGarage = world().Find(kFloorName);
    RefreshTexts();
    ApplyFloorReflection();
    online::AdvertsClient::Instance().ShowBanner(true);
    int track = Random::Range(1, kMusicTracks + 1);
    // Tracks count from 1, so track 1 is Music1 itself and track 3 lies two values after it; the
    // music entries of SoundNames must therefore stay consecutive.
    if (auto* sound = soundLoader())
        sound->AddLoopSound(SoundNames(int(SoundNames::Music1) + track - 1), true, true);
}

void TitleScreenInterface::AllWasLoaded()
{
    // With the handler taken off, later notices of this event no longer come here; from then on it
    // is a closing popup that runs MakeActions.
    AssetsLoaderManager::onInterfaceWasLoaded.Remove(static_cast<GenericInterfaceController*>(this),
                                                     &GenericInterfaceController::AllWasLoaded);
    MakeActions();
}

void TitleScreenInterface::EnableButtons()
{
    // Redoing the texts and the floor whenever input returns picks up a save or a quality level
    // that changed while a popup was open.
    GenericInterfaceController::EnableButtons();
    RefreshTexts();
    ApplyFloorReflection();
}

void TitleScreenInterface::PopupWasClosed(const std::string& name)
{
    GenericInterfaceController::PopupWasClosed(name);
    MakeActions();
}

void TitleScreenInterface::RefreshTexts()
{
    // A missing tracker counts as no save, so the screen then offers a new career.
    GameStatusTracker* status = gameStatus();
    bool hasSave = status && status->HasSave();
    newGame = !hasSave;
    Object* newGameButton = nullptr;
    // The button is reached through its label's parent, so moving the label in the hierarchy
    // changes which object is shown or hidden below.
    if (ui::Text* label = newGameText.Get())
        if (Transform* parent = label->transform().parent())
            newGameButton = &parent->object();
    if (hasSave) {
        if (newGameButton)
            newGameButton->SetActive(true);
        if (careerText)
            careerText->SetText(TextLoaderManager::GetText(TextIds::Continue));
        if (newGameText)
            newGameText->SetText(TextLoaderManager::GetText(TextIds::New) + "\n" +
                                 TextLoaderManager::GetText(TextIds::Game));
    } else {
        // No reset of the player record here: what was earned before the first career
        // checkpoint (races, free coins) is kept until a new career really starts.
        if (careerText)
            careerText->SetText(TextLoaderManager::GetText(TextIds::New) + " " +
                                TextLoaderManager::GetText(TextIds::Game));
        // Without a save the career button itself reads as the new game, so a second button for it
        // would be redundant.
        if (newGameButton)
            newGameButton->SetActive(false);
    }
}

void TitleScreenInterface::ApplyFloorReflection()
{
    Object* floor = floorGarage.Get();
    if (!floor)
        return;
    auto* mirror = floor->GetComponent<PlanarReflection>();
    if (!mirror)
        return;
    bool on = QualitySettings::Level() == QualityLevel::High;
    mirror->SetEnabled(on);
    // Without the mirrored picture the floor keeps its polish but shows no stale reflection.
    if (auto* renderer = floor->GetComponent<MeshRenderer>())
        if (Material* m = renderer->material()) {
            // The strength is read once, before the first write, with -1 meaning not read yet.
            // Reading it again after 0 was written would lose the content's value, and the
            // reflection could not come back at high quality.
            if (floorReflection < 0)
                floorReflection = m->GetFloat("_Reflection");
            m->SetFloat("_Reflection", on ? floorReflection : 0.0f);
        }
}

void TitleScreenInterface::MakeActions()
{
    GameStatusTracker* status = gameStatus();
    AssetsLoaderManager* loader = assetsLoader();
    GameManager* manager = GameManager::InstanceOrNull();
    // Without these two no popup can be judged due or opened, so input comes on at once instead of
    // waiting for a popup to close.
    if (!status || !loader) {
        EnableButtons();
        return;
    }
    // With a frequency of 5, four entries are too few and the fifth makes the prompt due. The
    // popup branches leave the buttons alone: closing the popup runs this method again.
    if (!status->RateSeen() && !status->rateWasSeenThisSession &&
        status->NumberOfGameEntries() / status->frequencyToShowRatePopup >= 1) {
        // Set before the popup loads, because its closing leads back here: the flag then passes
        // over the prompt and goes on to the promotion or to input. The entry count restarts at 0
        // and is saved, so the wait for another prompt begins anew.
        status->rateWasSeenThisSession = true;
        status->SetNumberOfGameEntries(0);
        status->SaveGameStatus(false);
        loader->Load(PopupNames::RatePopup, this);
    } else if (status->CrossPromo() != kCrossPromoDone && manager && manager->PromoImage) {
        loader->Load(PopupNames::CrossPromoPopup, this);
    } else {
        EnableButtons();
    }
}

void TitleScreenInterface::OpenPopup(PopupNames popup)
{
    if (auto* loader = assetsLoader())
        loader->Load(popup, this);
}

void TitleScreenInterface::Tap()
{
    if (auto* sound = soundLoader())
        sound->AddFxSound(SoundNames::ButtonGenericTap, false);
}

void TitleScreenInterface::Event(const std::string& designEvent)
{
    if (auto* analytics = AnalyticsManager::Get(world()))
        analytics->NewDesignEvent(designEvent);
}

void TitleScreenInterface::PerformClickActions(Object* button, int)
{
    if (!button)
        return;
    // These names must match the objects in the screen's content; a button whose name has no
    // branch here does nothing.
    const std::string& name = button->name();
    GameStatusTracker* status = gameStatus();
    AssetsLoaderManager* loader = assetsLoader();
    const GameConfig& config = GameConfig::Current();
    if (name == "ARButton") {
        Event("AugmentedReality:TitleScreen");
        Log::Info("AR");
        // The view leads back here, also after the garage last opened it from a flight.
        ARInterface::startLocation = StartLocation::TitleScreen;
        if (loader)
            loader->Load(ToString(SceneNames::ARScene), ToString(GUIInterfaceNames::ARInterface));
    } else if (name == "FacebookButton") {
        Tap();
        // The answer may come after the tracker is gone, so the callback holds a handle and checks
        // it, and it captures nothing of this screen.
        Handle<GameStatusTracker> tracker = status;
        FbFunctions::Instance(world())->ShareOnFacebook([tracker] {
            Log::Info("SHARE CU SUCCESS");
            if (auto* t = tracker.Get())
                t->SetShareOnFacebook(true);
        });
    } else if (name == "GooglePlusButton") {
        Tap();
        Application::OpenURL(config.secondSocialShare + config.storePage);
    } else if (name == "CloudSaveButton") {
        Tap();
        Event("TitleScreen:CloudSaveButton");
        OpenPopup(PopupNames::CloudPopup);
    } else if (name == "ExitButton") {
        Tap();
        Event("TitleScreen:ExitButton");
        OpenPopup(PopupNames::ExitPopup);
    } else if (name == "AboutButton") {
        Tap();
        Event("TitleScreen:AboutButton");
        OpenPopup(PopupNames::AboutPopup);
    } else if (name == "MoreGamesButton") {
        Tap();
        Event("TitleScreen:MoreGamesButton");
        Application::OpenURL(config.developerStorePage);
    } else if (name == "InstallGamesButton") {
        Tap();
        OpenPopup(PopupNames::InstallGamesPopup);
    } else if (name == "SettingsButton") {
        Tap();
        OpenPopup(PopupNames::SettingsPopup);
    } else if (name == "CareerButton") {
        Tap();
        online::AdvertsClient::Instance().HideBanner();
        if (!status)
            return;
        // A new career goes through the map popup first, while a saved one loads the game scene
        // directly. The option is set before either load starts.
        if (newGame) {
            status->currentLoadingOption = LoadGameOptions::NewGame;
            OpenPopup(PopupNames::MapPopup);
        } else {
            status->currentLoadingOption = LoadGameOptions::LoadFromCheckpoint;
            if (loader)
                loader->Load(ToString(SceneNames::Game), ToString(GUIInterfaceNames::InGameInterface));
        }
    } else if (name == "NewGameButton") {
        // RefreshTexts shows this button only while a save exists, hence the popup in between. The
        // option is already set by then, but a player who backs out and taps the career button
        // gets it set afresh there.
        Tap();
        if (status)
            status->currentLoadingOption = LoadGameOptions::NewGame;
        OpenPopup(PopupNames::AreYouSurePopup);
    } else if (name == "MultiplayerButton") {
        Tap();
        RaceNetwork::Get(world()).visitReported = false; // a new visit to the races
        if (loader)
            loader->Load(ToString(GUIInterfaceNames::MultiplayerInterface), LoadingType::Interface);
    }
}

} // namespace vt
