#pragma once
// The tween wrapper: a small plain object through which the game asks for animations of scene
// objects and for value tweens. It keeps no state; every tween runs on unscaled time.
#include <functional>
#include <string>

#include "engine/animation/Tweener.h"
#include "engine/io/Enum.h"

namespace vt {

VT_ENUM(MoveTween, MoveTo, ScaleTo, MoveFrom, ScaleFrom, RotateTo, RotateFrom, RotateBy)
VT_ENUM(FadeTween, FadeTo, FadeFrom)

class TweenManager {
public:
    /// Calls `onUpdate` every frame with a value from `from` to `to` over `time` seconds; the last
    /// call passes exactly `to`. The tween dies with `target`.
    void ValueTo(const Lifetime* target, double from, double to, double time,
                 std::function<void(double)> onUpdate);
    void ValueTo(const Lifetime* target, const Vec3& from, const Vec3& to, double time,
                 std::function<void(const Vec3&)> onUpdate);
    /// Moves, scales or rotates an object; `onComplete` runs when it ends.
    void MakeTween(MoveTween tweenType, Object* objToTween, double customX = 1, double customY = 1,
                   double customZ = 1, double customTime = 1, Ease easeType = Ease::Linear,
                   bool isLocal = false, std::function<void()> onComplete = nullptr,
                   double customTweenDelay = 0, const std::string& customTweenName = "");
    /// As above; `customTime` is a speed in units a second when `useTime` is false.
    void MakeTween(MoveTween tweenType, Object* objToTween, double customX, double customY, double customZ,
                   bool useTime, double customTime, Ease easeType, bool isLocal,
                   std::function<void()> onComplete, double customTweenDelay,
                   const std::string& customTweenName);
    void MakeTween(FadeTween tweenType, Object* objToTween, double customAlpha = 1, double customTime = 1,
                   Ease easeType = Ease::Linear, std::function<void()> onComplete = nullptr,
                   double customTweenDelay = 0, const std::string& customTweenName = "");
    static void OnCompleteTween();
};

} // namespace vt
