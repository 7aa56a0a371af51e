/*
 * Puts the picture into the display image, if that still exists, keeping its proportions.
 */
#include "game/screens/ShareScreenshot.h"

namespace vt {

void ShareScreenshot::SetImage(std::shared_ptr<ui::Sprite> screenshot)
{
    if (ui::Image* image = displayImage.Get()) {
        image->sprite = std::move(screenshot);
        image->preserveAspect = true;
    }
}

} // namespace vt
