#pragma once
// The servers a game runs inside itself, on loopback, when none answers: the online services
// (handed to ServicesHost::SetEmbeddedStarter) and the races, on a thread. The game and the driver
// wire them alike.
#include <memory>
#include <string>

#include "online/ServicesHost.h"
#include "server/Server.h"

namespace vt::loopback {

/// Starts the online services on 127.0.0.1 at that port, their data in that file; null with
/// `error` set when they cannot start.
std::unique_ptr<online::EmbeddedService> StartServices(int port, const std::string& dataFile,
                                                       std::string* error);

/// While it lives, a race client that finds no server asks this one to serve races on a thread.
class LocalRaces {
public:
    LocalRaces();
    ~LocalRaces();
    LocalRaces(const LocalRaces&) = delete;
    LocalRaces& operator=(const LocalRaces&) = delete;

private:
    server::ServerThread thread;
};

} // namespace vt::loopback
