// vantor-server: the race's rooms and chat on one UDP port. The game's HTTP services (accounts,
// cloud data, achievements, analytics) belong to this program too, beside the room service.
#include <csignal>
#include <cstdio>

#include <CLI/CLI.hpp>
#include <spdlog/spdlog.h>

#include "server/Server.h"
#include "server/http/HttpOptions.h"
#include "server/http/HttpService.h"

namespace {

// Set before the handlers are installed and cleared once Run returns, so a signal that comes after
// serving has ended finds null and does nothing.
vt::server::Server* running = nullptr;

// Runs in signal context, so it only sets a flag through Stop; Run tests that flag at the top of
// its next pass and does the real shutdown on the main thread.
void OnSignal(int)
{
    if (running)
        running->Stop();
}

} // namespace

int main(int argc, char** argv)
{
    CLI::App cli{"vantor-server: rooms and chat for Vantor's online race, on one UDP port, and the\n"
                 "online services (accounts, cloud saves, achievements, leaderboards, analytics) over HTTP.\n"
                 "Players meet in a lobby, create or join rooms of up to six, and race; each room has a\n"
                 "chat channel for its members. Serves this machine only unless --bind says otherwise.\n"
                 "Every refused message is logged with its reason. Stops cleanly on SIGTERM or Ctrl-C."};
    vt::server::ServerOptions options;
    cli.add_option("--bind", options.bindAddress, "IPv4 address to listen on; 0.0.0.0 for every interface")
        ->type_name("ADDR")
        ->capture_default_str();
    // Server itself takes port 0 as "pick a free one"; the range here rules that out on the
    // command line.
    cli.add_option("--port", options.port, "UDP port of the room and chat service")
        ->type_name("N")
        ->check(CLI::Range(1, 65535))
        ->capture_default_str();
    // The top value needs 2000 * 2 + 16 = 4016 ENet peers, which still fits ENet's limit of 4095,
    // so the clamp in Start does not cut into it.
    cli.add_option("--max-players", options.maxPlayers, "most players connected at once")
        ->type_name("N")
        ->check(CLI::Range(1, 2000))
        ->capture_default_str();
    cli.add_option("--max-rooms", options.maxRooms, "most rooms open at once")
        ->type_name("N")
        ->check(CLI::Range(1, 100000))
        ->capture_default_str();
    vt::server::HttpServiceOptions http;
    vt::server::AddHttpOptions(cli, http);
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // CLI11 throws for --help as well as for bad input; exit prints the fitting text and gives
        // the exit code, 0 for help.
        return cli.exit(e);
    }
    if (auto problem = vt::server::CheckHttpOptions(http); !problem.empty()) {
        std::fprintf(stderr, "vantor-server: %s\n", problem.c_str());
        // Options that parse but do not fit end with 2; a service that cannot start ends with 1.
        return 2;
    }
    spdlog::set_pattern("%Y-%m-%d %H:%M:%S.%e %^%l%$ %v");

    vt::server::HttpService services(http);
    std::string httpError;
    if (!services.Start(&httpError)) {
        std::fprintf(stderr, "vantor-server: %s\n", httpError.c_str());
        return 1;
    }

    vt::server::Server server(options);
    std::string error;
    if (!server.Start(&error)) {
        std::fprintf(stderr, "vantor-server: %s\n", error.c_str());
        return 1;
    }
    // Must come before the sigaction calls: a signal handled while this is still null would be
    // lost and the server would keep serving.
    running = &server;
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    server.Run();
    running = nullptr;
    services.Stop();
    return 0;
}
