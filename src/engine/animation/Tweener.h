#pragma once
// Tweens: movement, scale, rotation, fade and value animations that run in the frame loop, on
// unscaled time unless asked otherwise. A tween belongs to the object it moves (or to an owner
// for value tweens) and dies with it; its completion call may destroy anything.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Easing.h"
#include "engine/math/Math.h"
#include "engine/scene/Handle.h"
#include "engine/scene/World.h"

namespace vt {

enum class TweenKind {
    MoveTo,
    ScaleTo,
    MoveFrom,
    ScaleFrom,
    RotateTo,
    RotateFrom,
    RotateBy,
    FadeTo,
    FadeFrom,
    Value
};

struct TweenOptions {
    double time = 1; // seconds, or units per second when bySpeed
    bool bySpeed = false;
    Ease ease = Ease::Linear;
    double delay = 0;
    bool local = false;   // local coordinates for moves and rotations
    bool unscaled = true; // runs while the game's time scale is 0
    std::string name;     // for stopping by name
    std::function<void()> onComplete;
};

class Tweener : public System {
public:
    Tweener() = default;
    ~Tweener() override; // where a tween is a whole type
    /// The tweener of the current world, made on first use.
    static Tweener& Get();

    /// Moves, scales or rotates an object. MoveFrom and ScaleFrom put the object at the given
    /// value at once and animate back to where it was; RotateBy turns by whole turns (1 = 360°).
    void Transform(TweenKind kind, Object* target, const Vec3& value, const TweenOptions& options);
    /// Fades an object's alpha (through the accessor that the interface and renderer register).
    void Fade(TweenKind kind, Object* target, double alpha, const TweenOptions& options);
    /// Calls `onUpdate` every frame with a value from `from` to `to`; the last call passes
    /// exactly `to`. The tween dies with its owner.
    void Value(const Lifetime* owner, double from, double to, const TweenOptions& options,
               std::function<void(double)> onUpdate);
    void Value(const Lifetime* owner, const Vec3& from, const Vec3& to, const TweenOptions& options,
               std::function<void(const Vec3&)> onUpdate);

    void Stop(const Lifetime* target);
    void StopByName(const std::string& name);
    bool IsTweening(const Lifetime* target) const;
    int Count() const { return int(tweens.size()); }

    /// How a fade reads and writes an object's alpha; registered by modules that own alpha.
    struct AlphaAccess {
        std::function<bool(Object&, double&)> get;
        std::function<void(Object&, double)> set;
    };
    static void SetAlphaAccess(AlphaAccess access);

    void OnAfterUpdate() override;
    int Order() const override { return 10; }

private:
    struct Tween;
    void Add(std::unique_ptr<Tween> t);
    std::vector<std::unique_ptr<Tween>> tweens;
};

} // namespace vt
