#pragma once
// The standard easing curves, as functions from 0..1 to (about) 0..1.
namespace vt {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
    InBack,
    OutBack,
    InOutBack,
    OutBounce,
    OutElastic,
    Spring,
};

double Evaluate(Ease ease, double t);

} // namespace vt
