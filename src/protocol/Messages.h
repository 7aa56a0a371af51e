/*
 * Defines the layout of each message once for both directions. A message type pairs a kind with a
 * Fields method that hands its members to a visitor; Encode passes a Writer and Decode a Reader,
 * so the order of calls inside Fields is the wire order for both. The first byte is the kind: a
 * receiver can look at it with PeekKind, pick the matching type and call Decode, which accepts the
 * bytes only if they hold exactly that message. Changing the order or a type in a Fields method
 * changes the protocol for both ends.
 */
#pragma once
// Every message of the race and chat service, with its bounds. The client sends the upper
// group, the server the lower; the server never trusts a sender field from a client: it sets
// the sender of every call, state and chat line from the connection itself.
#include <optional>

#include "protocol/Refusal.h"
#include "protocol/Wire.h"

namespace vt::protocol {

// The numbers travel on the wire. Unnumbered entries count up from the last given one, so JoinRoom
// is 6, and a new entry before it would make it 7 and shift the rest up to TimeRequest. A new kind
// therefore goes at the end of its group, where the gaps leave room: TimeRequest is 16 and
// ChatHello 40.
enum class Kind : uint8_t {
    // Client to server: the room service.
    Hello = 1,
    JoinLobby,
    LeaveLobby,
    SetNickname,
    CreateRoom,
    JoinRoom,
    JoinRandomRoom,
    LeaveRoom,
    SetRoomProperties,
    SetRoomFlags,
    SetPlayerProperties,
    RemoteCall,
    Instantiate,
    Destroy,
    State,
    TimeRequest,
    // Client to server: the chat service.
    ChatHello = 40,
    ChatSubscribe,
    ChatUnsubscribe,
    ChatPublish,
    ChatSetStatus,
    // Server to client.
    Welcome = 80,
    Refused,
    LobbyJoined,
    LobbyLeft,
    RoomList,
    RoomJoined,
    LeftRoom,
    PlayerEntered,
    PlayerLeft,
    MasterChanged,
    PlayerPropertiesChanged,
    RoomPropertiesChanged,
    RoomFlagsChanged,
    RemoteCallFrom,
    Instantiated,
    Destroyed,
    StateFrom,
    TimeReply,
    ChatWelcome = 120,
    ChatSubscribed,
    ChatUnsubscribed,
    ChatMessages,
};

/// The name of a kind, for logs ("CreateRoom"); "kind 200" for one that does not exist.
std::string KindName(uint8_t kind);

/// Who receives a remote call.
enum class CallTarget : uint8_t { All = 0, Others = 1, Master = 2 };

// ---- shapes both ends send -------------------------------------------------------------------
// A request and its answer often carry the same fields; they differ by their kind alone.

template <Kind K> struct NoFields {
    static constexpr Kind kind = K;
    // Nothing follows the kind: LeaveRoom encodes to the single byte 8, and Decode rejects a
    // second byte.
    template <class V> void Fields(V&) {}
};

// The kind as a template argument makes JoinLobby and LobbyJoined different types with one layout,
// so Decode for one refuses the other.
template <Kind K> struct LobbyMessage {
    static constexpr Kind kind = K;
    std::string lobby;
    template <class V> void Fields(V& v) { v.Text(lobby, kMaxLobbyName); }
};

template <Kind K> struct RoomPropertiesMessage {
    static constexpr Kind kind = K;
    Properties properties;
    template <class V> void Fields(V& v) { v.Props(properties); }
};

// Both flags travel each time and both start as true, so a sender that means to change one has to
// fill in the other with the room's present value.
template <Kind K> struct RoomFlagsMessage {
    static constexpr Kind kind = K;
    bool open = true;
    bool visible = true;
    template <class V> void Fields(V& v)
    {
        v.Bool(open);
        v.Bool(visible);
    }
};

template <Kind K> struct ViewMessage {
    static constexpr Kind kind = K;
    uint32_t view = 0;
    template <class V> void Fields(V& v) { v.U32(view); }
};

// ---- client to server ------------------------------------------------------------------------

struct Hello {
    static constexpr Kind kind = Kind::Hello;
    // Filled in by default, so a sender sets only gameVersion; decoding overwrites it with the
    // peer's number, ready to be compared.
    uint16_t protocolVersion = kProtocolVersion;
    std::string gameVersion;
    template <class V> void Fields(V& v)
    {
        v.U16(protocolVersion);
        v.Text(gameVersion, kMaxVersionText);
    }
};

using JoinLobby = LobbyMessage<Kind::JoinLobby>;
using LeaveLobby = NoFields<Kind::LeaveLobby>;

struct SetNickname {
    static constexpr Kind kind = Kind::SetNickname;
    std::string nickname;
    template <class V> void Fields(V& v) { v.Text(nickname, kMaxNickname); }
};

struct CreateRoom {
    static constexpr Kind kind = Kind::CreateRoom;
    std::string name;
    uint8_t maxPlayers = kMaxRoomPlayers;
    bool open = true;
    bool visible = true;
    Properties properties;
    std::vector<std::string> listedKeys; // properties shown in the room list
    template <class V> void Fields(V& v)
    {
        v.Text(name, kMaxRoomName);
        v.U8(maxPlayers);
        v.Bool(open);
        v.Bool(visible);
        v.Props(properties);
        // At most 8 keys of 16 bytes each, and since a room holds no more than 8 properties, all
        // of them can be listed.
        v.TextList(listedKeys, kMaxProperties, kMaxPropertyKey);
    }
};

struct JoinRoom {
    static constexpr Kind kind = Kind::JoinRoom;
    std::string name;
    template <class V> void Fields(V& v) { v.Text(name, kMaxRoomName); }
};

struct JoinRandomRoom {
    static constexpr Kind kind = Kind::JoinRandomRoom;
    Properties expected;    // every one must equal the room's
    uint8_t maxPlayers = 0; // 0: any
    template <class V> void Fields(V& v)
    {
        v.Props(expected);
        v.U8(maxPlayers);
    }
};

using LeaveRoom = NoFields<Kind::LeaveRoom>;
using SetRoomProperties = RoomPropertiesMessage<Kind::SetRoomProperties>;
using SetRoomFlags = RoomFlagsMessage<Kind::SetRoomFlags>;

struct SetPlayerProperties {
    static constexpr Kind kind = Kind::SetPlayerProperties;
    uint32_t player = 0; // whose properties; only the master may set another's "Color"
    Properties properties;
    template <class V> void Fields(V& v)
    {
        v.U32(player);
        v.Props(properties);
    }
};

struct RemoteCall {
    static constexpr Kind kind = Kind::RemoteCall;
    uint32_t view = 0;
    std::string method;
    // Sent as a bare byte, so a value such as 7 decodes too; compare it with CallTarget's 0 to 2
    // before casting and acting on it.
    uint8_t target = 0; // CallTarget
    std::vector<Value> args;
    template <class V> void Fields(V& v)
    {
        v.U32(view);
        v.Text(method, kMaxMethodName);
        v.U8(target);
        v.List(args, kMaxCallArgs);
    }
};

struct Instantiate {
    static constexpr Kind kind = Kind::Instantiate;
    // For player 3 the range starts at 3 * 1000 = 3000; ids below 1000 belong to the scene.
    uint32_t view = 0; // from the sender's own range (kViewsPerPlayer)
    std::string templateName;
    Vec3 position;
    Quat rotation;
    template <class V> void Fields(V& v)
    {
        v.U32(view);
        v.Text(templateName, kMaxTemplateName);
        v.Record(position);
        v.Record(rotation);
    }
};

using Destroy = ViewMessage<Kind::Destroy>;

struct State {
    static constexpr Kind kind = Kind::State;
    uint32_t view = 0;
    // Opaque at this level: the protocol bounds it to 96 bytes and leaves its layout to the code
    // that fills and reads it.
    Bytes payload;
    template <class V> void Fields(V& v)
    {
        v.U32(view);
        v.Data(payload, kMaxStatePayload);
    }
};

struct TimeRequest {
    static constexpr Kind kind = Kind::TimeRequest;
    double clientTime = 0;
    template <class V> void Fields(V& v) { v.Number(clientTime); }
};

// The ticket is the number that Welcome brought as chatTicket, so a client that wants the tie has
// to finish the room service's greeting first.
struct ChatHello {
    static constexpr Kind kind = Kind::ChatHello;
    uint16_t protocolVersion = kProtocolVersion;
    std::string appId;
    std::string appVersion;
    std::string userId;
    uint64_t ticket = 0; // from Welcome: ties the chat to a player of the room service
    template <class V> void Fields(V& v)
    {
        v.U16(protocolVersion);
        v.Text(appId, kMaxAppId);
        v.Text(appVersion, kMaxVersionText);
        v.Text(userId, kMaxNickname);
        v.U64(ticket);
    }
};

struct ChatSubscribe {
    static constexpr Kind kind = Kind::ChatSubscribe;
    std::vector<std::string> channels;
    uint8_t history = 0; // lines already said to send at once
    template <class V> void Fields(V& v)
    {
        v.TextList(channels, kMaxChatChannels, kMaxRoomName);
        v.U8(history);
    }
};

struct ChatUnsubscribe {
    static constexpr Kind kind = Kind::ChatUnsubscribe;
    std::vector<std::string> channels;
    template <class V> void Fields(V& v) { v.TextList(channels, kMaxChatChannels, kMaxRoomName); }
};

struct ChatPublish {
    static constexpr Kind kind = Kind::ChatPublish;
    std::string channel;
    std::string line;
    template <class V> void Fields(V& v)
    {
        v.Text(channel, kMaxRoomName);
        v.Text(line, kMaxChatLine);
    }
};

struct ChatSetStatus {
    static constexpr Kind kind = Kind::ChatSetStatus;
    uint8_t status = 0;
    template <class V> void Fields(V& v) { v.U8(status); }
};

// ---- server to client ------------------------------------------------------------------------

struct Welcome {
    static constexpr Kind kind = Kind::Welcome;
    uint32_t player = 0;
    double serverTime = 0; // seconds
    uint64_t chatTicket = 0;
    template <class V> void Fields(V& v)
    {
        v.U32(player);
        v.Number(serverTime);
        v.U64(chatTicket);
    }
};

struct Refused {
    static constexpr Kind kind = Kind::Refused;
    // Both codes stay raw bytes, so a refusal with a number that this side does not know still
    // decodes.
    uint8_t request = 0; // the Kind refused
    uint8_t reason = 0;  // Reason
    std::string detail;
    template <class V> void Fields(V& v)
    {
        v.U8(request);
        v.U8(reason);
        v.Text(detail, kMaxDetailText);
    }
};

using LobbyJoined = LobbyMessage<Kind::LobbyJoined>;
using LobbyLeft = NoFields<Kind::LobbyLeft>;

// Has no kind, so it cannot be given to Encode or Decode on its own; it travels as an element of
// RoomList.
struct RoomListing {
    std::string name;
    uint8_t players = 0;
    uint8_t maxPlayers = 0;
    bool open = true;
    bool visible = true;
    Properties properties; // the listed ones
    template <class V> void Fields(V& v)
    {
        v.Text(name, kMaxRoomName);
        v.U8(players);
        v.U8(maxPlayers);
        v.Bool(open);
        v.Bool(visible);
        v.Props(properties);
    }
};

struct RoomList {
    static constexpr Kind kind = Kind::RoomList;
    uint32_t playersOnServer = 0;
    std::vector<RoomListing> rooms;
    template <class V> void Fields(V& v)
    {
        v.U32(playersOnServer);
        v.List(rooms, kMaxRoomsListed);
    }
};

struct PlayerInfo {
    uint32_t id = 0;
    std::string nickname;
    Properties properties;
    template <class V> void Fields(V& v)
    {
        v.U32(id);
        v.Text(nickname, kMaxNickname);
        v.Props(properties);
    }
};

// Adds owner to the fields of Instantiate, so that receivers learn whose object it is. RoomJoined
// uses it for objects already in the room and Instantiated for a new one, which lets a client
// treat both alike.
struct ObjectInfo {
    uint32_t view = 0;
    uint32_t owner = 0;
    std::string templateName;
    Vec3 position;
    Quat rotation;
    template <class V> void Fields(V& v)
    {
        v.U32(view);
        v.U32(owner);
        v.Text(templateName, kMaxTemplateName);
        v.Record(position);
        v.Record(rotation);
    }
};

struct RoomJoined {
    static constexpr Kind kind = Kind::RoomJoined;
    std::string name;
    uint8_t maxPlayers = 0;
    bool open = true;
    bool visible = true;
    Properties properties;
    std::vector<std::string> listedKeys;
    // A player id, read before the list of players; looking it up there has to wait until the
    // whole message is decoded.
    uint32_t master = 0;
    std::vector<PlayerInfo> players; // in the order they joined, the local player included
    std::vector<ObjectInfo> objects;
    template <class V> void Fields(V& v)
    {
        v.Text(name, kMaxRoomName);
        v.U8(maxPlayers);
        v.Bool(open);
        v.Bool(visible);
        v.Props(properties);
        v.TextList(listedKeys, kMaxProperties, kMaxPropertyKey);
        v.U32(master);
        v.List(players, kMaxRoomPlayers);
        // Six players with 8 objects each give at most 48 entries.
        v.List(objects, kMaxRoomPlayers * kMaxObjectsPerPlayer);
    }
};

using LeftRoom = NoFields<Kind::LeftRoom>;

struct PlayerEntered {
    static constexpr Kind kind = Kind::PlayerEntered;
    PlayerInfo player;
    template <class V> void Fields(V& v) { v.Record(player); }
};

struct PlayerLeft {
    static constexpr Kind kind = Kind::PlayerLeft;
    uint32_t player = 0;
    template <class V> void Fields(V& v) { v.U32(player); }
};

struct MasterChanged {
    static constexpr Kind kind = Kind::MasterChanged;
    uint32_t master = 0;
    template <class V> void Fields(V& v) { v.U32(master); }
};

// No flag says whether the nickname changed, so it travels each time beside the changed
// properties.
struct PlayerPropertiesChanged {
    static constexpr Kind kind = Kind::PlayerPropertiesChanged;
    uint32_t player = 0;
    std::string nickname;
    Properties properties; // the keys that changed; a nothing value was removed
    template <class V> void Fields(V& v)
    {
        v.U32(player);
        v.Text(nickname, kMaxNickname);
        v.Props(properties);
    }
};

using RoomPropertiesChanged = RoomPropertiesMessage<Kind::RoomPropertiesChanged>;
using RoomFlagsChanged = RoomFlagsMessage<Kind::RoomFlagsChanged>;

// Compared with RemoteCall, sender is added and target is gone: the choice of receivers is not
// passed on to them.
struct RemoteCallFrom {
    static constexpr Kind kind = Kind::RemoteCallFrom;
    uint32_t sender = 0;
    uint32_t view = 0;
    std::string method;
    std::vector<Value> args;
    template <class V> void Fields(V& v)
    {
        v.U32(sender);
        v.U32(view);
        v.Text(method, kMaxMethodName);
        v.List(args, kMaxCallArgs);
    }
};

struct Instantiated {
    static constexpr Kind kind = Kind::Instantiated;
    ObjectInfo object;
    template <class V> void Fields(V& v) { v.Record(object); }
};

using Destroyed = ViewMessage<Kind::Destroyed>;

struct StateFrom {
    static constexpr Kind kind = Kind::StateFrom;
    uint32_t sender = 0;
    uint32_t view = 0;
    Bytes payload;
    template <class V> void Fields(V& v)
    {
        v.U32(sender);
        v.U32(view);
        v.Data(payload, kMaxStatePayload);
    }
};

struct TimeReply {
    static constexpr Kind kind = Kind::TimeReply;
    double clientTime = 0;
    double serverTime = 0;
    template <class V> void Fields(V& v)
    {
        v.Number(clientTime);
        v.Number(serverTime);
    }
};

struct ChatWelcome {
    static constexpr Kind kind = Kind::ChatWelcome;
    std::string userId; // as the server knows the player: the room service's nickname
    template <class V> void Fields(V& v) { v.Text(userId, kMaxNickname); }
};

// Names one channel, while ChatSubscribe may list up to four, so a request for several takes a
// reply for each.
struct ChatSubscribed {
    static constexpr Kind kind = Kind::ChatSubscribed;
    std::string channel;
    bool ok = false;
    template <class V> void Fields(V& v)
    {
        v.Text(channel, kMaxRoomName);
        v.Bool(ok);
    }
};

struct ChatUnsubscribed {
    static constexpr Kind kind = Kind::ChatUnsubscribed;
    std::string channel;
    template <class V> void Fields(V& v) { v.Text(channel, kMaxRoomName); }
};

// The two lists carry their own lengths and Fields does not compare them, so code that pairs them
// by index has to check first that the sizes match. At the bounds the text comes to 50 * (40 +
// 200) = 12000 bytes, well under the 65536 that the server may send.
struct ChatMessages {
    static constexpr Kind kind = Kind::ChatMessages;
    std::string channel;
    std::vector<std::string> senders;
    std::vector<std::string> lines;
    template <class V> void Fields(V& v)
    {
        v.Text(channel, kMaxRoomName);
        v.TextList(senders, kMaxChatHistory, kMaxNickname);
        v.TextList(lines, kMaxChatHistory, kMaxChatLine);
    }
};

// ---- encoding --------------------------------------------------------------------------------

template <class M> Bytes Encode(const M& message)
{
    Writer w;
    w.U8(static_cast<uint8_t>(M::kind));
    // Fields is not const because the same method fills a message when reading. The cast relies on
    // Fields changing nothing when its visitor is a Writer.
    const_cast<M&>(message).Fields(w);
    return std::move(w.bytes);
}

/// The kind of a message, or nothing for an empty one.
inline std::optional<uint8_t> PeekKind(const uint8_t* data, size_t size)
{
    if (size == 0)
        return std::nullopt;
    // Returned as a raw byte rather than a Kind, since a peer may send a number that names none.
    return data[0];
}

/// Reads a whole message of kind M; false with `reason` set when it is not one.
template <class M> bool Decode(const uint8_t* data, size_t size, M& message, std::string* reason = nullptr)
{
    Reader r(data, size);
    uint8_t kind = 0;
    r.U8(kind);
    // Each step runs only while the reader is still ok, so reason reports the first failure.
    // JoinRoom bytes given to Decode for SetNickname end in "expected SetNickname, got JoinRoom",
    // with message untouched.
    if (r.ok() && kind != static_cast<uint8_t>(M::kind))
        r.Fail("expected " + KindName(static_cast<uint8_t>(M::kind)) + ", got " + KindName(kind));
    // Fills message as it goes, so after a false result from here on it may be half changed and
    // must not be used.
    if (r.ok())
        message.Fields(r);
    // Because leftover bytes are refused, even a field added at the end of a message makes it
    // unreadable to a peer with the shorter layout.
    if (r.ok() && !r.AtEnd())
        r.Fail("bytes left over after the message");
    if (!r.ok() && reason)
        *reason = r.Error();
    return r.ok();
}
template <class M> bool Decode(const Bytes& bytes, M& message, std::string* reason = nullptr)
{
    return Decode(bytes.data(), bytes.size(), message, reason);
}

} // namespace vt::protocol
