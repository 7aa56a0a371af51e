#pragma once
// Pieces that the garage's screens and popups share, and the registration of each family.
#include <string>

#include "content/kit/Kit.h"
#include "game/screens/GarageProperties.h"
#include "game/screens/MoneyReadout.h"

namespace vt {
class App;
}

namespace vt::content {

/// A pictogram of the icon font.
/// An icon as a label that takes no touch (shared with the mission popups).
ui::Text* Glyph(Transform& parent, const std::string& name, uint32_t icon, float size, Color color);
/// The money bar at the right of a top bar: experience, then dollars and coins as chips that
/// open the currency shop ("CoinsButton", "CreditsButton").
void MoneyChips(kit::TopBarParts& bar, MoneyReadout& readout);
/// A button of a given size with an icon before its label.
kit::ButtonParts SizedButton(Transform& parent, const std::string& name, uint32_t icon, kit::Tone tone,
                             Vec2f size);
/// A small badge at the top right corner of a button.
Object* NewBadge(Transform& button);

namespace GarageIcon {
constexpr uint32_t Camera = 0xE412, Video = 0xE04B, Event = 0xE878, Sos = 0xE000;
}

void RegisterGarageSet();
void RegisterGarageScreens();
void RegisterRewardPopups();
void RegisterARScene(World& world);
void RegisterPhotoViews(App& app);
void RegisterAdverts();

} // namespace vt::content
