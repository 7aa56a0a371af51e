/*
 * Wires the embedded servers to the online layer's hooks. StartServices builds and starts an HTTP
 * service and hands its ownership to the caller, while LocalRaces installs a starter that runs a
 * race server on its own thread member.
 */
#include "loopback/LoopbackServers.h"

#include "online/LocalServer.h"
#include "server/http/HttpService.h"

namespace vt::loopback {

namespace {
class EmbeddedServices : public online::EmbeddedService {
public:
    explicit EmbeddedServices(server::HttpServiceOptions options) : service(std::move(options)) {}
    int port() const override { return service.port(); }
    server::HttpService service;
};
} // namespace

std::unique_ptr<online::EmbeddedService> StartServices(int port, const std::string& dataFile,
                                                       std::string* error)
{
    server::HttpServiceOptions options;
    options.bindAddress = "127.0.0.1";
    options.port = port;
    options.dataFile = dataFile;
    options.threads = 2;
    auto services = std::make_unique<EmbeddedServices>(options);
    // On failure the unique_ptr destroys the half-started service as the function returns.
    if (!services->service.Start(error))
        return nullptr;
    return services;
}

LocalRaces::LocalRaces()
{
    online::LocalServer::SetStarter([this](int port, std::string* why) {
        server::ServerOptions serverOptions;
        serverOptions.port = port;
        return thread.Start(serverOptions, why);
    });
}

LocalRaces::~LocalRaces()
{
    // The starter captures this, so it is taken away before the thread stops and the object goes.
    online::LocalServer::SetStarter(nullptr);
    thread.Stop();
}

} // namespace vt::loopback
