/*
 * Translates the game's tween calls into TweenOptions and hands them to the shared Tweener, which
 * does the animating. Moves, scales and rotations go through KindOf to Transform, fades go to
 * Fade, and plain numbers or vectors go to Value, which reports through the caller's onUpdate. The
 * methods keep no state of their own between calls.
 */
#include "game/core/TweenManager.h"

#include "engine/io/Log.h"

namespace vt {

namespace {
TweenKind KindOf(MoveTween t)
{
    // Each MoveTween needs its own case. Without a default label, compilers that check enum
    // switches can warn when a new one is missing.
    switch (t) {
    case MoveTween::MoveTo: return TweenKind::MoveTo;
    case MoveTween::ScaleTo: return TweenKind::ScaleTo;
    case MoveTween::MoveFrom: return TweenKind::MoveFrom;
    case MoveTween::ScaleFrom: return TweenKind::ScaleFrom;
    case MoveTween::RotateTo: return TweenKind::RotateTo;
    case MoveTween::RotateFrom: return TweenKind::RotateFrom;
    case MoveTween::RotateBy: return TweenKind::RotateBy;
    }
    // Reached only by a value that matches no case, which is then treated as a move.
    return TweenKind::MoveTo;
}
} // namespace

void TweenManager::ValueTo(const Lifetime* target, double from, double to, double time,
                           std::function<void(double)> onUpdate)
{
    // Only the time is set; easing, delay, name and completion keep the TweenOptions defaults.
    TweenOptions o;
    o.time = time;
    Tweener::Get().Value(target, from, to, o, std::move(onUpdate));
}

void TweenManager::ValueTo(const Lifetime* target, const Vec3& from, const Vec3& to, double time,
                           std::function<void(const Vec3&)> onUpdate)
{
    TweenOptions o;
    o.time = time;
    Tweener::Get().Value(target, from, to, o, std::move(onUpdate));
}

void TweenManager::MakeTween(MoveTween tweenType, Object* objToTween, double customX, double customY,
                             double customZ, double customTime, Ease easeType, bool isLocal,
                             std::function<void()> onComplete, double customTweenDelay,
                             const std::string& customTweenName)
{
    // The added true is useTime, so customTime is a duration in this overload.
    MakeTween(tweenType, objToTween, customX, customY, customZ, true, customTime, easeType, isLocal,
              std::move(onComplete), customTweenDelay, customTweenName);
}

void TweenManager::MakeTween(MoveTween tweenType, Object* objToTween, double customX, double customY,
                             double customZ, bool useTime, double customTime, Ease easeType, bool isLocal,
                             std::function<void()> onComplete, double customTweenDelay,
                             const std::string& customTweenName)
{
    TweenOptions o;
    o.time = customTime;
    // With useTime false, customTime still travels in o.time, but this flag marks the tween as
    // driven by speed instead of duration.
    o.bySpeed = !useTime;
    o.ease = easeType;
    o.local = isLocal;
    o.delay = customTweenDelay;
    o.name = customTweenName;
    o.onComplete = std::move(onComplete);
    Tweener::Get().Transform(KindOf(tweenType), objToTween, Vec3(customX, customY, customZ), o);
}

void TweenManager::MakeTween(FadeTween tweenType, Object* objToTween, double customAlpha, double customTime,
                             Ease easeType, std::function<void()> onComplete, double customTweenDelay,
                             const std::string& customTweenName)
{
    // Fades set neither local nor bySpeed, so both keep their defaults.
    TweenOptions o;
    o.time = customTime;
    o.ease = easeType;
    o.delay = customTweenDelay;
    o.name = customTweenName;
    // Fades report their end too: nothing relies on their silence.
    o.onComplete = std::move(onComplete);
    // Any value other than FadeTo is handled as FadeFrom, so a further FadeTween would need its
    // own branch here.
    Tweener::Get().Fade(tweenType == FadeTween::FadeTo ? TweenKind::FadeTo : TweenKind::FadeFrom, objToTween,
                        customAlpha, o);
}

void TweenManager::OnCompleteTween()
{
    Log::Debug("Tween Complete");
}

} // namespace vt
