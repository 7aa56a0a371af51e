/*
 * Holds one ENet connection by hand: the constructor waits for it to open, Send passes bytes on as
 * they are, and Pump copies arriving packets into `received`, which WaitFor and Refusals search.
 * Nothing joins `received` except while Pump runs, directly or from WaitFor. The host and peer are
 * stored as void pointers and cast back at each use, which keeps ENet's types out of the class
 * declaration.
 */
#include <enet/enet.h>

#include "RaceHarness.h"

namespace vt::test {

RawClient::RawClient(int port)
{
    enet_initialize();
    auto* h = enet_host_create(nullptr, 1, kChannelCount, 0, 0);
    ENetAddress address{};
    enet_address_set_host_ip(&address, "127.0.0.1");
    address.port = static_cast<enet_uint16>(port);
    host = h;
    peer = enet_host_connect(h, &address, kChannelCount, 0);
    ENetEvent event;
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!connected && std::chrono::steady_clock::now() < until)
        if (enet_host_service(h, &event, 10) > 0 && event.type == ENET_EVENT_TYPE_CONNECT)
            connected = true;
}

RawClient::~RawClient()
{
    if (peer && connected)
        enet_peer_disconnect_now(static_cast<ENetPeer*>(peer), 0);
    if (host)
        enet_host_destroy(static_cast<ENetHost*>(host));
}

void RawClient::Send(const Bytes& bytes, bool stream)
{
    // Stream packets go without the reliable flag, so they may be lost; control packets are resent
    // until acknowledged.
    ENetPacket* packet =
        enet_packet_create(bytes.data(), bytes.size(), stream ? 0 : ENET_PACKET_FLAG_RELIABLE);
    enet_peer_send(static_cast<ENetPeer*>(peer), stream ? kStreamChannel : kControlChannel, packet);
    enet_host_flush(static_cast<ENetHost*>(host));
}

void RawClient::Pump(double seconds)
{
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    ENetEvent event;
    while (std::chrono::steady_clock::now() < until)
        if (enet_host_service(static_cast<ENetHost*>(host), &event, 5) > 0 &&
            event.type == ENET_EVENT_TYPE_RECEIVE) {
            // Copied because the packet's memory goes with enet_packet_destroy.
            received.emplace_back(event.packet->data, event.packet->data + event.packet->dataLength);
            enet_packet_destroy(event.packet);
        }
}

bool RawClient::WaitFor(Kind kind, Bytes* out, double seconds)
{
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // Starting at zero lets a message that came before the call count, so a second wait for the
    // same kind finds the first message again.
    size_t seen = 0;
    while (std::chrono::steady_clock::now() < until) {
        for (; seen < received.size(); ++seen)
            if (!received[seen].empty() && received[seen][0] == static_cast<uint8_t>(kind)) {
                if (out)
                    *out = received[seen];
                return true;
            }
        Pump(0.005);
    }
    return false;
}

std::vector<Refused> RawClient::Refusals() const
{
    std::vector<Refused> out;
    for (const auto& b : received) {
        Refused r;
        if (Decode(b, r))
            out.push_back(r);
    }
    return out;
}

} // namespace vt::test
