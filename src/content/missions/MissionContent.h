#pragma once
// The look of the career's mission aids and events: the guide line over the taxiways and the
// flying saucer.
namespace vt::content {

void RegisterMissionContent();

} // namespace vt::content
