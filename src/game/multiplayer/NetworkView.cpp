/*
 * Ties the room client's events to objects in the scene. RaceNetwork subscribes in Awake, services
 * the client each frame and keeps a table from view id to the view of each networked object it
 * spawned, through which calls and states find their target. A local object is announced to the
 * client first, which yields its id, and is then built by the same Spawn as the copies. Serialize
 * sends the state of owned views, and State applies the other players' payloads to their copies.
 */
#include "game/multiplayer/NetworkView.h"

#include "engine/io/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "game/multiplayer/TransformSync.h"
#include "protocol/RaceRules.h"

namespace vt {

namespace {
constexpr const char* kPollerName = "RaceNetwork";
constexpr std::string_view kAircraftPrefix = "Airplanes/Graphics/";

protocol::Vec3 ToWire(const Vec3& v)
{
    return {v.x, v.y, v.z};
}
protocol::Quat ToWire(const Quat& q)
{
    return {q.x, q.y, q.z, q.w};
}
Vec3 FromWire(const protocol::Vec3& v)
{
    return {v.x, v.y, v.z};
}
Quat FromWire(const protocol::Quat& q)
{
    // The constructor takes w first, while the wire has it last. The result is scaled to length 1:
    // a wire value of (0, 0, 0, 2) becomes the identity. A length near zero cannot be divided by
    // and gives the identity too.
    Quat r(q.w, q.x, q.y, q.z);
    double n = glm::length(r);
    return n > 1e-9 ? r / n : Quat(1, 0, 0, 0);
}
} // namespace

// ---- views -----------------------------------------------------------------------------------

void NetworkView::RPC(const std::string& method, protocol::CallTarget target,
                      const std::vector<protocol::Value>& args)
{
    RaceNetwork::Client().RemoteCall(viewId, method, target, args);
}

void NetworkView::Receive(const online::RemoteCallInfo& call)
{
    auto it = handlers.find(call.method);
    if (it == handlers.end()) {
        Log::Info("race: {} has no handler for {}", object().name(), call.method);
        return;
    }
    auto handler = it->second; // the handler may destroy this view
    handler(call);
}

// ---- the poller ------------------------------------------------------------------------------

online::MultiplayerClient& RaceNetwork::Client()
{
    return online::MultiplayerClient::Shared();
}

RaceNetwork& RaceNetwork::Get(World& world)
{
    // An existing poller is reused, because a second one would subscribe again and handle each
    // event twice.
    if (auto* existing = world.FindObjectOfType<RaceNetwork>(true))
        return *existing;
    Object* o = world.CreateObject(kPollerName);
    world.DontDestroyOnLoad(o);
    return *o->AddComponent<RaceNetwork>();
}

void RaceNetwork::Awake()
{
    auto& c = Client();
    c.onInstantiate.Add(this, &RaceNetwork::Spawned);
    c.onDestroy.Add(this, &RaceNetwork::Destroyed);
    c.onPlayerLeft.Add(this, &RaceNetwork::PlayerLeft);
    c.onRemoteCall.Add(this, &RaceNetwork::Call);
    c.onState.Add(this, &RaceNetwork::State);
    c.onSerialize.Add(this, &RaceNetwork::Serialize);
}

void RaceNetwork::OnDestroy()
{
    auto& c = Client();
    c.onInstantiate.RemoveAll(this);
    c.onDestroy.RemoveAll(this);
    c.onPlayerLeft.RemoveAll(this);
    c.onRemoteCall.RemoveAll(this);
    c.onState.RemoveAll(this);
    c.onSerialize.RemoveAll(this);
}

void RaceNetwork::Update()
{
    Client().Service();
}

void RaceNetwork::SetSpawning(bool on)
{
    // Repeating the same value does nothing. Switching off stops new copies but leaves those
    // already made.
    if (spawning == on)
        return;
    spawning = on;
    if (!on)
        return;
    // Objects that arrived before this scene took them: their copies are made now.
    for (const auto& [id, object] : Client().Objects())
        if (!object.isMine && !FindView(id))
            Spawn(object);
}

Object* RaceNetwork::Spawn(const online::NetObject& net)
{
    // The name can come from another player, so it must be a race template before it reaches the
    // resource loader.
    if (!protocol::race::IsRaceTemplate(net.templateName)) {
        Log::Warn("race: a copy of {} is not made; it is not a race template", net.templateName);
        return nullptr;
    }
    Object* o = Resources::Instantiate(net.templateName, FromWire(net.position), FromWire(net.rotation));
    if (!o) {
        Log::Warn("race: the template {} is missing", net.templateName);
        return nullptr;
    }
    auto* view = o->GetComponent<NetworkView>();
    if (!view)
        view = o->AddComponent<NetworkView>();
    view->viewId = net.viewId;
    view->owner = net.owner;
    view->isMine = net.isMine;
    // An aircraft streams its motion through a TransformSync, added if the template has none.
    // Serialize and State pass over a view that observes nothing.
    if (std::string_view(net.templateName).starts_with(kAircraftPrefix)) {
        auto* sync = o->GetComponent<TransformSync>();
        if (!sync)
            sync = o->AddComponent<TransformSync>();
        sync->view = view;
        view->observed = sync;
    }
    views[net.viewId] = view;
    return o;
}

Object* RaceNetwork::Instantiate(const std::string& templateName, const Vec3& position, const Quat& rotation)
{
    online::NetObject net;
    net.templateName = templateName;
    net.position = ToWire(position);
    net.rotation = ToWire(rotation);
    net.isMine = true;
    net.owner = Client().LocalId();
    // The id is needed before the object is built, since Spawn files the view under it.
    net.viewId = Client().Instantiate(templateName, net.position, net.rotation);
    if (net.viewId == 0)
        Log::Info("race: {} is made without a room; nobody else sees it", templateName);
    Object* o = Spawn(net);
    // Objects made without a room share id 0 and would overwrite each other in the table, so the
    // entry is removed and the object lives on untracked.
    if (o && net.viewId == 0)
        views.erase(0);
    return o;
}

void RaceNetwork::DestroyAllMine()
{
    Client().DestroyAllMine();
    for (auto it = views.begin(); it != views.end();) {
        NetworkView* v = it->second.Get();
        // The entry goes together with the object, so Serialize sends no more states for it.
        if (v && v->isMine) {
            world().Destroy(&v->object());
            it = views.erase(it);
        } else {
            ++it;
        }
    }
}

NetworkView* RaceNetwork::FindView(uint32_t viewId) const
{
    if (auto it = views.find(viewId); it != views.end())
        if (NetworkView* v = it->second.Get())
            return v;
    // Spawn does not enter the scene's own views in the table, so ids from 1 to kViewsPerPlayer -
    // 1 are also searched for in the scene.
    if (viewId > 0 && viewId < protocol::kViewsPerPlayer)
        for (NetworkView* v : world().FindObjectsOfType<NetworkView>())
            if (v->viewId == viewId)
                return v;
    return nullptr;
}

void RaceNetwork::Spawned(const online::NetObject& object)
{
    // Local objects are built in Instantiate, and an id that has a view is not built twice. With
    // spawning off, SetSpawning picks the object up later from the client's list.
    if (spawning && !object.isMine && !FindView(object.viewId))
        Spawn(object);
}

void RaceNetwork::Destroyed(uint32_t viewId)
{
    // For a local object only the table entry goes; the object itself is not destroyed here.
    if (NetworkView* v = FindView(viewId); v && !v->isMine)
        world().Destroy(&v->object());
    views.erase(viewId);
}

void RaceNetwork::PlayerLeft(const online::NetPlayer& player)
{
    // The room forgets a leaver's objects at once; their copies go at the end of this frame.
    for (auto it = views.begin(); it != views.end();) {
        NetworkView* v = it->second.Get();
        if (v && !v->isMine && v->owner == player.actorNumber) {
            world().Destroy(&v->object());
            it = views.erase(it);
        } else {
            ++it;
        }
    }
}

void RaceNetwork::Call(const online::RemoteCallInfo& call)
{
    if (NetworkView* v = FindView(call.viewId))
        v->Receive(call);
    else
        Log::Info("race: {} for view {}, which is not in this scene", call.method, call.viewId);
}

void RaceNetwork::State(uint32_t viewId, uint32_t sender, const protocol::Bytes& payload)
{
    NetworkView* v = FindView(viewId);
    // Only the owner may move a copy, and an object owned here takes no state from the network.
    if (!v || v->isMine || !v->observed || sender != v->owner)
        return;
    protocol::Reader in(payload.data(), payload.size());
    v->observed->ReadState(in);
}

void RaceNetwork::Serialize()
{
    for (auto it = views.begin(); it != views.end();) {
        NetworkView* v = it->second.Get();
        // An object destroyed elsewhere leaves an empty handle behind, which this pass removes.
        if (!v) {
            it = views.erase(it);
            continue;
        }
        if (v->isMine && v->observed) {
            // A new writer for each view keeps one object's state to a payload.
            protocol::Writer out;
            v->observed->WriteState(out);
            Client().SendState(v->viewId, out.bytes);
        }
        ++it;
    }
}

} // namespace vt
