/*
 * Runs the animator and the tweener through whole world frames and checks what they leave behind.
 * The animator cases share one controller: a trigger enters a half-second clip that scales the
 * object and fires an event, after which the state falls back to idle and tells its behaviours
 * that it ended. The tweener cases check the end value, running on while game time stands still,
 * and cleaning up with the object.
 */
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/animation/Tweener.h"

using namespace vt;

namespace {

struct ExitRecorder : StateBehaviour {
    std::vector<std::string> exits;
    void OnStateExit(Animator&, const AnimatorStateInfo& info) override { exits.push_back(info.name); }
};

struct EventCatcher : Component {
    std::vector<std::string> events;
    void OnAnimationEvent(const std::string& n) override { events.push_back(n); }
};

std::shared_ptr<AnimatorController> ShowHideController(std::shared_ptr<ExitRecorder> rec)
{
    auto show = std::make_shared<AnimationClip>();
    show->name = "Show";
    show->length = 0.5;
    show->tracks.push_back({"", "localScale", AnimationCurve::Linear(0, 0, 0.5, 1)});
    show->events.push_back({0.25, "Halfway"});
    auto c = std::make_shared<AnimatorController>();
    c->states.push_back({"Idle", nullptr, 1, 0, "", {}});
    // Keep this state at index 1: a test below appends its own behaviour to states[1].
    c->states.push_back({"ShowInterfaceAnimation", show, 1, 0, "Idle", {rec}});
    c->transitions.push_back({"", "Show", "ShowInterfaceAnimation"});
    c->defaultState = "Idle";
    return c;
}

} // namespace

TEST(Animator, TriggerPlaysClipFiresEventAndReportsStateExit)
{
    World world;
    auto rec = std::make_shared<ExitRecorder>();
    Object* o = world.CreateObject("Screen");
    auto* catcher = o->AddComponent<EventCatcher>();
    auto* anim = o->AddComponent<Animator>();
    anim->controller = ShowHideController(rec);
    world.Frame(0.016);
    anim->SetTrigger("Show");
    // Twenty frames of 0.05 s make 1 s, twice the clip's length, so the idle state is back. It has
    // no clip and must leave the scale at 1.
    for (int i = 0; i < 20; ++i)
        world.Frame(0.05);
    EXPECT_DOUBLE_EQ(o->transform.localScale().x, 1.0);
    ASSERT_EQ(catcher->events.size(), 1u);
    EXPECT_EQ(catcher->events[0], "Halfway");
    ASSERT_EQ(rec->exits.size(), 1u);
    EXPECT_EQ(rec->exits[0], "ShowInterfaceAnimation");
    EXPECT_EQ(anim->GetCurrentAnimatorStateInfo().name, "Idle");
}

TEST(Animator, DestroyingFromStateExitIsSafe)
{
    struct Killer : StateBehaviour {
        void OnStateExit(Animator& a, const AnimatorStateInfo&) override
        {
            // The object goes away while its animator is still reporting the exit, so the animator
            // must not touch itself after this call.
            a.world().DestroyImmediate(&a.object());
        }
    };
    World world;
    auto c = ShowHideController(std::make_shared<ExitRecorder>());
    c->states[1].behaviours.push_back(std::make_shared<Killer>());
    Object* o = world.CreateObject("Screen");
    o->AddComponent<Animator>()->controller = c;
    o->GetComponent<Animator>()->SetTrigger("Show");
    for (int i = 0; i < 20; ++i)
        world.Frame(0.05);
    EXPECT_EQ(world.Find("Screen"), nullptr);
}

TEST(Tweener, ValueTweenEndsOnExactValueWhileTimeIsStopped)
{
    World world;
    // With game time stopped the tween has to run on unscaled time: 0.2 s is about 12 of the 30
    // frames below.
    world.time.timeScale = 0;
    Object* o = world.CreateObject("Cover");
    std::vector<double> seen;
    TweenOptions opt;
    opt.time = 0.2;
    Tweener::Get().Value(o, 0.0, 1.0, opt, [&](double v) { seen.push_back(v); });
    for (int i = 0; i < 30; ++i)
        world.Frame(1.0 / 60);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), 1.0);
    EXPECT_GE(seen.size(), 10u);
    // The end value arrives once and is not sent again in the frames left over.
    EXPECT_EQ(std::count(seen.begin(), seen.end(), 1.0), 1);
}

TEST(Tweener, CompletionMayDestroyItsOwnObjectAndTweensDieWithTheirObject)
{
    World world;
    Object* a = world.CreateObject("A");
    Object* b = world.CreateObject("B");
    TweenOptions opt;
    opt.time = 0.1;
    opt.onComplete = [&] { world.DestroyImmediate(a); };
    Tweener::Get().Transform(TweenKind::MoveTo, a, Vec3(10, 0, 0), opt);
    TweenOptions opt2;
    opt2.time = 1;
    Tweener::Get().Transform(TweenKind::MoveTo, b, Vec3(0, 5, 0), opt2);
    for (int i = 0; i < 10; ++i)
        world.Frame(1.0 / 60);
    // Ten frames are 0.17 s: A's tween has completed and destroyed A, while B's has over 0.8 s to
    // go and must end with B.
    world.DestroyImmediate(b);
    for (int i = 0; i < 60; ++i)
        world.Frame(1.0 / 60);
    EXPECT_EQ(world.ObjectCount(), 0u);
    EXPECT_EQ(Tweener::Get().Count(), 0);
}
