#pragma once
// The flying saucer "UFO" that now and then circles the aircraft high up (a flight event).
namespace vt::content {

void RegisterUfo();

} // namespace vt::content
