#pragma once
// The garage and what hangs off it: the garage set with its camera presets, the garage screen,
// the aircraft shop, the customisation screens, the reward popups, the augmented-reality scene,
// the photo mode's views and the house adverts. The app is given so that the photo mode can
// take its picture.
namespace vt {
class App;
}

namespace vt::content {

void RegisterGarageContent(App& app);

} // namespace vt::content
