// vantor-server: rooms and chat over UDP; accounts, cloud data, game services, analytics and the
// promoted game over HTTP.
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <thread>

#include <CLI/CLI.hpp>
#include <spdlog/spdlog.h>

#include "server/http/HttpOptions.h"
#include "server/http/HttpService.h"

namespace {
// The handler just sets this flag, since little else is allowed inside a signal handler; main
// polls it and does the shutdown.
std::atomic<bool> stopping{false};
void OnSignal(int)
{
    stopping = true;
}
} // namespace

int main(int argc, char** argv)
{
    CLI::App cli{"vantor-server: races, chat and online services for Vantor."};
    vt::server::HttpServiceOptions http;
    vt::server::AddHttpOptions(cli, http);
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // Asking for help also lands here: it prints the text and exits with 0.
        return cli.exit(e);
    }
    if (auto problem = vt::server::CheckHttpOptions(http); !problem.empty()) {
        std::fprintf(stderr, "vantor-server: %s\n", problem.c_str());
        return 2;
    }
    // Installed before Start, so a signal during start-up is remembered and ends the loop at once.
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);

    vt::server::HttpService services(http);
    std::string error;
    if (!services.Start(&error)) {
        std::fprintf(stderr, "vantor-server: %s\n", error.c_str());
        return 1;
    }
    std::printf("vantor-server: services on port %d\n", services.port());
    // Output to a pipe is buffered, so without the flush a waiting parent process might not see
    // the port while the loop runs.
    std::fflush(stdout);
    while (!stopping)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    services.Stop();
    return 0;
}
