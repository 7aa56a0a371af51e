#pragma once
// The look and motion of the career's landing and ground aids: the guided-landing ring
// "Help/Torus", the service-point markers, the autoland holder "PlaneHolder" with one landing per
// aircraft, and the two ambient airliner paths "RandomPlaneLandingTakeOff" of every airport. They
// take the places of the airport file's empty markers, so register them after the world.
#include <memory>

#include "game/aircraft/PlanesCharacteristics.h"

namespace vt {
struct AnimationClip;
}

namespace vt::content {

void RegisterAidsContent();

/// The autoland of one aircraft, in the holder's frame (at the loading position, facing down the
/// runway): glide, flare, touchdown past the last-circle marker, roll-out to a stop.
std::shared_ptr<AnimationClip> AutolandClip(PlaneName plane);
/// The ambient paths in the airport's runway frame: "1" lands, "2" takes off; both westwards.
std::shared_ptr<AnimationClip> AmbientClip(int path);

} // namespace vt::content
