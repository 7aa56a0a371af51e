#pragma once
// Automatic layout: rows, columns and grids of children, the sizes children ask for, and
// rectangles that fit their content. The layout pass runs once a frame over each canvas, before
// input: fitters first (deepest first), then groups place their children (top down).
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLayout.h"

namespace vt::ui {

/// What a child asks of the group it is in; a negative value means "not set".
class LayoutElement : public Component {
public:
    float minWidth = -1, minHeight = -1;
    float preferredWidth = -1, preferredHeight = -1;
    float flexibleWidth = -1, flexibleHeight = -1; // shares of the spare room
    bool ignoreLayout = false;
};

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

class LayoutGroup : public Component {
public:
    Padding padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    /// Places the children inside this rectangle.
    virtual void Arrange(RectTransform& self) = 0;
    /// The size that holds every child at its preferred size, units.
    virtual Vec2f PreferredSize(RectTransform& self) = 0;
};

/// A row (horizontal) or a column of children.
class LinearLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childControlWidth = true, childControlHeight = true;
    bool childForceExpandWidth = false, childForceExpandHeight = false;
    void Arrange(RectTransform& self) override;
    Vec2f PreferredSize(RectTransform& self) override;

protected:
    explicit LinearLayoutGroup(bool vertical_) : vertical(vertical_) {}

private:
    bool vertical;
};

class HorizontalLayoutGroup : public LinearLayoutGroup {
public:
    HorizontalLayoutGroup() : LinearLayoutGroup(false) {}
};

class VerticalLayoutGroup : public LinearLayoutGroup {
public:
    VerticalLayoutGroup() : LinearLayoutGroup(true) {}
};

/// Cells of one size, filled row by row from the upper left.
class GridLayoutGroup : public LayoutGroup {
public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
    Vec2f cellSize{100, 100};
    Vec2f spacing{0, 0};
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;
    void Arrange(RectTransform& self) override;
    Vec2f PreferredSize(RectTransform& self) override;

private:
    void Grid(RectTransform& self, int count, int& columns, int& rows);
};

/// Sizes its own rectangle to its content: a layout group's children, or a label's text.
class ContentSizeFitter : public Component {
public:
    enum class Fit { Unconstrained, PreferredSize };
    Fit horizontalFit = Fit::Unconstrained;
    Fit verticalFit = Fit::Unconstrained;
};

/// The size a child asks for: its layout element's preference, else its group's or its text's
/// preferred size, else its present size.
Vec2f PreferredSizeOf(RectTransform& child);
/// Lays out a tree of rectangles (fitters, groups, anchors).
void LayoutTree(RectTransform& root);

} // namespace vt::ui
