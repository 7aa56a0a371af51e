/*
 * Divides the rectangle, less one spacing per column or row, into equal cells.
 */
#include "game/core/AutoResizeGrid.h"

#include "engine/scene/Object.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace vt {

void AutoResizeGrid::Start()
{
    auto* grid = GetComponent<ui::GridLayoutGroup>();
    auto* rect = GetComponent<ui::RectTransform>();
    // Positive counts also keep the divisions below from dividing by zero.
    if (!grid || !rect || row <= 0 || col <= 0)
        return;
    Vec2f size = rect->size();
    // Width 330, 3 columns, spacing 10: (330 - 30) / 3 = 100.
    grid->cellSize = {(size.x - grid->spacing.x * float(col)) / float(col),
                      (size.y - grid->spacing.y * float(row)) / float(row)};
}

} // namespace vt
