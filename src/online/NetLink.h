#pragma once
// One connection to the race server, for the multiplayer and chat clients. Opening never
// blocks: a host name is looked up on a thread of its own and the connection is made while the
// owner polls. Every call is safe from two threads (the chat's background sender flushes
// while the main thread polls).
#include <memory>
#include <string>
#include <vector>

#include "protocol/Wire.h"

namespace vt::online {

class NetLink {
public:
    enum class Event { Connected, Lost, Message };
    struct Incoming {
        Event event;
        protocol::Bytes bytes;
    };

    NetLink();
    ~NetLink();
    NetLink(const NetLink&) = delete;
    NetLink& operator=(const NetLink&) = delete;

    /// Starts connecting (closing any earlier connection).
    void Open(const std::string& host, int port);
    /// Says goodbye at once and forgets the connection.
    void Close();
    bool IsConnected() const;
    /// Queues a message; control messages are reliable and ordered, stream ones are not.
    void Send(const protocol::Bytes& bytes, bool stream = false);
    /// Sends what is queued.
    void Flush();
    /// What arrived since the last poll, in order; sends what is queued.
    std::vector<Incoming> Poll();

    /// True for "localhost" and 127.x.x.x.
    static bool IsLoopback(const std::string& host);

    struct Impl;

private:
    std::unique_ptr<Impl> impl;
};

} // namespace vt::online
