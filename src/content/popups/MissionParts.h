#pragma once
// Small pieces that the mission popups share: a pictogram of the icon font, a pill-shaped
// backing, and a caption with its value under it.
#include <string>

#include "content/kit/Kit.h"

namespace vt::content {

/// A pictogram of the icon font filling its rectangle's height.
ui::Text* Glyph(Transform& parent, const std::string& name, uint32_t icon, float size, Color color);
/// A pill (or a disc, when square) painted on the object; it catches no pointer.
ui::Image* PillBacking(Object& object, Color color);
/// A rounded rectangle painted on the object; it catches no pointer.
ui::Image* RoundedBacking(Object& object, float radius, Color color);

} // namespace vt::content
