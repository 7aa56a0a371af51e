/*
 * Relays datagrams between clients and a loopback server, losing some at random and holding back
 * the rest. One background thread does the work: Loop polls the sockets, Pass drops a datagram or
 * queues it with a due time, and Loop later sends what has fallen due. What comes in at the front
 * socket goes on to the server, and an answer goes back through the front socket to the client it
 * belongs to. The maps, the queue and the random generator have no lock because that thread alone
 * uses them until it is joined.
 */
#pragma once
// A UDP relay for tests that drops and delays datagrams, between clients (the client library or
// whole game processes) and a server on loopback.
#include <atomic>
#include <chrono>
#include <map>
#include <queue>
#include <random>
#include <thread>
#include <vector>

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "LoopbackPorts.h"

namespace vt::test {

/// A UDP relay between clients and a server that drops and delays datagrams. Each client gets
/// its own upstream socket, so the server sees them apart.
class LossyProxy {
public:
    LossyProxy(int serverPort, double loss, double delaySeconds) : loss(loss), delay(delaySeconds)
    {
        front = BindLoopback(SOCK_DGRAM);
        server.sin_family = AF_INET;
        server.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        server.sin_port = htons(static_cast<uint16_t>(serverPort));
        // Started last, because Loop uses the front socket and the server address at once.
        thread = std::thread([this] { Loop(); });
    }
    ~LossyProxy()
    {
        // The thread must have ended before the sockets are closed, or it could poll closed
        // descriptors. It sees the flag after at most one more pass; datagrams still queued are
        // discarded.
        running = false;
        thread.join();
        close(front);
        for (auto& [port, fd] : upstream)
            close(fd);
    }
    int Port() const { return BoundPort(front); }

    /// Datagrams let through and dropped so far, both ways.
    std::atomic<uint64_t> passed{0}, dropped{0};

private:
    struct Datagram {
        std::chrono::steady_clock::time_point due;
        int fd;
        sockaddr_in to;
        std::vector<uint8_t> bytes;
        // With std::greater this puts the earliest due time at the top of the queue.
        bool operator>(const Datagram& o) const { return due > o.due; }
    };

    void Pass(int fd, const sockaddr_in& to, const uint8_t* data, size_t size)
    {
        // The draw lies from 0 up to but not including 1, so a loss of 0 drops nothing and 0.05
        // drops about one in twenty.
        if (std::uniform_real_distribution<double>(0, 1)(random) < loss) {
            ++dropped;
            return;
        }
        // Counted on entering the queue, before the datagram is sent.
        ++passed;
        auto due = std::chrono::steady_clock::now() +
                   std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                       std::chrono::duration<double>(delay));
        queue.push(Datagram{due, fd, to, std::vector<uint8_t>(data, data + size)});
    }
    void Loop()
    {
        uint8_t buffer[65536];
        while (running) {
            // Rebuilt on each pass to take in new clients. Entry 0 is the front socket, and
            // `ports` runs parallel to `fds`, its own entry 0 being a filler.
            std::vector<pollfd> fds{{front, POLLIN, 0}};
            std::vector<uint16_t> ports{0};
            for (auto& [port, fd] : upstream) {
                fds.push_back({fd, POLLIN, 0});
                ports.push_back(port);
            }
            // The wait of 1 ms at most lets delayed datagrams leave near their due time even when
            // nothing arrives.
            poll(fds.data(), fds.size(), 1);
            for (size_t i = 0; i < fds.size(); ++i) {
                if (!(fds[i].revents & POLLIN))
                    continue;
                sockaddr_in from{};
                socklen_t len = sizeof from;
                ssize_t n =
                    recvfrom(fds[i].fd, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from), &len);
                if (n <= 0)
                    continue;
                if (i == 0) {
                    uint16_t port = ntohs(from.sin_port);
                    // Clients are told apart by source port alone, which is enough while they
                    // share the loopback address. A new upstream socket is polled from the next
                    // pass on.
                    if (!upstream.count(port)) {
                        upstream[port] = BindLoopback(SOCK_DGRAM);
                        clients[port] = from;
                    }
                    Pass(upstream[port], server, buffer, static_cast<size_t>(n));
                } else {
                    Pass(front, clients[ports[i]], buffer, static_cast<size_t>(n));
                }
            }
            auto now = std::chrono::steady_clock::now();
            while (!queue.empty() && queue.top().due <= now) {
                // This refers into the queue, so the pop has to come after the send.
                const Datagram& d = queue.top();
                sendto(d.fd, d.bytes.data(), d.bytes.size(), 0, reinterpret_cast<const sockaddr*>(&d.to),
                       sizeof d.to);
                queue.pop();
            }
        }
    }

    double loss, delay;
    int front = -1;
    sockaddr_in server{};
    std::map<uint16_t, int> upstream;
    std::map<uint16_t, sockaddr_in> clients;
    std::priority_queue<Datagram, std::vector<Datagram>, std::greater<>> queue;
    // The fixed seed repeats the sequence of draws, but which datagram meets which draw still
    // depends on arrival order.
    std::mt19937 random{7640};
    std::atomic<bool> running{true};
    std::thread thread;
};

} // namespace vt::test
