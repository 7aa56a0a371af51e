// The race client takes what a server sends without trusting it: a room that lists a player
// twice still holds each player once.
#include <gtest/gtest.h>

#include "online/MultiplayerClient.h"
#include "protocol/Messages.h"

using namespace vt;
using namespace vt::protocol;

TEST(ClientTrust, ARoomThatListsAPlayerTwiceHoldsItOnce)
{
    online::ServerAddress nowhere;
    nowhere.host = "127.0.0.1";
    nowhere.port = 9;
    nowhere.startLocalWhenSilent = false;
    online::MultiplayerClient client;
    client.Connect(nowhere, "test");
    client.Handle(Encode(Welcome{8, 100, 99}));
    client.JoinRoom("room");
    RoomJoined joined;
    joined.name = "room";
    joined.maxPlayers = 6;
    joined.master = 7;
    joined.players = {
        {7, "Harriet", {}}, {8, "Amelia", {}}, {7, "Harriet again", {}}, {8, "Amelia again", {}}};
    client.Handle(Encode(joined));
    ASSERT_TRUE(client.InRoom());
    const online::NetRoom* room = client.CurrentRoom();
    ASSERT_EQ(room->players.size(), 2u);
    EXPECT_EQ(room->players[0].nickName, "Harriet");
    EXPECT_TRUE(room->players[1].isLocal);
    EXPECT_EQ(client.OtherPlayers().size(), 1u);
    client.Disconnect();
}
