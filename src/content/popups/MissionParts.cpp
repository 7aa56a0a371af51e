/*
 * Builds the pictograms and painted backings that the mission popups place on their cards. Each
 * helper adds its part, turns off its pointer target so that presses pass to the control beneath,
 * and returns it for further placing.
 */
#include "content/popups/MissionParts.h"

#include <algorithm>

#include "content/kit/KitSprites.h"
#include "engine/scene/Object.h"

namespace vt::content {

using namespace kit;

namespace {
/// Nine-slice scale of the disc: so small that its margins always meet in the middle.
constexpr float kPillPixelsPerUnit = 0.25f;
} // namespace

ui::Text* Glyph(Transform& parent, const std::string& name, uint32_t icon, float size, Color color)
{
    ui::Text* glyph =
        Label(parent, name, Icon::Text(icon), TextRole::Heading, ui::TextAnchor::MiddleCenter, color);
    glyph->settings.style = ui::FontStyle::Icons;
    glyph->settings.bold = false;
    glyph->settings.wrap = false;
    glyph->settings.fontSize = glyph->settings.maxSize = size;
    glyph->raycastTarget = false;
    return glyph;
}

ui::Image* PillBacking(Object& object, Color color)
{
    auto* img = object.AddComponent<ui::Image>();
    img->sprite = KitSprites::Get().disc;
    img->type = ui::ImageType::Sliced;
    // The disc is sliced, so its round ends keep their shape while the object is stretched to a
    // wide pill.
    img->pixelsPerUnit = kPillPixelsPerUnit;
    img->color = color;
    img->raycastTarget = false;
    return img;
}

ui::Image* RoundedBacking(Object& object, float radius, Color color)
{
    auto* img = object.AddComponent<ui::Image>();
    img->sprite = KitSprites::Get().rounded;
    img->type = ui::ImageType::Sliced;
    // The corner's pixels are spread over the wanted radius in units, so a larger radius means
    // fewer pixels per unit. Radii under 1 count as 1, which also avoids a division by zero.
    img->pixelsPerUnit = float(KitSprites::kCornerPixels) / std::max(1.f, radius);
    img->color = color;
    img->raycastTarget = false;
    return img;
}

} // namespace vt::content
