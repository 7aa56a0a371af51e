/*
 * Drives the windows shown over a race: finish, failure, pause and map. Clicks arrive with the
 * pressed object, and its name selects the action, so renaming a button in the scene disconnects
 * it. The finish, failure and pause windows share one way out, LeaveRace, which clears this
 * client's objects and gives up the room. The finish window pays and saves its prize as it opens,
 * before any button is handled. The map window takes its positions from the race controller when
 * it starts.
 */
#include "game/multiplayer/MultiplayerPopups.h"

#include "engine/math/Random.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "game/core/Application.h"
#include "game/core/AssetsLoaderManager.h"
#include "game/core/GameConfig.h"
#include "game/core/GameManager.h"
#include "game/core/GameStatusTracker.h"
#include "game/core/GeneralFunctions.h"
#include "game/core/Labels.h"
#include "game/core/LoaderNames.h"
#include "game/core/SoundLoaderManager.h"
#include "game/multiplayer/MultiplayerLevelManager.h"
#include "game/multiplayer/NetworkView.h"
#include "game/multiplayer/RaceProperties.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/FbFunctions.h"
#include "online/ServiceClients.h"

namespace vt {

namespace {
void LoadLobby(World& world)
{
    (void)world;
    if (auto* loader = AssetsLoaderManager::InstanceOrNull())
        loader->Load(ToString(SceneNames::TitleScreen), ToString(GUIInterfaceNames::MultiplayerInterface));
}
} // namespace

// The popup is still used after DisablePopup, so that call must leave the object alive. The
// player's network objects are destroyed before LeaveRoom, while the client still belongs to the
// room.
void LeaveRace(GenericPopup& popup)
{
    popup.DisablePopup();
    auto& client = RaceNetwork::Client();
    RaceNetwork::Get(popup.world()).DestroyAllMine();
    // Outside a room there is nothing to leave, and so no departure that would bring up the lobby;
    // it is loaded directly.
    if (!client.InRoom()) {
        LoadLobby(popup.world());
        return;
    }
    // The race display loads the lobby when the room is left, asked or not.
    client.LeaveRoom();
}

// ---- race complete ---------------------------------------------------------------------------

void MultiplayerLevelComplete::Start()
{
    GenericPopup::Start();
    ShowCaptions();
    missionSoftCurrencyPrize = Random::Range(kMinDollars, kMaxDollars + 1);
    missionHardCurrencyPrize = Random::Range(kMinCoins, kMaxCoins + 1);
    auto* race = MultiplayerLevelManager::InstanceOrNull();
    // The bonus of the last landing, or 0 when no race controller exists. It has to be known
    // before PayPrize runs.
    missionXPPrize = race ? race->xpBonus : 0;
    if (GameStatusTracker* status = gameStatus()) {
        PayPrize(*status);
        // Paid is saved: a race won and then a closed game keeps its prize.
        status->SaveGameStatus();
    }
    ShowPrize();
    // The button can be pressed only if a video is ready at the moment the window opens.
    if (ui::Selectable* video = videoRewardButton.Get())
        video->SetInteractable(online::AdvertsClient::Instance().RewardedVideoAvailable());
}

void MultiplayerLevelComplete::OnDestroy()
{
    // Tied to the window's destruction, so it is requested whichever way the window was closed. No
    // callback is passed, as nothing here waits for the result.
    online::AdvertsClient::Instance().ShowInterstitial(nullptr);
    GenericPopup::OnDestroy();
}

void MultiplayerLevelComplete::VideoReward(bool watchedToTheEnd)
{
    // Progress is saved again only if the video reward was really paid; an unpaid one changes
    // nothing worth saving.
    if (PayVideoReward(watchedToTheEnd))
        if (GameStatusTracker* status = gameStatus())
            status->SaveGameStatus();
}

void MultiplayerLevelComplete::Continue()
{
    LeaveRace(*this);
}

void MultiplayerLevelComplete::BackButtonPresssed()
{
    Continue();
}

void MultiplayerLevelComplete::PerformClickActionsPopup(Object* button, int id)
{
    GenericPopup::PerformClickActionsPopup(button, id);
    if (!button)
        return;
    const std::string& name = button->name();
    if (name == "ContinueButton") {
        Continue();
    } else if (name == "RewardVideoButton") {
        // Locked before the video is requested, so a second press cannot ask for another one.
        if (ui::Selectable* video = videoRewardButton.Get())
            video->SetInteractable(false);
        if (auto* analytics = AnalyticsManager::Get(world()))
            analytics->NewDesignEvent("VideoWatched:LevelComplete");
        // The video may end after this window is gone. The callback therefore holds a handle, not
        // a pointer, and does nothing if the window no longer exists.
        Handle<MultiplayerLevelComplete> self = this;
        online::AdvertsClient::Instance().ShowRewardedVideo([self](bool watched) {
            if (auto* popup = self.Get())
                popup->VideoReward(watched);
        });
    } else if (name == "FacebookButton") {
        if (FbFunctions* fb = FbFunctions::Instance(world()))
            fb->ShareOnFacebook(nullptr);
    } else if (name == "GooglePlusButton") {
        const GameConfig& config = GameConfig::Current();
        // The two parts are joined with nothing between them, so the share prefix must end exactly
        // where the page's address begins.
        Application::OpenURL(config.secondSocialShare + config.storePage);
    }
}

// ---- race failed -----------------------------------------------------------------------------

void MultiplayerLevelFailed::Start()
{
    GenericPopup::Start();
    Show(jobFailedText, T(TextIds::JobFailed) + " !");
}

void MultiplayerLevelFailed::PerformClickActionsPopup(Object* button, int id)
{
    GenericPopup::PerformClickActionsPopup(button, id);
    if (button && button->name() == "ContinueButton")
        LeaveRace(*this);
}

void MultiplayerLevelFailed::BackButtonPresssed()
{
    // The back button acts like the Continue button: a failed race can only be left.
    LeaveRace(*this);
}

// ---- pause -----------------------------------------------------------------------------------

void MultiplayerPausePopup::PerformClickActionsPopup(Object* button, int id)
{
    GenericPopup::PerformClickActionsPopup(button, id);
    if (!button)
        return;
    if (button->name() == "ResumeButton")
        ClosePopup(true);
    else if (button->name() == "DisconnectButton")
        LeaveRace(*this);
}

// ---- map -------------------------------------------------------------------------------------

void MultiplayerMapPopup::Start()
{
    GenericPopup::Start();
    auto* race = MultiplayerLevelManager::InstanceOrNull();
    ui::RectTransform* from = origin.Get();
    ui::RectTransform* to = destination.Get();
    // If either end of the route or its marker is missing there is no scale to work with, and the
    // entries stay as the scene has them.
    if (!race || !from || !to || !race->origin || !race->destination)
        return;
    Vec3 o = race->origin->transform.position(), d = race->destination->transform.position();
    // Measured on the ground plane, x and z only; height plays no part on the map.
    double world = glm::length(Vec2(d.x - o.x, d.z - o.z));
    Vec2f a = from->anchoredPosition(), b = to->anchoredPosition();
    // Map units per scene unit: ends 20000 apart with markers 400 apart give 0.02, so an aircraft
    // 5000 further along x than the origin is drawn 100 to the right of its marker. If both ends
    // coincide the scale is 0 and every aircraft lands on the origin marker, which avoids a
    // division by zero.
    scale = world > 1e-6 ? float(glm::length(b - a) / world) : 0;
    auto place = [&](Entry& e, Transform& t, int slot, const std::string& name) {
        if (ui::RectTransform* holder = e.playerHolder.Get()) {
            holder->object().SetActive(true);
            Vec3 p = t.position();
            // Scene x becomes map x and scene z becomes map y, with no rotation. Only the lengths
            // are matched, so the two markers must lie in the same direction from each other as
            // the real places do.
            holder->SetAnchoredPosition(a + Vec2f(float(p.x - o.x), float(p.z - o.z)) * scale);
        }
        if (ui::Image* icon = e.playerIcon.Get()) {
            icon->color = RaceProperties::SlotColor(slot);
            // Heading and icon angle run in opposite senses: a heading of 90 degrees turns the
            // icon by -90.
            icon->transform().SetLocalEulerAngles({0, 0, -t.eulerAngles().y});
        }
        if (ui::Text* label = e.playerName.Get())
            label->SetLiteral(name);
    };
    // Opponent entries are hidden first, and place shows again those that are used. Entry 0
    // belongs to the local player and is left out of this.
    for (size_t i = 1; i < players.size(); ++i)
        if (ui::RectTransform* holder = players[i].playerHolder.Get())
            holder->object().SetActive(false);
    auto& client = RaceNetwork::Client();
    if (!players.empty())
        if (Transform* plane = race->GetPlaneTransform())
            place(players[0], *plane, RaceProperties::ColorSlot(client.LocalPlayerProperties()),
                  client.NickName());
    size_t k = 1;
    // Each child of the race controller counts as an opponent, so nothing else may be parented
    // there. Opponents beyond the available entries are not drawn.
    for (Transform* child : race->transform().Children()) {
        if (k >= players.size())
            break;
        // Name and colour slot both come out of the object's name, so the copies must keep the
        // form that SplitOpponentName expects.
        RaceProperties::NameAndSlot n = RaceProperties::SplitOpponentName(child->object().name());
        place(players[k++], *child, n.slot, n.name);
    }
}

void MultiplayerMapPopup::PerformClickActionsPopup(Object* button, int id)
{
    GenericPopup::PerformClickActionsPopup(button, id);
    if (button && button->name() == "CloseButton") {
        // The tap sound is optional; the window closes without a sound loader too.
        if (SoundLoaderManager* sounds = soundLoader())
            sounds->AddFxSound(SoundNames::ButtonGenericTap, false);
        ClosePopup(true);
    }
}

} // namespace vt
