#pragma once
// Animation clips and state machines with named triggers.
//
// A clip animates named properties of objects under the animator ("Panel/Title" and
// "localPosition.y", "localScale", "alpha"...) with key frames, and may carry events that call
// OnAnimationEvent on the components of the animator's object. A controller holds states (each
// playing one clip) and transitions taken on a trigger or at a state's end. Behaviours attached
// to a state hear when it is entered and left.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/World.h"

namespace vt {

struct Keyframe {
    double time;
    double value;
};

/// Piecewise curve through key frames: smooth (cubic Hermite with automatic tangents) or linear.
struct AnimationCurve {
    std::vector<Keyframe> keys;
    bool smooth = true;
    double Evaluate(double t) const;
    static AnimationCurve Linear(double t0, double v0, double t1, double v1);
    static AnimationCurve EaseInOut(double t0, double v0, double t1, double v1);
};

struct AnimationTrack {
    std::string path;     // object under the animator, "" for the animator's own object
    std::string property; // "localPosition.x", "localScale", "localEulerAngles.z", "active", or registered
    AnimationCurve curve;
};

struct AnimationEvent {
    double time;
    std::string name;
};

struct AnimationClip {
    std::string name;
    double length = 1;
    bool loop = false;
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEvent> events;
};

struct AnimatorStateInfo {
    std::string name;
    double normalizedTime = 0; // 0 at the start; past 1 once a non-looping state has ended
    double length = 0;
    bool IsName(const std::string& n) const { return name == n; }
};

class Animator;

/// Listens to one state of a controller.
class StateBehaviour {
public:
    virtual ~StateBehaviour() = default;
    virtual void OnStateEnter(Animator&, const AnimatorStateInfo&) {}
    virtual void OnStateExit(Animator&, const AnimatorStateInfo&) {}
};

struct AnimatorState {
    std::string name;
    std::shared_ptr<AnimationClip> clip; // may be empty: the state lasts `emptyLength`
    double speed = 1;
    double emptyLength = 0;
    std::string next; // state entered when this one ends (non-looping), or "" to stay
    std::vector<std::shared_ptr<StateBehaviour>> behaviours;
};

struct AnimatorTransition {
    std::string from; // a state name, or "" for any state
    std::string trigger;
    std::string to;
};

struct AnimatorController {
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    std::string defaultState;
    const AnimatorState* Find(const std::string& name) const;
};

class Animator : public Component {
public:
    std::shared_ptr<AnimatorController> controller;
    bool unscaledTime = false;
    double speed = 1;

    void SetTrigger(const std::string& trigger);
    void ResetTrigger(const std::string& trigger);
    /// Jumps to a state at once (its enter and the old state's exit are reported).
    void Play(const std::string& state, double normalizedTime = 0);
    AnimatorStateInfo GetCurrentAnimatorStateInfo() const;
    bool HasState(const std::string& state) const;
    /// Advances by a time step; the animation system calls it once a frame.
    void Step(double dt);

    void OnEnable() override;
    void OnDisable() override;

    /// Properties other modules animate ("alpha" of a canvas group, a graphic's "color.a"...).
    using PropertySetter = std::function<void(Object&, double)>;
    static void RegisterProperty(const std::string& name, PropertySetter setter);

private:
    void Enter(const AnimatorState* state, double normalizedTime);
    void Apply(const AnimatorState& state, double t);
    void FireEvents(const AnimatorState& state, double fromTime, double toTime);

    const AnimatorState* current = nullptr;
    double stateTime = 0;
    std::vector<std::string> triggers;
    bool initialised = false;
};

/// Steps every enabled animator once a frame, after Update.
class AnimationSystem : public System {
public:
    static AnimationSystem& Get();
    void OnAfterUpdate() override;
    int Order() const override { return 5; }
    void Register(Animator* a);
    void Unregister(Animator* a);

private:
    std::vector<Handle<Animator>> animators;
};

} // namespace vt
