#pragma once
// The registration of the screens' templates ("Interfaces/" + name) and of the scenes around them.
namespace vt {
class World;
}

namespace vt::content {

void RegisterTitleScreen();
/// The first scene: the intro, which ends by loading "MainScene".
void RegisterIntroScene(World& world);
/// "TitleScreen": the lit hangar with the selected aircraft on a mirror floor.
void RegisterTitleScene(World& world);

} // namespace vt::content
