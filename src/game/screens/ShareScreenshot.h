#pragma once
// The view that shows a capture with its share, keep and discard buttons; the in-flight display
// handles the buttons and hands it the picture.
#include <memory>

#include "engine/scene/Component.h"
#include "engine/ui/Graphic.h"

namespace vt {

class ShareScreenshot : public Component {
public:
    Handle<ui::Image> picture;
    std::shared_ptr<ui::Sprite> shown;

    void SetImage(std::shared_ptr<ui::Sprite> sprite)
    {
        shown = sprite;
        if (ui::Image* image = picture.Get())
            image->sprite = std::move(sprite);
    }
};

} // namespace vt
