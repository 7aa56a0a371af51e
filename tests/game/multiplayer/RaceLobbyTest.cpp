// The race lobby's list as a player sees it: a hint while the lobby holds no open public room,
// the rooms with their aircraft by the shop's names once there are some. The lobby's client is
// fed the server's own messages, so the screen meets exactly what a server would send it.
#include <algorithm>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "content/race/RaceContent.h"
#include "engine/ui/Text.h"
#include "game/core/GameConfig.h"
#include "game/multiplayer/MultiplayerInterface.h"
#include "game/multiplayer/NetworkView.h"
#include "game/popups/PopupFixture.h"
#include "protocol/Messages.h"

using namespace vt;
using namespace vt::protocol;

namespace {

struct RaceLobby : test::TitleFixture {
    void SetUp() override
    {
        // A server of its own that never answers: what the lobby hears comes from the test.
        silent = socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(silent, reinterpret_cast<sockaddr*>(&a), sizeof a);
        socklen_t len = sizeof a;
        getsockname(silent, reinterpret_cast<sockaddr*>(&a), &len);
        saved = GameConfig::Current();
        GameConfig::Current().SetServer("127.0.0.1:" + std::to_string(ntohs(a.sin_port)), nullptr);
        TitleFixture::SetUp();
        content::RegisterRaceScreens();
        gm->AssetsLoader()->Load("TitleScreen", "MultiplayerInterface");
        Run(2);
    }
    void TearDown() override
    {
        RaceNetwork::Client().Disconnect();
        TitleFixture::TearDown();
        GameConfig::Current() = saved;
        close(silent);
    }
    /// The labels on show in the room list's panel.
    std::vector<std::string> ListTexts()
    {
        std::vector<std::string> out;
        Object* panel = world.Find("List Panel");
        if (!panel)
            return out;
        for (ui::Text* t : panel->GetComponentsInChildren<ui::Text>())
            if (t->isActiveAndEnabled() && !t->text().empty())
                out.push_back(t->text());
        return out;
    }
    static bool Has(const std::vector<std::string>& texts, const std::string& want)
    {
        return std::find(texts.begin(), texts.end(), want) != texts.end();
    }
    void Hear(const Bytes& message)
    {
        RaceNetwork::Client().Handle(message);
        Run(0.1);
    }
    static RoomListing Room(const std::string& name, bool open, bool visible)
    {
        RoomListing r;
        r.name = name;
        r.players = 2;
        r.maxPlayers = 6;
        r.open = open;
        r.visible = visible;
        r.properties = {{"player", std::string("Ann")}, {"plane", std::string("F22Raptor")}};
        return r;
    }
    int silent = -1;
    GameConfig saved;
};

TEST_F(RaceLobby, AnEmptyListSaysItWaitsForOpponentsAndARoomTakesItsPlace)
{
    const std::string hint = "WAITING FOR OPPONENTS...";
    ASSERT_NE(world.Find("MultiplayerInterface"), nullptr);
    // Still connecting: no hint yet, since no list has come.
    EXPECT_FALSE(Has(ListTexts(), hint));

    Hear(Encode(Welcome{8, 100, 99}));
    Hear(Encode(LobbyJoined{"aaa"}));
    EXPECT_TRUE(Has(ListTexts(), hint));

    // A listed room replaces the hint, named by its creator and the aircraft as the shop names it.
    Hear(Encode(RoomList{2, {Room("Ann_Room", true, true)}}));
    auto shown = ListTexts();
    EXPECT_FALSE(Has(shown, hint));
    EXPECT_TRUE(Has(shown, "Ann"));
    EXPECT_TRUE(Has(shown, "F22 RAPTOR"));
    EXPECT_TRUE(Has(shown, "2/6"));

    // Rooms that are closed or hidden are not listed, and the list is empty again.
    Hear(Encode(RoomList{4, {Room("Started", false, true), Room("Full", true, false)}}));
    shown = ListTexts();
    EXPECT_TRUE(Has(shown, hint));
    EXPECT_FALSE(Has(shown, "Ann"));

    // Out of the lobby the hint goes: the status line says why.
    Hear(Encode(LobbyLeft{}));
    EXPECT_FALSE(Has(ListTexts(), hint));
}

} // namespace
