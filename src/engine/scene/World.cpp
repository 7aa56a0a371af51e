/*
 * Owns the game objects, runs their components' hooks frame by frame, and frees them at the end of
 * a frame. Frame drives it: Starts, fixed steps, Update, timers, LateUpdate, then destruction,
 * scene load and freeing, in that order. The component lists hold raw pointers, so what has ended
 * waits in a graveyard until CompactLists has dropped those pointers. Hooks run through Guard, so
 * a std::exception ends one hook and not the frame. The newest living world is current and
 * supplies the random source.
 */
#include "engine/scene/World.h"

#include <algorithm>
#include <chrono>
#include <typeinfo>

#include "engine/io/Log.h"
#include "engine/math/Random.h"
#include "engine/scene/WorldTimers.h"

namespace vt {

using detail::MsSince;
using detail::ProbeClock;
using detail::Timed;

namespace {
// Equals live.back(), or null while no world exists; the constructor and destructor keep the two
// in step.
World* current = nullptr;
/// Every world that exists, oldest first; the newest is current.
std::vector<World*> live;
// Shared by all worlds and not reset when one goes.
int caughtErrors = 0;

} // namespace

namespace detail {
// For code that catches exceptions itself, such as the routine loop, so its failures join Guard's
// count.
void CountCaughtError()
{
    ++caughtErrors;
}

void ReportHandlerException(const char* what)
{
    ++caughtErrors;
    Log::Error("exception in an event handler: {}", what);
}
} // namespace detail

World::World() : randomSource(std::make_unique<RandomSource>())
{
    live.push_back(this);
    current = this;
    Random::SetSource(randomSource.get());
}

World::~World()
{
    // Everything goes, persistent objects too; hooks still run so systems can let go.
    std::vector<Object*> roots = Roots();
    // Roots() gave a copy, so DestroyNow may empty slots of the store during this walk.
    for (auto* r : roots)
        DestroyNow(r);
    // Routines and calls hold raw owner pointers, so they go before the components they point to
    // are freed.
    routines.clear();
    calls.clear();
    FreeGraveyard();
    objects.clear();
    systems.clear();
    // A world made for a moment beside the game's (to draw a picture) hands the game's back.
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    // With worlds A then B, the end of B makes A current again; the end of A while B lives leaves
    // B current.
    current = live.empty() ? nullptr : live.back();
    Random::SetSource(current ? current->randomSource.get() : nullptr);
}

World& World::Current()
{
    if (!current)
        throw MissingReference("no world exists");
    return *current;
}
World* World::CurrentOrNull()
{
    return current;
}

RandomSource& World::random()
{
    return *randomSource;
}

int World::CaughtErrors()
{
    return caughtErrors;
}

// A caught exception is counted and logged, and control returns normally, so the caller's loop
// goes on to the next component or system.
void World::Guard(const char* where, const std::function<void()>& fn)
{
    try {
        fn();
    } catch (const std::exception& e) {
        ++caughtErrors;
        Log::Error("exception in {}: {}", where, e.what());
    }
}

// ---- objects ----

Object* World::CreateObject(const std::string& name, Transform* parent)
{
    auto o = std::make_unique<Object>(*this, name);
    Object* raw = o.get();
    // Serials only rise, so a lower one means an older object; Find uses that to choose between
    // equal names.
    raw->serial = nextSerial++;
    // The slot in the store, which lets DestroyNow reach the owning pointer without a search. It
    // holds until FreeGraveyard closes the gaps and renumbers.
    raw->storeIndex = objects.size();
    objects.push_back(std::move(o));
    if (parent)
        raw->transform.SetParent(parent, false);
    IndexAdd(raw);
    return raw;
}

void World::IndexAdd(Object* o)
{
    nameIndex.emplace(o->name(), o);
}

// Several objects may share a name, so the entry is matched by pointer as well. The name is a
// parameter because after a rename the object no longer carries the one it was filed under.
void World::IndexRemove(Object* o, const std::string& name)
{
    auto range = nameIndex.equal_range(name);
    for (auto it = range.first; it != range.second; ++it)
        if (it->second == o) {
            nameIndex.erase(it);
            return;
        }
}

// Call it once o->name() already gives the new name: IndexAdd files the object under whatever
// name() returns.
void World::OnObjectRenamed(Object* o, const std::string& oldName)
{
    IndexRemove(o, oldName);
    IndexAdd(o);
}

Object* World::Find(const std::string& nameOrPath) const
{
    size_t slash = nameOrPath.find('/');
    if (slash != std::string::npos) {
        // "A/B/C" splits into the root name "A" and the rest "B/C", which FindChild resolves below
        // that root.
        std::string head = nameOrPath.substr(0, slash);
        auto range = nameIndex.equal_range(head);
        for (auto it = range.first; it != range.second; ++it) {
            Object* o = it->second;
            if (o->transform.parent() || !o->activeInHierarchy())
                continue;
            // A root without an active match doesn't end the search; another root of the same name
            // may have one.
            if (auto* c = o->FindChild(nameOrPath.substr(slash + 1)))
                if (c->activeInHierarchy())
                    return c;
        }
        return nullptr;
    }
    Object* best = nullptr;
    auto range = nameIndex.equal_range(nameOrPath);
    for (auto it = range.first; it != range.second; ++it) {
        Object* o = it->second;
        // The multimap promises no order by age among equal names, so the lowest serial decides.
        // Of two active objects with serials 7 and 3 the second wins; if 3 is inactive, 7 does.
        if (o->activeInHierarchy() && (!best || o->serial < best->serial))
            best = o;
    }
    return best;
}

// Results come in the index's order, which is not the order of creation.
std::vector<Object*> World::FindAll(const std::string& name) const
{
    std::vector<Object*> out;
    auto range = nameIndex.equal_range(name);
    for (auto it = range.first; it != range.second; ++it)
        if (it->second->activeInHierarchy())
            out.push_back(it->second);
    return out;
}

std::vector<Object*> World::FindWithTag(const std::string& tag) const
{
    std::vector<Object*> out;
    // Slots emptied by DestroyNow stay null until FreeGraveyard, hence the null test. Results are
    // in creation order, since objects are appended and compaction keeps their order.
    for (auto& o : objects)
        if (o && o->CompareTag(tag) && o->activeInHierarchy())
            out.push_back(o.get());
    return out;
}

std::vector<Object*> World::Roots() const
{
    std::vector<Object*> out;
    for (auto& o : objects)
        if (o && !o->transform.parent() && !o->destroyed())
            out.push_back(o.get());
    return out;
}

void World::DontDestroyOnLoad(Object* object)
{
    if (!object)
        return;
    // LoadSceneNow looks at keepOnLoad on roots only, and DestroyNow takes a whole subtree, so a
    // kept object left under an ordinary parent would go with it.
    if (object->transform.parent())
        object->transform.SetParent(nullptr);
    object->keepOnLoad = true;
}

void World::Destroy(Object* object, double delaySeconds)
{
    if (!object || object->destroyed())
        return;
    // Game time, so it stands still at time scale 0. Destroyed at time 10 with a delay of 2, the
    // object goes in the first frame whose time has reached 12; with no delay it is due at the
    // next ProcessDestroyQueue.
    destroyQueue.emplace_back(object, time.time + delaySeconds);
}

void World::Destroy(Component* component)
{
    if (!component || !component->IsAlive())
        return;
    // The component stays alive, and its hooks keep running, until ProcessDestroyQueue.
    componentDestroyQueue.push_back(component);
}

void World::DestroyImmediate(Object* object)
{
    if (!object || object->destroyed())
        return;
    // The memory stays until the end of the frame: the caller may be one of the destroyed
    // object's own hooks, still running.
    DestroyNow(object);
}

// Works in passes over the whole subtree: collect, run hooks, mark as ended, detach, move to the
// graveyard. Hooks run before anything collected here is marked, so a parent's OnDestroy can still
// use its children.
void World::DestroyNow(Object* root)
{
    if (root->destroyed())
        return;
    // Collect the subtree, children first when freeing, parents first for the hooks.
    std::vector<Object*> all;
    std::vector<Object*> stack{root};
    while (!stack.empty()) {
        Object* o = stack.back();
        stack.pop_back();
        if (o->destroyed())
            continue;
        // A parent is listed before its children, while siblings come out reversed because of the
        // stack: root R with children A and B gives R, B, A.
        all.push_back(o);
        for (auto* c : o->transform.Children())
            stack.push_back(&c->object());
    }
    for (auto* o : all) {
        bool wasActive = o->activeInHierarchy();
        for (auto& c : o->components) {
            if (!c->IsAlive())
                continue;
            if (wasActive && c->enabledCalled) {
                // Cleared before the call, so a hook that disables its own component doesn't
                // receive OnDisable a second time.
                c->enabledCalled = false;
                Guard("OnDisable", [&] { c->OnDisable(); });
            }
            // A component whose Awake never ran gets no OnDestroy either.
            if (c->awoken)
                Guard("OnDestroy", [&] { c->OnDestroy(); });
        }
    }
    for (auto* o : all) {
        o->isDestroyed = true;
        for (auto& c : o->components)
            c->EndLife();
        o->ForgetLookups();
        o->EndLife();
        IndexRemove(o, o->name());
    }
    // Detach the root; the subtree stays linked to itself until freed.
    if (root->transform.parent()) {
        // The parent may survive, so it must not keep a pointer to a transform about to be freed.
        auto& sib = root->transform.parent()->children;
        sib.erase(std::remove(sib.begin(), sib.end(), &root->transform), sib.end());
        root->transform.parentT = nullptr;
    }
    for (auto* o : all) {
        // Ownership moves but the slot stays, so other objects' storeIndex values remain right. A
        // slot already emptied fails the comparison and is left alone.
        if (o->storeIndex < objects.size() && objects[o->storeIndex].get() == o)
            graveyard.push_back(std::move(objects[o->storeIndex]));
    }
    objectsDirty = true;
    listsDirty = true;
}

size_t World::ObjectCount() const
{
    size_t n = 0;
    for (auto& o : objects)
        if (o)
            ++n;
    return n;
}

// The lists are compacted first because the test for a dead component reads the component, whose
// memory the graveyards still hold at that point.
void World::FreeGraveyard()
{
    CompactLists();
    if (objectsDirty) {
        objectsDirty = false;
        std::erase_if(objects, [](auto& o) { return !o; });
        // Closing the gaps shifts later objects: from [A, null, C], C moves from slot 2 to slot 1
        // and must learn it.
        for (size_t i = 0; i < objects.size(); ++i)
            objects[i]->storeIndex = i;
    }
    // Children may point at parents in the same batch; clear links before freeing.
    for (auto& o : graveyard) {
        o->transform.children.clear();
        o->transform.parentT = nullptr;
    }
    graveyard.clear();
    componentGraveyard.clear();
}

void World::ProcessDestroyQueue()
{
    for (auto* c : componentDestroyQueue) {
        // A component queued twice is found ended the second time; its memory is still there to
        // ask, because it waits in componentGraveyard.
        if (!c->IsAlive())
            continue;
        Object& o = c->object();
        if (o.activeInHierarchy() && c->enabledCalled) {
            c->enabledCalled = false;
            Guard("OnDisable", [&] { c->OnDisable(); });
        }
        if (c->awoken)
            Guard("OnDestroy", [&] { c->OnDestroy(); });
        c->EndLife();
        o.ForgetLookups();
        auto it =
            std::find_if(o.components.begin(), o.components.end(), [c](auto& p) { return p.get() == c; });
        if (it != o.components.end()) {
            componentGraveyard.push_back(std::move(*it));
            o.components.erase(it);
        }
        listsDirty = true;
    }
    componentDestroyQueue.clear();

    // The due entries are split off before any hook runs, since an OnDestroy may call Destroy and
    // add to destroyQueue. Such additions are handled in the next pass, even with no delay.
    std::vector<Handle<Object>> now;
    std::vector<std::pair<Handle<Object>, double>> later;
    for (auto& [o, due] : destroyQueue) {
        if (!o)
            continue;
        if (due <= time.time)
            now.push_back(o);
        else
            later.emplace_back(o, due);
    }
    destroyQueue = std::move(later);
    for (auto& o : now)
        if (Object* p = o.Get())
            DestroyNow(p);
}

// ---- components ----

void World::OnComponentAttached(Component* c)
{
    allComponents.push_back(c);
    // Bit i of hooks puts the component in list i: bits 0 and 2 set means lists 0 and 2. RunHook
    // picks its list by the same numbering.
    for (int i = 0; i < 3; ++i)
        if (c->hooks & (1u << i))
            hookLists[i].push_back(c);
    if (constructionDepth > 0) {
        pendingAwake.push_back(c);
        return;
    }
    // On an inactive object nothing more happens now; OnActivated awakens the component later.
    if (c->object().activeInHierarchy())
        Awaken(c);
}

void World::Awaken(Component* c)
{
    if (!c->IsAlive() || c->awoken)
        return;
    // Set before the call, so Awake runs at most once even if it leads back here.
    c->awoken = true;
    Guard("Awake", [&] { c->Awake(); });
    // Everything is tested anew because Awake may have disabled, deactivated or destroyed the
    // component, or already caused its OnEnable.
    if (c->IsAlive() && c->isEnabled && c->object().activeInHierarchy() && !c->enabledCalled) {
        c->enabledCalled = true;
        Guard("OnEnable", [&] { c->OnEnable(); });
    }
    if (c->IsAlive())
        pendingStart.push_back(c);
}

void World::EndConstruction()
{
    // Only the outermost end goes on: with two constructions open, the first call takes the depth
    // from 2 to 1 and returns.
    if (--constructionDepth > 0)
        return;
    // Moved out because an Awake may open a construction of its own, which fills and empties
    // pendingAwake during this walk.
    auto pending = std::move(pendingAwake);
    pendingAwake.clear();
    for (auto* c : pending)
        if (c->IsAlive() && c->object().activeInHierarchy())
            Awaken(c);
}

void World::OnActivated(Object* o)
{
    // Walks by index and reads the size each time, since a hook may add components to this object.
    for (size_t i = 0; i < o->components.size(); ++i) {
        Component* c = o->components[i].get();
        if (!c->IsAlive())
            continue;
        if (!c->awoken) {
            // Inside a construction the component is already in pendingAwake, so EndConstruction
            // sees to it.
            if (constructionDepth == 0)
                Awaken(c);
        } else if (c->isEnabled && !c->enabledCalled) {
            c->enabledCalled = true;
            Guard("OnEnable", [&] { c->OnEnable(); });
            // One that was put away before its first frame starts now.
            if (!c->started)
                pendingStart.push_back(c);
        }
    }
}

// enabledCalled makes OnEnable and OnDisable alternate: enabling twice in a row gives one
// OnEnable.
void World::OnComponentEnabled(Component* c, bool enabled)
{
    if (!c->awoken) {
        if (enabled && constructionDepth == 0 && c->object().activeInHierarchy())
            Awaken(c);
        return;
    }
    if (enabled && !c->enabledCalled) {
        c->enabledCalled = true;
        Guard("OnEnable", [&] { c->OnEnable(); });
        // RunStarts drops a component it finds disabled, so it has to be queued again here.
        if (!c->started)
            pendingStart.push_back(c);
    } else if (!enabled && c->enabledCalled) {
        c->enabledCalled = false;
        Guard("OnDisable", [&] { c->OnDisable(); });
    }
}

void World::RunStarts()
{
    // Starts may add components whose Start also runs before the next hook.
    while (!pendingStart.empty()) {
        // Start may attach components, which appends to pendingStart, so the batch is taken out
        // before it is walked. A component can be queued more than once; the started flag lets
        // only the first entry through.
        auto batch = std::move(pendingStart);
        pendingStart.clear();
        for (auto* c : batch) {
            if (!c->IsAlive() || c->started)
                continue;
            if (!c->isActiveAndEnabled()) {
                continue; // starts when enabled
            }
            c->started = true;
            Timed(probe, "Start", typeid(*c).name(), c, [&] { Guard("Start", [&] { c->Start(); }); });
        }
    }
}

void World::RunHook(unsigned bit)
{
    // Only the components with that hook; those attached while it runs wait for the next one.
    const int list = bit == Component::kFixedUpdate ? 0 : bit == Component::kUpdate ? 1 : 2;
    std::vector<Component*>& hooked = hookLists[list];
    // The size is fixed up front, but elements are read by index because attaching may reallocate
    // the list. It doesn't shrink meanwhile: CompactLists runs only from FreeGraveyard, after the
    // hooks.
    size_t n = hooked.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = hooked[i];
        if (!c || !c->started || !c->isActiveAndEnabled())
            continue;
        // The clock is read only when a probe is set.
        const auto t0 = probe ? ProbeClock::now() : ProbeClock::time_point{};
        switch (bit) {
        case Component::kFixedUpdate: Guard("FixedUpdate", [&] { c->FixedUpdate(); }); break;
        case Component::kUpdate: Guard("Update", [&] { c->Update(); }); break;
        case Component::kLateUpdate: Guard("LateUpdate", [&] { c->LateUpdate(); }); break;
        }
        if (probe)
            probe->Took(list == 0   ? "FixedUpdate"
                        : list == 1 ? "Update"
                                    : "LateUpdate",
                        typeid(*c).name(), c, MsSince(t0));
    }
}

// Must run before the memory of ended components is released; afterwards the lists would hold
// dangling pointers.
void World::CompactLists()
{
    if (!listsDirty)
        return;
    listsDirty = false;
    auto dead = [](Component* c) { return !c || !c->IsAlive(); };
    // Each type list's mark moves to the number of survivors before it.
    std::vector<size_t> survivorsBefore(allComponents.size() + 1, 0);
    for (size_t i = 0; i < allComponents.size(); ++i)
        survivorsBefore[i + 1] = survivorsBefore[i] + (dead(allComponents[i]) ? 0 : 1);
    for (auto& [type, t] : typeLists) {
        // For [A, dead, C, D] with the first 3 scanned, survivorsBefore is 0, 1, 1, 2, 3, so the
        // mark becomes 2 and D is still the next one looked at. Keeping 3 would skip D for good.
        t.scanned = survivorsBefore[std::min(t.scanned, allComponents.size())];
        std::erase_if(t.list, dead);
    }
    std::erase_if(allComponents, dead);
    for (auto& hooked : hookLists)
        std::erase_if(hooked, dead);
    std::erase_if(pendingStart, dead);
    std::erase_if(pendingAwake, dead);
}

// ---- scenes ----

void World::RegisterScene(const std::string& name, SceneBuilder builder)
{
    // Registering a name again replaces its builder.
    scenes[name] = std::move(builder);
}

void World::LoadScene(const std::string& name)
{
    // Only noted here; a later request in the same frame replaces this one.
    sceneToLoad = name;
}

void World::LoadSceneNow(const std::string& name)
{
    auto it = scenes.find(name);
    // An unknown name is turned down before anything is destroyed, so the present scene stays.
    if (it == scenes.end()) {
        Log::Error("scene '{}' does not exist", name);
        return;
    }
    for (auto* r : Roots())
        if (!r->keepOnLoad)
            DestroyNow(r);
    destroyQueue.clear();
    for (auto& s : systems)
        s->OnSceneUnloaded();
    activeScene = name;
    // Awakes are held back until the builder has made everything, so they can find each other's
    // objects. Guard lets EndConstruction run after a failed builder too; without it the depth
    // would stay up and later components would not awaken.
    BeginConstruction();
    Guard("scene builder", [&] { it->second(*this); });
    EndConstruction();
    // Listeners run after the new scene's Awake and OnEnable, but its Starts wait for the next
    // RunStarts.
    sceneLoaded.Invoke(name);
}

// ---- the loop ----

void World::AddSystem(std::unique_ptr<System> system)
{
    systems.push_back(std::move(system));
    // Stable, so systems of equal order run in the order they were added.
    std::stable_sort(systems.begin(), systems.end(),
                     [](auto& a, auto& b) { return a->Order() < b->Order(); });
}

double World::InterpolationAlpha() const
{
    // With a step of 0.02 and 0.005 left over, this gives 0.25.
    return std::clamp(accumulator / Time::fixedDeltaTime, 0.0, 1.0);
}

void World::FixedStep(double dt)
{
    ++time.stepCount;
    Transform::BeginStep(time.stepCount, true);
    time.inFixedStep = true;
    double savedDelta = time.deltaTime;
    // Code reading deltaTime inside a step sees the step's length; the frame's value is put back
    // afterwards.
    time.deltaTime = dt;
    time.fixedTime += dt;
    RunStarts();
    RunHook(Component::kFixedUpdate);
    for (auto& s : systems)
        Timed(probe, "system step", typeid(*s).name(), nullptr,
              [&] { Guard("physics step", [&] { s->OnFixedStep(dt); }); });
    TickRoutines(1);
    time.deltaTime = savedDelta;
    time.inFixedStep = false;
    Transform::BeginStep(time.stepCount, false);
}

void World::Frame(double realSeconds)
{
    realSeconds = std::max(0.0, realSeconds);
    ++time.frameCount;
    time.unscaledDeltaTime = realSeconds;
    time.unscaledTime += realSeconds;
    // The cap applies before the scale: with a cap of 0.1 and a scale of 2, a frame of 0.5 s
    // advances the game by 0.2, while unscaledTime gets the full 0.5.
    double scaled = std::min(realSeconds, Time::maximumDeltaTime) * time.timeScale;
    time.deltaTime = scaled;
    time.time += scaled;

    // RunHook skips components that haven't started, so new ones start here to take part in this
    // frame's first step.
    RunStarts();
    accumulator += scaled;
    int steps = 0;
    const int maxSteps = int(Time::maximumDeltaTime / Time::fixedDeltaTime) + 1;
    // The small tolerance lets a sum that rounding left just under a full step still count as one.
    // The remainder may then fall slightly below zero, which is reset after the loop.
    while (accumulator >= Time::fixedDeltaTime - 1e-12 && steps < maxSteps) {
        accumulator -= Time::fixedDeltaTime;
        FixedStep(Time::fixedDeltaTime);
        ++steps;
    }
    if (accumulator < 0)
        accumulator = 0;
    // At the step limit whole steps still owed are dropped and only the fraction is kept, so a
    // slow frame doesn't burden the next: 0.75 left with a step of 0.5 becomes 0.25.
    if (steps == maxSteps && accumulator >= Time::fixedDeltaTime)
        accumulator = std::fmod(accumulator, Time::fixedDeltaTime);

    for (auto& s : systems)
        Timed(probe, "system before", typeid(*s).name(), nullptr,
              [&] { Guard("input", [&] { s->OnBeforeUpdate(); }); });
    RunStarts();
    RunHook(Component::kUpdate);
    TickRoutines(0);
    TickInvokes();
    for (auto& s : systems)
        Timed(probe, "system after", typeid(*s).name(), nullptr,
              [&] { Guard("animation", [&] { s->OnAfterUpdate(); }); });
    RunStarts();
    RunHook(Component::kLateUpdate);
    for (auto& s : systems)
        Timed(probe, "system late", typeid(*s).name(), nullptr,
              [&] { Guard("late systems", [&] { s->OnAfterLateUpdate(); }); });
    TickRoutines(2);

    Timed(probe, "loop", "destroy", nullptr, [&] { ProcessDestroyQueue(); });
    if (!sceneToLoad.empty()) {
        // Cleared before loading, so a LoadScene call made by the builder or a sceneLoaded
        // listener stands as a request for the next frame.
        std::string name = std::exchange(sceneToLoad, {});
        Timed(probe, "loop", "scene load", nullptr, [&] { LoadSceneNow(name); });
    }
    // Last, so it also frees what the scene load destroyed, after this frame's hooks and routines
    // have returned.
    Timed(probe, "loop", "free", nullptr, [&] { FreeGraveyard(); });
}

void World::SendApplicationPause(bool paused)
{
    // A copy, since a hook may attach components and reallocate the list.
    auto comps = allComponents;
    for (auto* c : comps)
        if (c && c->IsAlive() && c->isActiveAndEnabled())
            Guard("OnApplicationPause", [&] { c->OnApplicationPause(paused); });
}

// Unlike the pause message, this reaches inactive and disabled components too.
void World::SendApplicationQuit()
{
    auto comps = allComponents;
    for (auto* c : comps)
        if (c && c->IsAlive())
            Guard("OnApplicationQuit", [&] { c->OnApplicationQuit(); });
}

} // namespace vt
