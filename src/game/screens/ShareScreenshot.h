#pragma once
// The share view of the photo mode: it shows the picture just taken so that the player can share,
// keep or discard it (the in-flight display handles those buttons).
#include <memory>

#include "engine/scene/Component.h"
#include "engine/ui/Graphic.h"

namespace vt {

class ShareScreenshot : public Component {
public:
    Handle<ui::Image> displayImage;
    void SetImage(std::shared_ptr<ui::Sprite> screenshot);
};

} // namespace vt
