// Remote calls, networked objects and their state streams, and network time.
#include "server/ServerImpl.h"

namespace vt::server {

namespace {

// Player numbers start at 1, so the numbers below kViewsPerPlayer belong to no player. If that
// constant were 1000, views 1 to 999 would be scene views, and 0 no view at all.
bool IsSceneView(uint32_t view)
{
    return view > 0 && view < kViewsPerPlayer;
}

// Widened to 64 bits before multiplying. With 1000 views a player, player 4294968 would start at
// 4294968000, which 32 bits would wrap to 704, among the scene's views.
uint64_t FirstViewOf(uint32_t player)
{
    return static_cast<uint64_t>(player) * kViewsPerPlayer;
}

} // namespace

void Server::Impl::OnRemoteCall(Connection& s, RemoteCall& m)
{
    Room* room = RoomOf(s);
    if (!room)
        return Refuse(s, Kind::RemoteCall, Reason::NotInRoom);
    // A scene view has no entry in room->objects, so it passes on its number alone; another view
    // must name an object present in this room.
    if (!IsSceneView(m.view) && !room->objects.count(m.view))
        return Refuse(s, Kind::RemoteCall, Reason::UnknownView, std::to_string(m.view));
    const race::CallRule* rule = race::FindCall(m.method);
    if (!rule)
        return Refuse(s, Kind::RemoteCall, Reason::UnknownCall, m.method);
    if (rule->masterOnly && room->master != s.id)
        return Refuse(s, Kind::RemoteCall, Reason::NotMaster, m.method);
    if (auto why = race::CheckCallArgs(*rule, m.args); !why.empty())
        return Refuse(s, Kind::RemoteCall, Reason::BadValue, why);
    // The sender's number comes from the connection, not from the message, so a client cannot call
    // in another player's name.
    RemoteCallFrom call{s.id, m.view, m.method, m.args};
    // The target is a number off the wire, so one outside the enum ends in the default branch. All
    // includes the sender, and Master returns the call to a sender who is the master.
    switch (static_cast<CallTarget>(m.target)) {
    case CallTarget::All: SendRoom(*room, call); break;
    case CallTarget::Others: SendRoom(*room, call, s.id); break;
    case CallTarget::Master:
        if (Connection* master = Find(room->master))
            Send(*master, call);
        break;
    default: Refuse(s, Kind::RemoteCall, Reason::BadValue, "no such target");
    }
}

void Server::Impl::OnInstantiate(Connection& s, Instantiate& m)
{
    Room* room = RoomOf(s);
    if (!room)
        return Refuse(s, Kind::Instantiate, Reason::NotInRoom);
    uint64_t first = FirstViewOf(s.id);
    // Both ends are exclusive: at 1000 views a player, player 3 may use 3001 to 3999.
    if (m.view <= first || m.view >= first + kViewsPerPlayer)
        return Refuse(s, Kind::Instantiate, Reason::BadValue,
                      fmt::format("view {} is not this player's", m.view));
    if (room->objects.count(m.view))
        return Refuse(s, Kind::Instantiate, Reason::BadValue, fmt::format("view {} exists", m.view));
    if (!race::IsRaceTemplate(m.templateName))
        return Refuse(s, Kind::Instantiate, Reason::UnknownTemplate, m.templateName);
    size_t owned = std::count_if(room->objects.begin(), room->objects.end(),
                                 [&](const auto& o) { return o.second.owner == s.id; });
    if (owned >= kMaxObjectsPerPlayer)
        return Refuse(s, Kind::Instantiate, Reason::TooMany, "networked objects");
    NetObject& object = room->objects[m.view];
    object = NetObject{m.view, s.id, m.templateName, m.position, m.rotation};
    // The creator gets no echo; players who join later receive the object in Enter's snapshot.
    SendRoom(*room,
             Instantiated{ObjectInfo{object.view, object.owner, object.templateName, object.position,
                                     object.rotation}},
             s.id);
}

void Server::Impl::OnDestroy(Connection& s, Destroy& m)
{
    Room* room = RoomOf(s);
    if (!room)
        return Refuse(s, Kind::Destroy, Reason::NotInRoom);
    auto it = room->objects.find(m.view);
    if (it == room->objects.end())
        return Refuse(s, Kind::Destroy, Reason::UnknownView, std::to_string(m.view));
    if (it->second.owner != s.id)
        return Refuse(s, Kind::Destroy, Reason::NotOwner, std::to_string(m.view));
    room->objects.erase(it);
    SendRoom(*room, Destroyed{m.view}, s.id);
}

void Server::Impl::OnState(Connection& s, State& m)
{
    Room* room = RoomOf(s);
    if (!room)
        return Refuse(s, Kind::State, Reason::NotInRoom);
    auto it = room->objects.find(m.view);
    if (it == room->objects.end())
        return Refuse(s, Kind::State, Reason::UnknownView, std::to_string(m.view));
    if (it->second.owner != s.id)
        return Refuse(s, Kind::State, Reason::NotOwner, std::to_string(m.view));
    // Relayed without reading the payload. The stored position is not updated, so a newcomer sees
    // the one given at instantiation until the owner's next state arrives.
    SendRoom(*room, StateFrom{s.id, m.view, std::move(m.payload)}, s.id, true);
}

void Server::Impl::OnTimeRequest(Connection& s, TimeRequest& m)
{
    // Echoing the client's own time lets it work out the round trip: sent at 5.0 and answered at
    // 5.1 is 0.1 s. Welcome carries the same Now() clock.
    Send(s, TimeReply{m.clientTime, Now()});
}

void Server::Impl::RemoveObjectsOf(Room& room, uint32_t owner)
{
    for (auto it = room.objects.begin(); it != room.objects.end();) {
        if (it->second.owner == owner) {
            // Announced before the erase, since the message needs the entry's key; erase then
            // gives the next entry, as the erased iterator is no longer valid.
            SendRoom(room, Destroyed{it->first}, owner);
            it = room.objects.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace vt::server
