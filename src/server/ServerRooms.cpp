// The greeting, the lobby and its room list, rooms, their flags and properties, and the
// players' properties.
#include "server/ServerImpl.h"

namespace vt::server {

namespace {

/// Empty when every property may be stored, else why not.
template <class Check> std::string CheckAll(const Properties& props, Check check)
{
    for (const auto& [key, value] : props)
        if (auto why = check(key, value); !why.empty())
            return why;
    return "";
}

/// The keys a store would hold after the changes.
size_t CountAfter(const Properties& store, const Properties& changes)
{
    // Works on a copy so that a refused change leaves the store untouched. Null deletes: a store
    // of {a, b} with the changes {a: null, c: 1} ends as {b, c}, so the count is 2.
    Properties merged = store;
    for (const auto& [key, value] : changes)
        if (std::holds_alternative<std::monostate>(value))
            merged.erase(key);
        else
            merged[key] = value;
    return merged.size();
}

// Must treat null as CountAfter does, or the size checked there would not be the size reached
// here. Deleting an absent key does nothing.
void Apply(Properties& store, const Properties& changes)
{
    for (const auto& [key, value] : changes)
        if (std::holds_alternative<std::monostate>(value))
            store.erase(key);
        else
            store[key] = value;
}

/// The stored values of the keys named in `changes` (nothing for those absent), to undo what
/// a client already assumed of a refused change.
Properties CurrentOf(const Properties& store, const Properties& changes)
{
    Properties current;
    for (const auto& [key, value] : changes) {
        auto it = store.find(key);
        // An absent key goes back as null, which reads as a deletion, so a client that had already
        // added it can drop it again.
        current[key] = it == store.end() ? Value{} : it->second;
    }
    return current;
}

} // namespace

void Server::Impl::OnHello(Connection& s, Hello& m)
{
    if (m.protocolVersion != kProtocolVersion) {
        // The refusal is sent before DisconnectLater, so that the client learns why it is being
        // closed.
        Refuse(s, Kind::Hello, Reason::WrongVersion,
               fmt::format("protocol {}, this server speaks {}", m.protocolVersion, kProtocolVersion));
        DisconnectLater(s);
        return;
    }
    if (greetedPlayers >= options.maxPlayers) {
        Refuse(s, Kind::Hello, Reason::ServerFull);
        DisconnectLater(s);
        return;
    }
    s.greeted = true;
    ++greetedPlayers;
    // Zero stands for no ticket in Connection, and tickets maps each number to one player, so zero
    // and a number already in use are both drawn again.
    do
        s.chatTicket = random();
    while (s.chatTicket == 0 || tickets.count(s.chatTicket));
    tickets[s.chatTicket] = s.id;
    Send(s, Welcome{s.id, Now(), s.chatTicket});
}

void Server::Impl::OnJoinLobby(Connection& s, JoinLobby& m)
{
    if (!s.room.empty())
        return Refuse(s, Kind::JoinLobby, Reason::AlreadyInRoom);
    // The lobby's name is echoed but not stored: the same room list is sent whatever name is
    // given.
    if (m.lobby.empty())
        return Refuse(s, Kind::JoinLobby, Reason::BadValue, "a lobby needs a name");
    s.inLobby = true;
    Send(s, LobbyJoined{m.lobby});
    SendRoomList(s);
}

void Server::Impl::OnLeaveLobby(Connection& s, LeaveLobby&)
{
    s.inLobby = false;
    Send(s, LobbyLeft{});
}

void Server::Impl::OnSetNickname(Connection& s, SetNickname& m)
{
    if (m.nickname.empty())
        return Refuse(s, Kind::SetNickname, Reason::BadValue, "a nickname cannot be empty");
    s.nickname = m.nickname;
    if (Room* room = RoomOf(s))
        SendRoom(*room, PlayerPropertiesChanged{s.id, s.nickname, {}});
}

void Server::Impl::OnCreateRoom(Connection& s, CreateRoom& m)
{
    if (!s.room.empty())
        return Refuse(s, Kind::CreateRoom, Reason::AlreadyInRoom);
    if (m.name.empty())
        return Refuse(s, Kind::CreateRoom, Reason::BadValue, "a room needs a name");
    if (rooms.count(m.name))
        return Refuse(s, Kind::CreateRoom, Reason::NameTaken, m.name);
    if (static_cast<int>(rooms.size()) >= options.maxRooms)
        return Refuse(s, Kind::CreateRoom, Reason::TooMany, "the server has its most rooms");
    // 0 asks for the largest size and is replaced here, before it reaches the room, since a room
    // with maxPlayers 0 would count as full from the start.
    if (m.maxPlayers == 0)
        m.maxPlayers = kMaxRoomPlayers;
    if (m.maxPlayers > kMaxRoomPlayers)
        return Refuse(s, Kind::CreateRoom, Reason::BadValue,
                      fmt::format("a room holds at most {}", kMaxRoomPlayers));
    if (auto why = CheckAll(m.properties, race::CheckRoomProperty); !why.empty())
        return Refuse(s, Kind::CreateRoom, Reason::BadValue, why);
    // operator[] creates the room, so the refusals stand above this line; one below it would leave
    // a room with no members, which no Leave would close.
    Room& room = rooms[m.name];
    room.name = m.name;
    room.maxPlayers = m.maxPlayers;
    room.open = m.open;
    room.visible = m.visible;
    Apply(room.properties, m.properties);
    room.listedKeys = m.listedKeys;
    Info("player {} ({}) created room '{}' ({})", s.id, s.nickname, room.name,
         room.visible ? "listed" : "private");
    // Enter makes the first member the master, so the creator holds that role from here on, even
    // in a room created closed.
    Enter(s, room);
}

void Server::Impl::OnJoinRoom(Connection& s, JoinRoom& m)
{
    if (!s.room.empty())
        return Refuse(s, Kind::JoinRoom, Reason::AlreadyInRoom);
    auto it = rooms.find(m.name);
    if (it == rooms.end())
        return Refuse(s, Kind::JoinRoom, Reason::NoSuchRoom, m.name);
    Room& room = it->second;
    if (!room.open)
        return Refuse(s, Kind::JoinRoom, Reason::RoomClosed, m.name);
    if (room.members.size() >= room.maxPlayers)
        return Refuse(s, Kind::JoinRoom, Reason::RoomFull, m.name);
    Enter(s, room);
}

void Server::Impl::OnJoinRandomRoom(Connection& s, JoinRandomRoom& m)
{
    if (!s.room.empty())
        return Refuse(s, Kind::JoinRandomRoom, Reason::AlreadyInRoom);
    std::vector<Room*> matches;
    for (auto& [name, room] : rooms) {
        if (!room.open || !room.visible || room.members.size() >= room.maxPlayers)
            continue;
        // A size of 0 in the request accepts rooms of any size; otherwise the capacity must be
        // equal, so a request for 4 passes over a room for 8.
        if (m.maxPlayers != 0 && room.maxPlayers != m.maxPlayers)
            continue;
        bool all = true;
        // Each expected pair must be present and equal; an empty map lets the room through.
        for (const auto& [key, value] : m.expected) {
            auto p = room.properties.find(key);
            all = all && p != room.properties.end() && p->second == value;
        }
        if (all)
            matches.push_back(&room);
    }
    if (matches.empty())
        return Refuse(s, Kind::JoinRandomRoom, Reason::NoMatch);
    // The distribution includes both ends: 3 matches draw 0, 1 or 2. The empty check above keeps
    // size() - 1 from wrapping round.
    Enter(s, *matches[std::uniform_int_distribution<size_t>(0, matches.size() - 1)(random)]);
}

void Server::Impl::OnLeaveRoom(Connection& s, LeaveRoom&)
{
    // Answered in every case, so that a client never waits for a room it is not in.
    if (!s.room.empty())
        Leave(s);
    Send(s, LeftRoom{});
}

void Server::Impl::OnSetRoomProperties(Connection& s, SetRoomProperties& m)
{
    Room* room = RoomOf(s);
    if (!room)
        return Refuse(s, Kind::SetRoomProperties, Reason::NotInRoom);
    std::string why;
    Reason reason = Reason::BadValue;
    // The reason is worked out first so that the refusals below share one exit, which also sends
    // the stored values back.
    if (room->master != s.id) {
        reason = Reason::NotMaster;
        why = "room properties";
    } else {
        why = CheckAll(m.properties, race::CheckRoomProperty);
        if (why.empty() && CountAfter(room->properties, m.properties) > kMaxProperties) {
            reason = Reason::TooMany;
            why = "properties";
        }
    }
    if (!why.empty()) {
        Refuse(s, Kind::SetRoomProperties, reason, why);
        Send(s, RoomPropertiesChanged{CurrentOf(room->properties, m.properties)});
        return;
    }
    Apply(room->properties, m.properties);
    // The changes go out as they came, nulls included, so that clients delete the same keys. The
    // master receives them too.
    SendRoom(*room, RoomPropertiesChanged{m.properties});
    roomListDirty = true;
}

void Server::Impl::OnSetRoomFlags(Connection& s, SetRoomFlags& m)
{
    Room* room = RoomOf(s);
    if (!room)
        return Refuse(s, Kind::SetRoomFlags, Reason::NotInRoom);
    if (room->master != s.id) {
        Refuse(s, Kind::SetRoomFlags, Reason::NotMaster, "open and visible flags");
        // The flags in force follow the refusal, so that the client can put back what it assumed.
        Send(s, RoomFlagsChanged{room->open, room->visible});
        return;
    }
    room->open = m.open;
    room->visible = m.visible;
    SendRoom(*room, RoomFlagsChanged{room->open, room->visible});
    roomListDirty = true;
}

void Server::Impl::OnSetPlayerProperties(Connection& s, SetPlayerProperties& m)
{
    // 0 means the sender. Players may set their own properties outside a room; Enter then shows
    // them to the others through InfoOf.
    uint32_t targetId = m.player == 0 ? s.id : m.player;
    Connection* target = Find(targetId);
    std::string why;
    Reason reason = Reason::BadValue;
    if (!target || target->chat) {
        reason = Reason::NotInRoom, why = "no such player";
    } else if (target != &s) {
        Room* room = RoomOf(s);
        // Another player's properties take three conditions: the same room, the sender as its
        // master, and no key but kMasterSetsKey. An empty map passes all_of and changes nothing.
        bool onlyColor = std::all_of(m.properties.begin(), m.properties.end(),
                                     [](const auto& p) { return p.first == race::kMasterSetsKey; });
        if (!room || target->room != s.room)
            reason = Reason::NotInRoom, why = "that player is not in this room";
        else if (room->master != s.id)
            reason = Reason::NotMaster, why = "another player's \"Color\"";
        else if (!onlyColor)
            why = "the master sets only another player's \"Color\"";
    }
    if (why.empty())
        why = CheckAll(m.properties, race::CheckPlayerProperty);
    // target is not null here: the first branch fills why when it is, and the test of why then
    // skips this count.
    if (why.empty() && CountAfter(target->properties, m.properties) > kMaxProperties)
        reason = Reason::TooMany, why = "properties";
    if (!why.empty()) {
        Refuse(s, Kind::SetPlayerProperties, reason, why);
        if (target)
            Send(s, PlayerPropertiesChanged{targetId, target->nickname,
                                            CurrentOf(target->properties, m.properties)});
        return;
    }
    Apply(target->properties, m.properties);
    if (Room* room = RoomOf(*target))
        SendRoom(*room, PlayerPropertiesChanged{targetId, target->nickname, m.properties});
}

PlayerInfo Server::Impl::InfoOf(const Connection& s) const
{
    return PlayerInfo{s.id, s.nickname, s.properties};
}

void Server::Impl::Enter(Connection& s, Room& room)
{
    // Added before the snapshot is built, so the player list in RoomJoined includes the newcomer,
    // while the others get PlayerEntered. Enter itself checks neither space nor the open flag;
    // that is for the caller.
    room.members.push_back(s.id);
    if (room.members.size() == 1)
        room.master = s.id;
    s.room = room.name;
    // This stops FlushRoomList's pushes to the player; getting them again takes another JoinLobby.
    s.inLobby = false;
    RoomJoined joined;
    joined.name = room.name;
    joined.maxPlayers = room.maxPlayers;
    joined.open = room.open;
    joined.visible = room.visible;
    joined.properties = room.properties;
    joined.listedKeys = room.listedKeys;
    joined.master = room.master;
    for (uint32_t id : room.members)
        if (Connection* member = Find(id))
            joined.players.push_back(InfoOf(*member));
    for (const auto& [view, object] : room.objects)
        joined.objects.push_back(
            ObjectInfo{object.view, object.owner, object.templateName, object.position, object.rotation});
    Send(s, joined);
    SendRoom(room, PlayerEntered{InfoOf(s)}, s.id);
    roomListDirty = true;
}

void Server::Impl::Leave(Connection& s)
{
    Room* room = RoomOf(s);
    s.room.clear();
    if (!room)
        return;
    // Membership ends first, so the messages below reach those who stay. They see the objects go,
    // then the player, then a new master if the role was the leaver's.
    std::erase(room->members, s.id);
    RemoveObjectsOf(*room, s.id);
    DropFromChannel(s.id, *room);
    SendRoom(*room, PlayerLeft{s.id});
    if (room->members.empty()) {
        Info("room '{}' is empty and closes", room->name);
        // The room is gone after this line and the pointer with it, so the steps that need it
        // stand above.
        rooms.erase(room->name);
    } else if (room->master == s.id) {
        // Members stand in the order they joined: with {4, 7, 9} and master 4 leaving, 7 takes
        // over.
        room->master = room->members.front();
        SendRoom(*room, MasterChanged{room->master});
    }
    roomListDirty = true;
}

void Server::Impl::SendRoomList(Connection& s)
{
    RoomList list;
    list.playersOnServer = static_cast<uint32_t>(greetedPlayers);
    for (const auto& [name, room] : rooms) {
        // Hidden rooms are passed over before the limit is tested, so they take no place in the
        // list. Rooms come in name order, and those beyond kMaxRoomsListed are left out.
        if (!room.visible)
            continue;
        if (list.rooms.size() >= kMaxRoomsListed)
            break;
        RoomListing entry{room.name,       static_cast<uint8_t>(room.members.size()),
                          room.maxPlayers, room.open,
                          room.visible,    {}};
        // Properties reach the lobby when the room's creator listed their key; a listed key that
        // has no value now is left out.
        for (const auto& key : room.listedKeys)
            if (auto p = room.properties.find(key); p != room.properties.end())
                entry.properties[key] = p->second;
        list.rooms.push_back(std::move(entry));
    }
    Send(s, list);
}

void Server::Impl::FlushRoomList()
{
    // Changes are gathered into one push per kRoomListInterval: after a push at 10.0 s, a change
    // at 10.2 s stays dirty and goes out with the first call from 10.5 s on.
    if (!roomListDirty || Now() - roomListSent < kRoomListInterval)
        return;
    roomListDirty = false;
    roomListSent = Now();
    for (auto& [id, connection] : connections)
        if (connection.inLobby)
            SendRoomList(connection);
}

} // namespace vt::server
