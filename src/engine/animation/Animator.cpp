/*
 * Plays keyframed clips on scene objects through a small state machine. Each world has one
 * AnimationSystem, which after the update steps every enabled animator: pending triggers are
 * taken, time advances, the clip's curves are written to their targets, events fire, and a
 * finished state moves on to its next. Behaviours and event receivers are outside code that may
 * destroy the animator, so Enter, FireEvents and Step hold a handle to themselves and stop once it
 * is empty.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/io/Log.h"
#include "engine/scene/Object.h"

namespace vt {

namespace {
// A local static, so it exists by the first registration even if that happens during static
// initialisation.
std::map<std::string, Animator::PropertySetter>& Properties()
{
    static std::map<std::string, Animator::PropertySetter> props;
    return props;
}

// An axis other than x, y or z sets all three components, which is how a property without a suffix
// scales uniformly.
void SetComponent(Vec3& v, char axis, double value)
{
    if (axis == 'x')
        v.x = value;
    else if (axis == 'y')
        v.y = value;
    else if (axis == 'z')
        v.z = value;
    else
        v = Vec3(value);
}

// Splits at the last dot: "localPosition.x" changes x alone, while "localPosition" sets the whole
// vector. Registered properties are looked up by their full name, dots included, and an unknown
// name is ignored.
void ApplyProperty(Object& o, const std::string& property, double value)
{
    auto dot = property.rfind('.');
    std::string base = dot == std::string::npos ? property : property.substr(0, dot);
    char axis = dot == std::string::npos ? 0 : property[dot + 1];
    if (base == "localPosition") {
        Vec3 p = o.transform.localPosition();
        SetComponent(p, axis, value);
        o.transform.SetLocalPosition(p);
    } else if (base == "localScale") {
        Vec3 s = o.transform.localScale();
        SetComponent(s, axis, value);
        o.transform.SetLocalScale(s);
    } else if (base == "localEulerAngles") {
        Vec3 e = o.transform.localEulerAngles();
        SetComponent(e, axis, value);
        o.transform.SetLocalEulerAngles(e);
    } else if (property == "active") {
        o.SetActive(value >= 0.5);
    } else {
        auto it = Properties().find(property);
        if (it != Properties().end())
            it->second(o, value);
    }
}
} // namespace

// Holds the first and last values outside the keys and gives 0 for a curve without keys. The keys
// must be sorted by time, since the search stops at the first one not before t.
double AnimationCurve::Evaluate(double t) const
{
    if (keys.empty())
        return 0;
    if (t <= keys.front().time)
        return keys.front().value;
    if (t >= keys.back().time)
        return keys.back().value;
    size_t i = 1;
    while (i < keys.size() && keys[i].time < t)
        ++i;
    const Keyframe& a = keys[i - 1];
    const Keyframe& b = keys[i];
    double span = b.time - a.time;
    double u = span > 0 ? (t - a.time) / span : 1;
    if (!smooth)
        return a.value + (b.value - a.value) * u;
    // Catmull-Rom style tangents, flat at the ends.
    auto tangent = [&](size_t k) {
        if (k == 0 || k + 1 >= keys.size())
            return 0.0;
        double dt = keys[k + 1].time - keys[k - 1].time;
        return dt > 0 ? (keys[k + 1].value - keys[k - 1].value) / dt : 0.0;
    };
    // Slopes are per second, but the Hermite polynomial runs over u from 0 to 1, hence the factor
    // span. With flat ends, going from 0 to 1, u = 0.25 gives 0.156 where a straight line gives
    // 0.25.
    double m0 = tangent(i - 1) * span, m1 = tangent(i) * span;
    double u2 = u * u, u3 = u2 * u;
    return (2 * u3 - 3 * u2 + 1) * a.value + (u3 - 2 * u2 + u) * m0 + (-2 * u3 + 3 * u2) * b.value +
           (u3 - u2) * m1;
}

AnimationCurve AnimationCurve::Linear(double t0, double v0, double t1, double v1)
{
    return {{{t0, v0}, {t1, v1}}, false};
}

AnimationCurve AnimationCurve::EaseInOut(double t0, double v0, double t1, double v1)
{
    return {{{t0, v0}, {t1, v1}}, true};
}

const AnimatorState* AnimatorController::Find(const std::string& name) const
{
    for (auto& s : states)
        if (s.name == name)
            return &s;
    return nullptr;
}

void Animator::RegisterProperty(const std::string& name, PropertySetter setter)
{
    Properties()[name] = std::move(setter);
}

// A trigger waits until a transition uses it or ResetTrigger removes it; setting it again
// meanwhile adds nothing.
void Animator::SetTrigger(const std::string& trigger)
{
    if (std::find(triggers.begin(), triggers.end(), trigger) == triggers.end())
        triggers.push_back(trigger);
    AnimationSystem::Get();
}

void Animator::ResetTrigger(const std::string& trigger)
{
    std::erase(triggers, trigger);
}

bool Animator::HasState(const std::string& state) const
{
    return controller && controller->Find(state);
}

void Animator::OnDisable()
{
    AnimationSystem::Get().Unregister(this);
}

// Only the first enable enters the default state; later ones carry on from the state and time
// reached. If the controller is not there yet, Step makes this start once it is.
void Animator::OnEnable()
{
    AnimationSystem::Get().Register(this);
    if (!initialised && controller) {
        initialised = true;
        if (auto* s = controller->Find(controller->defaultState))
            Enter(s, 0);
    }
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo() const
{
    AnimatorStateInfo info;
    if (!current)
        return info;
    info.name = current->name;
    info.length = current->clip ? current->clip->length : current->emptyLength;
    // State time is not wrapped, so a loop of length 2 at time 5 reports 2.5. A state of zero
    // length counts as finished from the start, at 1 or more.
    info.normalizedTime = info.length > 0 ? stateTime / info.length : 1.0 + stateTime;
    return info;
}

void Animator::Play(const std::string& state, double normalizedTime)
{
    if (!controller)
        return;
    if (auto* s = controller->Find(state))
        Enter(s, normalizedTime);
    else
        Log::Warn("animator on '{}' has no state '{}'", object().name(), state);
}

// Runs the exit callbacks while the old state is still current, then switches, applies the first
// pose and runs the enter callbacks. Entering the state already playing restarts it without exit
// callbacks. The pointer kept refers into the controller's states, so that list must not move
// while an animator plays.
void Animator::Enter(const AnimatorState* state, double normalizedTime)
{
    Handle<Animator> self = this;
    if (current && current != state) {
        auto info = GetCurrentAnimatorStateInfo();
        // Copied so that a callback changing the list does not upset the loop.
        auto behaviours = current->behaviours;
        for (auto& b : behaviours)
            World::Guard("state exit", [&] { b->OnStateExit(*this, info); });
        if (!self)
            return;
    }
    current = state;
    double len = state->clip ? state->clip->length : state->emptyLength;
    stateTime = normalizedTime * len;
    if (state->clip)
        Apply(*state, stateTime);
    auto info = GetCurrentAnimatorStateInfo();
    auto behaviours = state->behaviours;
    for (auto& b : behaviours) {
        World::Guard("state enter", [&] { b->OnStateEnter(*this, info); });
        if (!self)
            return;
    }
}

// Needs a state with a clip. At t = 5 a clip of length 2 is read at 1 if it loops and held at 2 if
// not. Tracks whose child is not found are skipped.
void Animator::Apply(const AnimatorState& state, double t)
{
    const AnimationClip& clip = *state.clip;
    double ct = clip.loop && clip.length > 0 ? std::fmod(t, clip.length) : std::min(t, clip.length);
    for (auto& track : clip.tracks) {
        Object* target = track.path.empty() ? &object() : object().FindChild(track.path);
        if (target)
            ApplyProperty(*target, track.property, track.curve.Evaluate(ct));
    }
}

// Fires events later than fromTime and up to toTime, so one lying on the border of two steps fires
// once. Time 0 would never be later than the start, so it is let through separately on the first
// step.
void Animator::FireEvents(const AnimatorState& state, double fromTime, double toTime)
{
    const AnimationClip& clip = *state.clip;
    if (clip.events.empty())
        return;
    Handle<Animator> self = this;
    for (auto& e : clip.events) {
        bool hit = false;
        if (clip.loop && clip.length > 0) {
            double cycles = std::floor(toTime / clip.length) - std::floor(fromTime / clip.length);
            double a = std::fmod(fromTime, clip.length), b = std::fmod(toTime, clip.length);
            // After a wrap the window has two parts: for length 2, from 1.8 to 2.1 takes events
            // after 1.8 or up to 0.1. A step longer than a whole loop still fires each event only
            // once.
            hit = cycles > 0 ? (e.time > a || e.time <= b) : (e.time > a && e.time <= b);
            if (fromTime == 0 && e.time == 0)
                hit = true;
        } else {
            hit = (e.time > fromTime || (fromTime == 0 && e.time == 0)) && e.time <= toTime;
        }
        if (!hit)
            continue;
        auto comps = object().GetComponents<Component>();
        // Handles, because one receiver may destroy another before its turn.
        std::vector<Handle<Component>> handles(comps.begin(), comps.end());
        for (auto& c : handles)
            if (Component* p = c.Get())
                World::Guard("animation event", [&] { p->OnAnimationEvent(e.name); });
        if (!self)
            return;
    }
}

void Animator::Step(double dt)
{
    if (!controller)
        return;
    if (!initialised) {
        initialised = true;
        if (auto* s = controller->Find(controller->defaultState))
            Enter(s, 0);
    }
    Handle<Animator> self = this;
    // A pending trigger takes the first transition that matches the current state.
    for (size_t i = 0; i < triggers.size(); ++i) {
        const std::string trig = triggers[i];
        for (auto& tr : controller->transitions) {
            // An empty from matches any state, even none.
            if (tr.trigger != trig || (!tr.from.empty() && (!current || current->name != tr.from)))
                continue;
            if (auto* to = controller->Find(tr.to)) {
                // Removed before entering, so a callback that sets the same trigger again is not
                // ignored as a duplicate.
                triggers.erase(triggers.begin() + long(i));
                Enter(to, 0);
                if (!self)
                    return;
                // The increment wraps this to 0, so the remaining triggers are tried afresh
                // against the new state.
                i = size_t(-1);
                break;
            }
        }
    }
    if (!current)
        return;
    double before = stateTime;
    stateTime += dt * speed * current->speed;
    if (current->clip) {
        Apply(*current, stateTime);
        FireEvents(*current, before, stateTime);
        if (!self)
            return;
    }
    // Read from current again, as an event may just have played another state.
    double len = current->clip ? current->clip->length : current->emptyLength;
    bool loops = current->clip && current->clip->loop;
    // The next state starts at 0: time past the end is not carried over. A looping clip never gets
    // here.
    if (!loops && stateTime >= len && !current->next.empty()) {
        if (auto* n = controller->Find(current->next))
            Enter(n, 0);
    }
}

// Added to the current world on first use, so worlds do not share animators.
AnimationSystem& AnimationSystem::Get()
{
    World& w = World::Current();
    if (auto* s = w.GetSystem<AnimationSystem>())
        return *s;
    w.AddSystem(std::make_unique<AnimationSystem>());
    return *w.GetSystem<AnimationSystem>();
}

void AnimationSystem::OnAfterUpdate()
{
    World& w = World::Current();
    std::erase_if(animators, [](auto& h) { return !h; });
    // Steps a copy, since callbacks can enable or disable animators and so change the list. One
    // registered during the pass waits for the next.
    auto handles = animators;
    for (auto& h : handles) {
        Animator* a = h.Get();
        if (!a || !a->isActiveAndEnabled())
            continue;
        a->Step(a->unscaledTime ? w.time.unscaledDeltaTime : w.time.deltaTime);
    }
}

} // namespace vt

namespace vt {
void AnimationSystem::Register(Animator* a)
{
    for (auto& h : animators)
        if (h.Get() == a)
            return;
    animators.emplace_back(a);
}

// Clears out handles of destroyed animators as well.
void AnimationSystem::Unregister(Animator* a)
{
    std::erase_if(animators, [a](auto& h) { return !h || h.Get() == a; });
}
} // namespace vt
