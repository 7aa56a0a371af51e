// The program itself, and players or servers that die: nobody else hangs or crashes.
#include <algorithm>
#include <csignal>
#include <fstream>
#include <sstream>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include "GameProcess.h"
#include "RaceHarness.h"
#include "online/LocalServer.h"

using namespace vt::test;

namespace {

/// The server program in a process of its own, its output kept in a file.
class ServerProcess : public ChildProcess {
public:
    // Both helpers are static because they run before the base class, and so the object, has been
    // constructed.
    explicit ServerProcess(std::vector<std::string> args) : ChildProcess(Command(std::move(args)), NextLog())
    {
    }

private:
    static std::vector<std::string> Command(std::vector<std::string> args)
    {
        // The program path goes first because ChildProcess runs argv[0]. {"--help"} thus becomes
        // the path, --help, --http-port and 0.
        args.insert(args.begin(), VANTOR_SERVER_PROGRAM);
        // The services take any free port, never the default one that another server or a game
        // on this machine may hold.
        if (std::find(args.begin(), args.end(), "--http-port") == args.end()) {
            args.push_back("--http-port");
            args.push_back("0");
        }
        return args;
    }
    static std::string NextLog()
    {
        // The counter separates the logs of one test process, and the process id separates those
        // of test processes running side by side.
        static int counter = 0;
        return ::testing::TempDir() + "vantor-server-" + std::to_string(getpid()) + "-" +
               std::to_string(counter++) + ".log";
    }
};

} // namespace

TEST(ServerProgram, ExplainsItselfRefusesBadOptionsAndAPortInUse)
{
    ServerProcess help({"--help"});
    EXPECT_EQ(help.Wait(10), 0);
    for (const char* word : {"--bind", "--port", "127.0.0.1", "7640", "SIGTERM", "chat"})
        EXPECT_NE(help.Output().find(word), std::string::npos) << word;

    // UDP ports are 16 bits wide and end at 65535, so 70000 cannot be one.
    ServerProcess badPort({"--port", "70000"});
    EXPECT_NE(badPort.Wait(10), 0);
    ServerProcess badBind({"--bind", "not-an-address", "--port", "7641"});
    EXPECT_NE(badBind.Wait(10), 0);
    EXPECT_NE(badBind.Output().find("not an IPv4 address"), std::string::npos);

    // Holds its port for the rest of the test, so the second server has to fail on it.
    TestServer inUse;
    ServerProcess second({"--port", std::to_string(inUse.port)});
    EXPECT_EQ(second.Wait(10), 1);
    EXPECT_NE(second.Output().find("cannot bind"), std::string::npos) << second.Output();
}

TEST(ServerProgram, SigtermStopsItCleanlyAndThePlayersAreToldAtOnce)
{
    int port = FreeUdpPort();
    ServerProcess server({"--port", std::to_string(port)});
    Player ann("Ann"), bo("Bo");
    // Nothing waits for the program to come up first, so the ten seconds cover its start as well
    // as the connecting.
    ASSERT_TRUE(ConnectAll({&ann, &bo}, ServerAddress{"127.0.0.1", port, false}, 10));
    ASSERT_TRUE(Meet({&ann, &bo}, "Ann_Room"));
    server.Signal(SIGTERM);
    // A status of 0 shows that the program handled the signal and ended by itself; death by
    // SIGTERM would read 128 + 15 = 143.
    EXPECT_EQ(server.Wait(5), 0);
    EXPECT_NE(server.Output().find("stopped"), std::string::npos) << server.Output();
    // The goodbye reaches them: no waiting for a time-out.
    ASSERT_TRUE(Pump(
        {&ann, &bo}, [&] { return ann.lost == 1 && bo.lost == 1; }, 2));
    // Ann never asked to leave: losing the server also reports the room as left.
    EXPECT_EQ(ann.leftRoom, 1);
    EXPECT_EQ(ann.client.State(), ClientState::Disconnected);
}

TEST(ServerProgram, AKilledServerLeavesThePlayersOutOfTheirRoomNotHanging)
{
    int port = FreeUdpPort();
    ServerProcess server({"--port", std::to_string(port)});
    Player ann("Ann"), bo("Bo");
    ASSERT_TRUE(ConnectAll({&ann, &bo}, ServerAddress{"127.0.0.1", port, false}, 10));
    ASSERT_TRUE(Meet({&ann, &bo}, "Ann_Room"));
    // SIGKILL cannot be caught, so the server sends no goodbye and the clients have to notice the
    // silence themselves.
    server.Signal(SIGKILL);
    server.Wait(5);
    ann.client.LeaveRoom(); // a leave the server will never answer
    // Two ways out are tested together: Ann's unanswered leave has to end by itself, and Bo, who
    // does nothing, has to find the connection lost. The limit adds both waits and five seconds to
    // spare, with the peer time-out turned from milliseconds into seconds.
    ASSERT_TRUE(Pump(
        {&ann, &bo}, [&] { return ann.leftRoom == 1 && bo.lost == 1 && bo.leftRoom == 1; },
        MultiplayerClient::kLeaveWait + kPeerTimeoutMaximumMs / 1000.0 + 5));
    EXPECT_FALSE(bo.client.InRoom());
    EXPECT_EQ(bo.client.State(), ClientState::Disconnected);
}

TEST(KilledClient, ItsRoomGoesOnWithANewMasterAndWithoutItsObjects)
{
    TestServer server;
    // Through this pipe the child reports that its room stands, so that the others do not try to
    // join too early.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    // The fork comes before Ann and Bo exist, so the child holds no copies of their connections.
    pid_t child = fork();
    if (child == 0) {
        // The master, in a process of its own, until it is killed.
        close(ready[0]);
        Player ghost("Ghost");
        bool ok = ConnectAll({&ghost}, server.Address()) && Meet({&ghost}, "Ghost_Room");
        ghost.client.Instantiate("Airplanes/Graphics/Concorde-Graphics", {}, {});
        // Gives the new aircraft time to go out before the parent is told to carry on.
        PumpFor({&ghost}, 0.2);
        char c = ok ? 1 : 0;
        [[maybe_unused]] auto n = write(ready[1], &c, 1);
        // Keeps the ghost's connection alive until the kill; if none comes, the child ends after a
        // minute.
        PumpFor({&ghost}, 60);
        // _exit leaves without running destructors or going on into the rest of the test program.
        _exit(0);
    }
    // With the parent's write end closed, a child that dies before reporting makes the read return
    // 0 instead of blocking for good.
    close(ready[1]);
    char c = 0;
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    ASSERT_EQ(c, 1);
    Player ann("Ann"), bo("Bo");
    ASSERT_TRUE(ConnectAll({&ann, &bo}, server.Address()));
    ann.client.JoinRoom("Ghost_Room");
    bo.client.JoinRoom("Ghost_Room");
    // Ann must have seen the ghost's aircraft by now, or its removal could not be checked later.
    ASSERT_TRUE(Pump({&ann, &bo}, [&] {
        return ann.client.InRoom() && bo.client.InRoom() && ann.instantiated.size() == 1;
    }));
    // The ghost cannot say goodbye, so the others learn of its end after the server has timed it
    // out; the wait below allows for that.
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    ASSERT_TRUE(Pump(
        {&ann, &bo}, [&] { return ann.left.size() == 1 && bo.left.size() == 1; },
        kPeerTimeoutMaximumMs / 1000.0 + 5));
    EXPECT_EQ(ann.left[0].nickName, "Ghost");
    EXPECT_EQ(ann.destroyed.size(), 1u);
    // Both sides have to agree: Ann sees herself as master, and Bo's copy of the room names her
    // id.
    EXPECT_TRUE(ann.client.IsMasterClient());
    EXPECT_EQ(bo.client.CurrentRoom()->masterClientId, ann.client.LocalId());
    EXPECT_EQ(server.Logged({"lost or closed its connection", "Ghost_Room"}), 1);
    // The room goes on: the new master starts the race.
    ann.client.RemoteCall(1, "GameOn", CallTarget::All);
    ASSERT_TRUE(Pump({&ann, &bo}, [&] { return bo.CallsNamed("GameOn") == 1; }));
}

TEST(LocalServer, WithNoServerConfiguredTheGameServesItselfWhenNoneAnswers)
{
    vt::server::ServerThread local;
    int starts = 0;
    // Stands in for the game's own way of starting a server and counts how often it is asked. It
    // uses `local` and `starts` by reference, so it must not be called once this test has ended.
    LocalServer::SetStarter([&](int port, std::string* error) {
        ++starts;
        vt::server::ServerOptions options;
        options.port = port;
        options.useSpdlog = false;
        return local.Start(options, error);
    });
    // Nothing listens on this port, so Ann's first attempts meet silence and set off the local
    // start.
    int port = FreeUdpPort();
    Player ann("Ann"), bo("Bo");
    ann.client.Connect(ServerAddress{"127.0.0.1", port, true}, "3.1.3");
    ASSERT_TRUE(Pump(
        {&ann}, [&] { return ann.client.IsConnected(); }, MultiplayerClient::kLocalSilence + 5));
    EXPECT_EQ(starts, 1);
    // A second window finds the first one's server answering.
    bo.client.Connect(ServerAddress{"127.0.0.1", port, true}, "3.1.3");
    ASSERT_TRUE(Pump(
        {&ann, &bo}, [&] { return bo.client.IsConnected(); }, 5));
    // Still one: Bo was allowed to start a server as well, but found Ann's answering.
    EXPECT_EQ(starts, 1);
    ASSERT_TRUE(Meet({&ann, &bo}, "Ann_Room"));

    // A configured server that does not answer is never replaced by one of the game's own.
    Player cy("Cy");
    // Another free port with the last field false: the attempt has to fail, and the starter must
    // not run.
    cy.client.Connect(ServerAddress{"127.0.0.1", FreeUdpPort(), false}, "3.1.3");
    ASSERT_TRUE(Pump(
        {&cy}, [&] { return cy.failedToConnect == 1; }, MultiplayerClient::kConnectWait + 5));
    EXPECT_EQ(starts, 1);
    // Removes the starter before the locals it refers to go out of scope.
    LocalServer::SetStarter(nullptr);
}
