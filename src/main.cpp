// Vantor: options and wiring.
#include <cstdio>
#include <memory>
#include <random>
#include <string>

#include <CLI/CLI.hpp>

#include "content/Boot.h"
#include "engine/host/App.h"
#include "engine/io/ConfigFile.h"
#include "engine/io/Files.h"
#include "engine/math/Random.h"
#include "engine/scene/World.h"
#include "game/core/GameConfig.h"
#include "game/core/GameManager.h"
#include "loopback/LoopbackServers.h"
#include "online/ServicesHost.h"

namespace {

bool ParseSize(const std::string& text, int& w, int& h)
{
    auto x = text.find('x');
    if (x == std::string::npos)
        return false;
    try {
        size_t used = 0;
        w = std::stoi(text.substr(0, x), &used);
        if (used != x)
            return false;
        h = std::stoi(text.substr(x + 1), &used);
        if (used != text.size() - x - 1)
            return false;
    } catch (const std::exception&) {
        return false;
    }
    return w >= 320 && h >= 240 && w <= 7680 && h <= 4320;
}

} // namespace

int main(int argc, char** argv)
{
    CLI::App cli{"Vantor: a flight game across 51 real airports, with an online race for six."};
    cli.set_version_flag("--version", "Vantor " + vt::GameManager::version);
    std::string dataDir, configPath = vt::ConfigFile::DefaultPath(), server, size = "1280x720";
    bool fullscreen = false;
    cli.add_option("--data-dir", dataDir, "the private folder for saves and screenshots")->type_name("DIR");
    cli.add_option("--config", configPath, "the settings file")->type_name("FILE");
    cli.add_option("--server", server, "the race and services server")->type_name("HOST[:PORT]");
    cli.add_option("--size", size, "the window's size")->type_name("WxH");
    cli.add_flag("--fullscreen", fullscreen, "start in full screen");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return cli.exit(e);
    }

    auto& config = vt::GameConfig::Current();
    vt::ConfigFile file;
    config.Bind(file);
    std::string error;
    if (!file.Load(configPath, &error)) {
        std::fprintf(stderr, "vantor: %s\n", error.c_str());
        return 2;
    }
    if (!server.empty() && !config.SetServer(server, &error)) {
        std::fprintf(stderr, "vantor: %s\n", error.c_str());
        return 2;
    }
    vt::AppOptions options;
    if (!ParseSize(size, options.window.width, options.window.height)) {
        std::fprintf(stderr, "vantor: --size: '%s' is not a window size like 1280x720\n", size.c_str());
        return 2;
    }
    options.window.fullscreen = fullscreen;
    if (!dataDir.empty())
        vt::Files::SetDataDir(dataDir);

    vt::online::ServicesHost::SetEmbeddedStarter(vt::loopback::StartServices);
    vt::App app(options);
    if (!app.Start(error)) {
        std::fprintf(stderr, "vantor: %s\n", error.c_str());
        return 1;
    }
    // Each start draws different numbers (generated player and room names among them): two
    // players who both just installed the game must not both be Player_5046. Only the driver
    // repeats a seed.
    std::random_device entropy;
    app.world().random().Seed((uint64_t(entropy()) << 32) ^ entropy());
    // With no server configured and none answering on this machine, the race client asks for
    // this one: the same server code on a thread, on loopback.
    int status = 0;
    {
        vt::loopback::LocalRaces localRaces;
        vt::content::Boot(app);
        status = app.Run();
    }
    // The game's own services stop while the logging they answer through still stands.
    vt::online::ServicesHost::Instance().Reset();
    return status;
}
