#pragma once
// The camera of a new pilot's first look at the aircraft: it sweeps round from ahead of the nose,
// past the side, to behind the tail where the chase camera takes over.
#include "engine/math/Math.h"

namespace vt {
class Object;
}

namespace vt::content {

/// Makes `intro` (a marker of the aircraft's model, left inactive) the intro camera: cameras for
/// the near and the far range, and the animation state "TutorialIntro" that reports its end.
/// `centre` is the middle of the aircraft in its model frame and `size` its largest measure.
void BuildIntroCamera(Object& intro, Vec3 centre, double size);

} // namespace vt::content
