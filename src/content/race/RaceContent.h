#pragma once
// The race's content: the lobby, the waiting room and its scene with six stands, the race scene
// with its course, the race display, the race popups and the networked templates.
namespace vt {
class World;
}

namespace vt::content {

/// Registers every template of the race and its two scenes in `world`.
void RegisterRaceContent(World& world);

// By file.
void RegisterRaceScreens();
void RegisterRacePopups();
void RegisterRaceDisplay();
void RegisterRaceScenes(World& world);

} // namespace vt::content
