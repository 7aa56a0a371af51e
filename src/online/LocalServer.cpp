/*
 * Holds the process's one server starter in a function-local static, built on first use, and
 * passes start requests to it, or refuses them when none was handed over.
 */
#include "online/LocalServer.h"

namespace vt::online {

namespace {
LocalServer::Starter& Current()
{
    static LocalServer::Starter starter;
    return starter;
}
} // namespace

void LocalServer::SetStarter(Starter starter)
{
    Current() = std::move(starter);
}

bool LocalServer::HasStarter()
{
    return static_cast<bool>(Current());
}

bool LocalServer::Start(int port, std::string* error)
{
    if (!Current()) {
        if (error)
            *error = "this program cannot serve races itself";
        return false;
    }
    return Current()(port, error);
}

} // namespace vt::online
