// The race lobby's list as a player sees it: a hint while the lobby holds no open public room,
// the rooms with their aircraft by the shop's names once there are some. The lobby's client is
// fed the server's own messages, so the screen meets exactly what a server would send it.
#include <algorithm>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "content/race/RaceContent.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"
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
        content::RegisterRacePopups();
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
    MultiplayerInterface& Lobby()
    {
        return *world.Find("MultiplayerInterface")->GetComponent<MultiplayerInterface>();
    }
    /// The list's entries by room name, in the order shown.
    std::vector<std::pair<std::string, RaceRoom*>> Entries()
    {
        std::vector<std::pair<std::string, RaceRoom*>> out;
        for (RaceRoom* r : Lobby().RoomEntries())
            out.emplace_back(r->GetRoomName(), r);
        return out;
    }
    /// The centre of an entry's Join button on screen.
    Vec2f JoinOf(RaceRoom* entry)
    {
        ui::EventSystem::Of(world).UpdateLayout();
        for (ui::Button* b : entry->object().GetComponentsInChildren<ui::Button>())
            if (b->object().name() == "Join")
                return b->GetComponent<ui::RectTransform>()->ScreenRectangle().center();
        ADD_FAILURE() << "no Join in the entry of " << entry->GetRoomName();
        return {0, 0};
    }
    void Finger(ui::PointerPhase phase, Vec2f at)
    {
        ui::EventSystem::Of(world).InjectPointer(0, phase, at);
        world.Frame(1.0 / 60);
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

TEST_F(RaceLobby, ARefreshUpdatesTheEntriesInPlaceAndAJoinHeldThroughItStillJoins)
{
    Hear(Encode(Welcome{8, 100, 99}));
    Hear(Encode(LobbyJoined{"aaa"}));
    RoomListing ann = Room("Ann_Room", true, true), bob = Room("Bob_Room", true, true);
    bob.properties["player"] = std::string("Bob");
    Hear(Encode(RoomList{4, {bob, ann}}));
    auto first = Entries();
    ASSERT_EQ(first.size(), 2u);

    // A refresh with new counts and another order keeps both entries, shown in the new order.
    ann.players = 4;
    Hear(Encode(RoomList{6, {ann, bob}}));
    auto second = Entries();
    ASSERT_EQ(second.size(), 2u);
    EXPECT_EQ(second[0].first, "Ann_Room");
    EXPECT_EQ(second[0].second, first[1].second);
    EXPECT_EQ(second[1].second, first[0].second);
    EXPECT_TRUE(Has(ListTexts(), "4/6"));

    // The finger goes down on Bob's Join; a list comes that drops Ann's room above it and one
    // that adds a room: nothing moves under the finger, and lifting it joins Bob's room.
    RaceRoom* bobs = second[1].second;
    Vec2f at = JoinOf(bobs);
    Finger(ui::PointerPhase::Down, at);
    Hear(Encode(RoomList{6, {bob}}));
    Hear(Encode(RoomList{6, {Room("Cat_Room", true, true), bob}}));
    EXPECT_EQ(Entries().size(), 2u);
    EXPECT_EQ(JoinOf(bobs), at);
    Finger(ui::PointerPhase::Up, at);
    EXPECT_EQ(RaceNetwork::Client().State(), online::ClientState::Joining);
    // Once the finger is up the last list shows.
    Run(0.1);
    auto last = Entries();
    ASSERT_EQ(last.size(), 2u);
    EXPECT_EQ(last[0].first, "Cat_Room");
    EXPECT_EQ(last[1].second, bobs);
}

TEST_F(RaceLobby, AServerWithItsMostPlayersSaysSoOnTheStatusLineBesideTheConnectionErrorPopup)
{
    Hear(Encode(Refused{uint8_t(Kind::Hello), uint8_t(Reason::ServerFull), ""}));
    Run(1);
    const ui::Text* status = Lobby().log.Get();
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->text(), "REACHED MAX NUMBER OF USERS");
    EXPECT_NE(Open<MultiplayerErrorPopup>("MultiplayerErrorPopup"), nullptr);

    // The line holds the reason whole in every language.
    for (SuportedLanguages language : EnumValues<SuportedLanguages>()) {
        TextLoaderManager::SetCurrentLanguage(language);
        Hear(Encode(Refused{uint8_t(Kind::Hello), uint8_t(Reason::ServerFull), ""}));
        ui::EventSystem::Of(world).UpdateLayout();
        const ui::TextLayoutResult& l = Lobby().log->Layout();
        EXPECT_TRUE(l.fits && l.fontSize >= Lobby().log->settings.minSize - 0.01f)
            << ToString(language) << ": \"" << Lobby().log->text() << "\" at " << l.fontSize;
    }
    TextLoaderManager::SetCurrentLanguage(SuportedLanguages::EN);
}

TEST_F(RaceLobby, AJoinTheServerLeavesUnansweredFailsAfterTheWaitWithTheConnectionErrorPopup)
{
    Hear(Encode(Welcome{8, 100, 99}));
    Hear(Encode(LobbyJoined{"aaa"}));
    Hear(Encode(RoomList{2, {Room("Ann_Room", true, true)}}));
    auto& client = RaceNetwork::Client();
    client.joinWait = 0.3;
    ASSERT_TRUE(Press("Join"));
    // The silent server never answers: after the wait the lobby is back, with the popup.
    for (int i = 0; i < 600 && client.State() == online::ClientState::Joining; ++i) {
        Run(0.05);
        usleep(5000);
    }
    client.joinWait = online::MultiplayerClient::kJoinWait;
    EXPECT_EQ(client.State(), online::ClientState::InLobby);
    Run(1);
    EXPECT_NE(Open<MultiplayerErrorPopup>("MultiplayerErrorPopup"), nullptr);

    // An answer that comes after all does not take the player out of the lobby.
    RoomJoined late;
    late.name = "Ann_Room";
    late.maxPlayers = 6;
    late.master = 3;
    Hear(Encode(late));
    EXPECT_EQ(client.State(), online::ClientState::InLobby);
    EXPECT_EQ(client.CurrentRoom(), nullptr);
}

} // namespace
