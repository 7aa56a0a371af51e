/*
 * Runs a single outgoing ENet connection, driven by its owner's polling. Open tears down what was
 * there, then either connects straight to a numeric address or hands the name to a detached
 * thread, whose result a later Poll picks up before connecting. Poll turns ENet's events into
 * Incoming entries, and only there does the connected flag become true, so Send drops whatever it
 * is given before Poll has seen the connect. One mutex in Impl covers host, peer, flag and lookup
 * across the public calls that touch them.
 */
#include "online/NetLink.h"

#include <mutex>
#include <thread>

#include <enet/enet.h>

#include "protocol/Limits.h"

namespace vt::online {

namespace {

std::once_flag enetOnce;
bool enetReady = false;

// A name looked up off the frame. The thread keeps the result alive if the link is gone first.
struct Lookup {
    std::mutex mutex;
    bool done = false;
    bool ok = false;
    ENetAddress address{};
};

} // namespace

// Connect and Destroy take no lock themselves: the caller already holds mutex, which is not
// recursive.
struct NetLink::Impl {
    mutable std::mutex mutex;
    ENetHost* host = nullptr;
    ENetPeer* peer = nullptr;
    bool connected = false;
    int port = 0;
    std::shared_ptr<Lookup> lookup;

    void Connect(ENetAddress address)
    {
        // The resolver and the numeric parse fill only the host part, so the port kept from Open
        // is put in here for both routes.
        address.port = static_cast<enet_uint16>(port);
        host = enet_host_create(nullptr, 1, protocol::kChannelCount, 0, 0);
        if (!host)
            return;
        host->maximumPacketSize = protocol::kMaxServerMessage;
        peer = enet_host_connect(host, &address, protocol::kChannelCount, 0);
        if (peer)
            enet_peer_timeout(peer, 0, protocol::kPeerTimeoutMinimumMs, protocol::kPeerTimeoutMaximumMs);
    }

    void Destroy()
    {
        // The notice goes out at once and raises no event; it has to come before the host is
        // destroyed, because the host owns the peer.
        if (peer && connected)
            enet_peer_disconnect_now(peer, 0);
        if (host)
            enet_host_destroy(host);
        host = nullptr;
        peer = nullptr;
        connected = false;
        lookup.reset();
    }
};

NetLink::NetLink() : impl(std::make_unique<Impl>())
{
    std::call_once(enetOnce, [] { enetReady = enet_initialize() == 0; });
}

NetLink::~NetLink()
{
    Close();
}

void NetLink::Open(const std::string& hostName, int port)
{
    std::lock_guard lock(impl->mutex);
    impl->Destroy();
    if (!enetReady)
        return;
    impl->port = port;
    ENetAddress address{};
    if (enet_address_set_host_ip(&address, hostName.c_str()) == 0 &&
        hostName.find_first_not_of("0123456789.") == std::string::npos) {
        impl->Connect(address);
        return;
    }
    auto lookup = std::make_shared<Lookup>();
    impl->lookup = lookup;
    std::thread([lookup, hostName] {
        ENetAddress found{};
        // The slow part runs before the lookup's mutex is taken, so a Poll in the meantime never
        // waits for the resolver.
        bool ok = enet_address_set_host(&found, hostName.c_str()) == 0;
        std::lock_guard l(lookup->mutex);
        lookup->ok = ok;
        lookup->address = found;
        lookup->done = true;
    }).detach();
}

void NetLink::Close()
{
    std::lock_guard lock(impl->mutex);
    impl->Destroy();
}

bool NetLink::IsConnected() const
{
    std::lock_guard lock(impl->mutex);
    return impl->connected;
}

void NetLink::Send(const protocol::Bytes& bytes, bool stream)
{
    std::lock_guard lock(impl->mutex);
    if (!impl->connected)
        return;
    ENetPacket* packet =
        enet_packet_create(bytes.data(), bytes.size(), stream ? 0 : ENET_PACKET_FLAG_RELIABLE);
    // ENet takes over the packet only when the send succeeds; after a failure it is still ours to
    // free.
    if (enet_peer_send(impl->peer, stream ? protocol::kStreamChannel : protocol::kControlChannel, packet) !=
        0)
        enet_packet_destroy(packet);
}

void NetLink::Flush()
{
    std::lock_guard lock(impl->mutex);
    if (impl->host)
        enet_host_flush(impl->host);
}

std::vector<NetLink::Incoming> NetLink::Poll()
{
    std::vector<Incoming> out;
    std::lock_guard lock(impl->mutex);
    if (impl->lookup) {
        std::lock_guard l(impl->lookup->mutex);
        if (!impl->lookup->done)
            return out;
        bool ok = impl->lookup->ok;
        ENetAddress address = impl->lookup->address;
        impl->lookup.reset();
        if (!ok) {
            out.push_back({Event::Lost, {}});
            return out;
        }
        impl->Connect(address);
    }
    if (!impl->host)
        return out;
    ENetEvent event;
    // A refused datagram (nothing listening yet) reads as an error: it only means "no answer".
    while (enet_host_service(impl->host, &event, 0) > 0) {
        switch (event.type) {
        case ENET_EVENT_TYPE_CONNECT:
            impl->connected = true;
            out.push_back({Event::Connected, {}});
            break;
        // Also arrives when a connection attempt gets no answer, so Lost can come without a
        // Connected before it. Clearing peer ends the loop below and keeps Destroy from using a
        // peer that ENet has already given up.
        case ENET_EVENT_TYPE_DISCONNECT:
            impl->connected = false;
            impl->peer = nullptr;
            out.push_back({Event::Lost, {}});
            break;
        case ENET_EVENT_TYPE_RECEIVE:
            out.push_back({Event::Message, protocol::Bytes(event.packet->data,
                                                           event.packet->data + event.packet->dataLength)});
            enet_packet_destroy(event.packet);
            break;
        default: break;
        }
        if (!impl->peer)
            break;
    }
    if (impl->host)
        enet_host_flush(impl->host);
    return out;
}

bool NetLink::IsLoopback(const std::string& host)
{
    return host == "localhost" || host.rfind("127.", 0) == 0;
}

} // namespace vt::online
