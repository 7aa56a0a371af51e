#pragma once
// The pictures of the settings: a flag for each language and a pictogram for each steering
// scheme, drawn in code once and shared. Pictograms are white, so an image's colour paints them.
#include <memory>

#include "engine/ui/Graphic.h"
#include "game/core/SavedRecords.h"

namespace vt::content {

std::shared_ptr<ui::Sprite> FlagSprite(SuportedLanguages language);
std::shared_ptr<ui::Sprite> SteeringSprite(InputOptions scheme);

} // namespace vt::content
