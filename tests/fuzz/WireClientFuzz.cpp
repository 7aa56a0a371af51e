// The game's end of the wire on any messages: the race client and the chat client take what the
// input holds as if the server had sent it, between the player's own requests (lobby, rooms,
// chat channels). After every message the race client's view of its room must hold together.
#include <cstdio>
#include <cstdlib>
#include <set>

#include "Frames.h"
#include "engine/io/Log.h"
#include "online/ChatClient.h"
#include "online/MultiplayerClient.h"

using namespace vt;
using namespace vt::online;

namespace {

struct Listener : ChatListener {
    void DebugReturn(int, const std::string&) override {}
    void OnDisconnected() override {}
    void OnConnected() override {}
    void OnChatStateChange(ChatState) override {}
    void OnGetMessages(const std::string&, const std::vector<std::string>&,
                       const std::vector<std::string>&) override
    {
    }
};

[[noreturn]] void Broken(const char* what)
{
    std::fprintf(stderr, "race client state broken: %s\n", what);
    std::abort();
}

void Check(const MultiplayerClient& client)
{
    if (const NetRoom* room = client.CurrentRoom()) {
        std::set<uint32_t> seen;
        int local = 0;
        for (auto& p : room->players) {
            if (!seen.insert(p.actorNumber).second)
                Broken("a player listed twice");
            local += p.isLocal;
        }
        if (local > 1)
            Broken("two local players");
    }
    for (auto& [view, object] : client.Objects())
        if (object.viewId != view)
            Broken("an object under another view");
}

/// What the player does between messages, picked by the frame's selector.
void Act(MultiplayerClient& race, ChatClient& chat, uint8_t what)
{
    switch (what % 8) {
    case 0: race.JoinLobby("fuzz"); break;
    case 1: race.CreateRoom("room", RoomOptions{}); break;
    case 2: race.JoinRoom("room"); break;
    case 3: race.JoinRandomRoom({}, 0); break;
    case 4: race.LeaveRoom(); break;
    case 5: chat.Subscribe({"room"}, 5); break;
    case 6: race.Instantiate("Plane", {}, {}); break;
    case 7: race.Service(); break;
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Log::SetLevel(Log::Level::Error);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ServerAddress nowhere;
    nowhere.host = "127.0.0.1";
    nowhere.port = 9; // nothing answers: every message comes from the input
    nowhere.startLocalWhenSilent = false;
    MultiplayerClient race;
    race.Connect(nowhere, "fuzz");
    Listener listener;
    ChatClient chat(listener);
    chat.Connect(nowhere, "vantor", "fuzz", ChatAuth{"fuzz", 1});
    for (auto& frame : fuzz::SplitFrames(data, size)) {
        if (frame.selector >= 0xF0)
            Act(race, chat, frame.selector);
        else if (frame.selector & 1)
            chat.Handle(frame.bytes);
        else
            race.Handle(frame.bytes);
        Check(race);
    }
    return 0;
}
