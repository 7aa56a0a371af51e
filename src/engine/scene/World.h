#pragma once
// The world: every object of the running game, the scenes that fill it, the frame loop that
// calls the hooks, and the engine systems (physics, drawing, interface, sound) that hang on it.
//
// One frame: physics steps for the time that has passed (FixedUpdate, then the physics system,
// then routines waiting for a step); interface input; Start of new components; Update;
// routines and delayed calls; tweens and animators; LateUpdate; end-of-frame routines;
// destruction of what was destroyed during the frame; a requested scene load.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/scene/Event.h"
#include "engine/scene/Object.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Time.h"

namespace vt {

class RandomSource;

/// An engine system driven by the frame loop. Lower order runs first.
class System {
public:
    virtual ~System() = default;
    virtual void OnFixedStep(double /*dt*/) {}
    virtual void OnBeforeUpdate() {}
    virtual void OnAfterUpdate() {}
    virtual void OnAfterLateUpdate() {}
    virtual void OnSceneUnloaded() {}
    virtual int Order() const { return 0; }
};

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    /// The world that the game runs in: the newest that exists. The game has one; a second made
    /// for a moment (to build something and draw a picture of it) is current while it lives, and
    /// the first is current again, with its random source, when it goes.
    static World& Current();
    static World* CurrentOrNull();

    Time time;

    // Objects.
    Object* CreateObject(const std::string& name, Transform* parent = nullptr);
    /// Destroys at the end of the frame, or after a delay in game seconds.
    void Destroy(Object* object, double delaySeconds = 0);
    void Destroy(Component* component);
    /// Ends the life at once (hooks run, handles read empty); memory is freed at a safe point.
    void DestroyImmediate(Object* object);
    void DontDestroyOnLoad(Object* object);
    /// An active object by name, or by a '/'-separated path from a root.
    Object* Find(const std::string& nameOrPath) const;
    std::vector<Object*> FindAll(const std::string& name) const;
    std::vector<Object*> FindWithTag(const std::string& tag) const;
    std::vector<Object*> Roots() const;
    template <class T> T* FindObjectOfType(bool includeInactive = false) const;
    template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    size_t ObjectCount() const;

    // Scenes.
    using SceneBuilder = std::function<void(World&)>;
    void RegisterScene(const std::string& name, SceneBuilder builder);
    bool HasScene(const std::string& name) const { return scenes.count(name) > 0; }
    /// Replaces the loaded scene at the end of this frame; `sceneLoaded` follows.
    void LoadScene(const std::string& name);
    /// Replaces the loaded scene now.
    void LoadSceneNow(const std::string& name);
    const std::string& ActiveSceneName() const { return activeScene; }
    Event<const std::string&> sceneLoaded;

    // The frame loop.
    /// Runs one frame in which `realSeconds` have passed.
    void Frame(double realSeconds);
    /// Fraction of a physics step that has passed since the last one, for drawing.
    double InterpolationAlpha() const;
    /// Asks every component for OnApplicationPause.
    void SendApplicationPause(bool paused);
    void SendApplicationQuit();

    // Systems.
    void AddSystem(std::unique_ptr<System> system);
    template <class T> T* GetSystem() const
    {
        for (auto& s : systems)
            if (auto* t = dynamic_cast<T*>(s.get()))
                return t;
        return nullptr;
    }

    RandomSource& random();

    // Routines and delayed calls; components reach these through their own methods.
    void StartRoutine(Component* owner, const std::string& name, Routine routine);
    void StopRoutine(const Component* owner, const std::string& name);
    void StopAllRoutines(const Component* owner);
    bool IsRoutineRunning(const Component* owner, const std::string& name) const;
    void StopAllRoutinesOf(const Object* object);
    void Invoke(Component* owner, const std::string& name, double delay, double interval,
                std::function<void()> call);
    void CancelInvoke(const Component* owner, const std::string* name);
    bool IsInvoking(const Component* owner, const std::string& name) const;

    /// Number of exceptions caught at hook boundaries since start; tests expect none.
    static int CaughtErrors();
    /// Runs a piece of game code, catching and logging what it throws.
    static void Guard(const char* where, const std::function<void()>& fn);

    /// Told how long each piece of a frame took: every component's hook (what names its kind,
    /// the component), every routine and delayed call (what names it), every system's phase and
    /// the loop's own work. Nothing is timed while none is set; for finding what makes a frame
    /// slow.
    struct Probe {
        virtual ~Probe() = default;
        virtual void Took(const char* phase, const char* what, const Component* component, double ms) = 0;
    };
    void SetProbe(Probe* p) { probe = p; }

    // Bookkeeping used by objects and components.
    void OnObjectRenamed(Object* o, const std::string& oldName);
    void OnComponentAttached(Component* c);
    void OnActivated(Object* o);
    void OnComponentEnabled(Component* c, bool enabled);
    /// Templates build their objects inside a construction; Awake runs when the outermost ends.
    void BeginConstruction() { ++constructionDepth; }
    void EndConstruction();

private:
    struct RunningRoutine;
    struct PendingCall;
    void FixedStep(double dt);
    void RunStarts();
    void RunHook(unsigned bit);
    void TickRoutines(int phase);
    void Resume(RunningRoutine& r);
    void TickInvokes();
    void ProcessDestroyQueue();
    void DestroyNow(Object* o);
    void FreeGraveyard();
    void Awaken(Component* c);
    void CompactLists();
    /// The components that are a T, in the order they were attached (alive or not): brought up
    /// to date with the components attached since the last look, so a find costs what the
    /// matches cost, not what the whole world holds.
    template <class T> const std::vector<Component*>& ComponentsOfType() const;
    void IndexAdd(Object* o);
    void IndexRemove(Object* o, const std::string& name);

    std::vector<std::unique_ptr<Object>> objects;
    std::unordered_multimap<std::string, Object*> nameIndex;
    std::vector<Component*> allComponents;
    // The components with each hook (fixed update, update, late update), in attach order.
    std::vector<Component*> hookLists[3];
    struct TypeList {
        std::vector<Component*> list;
        size_t scanned = 0; // how far into allComponents the list is up to date
    };
    mutable std::unordered_map<std::type_index, TypeList> typeLists;
    std::vector<Component*> pendingStart;
    std::vector<Component*> pendingAwake;
    std::vector<std::pair<Handle<Object>, double>> destroyQueue;
    std::vector<Component*> componentDestroyQueue;
    std::vector<std::unique_ptr<Object>> graveyard;
    std::vector<std::unique_ptr<Component>> componentGraveyard;
    std::map<std::string, SceneBuilder> scenes;
    std::string activeScene;
    std::string sceneToLoad;
    std::vector<std::unique_ptr<System>> systems;
    std::vector<std::unique_ptr<RunningRoutine>> routines;
    std::vector<std::unique_ptr<PendingCall>> calls;
    std::unique_ptr<RandomSource> randomSource;
    double accumulator = 0;
    uint64_t nextSerial = 1;
    bool objectsDirty = false;
    int constructionDepth = 0;
    bool listsDirty = false;
    Probe* probe = nullptr;
};

template <class T> const std::vector<Component*>& World::ComponentsOfType() const
{
    TypeList& t = typeLists[std::type_index(typeid(T))];
    for (; t.scanned < allComponents.size(); ++t.scanned)
        if (Component* c = allComponents[t.scanned]; c && dynamic_cast<T*>(c))
            t.list.push_back(c);
    return t.list;
}

template <class T> T* World::FindObjectOfType(bool includeInactive) const
{
    for (auto* c : ComponentsOfType<T>())
        if (c->IsAlive() && (includeInactive || c->isActiveAndEnabled()))
            return static_cast<T*>(c);
    return nullptr;
}

template <class T> std::vector<T*> World::FindObjectsOfType(bool includeInactive) const
{
    std::vector<T*> out;
    for (auto* c : ComponentsOfType<T>())
        if (c->IsAlive() && (includeInactive || c->isActiveAndEnabled()))
            out.push_back(static_cast<T*>(c));
    return out;
}

} // namespace vt
