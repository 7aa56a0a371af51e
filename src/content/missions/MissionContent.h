#pragma once
// The look of the career's mission aids: the guide line over the taxiways.
namespace vt::content {

void RegisterMissionContent();

} // namespace vt::content
