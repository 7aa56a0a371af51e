#pragma once
// The race lobby, the screen "MultiplayerInterface" in the title scene. It connects to the room
// service, joins the lobby "aaa", lists the open public rooms, edits the player name, creates a
// public or private room, joins a random, a listed or a named private room, shows the connection
// state with a lamp and a line, and opens the two error popups. Joining a room loads the waiting
// room. A room creation that fails is tried again at once with the next numbered name, ten tries
// in all; then the connection error popup opens. A request the server leaves unanswered opens the
// same popup.
//
// The list is kept in place: a room that stays listed keeps its entry, so that a Join under the
// finger while the list refreshes is the same button when the finger lifts, and while a Join is
// held down the list waits, so that nothing moves under it.
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/core/GenericInterfaceController.h"
#include "game/core/GenericPopup.h"
#include "online/MultiplayerClient.h"

namespace vt {

/// One entry of the room list.
class RaceRoom : public Component {
public:
    Handle<ui::Text> playerName;
    Handle<ui::Image> plane;
    Handle<ui::Text> planeName;
    Handle<ui::Text> xp; // shows the player count
    std::string roomName;

    void Initialize(const std::string& roomName, const std::string& playerName, const std::string& plane,
                    int currentPlayers, int maxPlayers);
    const std::string& GetRoomName() const { return roomName; }
};

class MultiplayerInterface : public GenericInterfaceController {
public:
    static constexpr int maxRoomPlayers = 6;
    static constexpr const char* kLobbyName = "aaa";
    /// Room creations tried in a row before the error popup opens.
    static constexpr int kMaxRoomCreations = 10;
    /// Seconds after a popup closes before the screen connects again.
    static constexpr double kReconnectDelay = 10;

    // ---- Set with the content ----
    Handle<ui::Text> log;
    Handle<ui::Image> logImage;
    Handle<ui::InputField> playerNameText, roomNameText;
    std::vector<Handle<ui::Selectable>> buttons;
    Handle<ui::RectTransform> roomHolder;
    /// The template of one list entry, and its height in canvas units.
    std::string roomElement = "Multiplayer/RaceRoom";
    float roomElementHeight = 96;
    Handle<ui::Text> yourNameTitleText, yourNameText, createRoomText, joinRandomText, createPrivateText,
        joinPrivateTitleText, joinPrivateText;
    Handle<ui::Selectable> joinPrivateButton;
    float spacing = 0;
    /// Shown over the list while the lobby is joined and holds no open public room.
    Handle<ui::Text> emptyListText;

    // ---- State ----
    int nrOffails = 0;
    bool joinedLobby = false;
    bool isVisible = true;
    bool joinButton = false;
    float carsButtonHolderDimmension = 0;

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void PopupWasClosed(const std::string& name) override;
    void PerformClickActions(Object* button, int id) override;
    void BackButtonPresssed() override;

    void ConnectToService();
    void UpdateName(const std::string& name);
    void UpdateJoinButton(const std::string& roomName);
    void CreateRoom(bool isRandom);
    void JoinRandomRoom();
    void JoinRoom(const std::string& roomName);
    std::string GenerateRoomName();
    void SetPlayerData();
    void ClearRooms();
    /// The list's entries, in the order shown.
    std::vector<RaceRoom*> RoomEntries();
    /// A Join of the list is held down.
    bool JoinHeld();
    void SetScroolRectDimmension();
    void UpdateButtons();
    void UpdateTextLanguage();
    /// Shows the hint over an empty list in the lobby, hides it otherwise.
    void ShowEmptyListHint(bool listEmpty);
    /// The name of a room to create after `fails` failed creations.
    static std::string RoomNameAfterFails(const std::string& playerName, int fails);

    // Service events.
    void OnConnectedToMaster();
    void OnJoinedLobby();
    void OnLeftLobby();
    void OnRoomListUpdate();
    void OnJoinRandomFailed(const online::Refusal& why);
    void OnCreateRoomFailed(const online::Refusal& why);
    void OnJoinRoomFailed(const online::Refusal& why);
    void OnJoinedRoom();
    void OnFailedToConnect(const std::string& why);
    void OnConnectionLost();
    void OnDisconnected();
    void OnUserLimitReached();

private:
    void SetStatus(const Color& lamp, const std::string& text);
    void Subscribe();
    void Unsubscribe();
    void Back();
    void Tap();
    void FailUnanswered(const online::Refusal& why);
    bool leaving = false;
    bool listPending = false; // a list came while a Join was held
};

class MultiplayerErrorPopup : public GenericPopup {
public:
    Handle<ui::Text> title, body;
    void Start() override;
    void PerformClickActionsPopup(Object* button, int id) override;
};

class PrivateRoomErrorPopup : public GenericPopup {
public:
    Handle<ui::Text> title, body, roomName;
    void Start() override;
    void PerformClickActionsPopup(Object* button, int id) override;
};

} // namespace vt
