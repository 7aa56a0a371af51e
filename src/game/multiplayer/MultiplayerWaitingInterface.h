#pragma once
// The waiting room, the screen "MultiplayerWaitingInterface" in the scene "MultiplayerWaiting".
// It shows the room's players with their colours and aircraft on six stands, lets the master
// client give out the colour slots, shows the player count or that the room is full, lets the
// master share a private room's name and start the race, and lets anyone leave. The scene object
// "MultiplayerScriptsHolder" carries the room's scene view and LoadMultiplayerGame, which takes
// the waiting room's remote calls. Leaving, asked or not (a lost connection leaves the room
// too), goes back to the lobby.
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/core/GenericInterfaceController.h"
#include "game/core/SavedRecords.h"
#include "game/multiplayer/NetworkView.h"

namespace vt {

class LoadMultiplayerGame : public Component {
public:
    /// The scene view of the scripts holder.
    static constexpr uint32_t kSceneView = 1;

    std::vector<Handle<Object>> planePositions; // 0: the local player; 1-5: the others
    Handle<Object> mainCamera;

    void Start() override;
    void GameOn(const online::RemoteCallInfo& call);
    void ColorRequested(const online::RemoteCallInfo& call);
    void SetPlayerColor(const online::RemoteCallInfo& call);
};

class MultiplayerWaitingInterface : public GenericInterfaceController {
public:
    static constexpr double kPollPeriod = 0.1;
    /// How wide an aircraft on a stand is drawn, scene units, whatever its size.
    static constexpr double kStandFill = 3.6;

    struct PlayerRow {
        Handle<ui::Text> playerName;
        Handle<ui::Image> playerColor;
    };

    // ---- Set with the content ----
    std::vector<PlayerRow> playerUI; // row 0 is the local player
    Handle<ui::Text> roomNameText, playerRoomNameText, shareButtonText, waitingText, playText;
    Handle<Object> sharePannel;
    Handle<Object> playButtonObject;
    Handle<ui::Selectable> playButton;

    // ---- State ----
    std::string textToShare;
    Handle<NetworkView> view;
    Handle<LoadMultiplayerGame> loadMultiplayerGame;
    bool allPlayersRedy = false;
    bool leaving = false;

    void Start() override;
    void OnDestroy() override;
    void PerformClickActions(Object* button, int id) override;
    void BackButtonPresssed() override;

    void SetPlayerColor();
    void ColorRequested(const std::string& playerName);
    void InstantiatePlayer();
    void InstantiateOpponent(int position, PlaneName name, const UpgradeVisual& planeUpgrades);
    void HideAllOponents();
    void UpdateOtherPlayers();
    void IAmReady();
    void StartRace();

    /// The waiting line: full (for the master or the others) or the count.
    static std::string WaitingLine(int players, int maxPlayers, bool master);

private:
    Object* PlaceModel(Transform* stand, PlaneName name, const UpgradeVisual& look);
    void StartReadinessPoll();
    Routine ReadinessPoll();
    void ShowMasterControls();
    void MasterChanged(const online::NetPlayer& master);
    void LeftRoom();
    void Leave();
    int polls = 0;
};

} // namespace vt
