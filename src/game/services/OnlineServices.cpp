#include "game/services/OnlineServices.h"

#include "engine/io/Http.h"
#include "engine/scene/World.h"
#include "game/core/GameConfig.h"
#include "online/ServicesHost.h"

namespace vt {

void ConfigureServices(const GameConfig& config)
{
    online::ServicesAddress address;
    address.host = config.serverHost;
    address.port = config.serverHttpPort;
    // A server named on the command line, or any that is not on this machine, is the player's
    // choice: the game never stands in for it.
    address.configured = config.serverConfigured || !online::ServicesHost::IsLoopback(config.serverHost);
    address.tls = config.serverTls;
    address.caFile = config.serverCaFile;
    address.title = config.servicesTitle;
    address.callSeconds = config.serverTimeoutSeconds;
    online::ServicesHost::Instance().SetAddress(address);
}

HttpClient& ServicesHttp(World& world)
{
    if (auto* http = world.GetSystem<HttpSystem>())
        return http->client;
    world.AddSystem(std::make_unique<HttpSystem>());
    return world.GetSystem<HttpSystem>()->client;
}

} // namespace vt
