// The server's end of the wire on any messages: four connections (players or chats, as their
// first message makes them) send what the input holds, and may drop; after every message the
// server's rooms, members, masters, objects and chat channels must still agree with each other.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Frames.h"
#include "server/ServerImpl.h"

using namespace vt;
using namespace vt::server;

namespace {

// Connections open at once. A frame's selector modulo this picks the one that acts, so selectors 5
// and 9 both speak for slot 1.
constexpr size_t kSlots = 4;

[[noreturn]] void Broken(const char* what)
{
    std::fprintf(stderr, "server state broken: %s\n", what);
    std::abort();
}

// Walks the links from both ends, connection to room and then room to connection, because a stale
// entry on one side alone would pass a one-way check. It aborts at the first mismatch, which the
// fuzzer reports as a crash.
void Check(Server::Impl& s)
{
    int greeted = 0;
    for (auto& [id, c] : s.connections) {
        if (c.id != id)
            Broken("a connection under another id");
        // Only players count towards greetedPlayers; a chat that has greeted must leave that total
        // alone.
        if (!c.chat && c.greeted)
            ++greeted;
        if (c.room.empty())
            continue;
        auto it = s.rooms.find(c.room);
        if (it == s.rooms.end())
            Broken("a player in a room that does not exist");
        // A count rather than a find, so that a player listed twice fails as well as one not
        // listed.
        if (std::count(it->second.members.begin(), it->second.members.end(), id) != 1)
            Broken("a player not listed once by its room");
    }
    if (greeted != s.greetedPlayers)
        Broken("the count of players is wrong");
    for (auto& [name, room] : s.rooms) {
        if (room.name != name)
            Broken("a room under another name");
        if (room.members.empty())
            Broken("an empty room stays open");
        if (std::find(room.members.begin(), room.members.end(), room.master) == room.members.end())
            Broken("a master who is not in the room");
        if (room.members.size() > room.maxPlayers)
            Broken("a room over its size");
        for (uint32_t m : room.members) {
            Connection* c = s.Find(m);
            if (!c || c->room != name || c->chat)
                Broken("a member who is not in the room");
        }
        for (auto& [view, object] : room.objects)
            if (object.view != view ||
                std::find(room.members.begin(), room.members.end(), object.owner) == room.members.end())
                Broken("an object of someone not in the room");
        for (uint32_t chat : room.chatSubscribers) {
            Connection* c = s.Find(chat);
            if (!c || !c->chat)
                Broken("a channel listener that is not a chat");
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ServerOptions options;
    options.useSpdlog = false;
    options.maxRooms = 3;
    Server::Impl server(options);
    uint32_t slots[kSlots];
    // Registers a connection by hand under the server's next id, with no network peer behind it.
    // The slot's old id is overwritten, so a connection still open there must be dropped first.
    auto open = [&](size_t slot) {
        uint32_t id = server.nextConnection++;
        Connection& c = server.connections[id];
        c.id = id;
        c.address = "fuzz";
        slots[slot] = id;
    };
    for (size_t i = 0; i < kSlots; ++i)
        open(i);
    for (auto& frame : fuzz::SplitFrames(data, size)) {
        size_t slot = frame.selector % kSlots;
        // The top eight selectors drop a connection: 0xF8 to 0xFB cover slots 0 to 3, and 0xFC to
        // 0xFF cover them again.
        if (frame.selector >= 0xF8) {
            // The connection is lost, and another takes its place.
            ENetPeer peer{};
            // The peer carries nothing but the connection id, stored in its data pointer as an
            // integer.
            peer.data = reinterpret_cast<void*>(static_cast<uintptr_t>(slots[slot]));
            server.Disconnected(&peer);
            open(slot);
        } else if (Connection* c = server.Find(slots[slot])) {
            // A chat's greeting with ticket 0 gets a real one: the input cannot know them.
            auto& b = frame.bytes;
            // The size test comes first: nine bytes are the kind and an eight-byte ticket, and
            // without them b[0] or b.end() - 8 could reach outside the buffer.
            if (b.size() >= 9 && b[0] == uint8_t(Kind::ChatHello) && !server.tickets.empty() &&
                std::all_of(b.end() - 8, b.end(), [](uint8_t x) { return x == 0; })) {
                uint64_t ticket = server.tickets.begin()->first;
                std::memcpy(b.data() + b.size() - 8, &ticket, 8);
            }
            ENetPacket packet{};
            // The packet borrows the frame's buffer without copying it, so the frame has to
            // outlive the Received call.
            packet.data = frame.bytes.data();
            packet.dataLength = frame.bytes.size();
            server.Received(*c, packet);
        }
        server.FlushRoomList();
        Check(server);
    }
    return 0;
}
