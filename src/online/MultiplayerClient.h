#pragma once
// The race's room client: lobby and room list, rooms with properties and a master client,
// player nicknames and properties, remote calls to all, the others or the master client,
// objects instantiated over the network with an owner and a state stream, and network time.
//
// It is polled once a frame (Service) and never blocks: connecting, looking up a name and
// waiting for answers all happen across frames, and every answer arrives as an event during
// Service, on the calling thread. A lost connection counts as having left the room: the room
// events come first, then the connection events. With no server configured the client
// connects to this machine, and when nothing answers there it asks LocalServer to start one.
//
// The server sets the sender of every call and state; what other players send is checked by
// the server against the race's rules before it arrives here.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Event.h"
#include "protocol/Messages.h"

namespace vt::online {

using protocol::Properties;
using protocol::Value;

struct ServerAddress {
    std::string host = protocol::kDefaultHost;
    int port = protocol::kDefaultPort;
    /// With no server configured: start one inside the game when none answers on loopback.
    bool startLocalWhenSilent = true;
};

struct RoomOptions {
    int maxPlayers = protocol::kMaxRoomPlayers;
    bool isVisible = true;
    bool isOpen = true;
    Properties customRoomProperties;
    std::vector<std::string> customRoomPropertiesForLobby;
};

struct RoomInfo {
    std::string name;
    int playerCount = 0;
    int maxPlayers = 0;
    bool isOpen = true;
    bool isVisible = true;
    Properties customProperties; // the listed ones
};

struct NetPlayer {
    uint32_t actorNumber = 0;
    std::string nickName;
    Properties customProperties;
    bool isLocal = false;
};

struct NetRoom {
    std::string name;
    int maxPlayers = 0;
    bool isOpen = true;
    bool isVisible = true;
    Properties customProperties;
    std::vector<std::string> listedKeys;
    uint32_t masterClientId = 0;
    std::vector<NetPlayer> players; // in the order they joined, the local player included
    int PlayerCount() const { return static_cast<int>(players.size()); }
};

struct NetObject {
    uint32_t viewId = 0;
    uint32_t owner = 0;
    std::string templateName;
    protocol::Vec3 position;
    protocol::Quat rotation;
    bool isMine = false;
};

struct RemoteCallInfo {
    uint32_t viewId = 0;
    std::string method;
    std::vector<Value> args;
    uint32_t sender = 0; // set by the server
};

struct Refusal {
    protocol::Kind request;
    protocol::Reason reason;
    std::string detail;
    /// Not the server's refusal: it left the request unanswered (reason NoAnswer, kJoinWait).
    bool unanswered = false;
};

enum class ClientState { Disconnected, Connecting, ConnectedToMaster, InLobby, Joining, InRoom, Leaving };

class MultiplayerClient : public Lifetime {
public:
    MultiplayerClient();
    ~MultiplayerClient() override;

    /// The client the game's screens share.
    static MultiplayerClient& Shared();

    // Connection.
    void Connect(const ServerAddress& address, const std::string& gameVersion);
    void Disconnect();
    void Service();
    ClientState State() const { return state; }
    bool IsConnected() const
    {
        return state != ClientState::Disconnected && state != ClientState::Connecting;
    }
    bool InLobby() const { return state == ClientState::InLobby; }
    bool InRoom() const { return state == ClientState::InRoom; }
    uint32_t LocalId() const { return localId; }
    /// Shows the chat service which player it speaks for.
    uint64_t ChatTicket() const { return chatTicket; }
    const ServerAddress& Address() const { return address; }

    // Lobby.
    void JoinLobby(const std::string& lobbyName);
    void LeaveLobby();
    const std::vector<RoomInfo>& RoomList() const { return roomList; }
    int PlayersOnServer() const { return playersOnServer; }

    // Rooms.
    void SetNickName(const std::string& nickName);
    const std::string& NickName() const { return nickName; }
    void CreateRoom(const std::string& name, const RoomOptions& options);
    void JoinRoom(const std::string& name);
    /// A random open, listed room whose properties equal every expected one (maxPlayers 0: any).
    void JoinRandomRoom(const Properties& expected, int maxPlayers);
    void LeaveRoom();
    const NetRoom* CurrentRoom() const { return InRoom() || state == ClientState::Leaving ? &room : nullptr; }
    const NetPlayer* LocalPlayer() const;
    const NetPlayer* FindPlayer(uint32_t actorNumber) const;
    /// The others in the room, in the order they joined.
    std::vector<const NetPlayer*> OtherPlayers() const;
    bool IsMasterClient() const { return InRoom() && room.masterClientId == localId; }
    void SetRoomOpen(bool open);
    void SetRoomVisible(bool visible);
    void SetRoomProperties(const Properties& properties);
    /// The local player's properties, kept between rooms and sent with every join.
    void SetLocalPlayerProperties(const Properties& properties);
    /// Another player's properties: the server takes only "Color", and only from the master.
    void SetPlayerProperties(uint32_t actorNumber, const Properties& properties);
    const Properties& LocalPlayerProperties() const { return localProperties; }

    // Remote calls and networked objects.
    void RemoteCall(uint32_t viewId, const std::string& method, protocol::CallTarget target,
                    const std::vector<Value>& args = {});
    /// A networked copy of a template for every other player; returns its view id (0 outside a
    /// room or over the limit).
    uint32_t Instantiate(const std::string& templateName, const protocol::Vec3& position,
                         const protocol::Quat& rotation);
    /// Destroys one of this player's networked objects.
    void Destroy(uint32_t viewId);
    /// Destroys every networked object of this player.
    void DestroyAllMine();
    const std::map<uint32_t, NetObject>& Objects() const { return objects; }
    /// Sends a state of one of this player's objects to the others (unreliable, newest wins).
    void SendState(uint32_t viewId, const protocol::Bytes& payload);
    /// States a second that owners send, raised as onSerialize.
    static constexpr double kSendRate = 10;

    /// The server's clock in seconds, the same on every client to a few milliseconds.
    double NetworkTime() const;

    // Events, raised during Service.
    Event<> onConnectedToMaster;
    Event<const std::string&> onFailedToConnect;
    Event<> onConnectionLost;
    Event<> onDisconnected;
    Event<> onUserLimitReached;
    Event<> onJoinedLobby;
    Event<> onLeftLobby;
    Event<> onRoomListUpdate;
    Event<const Refusal&> onCreateRoomFailed;
    Event<const Refusal&> onJoinRoomFailed;
    Event<const Refusal&> onJoinRandomFailed;
    Event<> onJoinedRoom;
    Event<> onLeftRoom;
    Event<const NetPlayer&> onPlayerEntered;
    Event<const NetPlayer&> onPlayerLeft;
    Event<const NetPlayer&> onMasterClientSwitched;
    Event<const NetPlayer&, const Properties&> onPlayerPropertiesUpdate;
    Event<const Properties&> onRoomPropertiesUpdate;
    Event<const RemoteCallInfo&> onRemoteCall;
    Event<const NetObject&> onInstantiate;
    Event<uint32_t> onDestroy;
    Event<uint32_t, uint32_t, const protocol::Bytes&> onState; // view, sender, payload
    /// Time for owners to send their objects' states (kSendRate a second, in a room).
    Event<> onSerialize;
    /// Every refusal of the server, for the log.
    Event<const Refusal&> onRefused;

    /// Seconds a leave waits for the server's answer before it counts as done anyway.
    static constexpr double kLeaveWait = 3.0;
    /// Seconds of silence before the game serves itself (no server configured), and before a
    /// configured server counts as unreachable.
    static constexpr double kLocalSilence = 1.0;
    static constexpr double kConnectWait = 6.0;
    /// Seconds a create or join waits for the server's answer, from when it left this machine,
    /// before it fails as unanswered. A busy server on a loaded machine can be slow to answer,
    /// so the wait is long; it only keeps a lost request from holding the lobby for ever.
    static constexpr double kJoinWait = 30.0;
    double joinWait = kJoinWait;

    /// One message from the server, as the link hands it over; a message that cannot be read,
    /// or that does not fit the client's state, is logged and changes nothing.
    void Handle(const protocol::Bytes& bytes);

private:
    struct Impl;
    std::unique_ptr<Impl> impl;

    void Lost();
    void BeginJoin(protocol::Kind request);
    void JoinUnanswered();
    void EnterRoom(protocol::RoomJoined& joined);
    void ClearRoom(bool raiseLeft);
    NetPlayer* Player(uint32_t id);
    void Send(const protocol::Bytes& bytes, bool stream = false);

    ClientState state = ClientState::Disconnected;
    ClientState stateBeforeJoin = ClientState::ConnectedToMaster;
    ServerAddress address;
    std::string gameVersion;
    uint32_t localId = 0;
    uint64_t chatTicket = 0;
    std::string nickName;
    Properties localProperties;
    std::vector<RoomInfo> roomList;
    int playersOnServer = 0;
    NetRoom room;
    std::map<uint32_t, NetObject> objects;
    uint32_t nextView = 1;
};

} // namespace vt::online
