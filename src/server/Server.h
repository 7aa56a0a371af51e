#pragma once
// The race and chat service on one UDP port: a lobby with a room list, rooms with properties
// and a master client, remote calls, networked objects with state streams, network time and a
// chat channel for each room. One thread runs it: Start binds, Run serves until Stop.
//
// It trusts nothing a peer sends. Every message is read against its bounds and the race's
// vocabulary (protocol/RaceRules.h), the server sets the sender of every call, state and chat
// line, and a refusal goes back with its reason and into the log. A lost connection counts as
// having left the room.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "protocol/Limits.h"

namespace vt::server {

struct ServerOptions {
    std::string bindAddress = protocol::kDefaultHost; // "0.0.0.0" serves every interface
    int port = protocol::kDefaultPort;                // 0 picks a free one (see Server::Port)
    int maxPlayers = 1000;                            // connections of the room service
    int maxRooms = 500;
    /// Every log line also goes here (tests read the refusals).
    std::function<void(const std::string&)> logLine;
    /// Writes lines through spdlog too (off for quiet tests and benchmarks).
    bool useSpdlog = true;
};

struct ServerStats {
    double cpuSeconds = 0;  // of the serving thread
    double wallSeconds = 0; // since Start
    uint64_t messagesIn = 0;
    uint64_t refusals = 0;
    int players = 0;
    int rooms = 0;
};

class Server {
public:
    explicit Server(ServerOptions options = {});
    ~Server();
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    /// Binds the port; false with `error` set when it cannot.
    bool Start(std::string* error);
    /// Serves until Stop, then says goodbye to every peer and closes the port.
    void Run();
    /// Safe from any thread and from a signal handler.
    void Stop();

    /// The bound port (the chosen one when the options asked for 0).
    int Port() const;
    ServerStats Stats() const;

    struct Impl;

private:
    std::unique_ptr<Impl> impl;
};

/// A server on a thread of its own, for the game (with no server configured it serves itself)
/// and for tests.
class ServerThread {
public:
    ServerThread() = default;
    ~ServerThread() { Stop(); }
    bool Start(ServerOptions options, std::string* error);
    void Stop();
    bool running() const { return server != nullptr; }
    int Port() const;
    ServerStats Stats() const;

private:
    std::unique_ptr<Server> server;
    std::thread thread;
};

} // namespace vt::server
