#pragma once
// The race server that the game runs inside itself when no server is configured and none
// answers on this machine. The program that links the server (the game's main, the driver)
// hands its starter over at start-up; the online clients only ask for it.
#include <functional>
#include <string>

namespace vt::online {

class LocalServer {
public:
    /// Starts a server on the loopback port; false with `error` set when it cannot.
    using Starter = std::function<bool(int port, std::string* error)>;

    static void SetStarter(Starter starter);
    static bool HasStarter();
    /// False when no starter was handed over or it could not start one.
    static bool Start(int port, std::string* error);
};

} // namespace vt::online
