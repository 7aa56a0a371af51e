// The room chat: members only, the server names the sender, late subscribers see later lines.
#include <gtest/gtest.h>

#include "RaceHarness.h"
#include "online/ChatClient.h"

using namespace vt::test;

namespace {

// Records what the chat reports so that a test can wait for it and compare. The callbacks need the
// chat to be serviced, which PumpChat does.
struct Listener : ChatListener {
    std::vector<std::string> lines; // "sender: line"
    std::vector<std::pair<std::string, bool>> subscribed;
    std::vector<std::string> unsubscribed, debug;
    bool connected = false;
    int disconnected = 0;
    void DebugReturn(int, const std::string& message) override { debug.push_back(message); }
    void OnDisconnected() override { ++disconnected; }
    void OnConnected() override { connected = true; }
    void OnChatStateChange(ChatState) override {}
    void OnGetMessages(const std::string&, const std::vector<std::string>& senders,
                       const std::vector<std::string>& messages) override
    {
        // Senders and messages are parallel lists: entry i of one belongs to entry i of the other.
        for (size_t i = 0; i < messages.size(); ++i)
            lines.push_back(senders[i] + ": " + messages[i]);
    }
    void OnSubscribed(const std::vector<std::string>& channels, const std::vector<bool>& results) override
    {
        for (size_t i = 0; i < channels.size(); ++i)
            subscribed.emplace_back(channels[i], results[i]);
    }
    void OnUnsubscribed(const std::vector<std::string>& channels) override
    {
        unsubscribed.insert(unsubscribed.end(), channels.begin(), channels.end());
    }
};

// The member order matters: the chat is built with a reference to the listener, so the listener
// must be created before it and is destroyed after it.
struct Chatter {
    Player player;
    Listener listener;
    ChatClient chat{listener};
    explicit Chatter(std::string name) : player(std::move(name)) { chat.SetBackgroundSending(true); }
};

// Game connections and chats are driven together, because room membership comes over one and chat
// lines over the other. Each chat is serviced before the condition is tested, so the condition
// sees the newest lines. Gives false if the time runs out.
bool PumpChat(std::initializer_list<Chatter*> all, const std::function<bool()>& done, double seconds = 5)
{
    Players players;
    for (Chatter* c : all)
        players.push_back(&c->player);
    return Pump(
        players,
        [&] {
            for (Chatter* c : all)
                c->chat.Service();
            return done();
        },
        seconds);
}

} // namespace

TEST(Chat, OnlyMembersUseARoomsChannelUnderTheirOwnNames)
{
    TestServer server;
    Chatter ann("Ann"), bo("Bo"), cy("Cy");
    ASSERT_TRUE(ConnectAll({&ann.player, &bo.player, &cy.player}, server.Address()));
    ASSERT_TRUE(Meet({&ann.player, &bo.player}, "Ann_Room"));
    // Cy gets a room of his own, so he holds a valid ticket but is no member of Ann's room.
    cy.player.client.CreateRoom("Cy_Room", {});
    ASSERT_TRUE(Pump({&cy.player}, [&] { return cy.player.client.InRoom(); }));

    ann.chat.Connect(server.Address(), "vantor-chat", "3.1.3", {"Ann", ann.player.client.ChatTicket()});
    // Bo claims another name here. The ticket decides who he is, so his line further down appears
    // under "Bo".
    bo.chat.Connect(server.Address(), "vantor-chat", "3.1.3", {"Liar", bo.player.client.ChatTicket()});
    cy.chat.Connect(server.Address(), "vantor-chat", "3.1.3", {"Cy", cy.player.client.ChatTicket()});
    ASSERT_TRUE(PumpChat({&ann, &bo, &cy},
                         [&] { return ann.chat.CanChat() && bo.chat.CanChat() && cy.chat.CanChat(); }));

    ann.chat.Subscribe({"Ann_Room"}, 0);
    cy.chat.Subscribe({"Ann_Room"}, 10);
    ASSERT_TRUE(PumpChat({&ann, &bo, &cy}, [&] {
        return !ann.listener.subscribed.empty() && !cy.listener.subscribed.empty();
    }));
    EXPECT_TRUE(ann.listener.subscribed[0].second);
    // A refused subscription still reaches the listener, with false as its result, so waiting for
    // an entry does not by itself mean success.
    EXPECT_FALSE(cy.listener.subscribed[0].second);
    EXPECT_EQ(cy.chat.TryGetChannel("Ann_Room"), nullptr);
    EXPECT_FALSE(cy.chat.PublishMessage("Ann_Room", "let me in"));

    // A line said before Bo subscribes is not shown to Bo.
    EXPECT_TRUE(ann.chat.PublishMessage("Ann_Room", "first"));
    // Ann's own line must come back before Bo subscribes. That proves the server has dealt with
    // it, so it is certainly earlier than his subscription.
    ASSERT_TRUE(PumpChat({&ann, &bo, &cy}, [&] { return ann.listener.lines.size() == 1; }));
    bo.chat.Subscribe({"Ann_Room"}, 0);
    ASSERT_TRUE(PumpChat({&ann, &bo, &cy}, [&] { return !bo.listener.subscribed.empty(); }));
    EXPECT_FALSE(ann.chat.PublishMessage("Ann_Room", ""));
    EXPECT_TRUE(ann.chat.PublishMessage("Ann_Room", "<b>second</b>"));
    EXPECT_TRUE(bo.chat.PublishMessage("Ann_Room", "third"));
    // Ann has all three lines, Bo just the two said after he joined the channel. The markup in the
    // second arrives unchanged.
    ASSERT_TRUE(PumpChat({&ann, &bo, &cy},
                         [&] { return bo.listener.lines.size() == 2 && ann.listener.lines.size() == 3; }));
    EXPECT_EQ(bo.listener.lines, (std::vector<std::string>{"Ann: <b>second</b>", "Bo: third"}));
    const ChatChannel* channel = bo.chat.TryGetChannel("Ann_Room");
    ASSERT_NE(channel, nullptr);
    EXPECT_EQ(channel->senders, (std::vector<std::string>{"Ann", "Bo"}));
    EXPECT_TRUE(cy.listener.lines.empty());

    // A chat that skips its own checks meets the server's.
    RawClient raw(server.port);
    raw.Send(
        Encode(ChatHello{kProtocolVersion, "vantor-chat", "3.1.3", "Cy", cy.player.client.ChatTicket()}));
    // Cy's ticket is genuine, so the chat connection is accepted. It is the line to a room he is
    // not in that gets refused.
    ASSERT_TRUE(raw.WaitFor(Kind::ChatWelcome));
    raw.Send(Encode(ChatPublish{"Ann_Room", "spam"}));
    ASSERT_TRUE(raw.WaitFor(Kind::Refused));
    EXPECT_EQ(raw.Refusals().at(0).reason, static_cast<uint8_t>(Reason::NotMember));
    RawClient forged(server.port);
    // Here the ticket itself is made up, so the refusal comes already at the hello.
    forged.Send(Encode(ChatHello{kProtocolVersion, "vantor-chat", "3.1.3", "Ann", 12345}));
    ASSERT_TRUE(forged.WaitFor(Kind::Refused));
    EXPECT_EQ(forged.Refusals().at(0).reason, static_cast<uint8_t>(Reason::BadTicket));
    EXPECT_GE(server.Logged({"refused ChatPublish", "only members"}), 1);

    // Leaving the room takes the chat off its channel.
    bo.player.client.LeaveRoom();
    // Bo left through the game connection and never unsubscribed, so the notice comes from the
    // server's side. After it the channel is gone and publishing fails at once.
    ASSERT_TRUE(PumpChat({&ann, &bo, &cy}, [&] { return !bo.listener.unsubscribed.empty(); }));
    EXPECT_EQ(bo.chat.TryGetChannel("Ann_Room"), nullptr);
    EXPECT_FALSE(bo.chat.PublishMessage("Ann_Room", "still here?"));
}
