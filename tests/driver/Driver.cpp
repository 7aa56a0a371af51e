// vantor-drive: runs the real game offscreen on a simulated clock and plays a script against it,
// one command a line. A failing command prints its line and what was on screen, and exits 1.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "LoopbackPorts.h"
#include "content/Boot.h"
#include "driver/DriverCommands.h"
#include "engine/host/App.h"
#include "engine/io/Files.h"
#include "engine/math/Random.h"
#include "engine/scene/World.h"
#include "game/core/GameConfig.h"
#include "loopback/LoopbackServers.h"
#include "online/ServicesHost.h"

int main(int argc, char** argv)
{
    CLI::App cli{"vantor-drive: plays a script against the real game, offscreen and as fast as it can."};
    std::string dataDir, server, size = "1280x720", script;
    uint64_t seed = 1;
    bool fresh = false;
    int httpPort = 0;
    cli.add_option("--data-dir", dataDir, "the private folder (a fresh one for each scenario)")
        ->type_name("DIR");
    cli.add_option("--seed", seed, "the random seed")->type_name("N");
    cli.add_option("--size", size, "the picture's size")->type_name("WxH");
    cli.add_option("--server", server, "the race and services server")->type_name("HOST[:PORT]");
    cli.add_flag("--fresh", fresh, "empty the private folder first");
    cli.add_option("--http-port", httpPort, "the port of that server's online services (HTTP)")
        ->type_name("N")
        ->check(CLI::Range(1, 65535));
    cli.add_option("SCRIPT", script, "the script, or - for standard input")->required();
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return cli.exit(e);
    }

    std::vector<std::string> lines;
    {
        std::istream* in = &std::cin;
        std::ifstream file;
        if (script != "-") {
            file.open(script);
            if (!file) {
                std::fprintf(stderr, "vantor-drive: cannot read %s\n", script.c_str());
                return 2;
            }
            in = &file;
        }
        for (std::string line; std::getline(*in, line);)
            lines.push_back(line);
    }

    vt::AppOptions options;
    options.window.offscreen = true;
    options.window.vsync = false;
    auto x = size.find('x');
    try {
        options.window.width = std::stoi(size.substr(0, x));
        options.window.height = std::stoi(size.substr(x + 1));
    } catch (const std::exception&) {
        std::fprintf(stderr, "vantor-drive: --size: '%s' is not a size like 1280x720\n", size.c_str());
        return 2;
    }
    options.simulatedClock = true;
    options.drawEveryFrame = false;
    options.audio = vt::AudioSystem::Mode::Loopback;
    if (!dataDir.empty()) {
        if (fresh) {
            std::error_code ec;
            std::filesystem::remove_all(dataDir, ec);
        }
        vt::Files::SetDataDir(dataDir);
    }
    std::string error;
    if (!server.empty() && !vt::GameConfig::Current().SetServer(server, &error)) {
        std::fprintf(stderr, "vantor-drive: %s\n", error.c_str());
        return 2;
    }

    // Each run has services of its own, on a free port, so scenarios running side by side never
    // share their accounts; and races of its own, served on a free port when the lobby finds no
    // server there, so that two runs never meet in one room or lose it when the other ends.
    if (server.empty()) {
        vt::GameConfig::Current().serverHttpPort = 0;
        if (int port = vt::test::FreeUdpPort(); port > 0)
            vt::GameConfig::Current().serverPort = port;
    } else if (httpPort > 0)
        vt::GameConfig::Current().serverHttpPort = httpPort;
    vt::online::ServicesHost::SetEmbeddedStarter(vt::loopback::StartServices);
    vt::App app(options);
    if (!app.Start(error)) {
        std::fprintf(stderr, "vantor-drive: %s\n", error.c_str());
        return 2;
    }
    app.world().random().Seed(seed);
    // As in the game: with no server configured, races are served on a thread when none answers.
    vt::loopback::LocalRaces localRaces;
    vt::content::Boot(app);

    vt::drive::Driver driver(app);
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string failure;
        if (!driver.Run(lines[i], failure)) {
            std::fprintf(stderr, "vantor-drive: line %zu: %s\n  %s\n  on screen: %s\n", i + 1,
                         lines[i].c_str(), failure.c_str(), driver.VisibleTextsJson().c_str());
            return 1;
        }
    }
    return 0;
}
