#pragma once
// The race's networked objects. Every object that the room shares carries a NetworkView with the
// id the room gave it and the player who owns it; a remote call to the view reaches the handler
// that one of its components registered under the call's name, and an observed component writes
// the owner's state stream and reads it on the copies.
//
// RaceNetwork is the one persistent component that polls the room client once a frame. While a
// scene takes networked objects (the race), it makes a local copy of every other player's object,
// removes the copies of a player who leaves, and routes calls and states to their views. Calls to
// a scene view (ids below protocol::kViewsPerPlayer) go to the view of that id in the scene.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "online/MultiplayerClient.h"

namespace vt {

/// What a view observes: the owner writes its state, the copies read it. A reader never trusts
/// what it reads: a state that does not read cleanly is dropped.
class NetworkObserved {
public:
    virtual ~NetworkObserved() = default;
    virtual void WriteState(protocol::Writer& out) = 0;
    virtual void ReadState(protocol::Reader& in) = 0;
};

class NetworkView : public Component {
public:
    uint32_t viewId = 0;
    uint32_t owner = 0;
    bool isMine = false;
    NetworkObserved* observed = nullptr;

    using CallHandler = std::function<void(const online::RemoteCallInfo&)>;
    /// Registers the handler of a remote call; it lives as long as `component`.
    template <class C>
    void OnCall(C* component, const std::string& method, void (C::*fn)(const online::RemoteCallInfo&))
    {
        Handle<C> keep(component);
        handlers[method] = [keep, fn](const online::RemoteCallInfo& call) {
            if (C* c = keep.Get())
                (c->*fn)(call);
        };
    }
    void RPC(const std::string& method, protocol::CallTarget target,
             const std::vector<protocol::Value>& args = {});
    void Receive(const online::RemoteCallInfo& call);

private:
    std::map<std::string, CallHandler> handlers;
};

class RaceNetwork : public Component {
public:
    /// The room client of this game.
    static online::MultiplayerClient& Client();
    /// The persistent poller, created on first use.
    static RaceNetwork& Get(World& world);

    /// While set, other players' objects get local copies in the current scene.
    void SetSpawning(bool on);
    bool Spawning() const { return spawning; }
    /// The lobby has reported this visit to the races (one from the title's multiplayer button),
    /// so that its reconnects, after a lost connection or a race, do not count as new visits.
    bool visitReported = false;
    /// Instantiates a template locally and over the network (a copy for every other player).
    /// Without a room it is a plain local object with a view of id 0.
    Object* Instantiate(const std::string& templateName, const Vec3& position, const Quat& rotation);
    /// Destroys every networked object of the local player, here and for the others.
    void DestroyAllMine();
    NetworkView* FindView(uint32_t viewId) const;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    Object* Spawn(const online::NetObject& object);
    void Spawned(const online::NetObject& object);
    void Destroyed(uint32_t viewId);
    void PlayerLeft(const online::NetPlayer& player);
    void Call(const online::RemoteCallInfo& call);
    void State(uint32_t viewId, uint32_t sender, const protocol::Bytes& payload);
    void Serialize();

    bool spawning = false;
    std::map<uint32_t, Handle<NetworkView>> views;
};

} // namespace vt
