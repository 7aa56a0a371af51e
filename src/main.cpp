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
#include "online/LocalServer.h"
#include "online/ServicesHost.h"
#include "server/Server.h"
#include "server/http/HttpService.h"

namespace {

/// The online services run inside the game, on loopback, when no server answers.
class EmbeddedServices : public vt::online::EmbeddedService {
public:
    explicit EmbeddedServices(vt::server::HttpServiceOptions options) : service(std::move(options)) {}
    int port() const override { return service.port(); }
    vt::server::HttpService service;
};

std::unique_ptr<vt::online::EmbeddedService> StartEmbeddedServices(int port, const std::string& dataFile,
                                                                   std::string* error)
{
    vt::server::HttpServiceOptions options;
    options.bindAddress = "127.0.0.1";
    options.port = port;
    options.dataFile = dataFile;
    options.threads = 2;
    auto services = std::make_unique<EmbeddedServices>(options);
    if (!services->service.Start(error))
        return nullptr;
    return services;
}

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

    vt::online::ServicesHost::SetEmbeddedStarter(StartEmbeddedServices);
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
    vt::server::ServerThread localServer;
    vt::online::LocalServer::SetStarter([&localServer](int port, std::string* why) {
        vt::server::ServerOptions serverOptions;
        serverOptions.port = port;
        return localServer.Start(serverOptions, why);
    });
    vt::content::Boot(app);
    int status = app.Run();
    vt::online::LocalServer::SetStarter(nullptr);
    localServer.Stop();
    // The game's own services stop while the logging they answer through still stands.
    vt::online::ServicesHost::Instance().Reset();
    return status;
}
