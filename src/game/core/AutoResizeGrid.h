#pragma once
// Sizes the cells of the grid layout beside it so that a fixed number of rows and columns fill
// its own rectangle, spacing included. Runs once, when it starts.
#include "engine/scene/Component.h"

namespace vt {

class AutoResizeGrid : public Component {
public:
    int row = 1, col = 1;

    void Start() override;
};

} // namespace vt
