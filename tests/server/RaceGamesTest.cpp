// Separate game processes race each other through a real server on loopback: the driver plays
// each game from its title screen, and the games meet only through the server.
#include <chrono>
#include <csignal>
#include <fstream>
#include <sstream>
#include <thread>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

/// A program in a process of its own, its output kept in a file.
struct Process {
    pid_t pid = 0;
    std::string output;

    explicit Process(std::vector<std::string> args)
    {
        output = ::testing::TempDir() + "vantor-race-" + std::to_string(getpid()) + "-" +
                 std::to_string(counter++) + ".log";
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&files, 1, 2);
        posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&files);
    }
    ~Process()
    {
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }
    int Wait(double seconds)
    {
        auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        int status = 0;
        while (std::chrono::steady_clock::now() < until) {
            if (waitpid(pid, &status, WNOHANG) == pid) {
                pid = 0;
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return -1;
    }
    std::string Output() const
    {
        std::ifstream in(output);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static inline int counter = 0;
};

std::string Script(const std::string& name, const std::string& lines)
{
    std::string path = ::testing::TempDir() + "vantor-race-" + std::to_string(getpid()) + "-" + name + ".txt";
    std::ofstream(path) << lines;
    return path;
}

Process Game(const std::string& name, int port, const std::string& script)
{
    std::string data = ::testing::TempDir() + "vantor-race-" + std::to_string(getpid()) + "-" + name;
    return Process({VANTOR_DRIVE_PROGRAM, "--fresh", "--data-dir", data, "--server",
                    "127.0.0.1:" + std::to_string(port), script});
}

int FreePort()
{
    return 20000 + int(getpid() % 20000);
}

} // namespace

TEST(RaceGames, TwoGamesMeetInAPublicRoomStartTogetherAndTheServerDyingSendsBothToTheLobby)
{
    const int port = FreePort();
    auto server = std::make_unique<Process>(std::vector<std::string>{
        VANTOR_SERVER_PROGRAM, "--bind", "127.0.0.1", "--port", std::to_string(port)});
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // The master creates the room, waits for a second player in the roster and starts the race.
    std::string master = Script("master", R"(until MultiplayerButton 30
tap MultiplayerButton
until CreateRoom 30
tap CreateRoom
until Player1 60
until PlayButton 30
tap PlayButton
until MenuButton 60
expect GO!
wait 2
until MultiplayerInterface 60
)");
    // The other joins the room from the lobby's list.
    std::string client = Script("client", R"(until MultiplayerButton 30
tap MultiplayerButton
until Join 60
tap Join
until Player1 60
until MenuButton 60
expect GO!
wait 2
until MultiplayerInterface 60
)");
    Process a = Game("master", port, master);
    std::this_thread::sleep_for(std::chrono::seconds(4));
    Process b = Game("client", port, client);
    // Both race; then the server goes, and each game counts that as having left the room.
    std::this_thread::sleep_for(std::chrono::seconds(22));
    server.reset();
    EXPECT_EQ(a.Wait(90), 0) << a.Output();
    EXPECT_EQ(b.Wait(90), 0) << b.Output();
}
