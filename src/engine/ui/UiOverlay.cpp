/*
 * Draws the interface in one pass: the screen size is matched to the draw target, layout is
 * updated, and then the graphics of each canvas are painted in draw order.
 */
#include "engine/ui/UiOverlay.h"

#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace vt::ui {

void UiOverlay::DrawOverlay(Draw2D& draw)
{
    if (draw.screenWidth() != Screen::Width() || draw.screenHeight() != Screen::Height())
        Screen::SetSize(draw.screenWidth(), draw.screenHeight());
    EventSystem& es = EventSystem::Of(worldRef);
    es.UpdateLayout();
    for (Canvas* canvas : es.CanvasesInDrawOrder()) {
        ForEachGraphic(*canvas, [&](Graphic& g, const ClipRect& clip, const GroupState& group) {
            // A graphic faded to 0.001 or less, or clipped to nothing, would not be seen, so its
            // Paint is skipped.
            if (group.alpha <= 0.001f || clip.w <= 0 || clip.h <= 0)
                return;
            RectTransform* rt = g.rectTransform();
            if (!rt)
                return;
            Painter painter(draw, rt->LocalToScreen(), clip, group.alpha);
            World::Guard("interface drawing", [&] { g.Paint(painter, rt->rect()); });
        });
    }
}

} // namespace vt::ui
