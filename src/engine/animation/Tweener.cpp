/*
 * Queues animations and advances them once a frame. Transform, Fade and Value build a tween and
 * hand it to Add, which ties it to its owner's lifetime; OnAfterUpdate then waits out the delay,
 * reads the object's starting state, applies the eased value and reports completion. Stopping a
 * tween just marks it, and marked tweens are removed at the end of the step, so callbacks may
 * start or stop tweens while the list is being walked.
 */
#include "engine/animation/Tweener.h"

#include <algorithm>

namespace vt {

namespace {
// One accessor shared by the tweeners of all worlds, built on first use so that registration does
// not depend on the order of static initialisation.
Tweener::AlphaAccess& Alpha()
{
    static Tweener::AlphaAccess access;
    return access;
}
} // namespace

struct Tweener::Tween {
    TweenKind kind;
    const Lifetime* owner = nullptr;
    // Watches the owner without keeping it alive; once it has expired, owner and target must not
    // be touched.
    std::weak_ptr<char> life;
    Object* target = nullptr;
    TweenOptions options;
    // Time since the delay ran out, not since the tween was added.
    double elapsed = 0;
    bool begun = false;
    bool done = false;
    Vec3 from{0}, to{0};
    Quat fromRot{1, 0, 0, 0}, toRot{1, 0, 0, 0};
    // The value the caller gave; the kind decides on the first step whether it becomes from, to or
    // an amount to turn by.
    Vec3 value{0};
    std::function<void(double)> onValue;
    std::function<void(const Vec3&)> onVec;
    bool vectorValue = false;
};

Tweener::~Tweener() = default;

// Looks the tweener up on each call, so it follows a change of the current world.
Tweener& Tweener::Get()
{
    World& w = World::Current();
    if (auto* t = w.GetSystem<Tweener>())
        return *t;
    w.AddSystem(std::make_unique<Tweener>());
    return *w.GetSystem<Tweener>();
}

void Tweener::SetAlphaAccess(AlphaAccess access)
{
    Alpha() = std::move(access);
}

void Tweener::Add(std::unique_ptr<Tween> t)
{
    // A tween without an owner keeps an empty token, which also reads as expired, so the step
    // tests the owner before the token.
    if (t->owner)
        t->life = t->owner->LifeToken();
    tweens.push_back(std::move(t));
}

void Tweener::Transform(TweenKind kind, Object* target, const Vec3& value, const TweenOptions& options)
{
    if (!target)
        return;
    auto t = std::make_unique<Tween>();
    t->kind = kind;
    t->owner = target;
    t->target = target;
    t->options = options;
    t->value = value;
    Add(std::move(t));
}

void Tweener::Fade(TweenKind kind, Object* target, double alpha, const TweenOptions& options)
{
    if (!target)
        return;
    auto t = std::make_unique<Tween>();
    t->kind = kind;
    t->owner = target;
    t->target = target;
    t->options = options;
    // Alpha travels in a vector like the other kinds; the step reads back its x.
    t->value = Vec3(alpha);
    Add(std::move(t));
}

void Tweener::Value(const Lifetime* owner, double from, double to, const TweenOptions& options,
                    std::function<void(double)> onUpdate)
{
    auto t = std::make_unique<Tween>();
    t->kind = TweenKind::Value;
    t->owner = owner;
    t->options = options;
    t->from = Vec3(from);
    t->to = Vec3(to);
    t->onValue = std::move(onUpdate);
    // Both ends are given by the caller, so the first step has none to read from an object.
    t->begun = true;
    Add(std::move(t));
}

void Tweener::Value(const Lifetime* owner, const Vec3& from, const Vec3& to, const TweenOptions& options,
                    std::function<void(const Vec3&)> onUpdate)
{
    auto t = std::make_unique<Tween>();
    t->kind = TweenKind::Value;
    t->owner = owner;
    t->options = options;
    t->from = from;
    t->to = to;
    t->onVec = std::move(onUpdate);
    t->vectorValue = true;
    t->begun = true;
    Add(std::move(t));
}

// Marks without erasing, because a callback may call this while OnAfterUpdate walks the list. The
// completion call is not made, and Count includes the tween until the next step ends.
void Tweener::Stop(const Lifetime* target)
{
    for (auto& t : tweens)
        if (t->owner == target)
            t->done = true;
}

void Tweener::StopByName(const std::string& name)
{
    // An empty name matches nothing; otherwise it would stop every unnamed tween.
    for (auto& t : tweens)
        if (!name.empty() && t->options.name == name)
            t->done = true;
}

bool Tweener::IsTweening(const Lifetime* target) const
{
    return std::any_of(tweens.begin(), tweens.end(),
                       [&](auto& t) { return t->owner == target && !t->done && !t->life.expired(); });
}

void Tweener::OnAfterUpdate()
{
    World& w = World::Current();
    // The count is taken first, so tweens added by callbacks wait for the next frame. Adding may
    // move the vector's storage, but the tweens are separate heap objects and t stays valid.
    size_t n = tweens.size();
    for (size_t i = 0; i < n && i < tweens.size(); ++i) {
        Tween* t = tweens[i].get();
        if (t->done || (t->owner && t->life.expired())) {
            t->done = true;
            continue;
        }
        double dt = t->options.unscaled ? w.time.unscaledDeltaTime : w.time.deltaTime;
        if (t->options.delay > 0) {
            t->options.delay -= dt;
            if (t->options.delay > 0)
                continue;
            // Time beyond the delay goes to the animation: with 0.05 s left and a step of 0.08 s,
            // the tween starts 0.03 s in.
            dt = -t->options.delay;
            t->options.delay = 0;
        }
        vt::Transform* tr = t->target ? &t->target->transform : nullptr;
        // The object's state is read here, after the delay, so a tween queued behind another
        // movement starts from where that one left the object.
        if (!t->begun) {
            t->begun = true;
            bool local = t->options.local;
            switch (t->kind) {
            case TweenKind::MoveTo:
                t->from = local ? tr->localPosition() : tr->position();
                t->to = t->value;
                break;
            case TweenKind::MoveFrom:
                t->to = local ? tr->localPosition() : tr->position();
                t->from = t->value;
                break;
            case TweenKind::ScaleTo:
                t->from = tr->localScale();
                t->to = t->value;
                break;
            case TweenKind::ScaleFrom:
                t->to = tr->localScale();
                t->from = t->value;
                break;
            case TweenKind::RotateTo:
                t->fromRot = local ? tr->localRotation() : tr->rotation();
                t->toRot = Q::Euler(t->value);
                break;
            case TweenKind::RotateFrom:
                t->toRot = local ? tr->localRotation() : tr->rotation();
                t->fromRot = Q::Euler(t->value);
                break;
            case TweenKind::RotateBy:
                t->from = local ? tr->localEulerAngles() : tr->eulerAngles();
                // Turning is done on Euler angles because a quaternion cannot tell a whole turn
                // from none. From 30 degrees, a value of 1 leads to 390 and 0.5 to 210.
                t->to = t->from + t->value * 360.0;
                break;
            case TweenKind::FadeTo:
            case TweenKind::FadeFrom: {
                // Alpha counts as 1 when there is no reader or the reader leaves it untouched.
                double a = 1;
                if (Alpha().get)
                    Alpha().get(*t->target, a);
                t->from = Vec3(t->kind == TweenKind::FadeTo ? a : t->value.x);
                t->to = Vec3(t->kind == TweenKind::FadeTo ? t->value.x : a);
                break;
            }
            case TweenKind::Value: break;
            }
            if (t->options.bySpeed) {
                double dist = t->kind == TweenKind::RotateTo || t->kind == TweenKind::RotateFrom
                                  ? Q::Angle(t->fromRot, t->toRot)
                                  : glm::length(t->to - t->from);
                // Speed becomes a duration once the distance is known: 10 units at 5 a second take
                // 2 s. A speed of 0 or less gives duration 0, which finishes in this step.
                t->options.time = t->options.time > 0 ? dist / t->options.time : 0;
                t->options.bySpeed = false;
            }
        }
        t->elapsed += dt;
        double duration = t->options.time;
        // A duration of 0 or less counts as complete, which also avoids dividing by zero.
        double p = duration > 0 ? std::min(1.0, t->elapsed / duration) : 1.0;
        bool finished = p >= 1.0;
        double e = finished ? 1.0 : Evaluate(t->options.ease, p);
        // The last step uses the target itself, so neither rounding nor the easing curve leaves
        // the object slightly off.
        Vec3 v = finished ? t->to : t->from + (t->to - t->from) * e;
        bool local = t->options.local;
        World::Guard("tween", [&] {
            switch (t->kind) {
            case TweenKind::MoveTo:
            case TweenKind::MoveFrom:
                if (local)
                    tr->SetLocalPosition(v);
                else
                    tr->SetPosition(v);
                break;
            case TweenKind::ScaleTo:
            case TweenKind::ScaleFrom: tr->SetLocalScale(v); break;
            case TweenKind::RotateTo:
            case TweenKind::RotateFrom: {
                // Unlike RotateBy, this takes the shorter arc between the two rotations.
                Quat q = finished ? t->toRot : glm::slerp(t->fromRot, t->toRot, e);
                if (local)
                    tr->SetLocalRotation(q);
                else
                    tr->SetRotation(q);
                break;
            }
            case TweenKind::RotateBy:
                if (local)
                    tr->SetLocalEulerAngles(v);
                else
                    tr->SetEulerAngles(v);
                break;
            case TweenKind::FadeTo:
            case TweenKind::FadeFrom:
                if (Alpha().set)
                    Alpha().set(*t->target, v.x);
                break;
            case TweenKind::Value:
                if (t->vectorValue && t->onVec)
                    t->onVec(v);
                else if (t->onValue)
                    t->onValue(v.x);
                break;
            }
        });
        // The update callback may have stopped this tween or destroyed its owner, and in either
        // case completion is not reported. Marking it done before the call means IsTweening no
        // longer counts it inside the callback.
        if (finished && !t->done) {
            t->done = true;
            if (t->options.onComplete && !(t->owner && t->life.expired())) {
                auto cb = t->options.onComplete;
                World::Guard("tween completion", cb);
            }
        }
    }
    // The one place where tweens leave the list, after the loop has let go of its pointers and
    // indices.
    std::erase_if(tweens, [](auto& t) { return t->done; });
}

} // namespace vt
