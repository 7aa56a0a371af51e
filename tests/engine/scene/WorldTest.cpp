/*
 * Drives a World by hand, one Frame call at a time with a chosen length, and checks what its
 * objects, components, routines, delayed calls and scenes did by then. The small components at the
 * top record that in counters or a shared log, and the tests read these between frames. Order
 * matters throughout: starting a component, removing an object after Destroy and resuming a
 * routine happen inside Frame, so a check holds only after the right number of frames. The World
 * on the stack is also the current one, which is how Resources and Random reach it without being
 * handed it. The rotation helpers get a short test of their own.
 */
#include "engine/scene/World.h"

#include <algorithm>
#include <memory>
#include <typeinfo>

#include <gtest/gtest.h>

#include "engine/math/Random.h"
#include "engine/scene/Resources.h"

using namespace vt;

namespace {

struct Recorder : Component {
    // Must point at a live log before the first hook runs, since the hooks write through it
    // unchecked.
    std::vector<std::string>* log = nullptr;
    std::string tag;
    void Awake() override { log->push_back(tag + ":Awake"); }
    void OnEnable() override { log->push_back(tag + ":OnEnable"); }
    void Start() override { log->push_back(tag + ":Start"); }
    void FixedUpdate() override { log->push_back(tag + ":FixedUpdate"); }
    void Update() override { log->push_back(tag + ":Update"); }
    void OnDisable() override { log->push_back(tag + ":OnDisable"); }
    void OnDestroy() override { log->push_back(tag + ":OnDestroy"); }
};

struct SelfDestroyer : Component {
    Event<>* event = nullptr;
    int calls = 0;
    // Counts first, while the component is certainly still there, then destroys its own object
    // from inside the event that is calling it.
    void Fire()
    {
        ++calls;
        world().DestroyImmediate(&object());
    }
};

struct Counter : Component {
    int ticks = 0;
    bool finished = false;
    // Ticks once before each wait, so Count(2) needs two frames after its start to get past the
    // loop. With n = 0 it finishes without waiting.
    Routine Count(int n)
    {
        for (int i = 0; i < n; ++i) {
            ++ticks;
            co_await NextFrame();
        }
        finished = true;
    }
    // Carries on in the same frame in which the inner routine ends: ticks reads 1 at the start, 2
    // after one frame and 102 after the second.
    Routine Outer()
    {
        co_await Count(2);
        ticks += 100;
    }
    /// Waits on a predicate that owns a counter, as a routine counting flight time does.
    Routine WaitOwning(std::weak_ptr<int>& watch)
    {
        // The predicate shares this counter and takes it from 3 to 0 in three calls. One call more
        // would leave -1, and the final sum would be 9 and not 10.
        auto left = std::make_shared<int>(3);
        watch = left;
        auto counting = [left] { return --*left <= 0; };
        co_await Until(counting);
        // Holds from the start, as ticks is 0. It puts a second wait, with a predicate that owns
        // nothing, after the owning one.
        co_await Until([this] { return ticks >= 0; });
        ticks = *left + 10;
    }
    Routine KillSelf()
    {
        co_await Seconds(0.1);
        world().DestroyImmediate(&object());
        ticks = -1; // still safe: the frame lives until this routine suspends or ends
    }
};

/// Puts its object away as soon as it wakes, as a set that waits hidden does.
struct HidesOnAwake : Component {
    int starts = 0, updates = 0;
    // Switches the object off in the middle of its own waking, before Start has had a chance to
    // run.
    void Awake() override { object().SetActive(false); }
    void Start() override { ++starts; }
    void Update() override { ++updates; }
};

} // namespace

TEST(World, AnObjectHiddenBeforeItsFirstFrameStartsWhenShown)
{
    World world;
    Object* o = world.CreateObject("Set");
    auto* c = o->AddComponent<HidesOnAwake>();
    // Two frames pass with the object hidden; then it is shown.
    world.Frame(1.0 / 60);
    world.Frame(1.0 / 60);
    EXPECT_EQ(c->updates, 0);
    // Start was held back while the object was hidden, not lost: the next frame runs Start and
    // Update together, so both counts end at 1.
    o->SetActive(true);
    world.Frame(1.0 / 60);
    EXPECT_EQ(c->starts, 1);
    EXPECT_EQ(c->updates, 1);
}

TEST(World, HooksRunInOrderAndAwakeWaitsForTemplateValues)
{
    World world;
    std::vector<std::string> log;
    Resources::RegisterTemplate("Test/Thing", [&](Object& root) {
        auto* r = root.AddComponent<Recorder>();
        r->log = &log; // set after AddComponent: Awake must not have run yet
        r->tag = "A";
    });
    // The clone is named after the last part of the template's path, with "(Clone)" added. The
    // hooks run once the template's function has returned, when log and tag are set.
    Object* o = Resources::Instantiate("Test/Thing");
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->name(), "Thing(Clone)");
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0], "A:Awake");
    EXPECT_EQ(log[1], "A:OnEnable");
    // Exactly one physics step fits into 0.02 s, so a single FixedUpdate comes between Start and
    // Update.
    world.Frame(0.02);
    EXPECT_EQ(log[2], "A:Start");
    EXPECT_EQ(log[3], "A:FixedUpdate");
    EXPECT_EQ(log[4], "A:Update");
    world.Destroy(o);
    EXPECT_TRUE(world.Find("Thing(Clone)") != nullptr); // waits for the end of the frame
    // A frame of no length is enough to carry out the waiting Destroy. The log is read from its
    // end because this frame may add other hooks before the last two.
    world.Frame(0.0);
    EXPECT_EQ(world.Find("Thing(Clone)"), nullptr);
    EXPECT_EQ(log[log.size() - 2], "A:OnDisable");
    EXPECT_EQ(log.back(), "A:OnDestroy");
    // The registered template refers to this test's log, so it must not be used once the test has
    // returned.
    Resources::Clear();
}

TEST(World, HandlesReadEmptyAndFindSkipsInactive)
{
    World world;
    Object* a = world.CreateObject("A");
    Object* b = world.CreateObject("B", &a->transform);
    Handle<Object> hb = b;
    EXPECT_EQ(world.Find("B"), b);
    EXPECT_EQ(world.Find("A/B"), b);
    a->SetActive(false);
    // B is itself still switched on; it is skipped because its parent is off. FindChild, below,
    // finds it all the same.
    EXPECT_EQ(world.Find("B"), nullptr);
    EXPECT_EQ(a->FindChild("B"), b);
    a->SetActive(true);
    // Destroying A takes its child B along. The handle then tests false, and using it throws
    // instead of reaching a dead object.
    world.DestroyImmediate(a);
    EXPECT_FALSE(hb);
    EXPECT_THROW(hb->name(), MissingReference);
}

// Has no hooks of its own; it lets a search by base type be told from one by the derived type.
struct Base : Component {};
struct Derived : Base {
    int updates = 0;
    void Update() override { ++updates; }
};

// Finds by type keep an index of their own: it must follow deaths, the lists' compaction, new
// components and objects switched off, and still answer the first match in attach order.
TEST(World, FindsByTypeFollowDeathsAndNewComponents)
{
    World world;
    std::vector<Object*> objects;
    for (int i = 0; i < 6; ++i) {
        objects.push_back(world.CreateObject("O" + std::to_string(i)));
        if (i % 2)
            objects.back()->AddComponent<Derived>();
        else
            objects.back()->AddComponent<Base>();
    }
    // Odd objects carry Derived and even ones Base. A Derived counts as a Base too, hence 6 and 3.
    EXPECT_EQ(world.FindObjectsOfType<Base>().size(), 6u);
    EXPECT_EQ(world.FindObjectsOfType<Derived>().size(), 3u);
    EXPECT_EQ(world.FindObjectOfType<Derived>(), objects[1]->GetComponent<Derived>());

    world.DestroyImmediate(objects[1]);
    world.Frame(1.0 / 60); // the frame's end compacts the lists
    objects[3]->SetActive(false);
    // O1 is dead and O3 is off, so O5 is the first match. Passing true lets O3 in again, and it
    // comes earlier in attach order.
    EXPECT_EQ(world.FindObjectOfType<Derived>(), objects[5]->GetComponent<Derived>());
    EXPECT_EQ(world.FindObjectOfType<Derived>(true), objects[3]->GetComponent<Derived>());
    Object* late = world.CreateObject("Late");
    auto* lateDerived = late->AddComponent<Derived>();
    // Derived leaves O5 and Late. Base adds O0, O2 and O4 to these, which makes 5.
    EXPECT_EQ(world.FindObjectsOfType<Derived>().size(), 2u);
    EXPECT_EQ(world.FindObjectsOfType<Base>().size(), 5u);
    world.DestroyImmediate(objects[5]);
    // No frame has run since O5 died, so the search must skip the dead component before the lists
    // are compacted.
    EXPECT_EQ(world.FindObjectOfType<Derived>(), lateDerived);

    // Only live, active components with the hook run it, a new one from its first frame on.
    world.Frame(1.0 / 60);
    world.Frame(1.0 / 60);
    EXPECT_EQ(lateDerived->updates, 2);
    EXPECT_EQ(objects[3]->GetComponent<Derived>()->updates, 1); // before it was switched off
}

TEST(World, DestroyFromInsideOwnEventIsSafe)
{
    World world;
    Event<> ev;
    for (int i = 0; i < 3; ++i) {
        auto* s = world.CreateObject("S" + std::to_string(i))->AddComponent<SelfDestroyer>();
        ev.Add(s, &SelfDestroyer::Fire);
    }
    // Three handlers each destroy their own object during this one call. None may remain
    // afterwards, though no frame has passed yet.
    ev.Invoke();
    EXPECT_FALSE(ev.HasHandlers());
    world.Frame(0.016);
    EXPECT_EQ(world.ObjectCount(), 0u);
}

TEST(World, RoutinesNestStopAndDieWithOwner)
{
    World world;
    auto* c = world.CreateObject("C")->AddComponent<Counter>();
    c->StartRoutine("outer", c->Outer());
    EXPECT_EQ(c->ticks, 1); // runs at once to its first wait
    world.Frame(0.016);
    EXPECT_EQ(c->ticks, 2);
    world.Frame(0.016);
    EXPECT_EQ(c->ticks, 102);
    EXPECT_FALSE(c->IsRoutineRunning("outer"));

    c->StartRoutine("count", c->Count(100));
    // Count(100) has far more to do, so ticks would go on rising if stopping by name had no
    // effect.
    world.Frame(0.016);
    c->StopRoutine("count");
    int before = c->ticks;
    world.Frame(0.016);
    EXPECT_EQ(c->ticks, before);

    // Ten frames of 0.016 s make 0.16 s, enough to pass the routine's wait of 0.1 s.
    c->StartRoutine("kill", c->KillSelf());
    for (int i = 0; i < 10; ++i)
        world.Frame(0.016);
    EXPECT_EQ(world.Find("C"), nullptr);
}

/// An owning predicate written in place: the one kind Until refuses (see Routine.h).
struct OwningPredicate {
    std::shared_ptr<int> p;
    bool operator()() const { return true; }
};
// The requires expression turns a call that Until does not accept into false, where a plain call
// would stop the build. Here the predicate arrives as a temporary, below as a named variable.
template <class F> constexpr bool kTakesTemporary = requires(F f)
{
    Until(std::move(f));
};
template <class F> constexpr bool kTakesNamed = requires(F& f)
{
    Until(f);
};
static_assert(!kTakesTemporary<OwningPredicate>);
static_assert(kTakesNamed<OwningPredicate>);
// A plain function pointer owns nothing, so it may be passed as a temporary.
static_assert(kTakesTemporary<bool (*)()>);

TEST(World, AWaitKeepsWhatItsPredicateOwns)
{
    World w;
    auto* c = w.CreateObject("c")->AddComponent<Counter>();
    std::weak_ptr<int> watch;
    c->StartRoutine("owning", c->WaitOwning(watch));
    // Six frames leave room for the three calls that count down and for the second wait.
    for (int i = 0; i < 6; ++i)
        w.Frame(0.02);
    EXPECT_EQ(c->ticks, 10) << "the counter stayed alive and reached 0";
    EXPECT_TRUE(watch.expired()) << "and was let go when the routine ended";
}

TEST(World, DelayedCallsRunOnGameTime)
{
    World world;
    auto* c = world.CreateObject("C")->AddComponent<Counter>();
    int fired = 0;
    c->Invoke("Later", 0.5, [&] { ++fired; });
    EXPECT_TRUE(c->IsInvoking("Later"));
    // At scale 0 the next 60 frames pass 0.96 s of real time but no game time, so the call stays
    // pending. The 40 frames after that give 0.64 s, past the 0.5 s delay.
    world.time.timeScale = 0;
    for (int i = 0; i < 60; ++i)
        world.Frame(0.016);
    EXPECT_EQ(fired, 0);
    world.time.timeScale = 1;
    for (int i = 0; i < 40; ++i)
        world.Frame(0.016);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(c->IsInvoking("Later"));
}

TEST(World, AProbeIsToldEachPieceOfAFrameWhileSet)
{
    struct Log : World::Probe {
        std::vector<std::string> seen;
        // Filled together with seen: the same index in both lists belongs to the same piece of
        // work.
        std::vector<const Component*> owners;
        void Took(const char* phase, const char* what, const Component* c, double ms) override
        {
            EXPECT_GE(ms, 0);
            seen.push_back(std::string(phase) + " " + what);
            owners.push_back(c);
        }
    } probe;
    World world;
    auto* r = world.CreateObject("R")->AddComponent<HidesOnAwake>();
    // The component hid its object on waking. Unless it is shown again, the probed frame would
    // have no Start or Update to report.
    r->object().SetActive(true);
    auto* c = world.CreateObject("C")->AddComponent<Counter>();
    c->StartRoutine("count", c->Count(5));
    // Due after 0.01 s, so it falls within the single probed frame of 0.02 s.
    c->Invoke("Soon", 0.01, [] {});
    world.SetProbe(&probe);
    world.Frame(0.02);
    auto has = [&](const std::string& piece) {
        return std::find(probe.seen.begin(), probe.seen.end(), piece) != probe.seen.end();
    };
    // The text of a type's name differs between compilers, so it is asked for here and not written
    // out.
    const std::string recorder = typeid(HidesOnAwake).name();
    EXPECT_TRUE(has("Start " + recorder));
    EXPECT_TRUE(has("Update " + recorder));
    EXPECT_TRUE(has("routine count"));
    EXPECT_TRUE(has("invoke Soon"));
    EXPECT_TRUE(has("loop destroy"));
    const size_t update =
        size_t(std::find(probe.seen.begin(), probe.seen.end(), "Update " + recorder) - probe.seen.begin());
    EXPECT_EQ(probe.owners[update], r);

    // The same kind of frame runs again without the probe. Ticks goes from 1 at the start to 2 and
    // then 3, so the routine moved in both frames.
    world.SetProbe(nullptr);
    probe.seen.clear();
    world.Frame(0.02);
    EXPECT_TRUE(probe.seen.empty()) << "nothing is timed without a probe";
    EXPECT_EQ(c->ticks, 3) << "the routine ran on, probed or not";
}

TEST(World, SceneLoadKeepsPersistentObjects)
{
    World world;
    Object* keep = world.CreateObject("Manager");
    world.DontDestroyOnLoad(keep);
    world.CreateObject("Temp");
    world.RegisterScene("Next", [](World& w) { w.CreateObject("Fresh"); });
    std::string loaded;
    world.sceneLoaded.AddStatic("t", [&](const std::string& n) { loaded = n; });
    world.LoadScene("Next");
    // By the end of this frame the switch is complete: Temp is gone, Manager was kept, Fresh was
    // made by the scene's function and the event has given the scene's name.
    world.Frame(0.016);
    EXPECT_EQ(loaded, "Next");
    EXPECT_NE(world.Find("Manager"), nullptr);
    EXPECT_EQ(world.Find("Temp"), nullptr);
    EXPECT_NE(world.Find("Fresh"), nullptr);
}

TEST(World, PhysicsStepsDoNotDependOnFrameRate)
{
    for (double fps : {20.0, 144.0}) {
        World world;
        // Two seconds of game time in both cases: 40 frames at 20 fps, 288 at 144. The expected
        // 100 steps mean 0.02 s a step, and the tolerance of 1 allows for a remainder not yet
        // stepped.
        for (int i = 0; i < int(fps * 2); ++i)
            world.Frame(1.0 / fps);
        EXPECT_NEAR(double(world.time.stepCount), 100.0, 1.0) << fps;
    }
}

TEST(Maths, EulerRoundTripsInZxyOrder)
{
    const Vec3 cases[] = {{10, 20, 30}, {350, 5, 0}, {0, 270, 45}, {80, 100, 200}};
    for (auto e : cases) {
        // Different angles can describe the same rotation, so the rotations are compared and not
        // the three numbers.
        Vec3 back = Q::ToEuler(Q::Euler(e));
        Quat a = Q::Euler(e), b = Q::Euler(back);
        EXPECT_LT(Q::Angle(a, b), 1e-6) << e.x << " " << e.y << " " << e.z;
        EXPECT_GE(back.x, 0);
        EXPECT_LT(back.y, 360);
    }
    // Positive yaw turns forward toward right (clockwise seen from above).
    Vec3 f = Q::Euler(0, 90, 0) * V3::Forward;
    EXPECT_NEAR(f.x, 1, 1e-12);
    // Positive pitch lowers the nose.
    EXPECT_NEAR((Q::Euler(90, 0, 0) * V3::Forward).y, -1, 1e-12);
}

// A world made for a moment beside the game's (to draw a picture) is current while it lives;
// when it goes, the game's world is current again and its random numbers run on as before.
TEST(World, AWorldMadeForAMomentHandsTheGameBack)
{
    World game;
    game.random().Seed(7);
    const double first = Random::Value();
    game.random().Seed(7);
    EXPECT_EQ(Random::Value(), first);
    const double second = Random::Value();
    // Seeds again and draws once, so that the game's next number is due to be second.
    game.random().Seed(7);
    Random::Value();
    {
        World moment;
        EXPECT_EQ(&World::Current(), &moment);
        // Draws from the inner world's own generator. If the two shared one, the game's next draw
        // would no longer be second.
        Random::Value();
    }
    EXPECT_EQ(&World::Current(), &game);
    EXPECT_EQ(Random::Value(), second);
}
