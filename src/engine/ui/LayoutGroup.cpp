/*
 * Sizes and places the children of layout groups in an interface tree. LayoutTree alternates two
 * walks: Fit goes from the leaves up and lets fitters take their content's preferred size, then
 * Arrange goes from the root down, applying each rectangle before its group places the children.
 * Both groups take their children from the same filter and place them through one helper,
 * measuring from the parent's upper-left corner.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Object.h"
#include "engine/ui/Text.h"

namespace vt::ui {

namespace {

std::vector<RectTransform*> LayoutChildren(RectTransform& self)
{
    std::vector<RectTransform*> out;
    for (Transform* t : self.transform().Children()) {
        Object& o = t->object();
        if (!o.activeSelf())
            continue;
        auto* rt = o.GetComponent<RectTransform>();
        if (!rt)
            continue;
        // A disabled layout element counts as absent, so its ignoreLayout has no effect.
        if (auto* le = o.GetComponent<LayoutElement>(); le && le->enabled() && le->ignoreLayout)
            continue;
        out.push_back(rt);
    }
    return out;
}

float Flexible(RectTransform& rt, bool vertical)
{
    if (auto* le = rt.object().GetComponent<LayoutElement>(); le && le->enabled())
        return std::max(0.f, vertical ? le->flexibleHeight : le->flexibleWidth);
    return 0;
}

float MinOf(RectTransform& rt, bool vertical)
{
    if (auto* le = rt.object().GetComponent<LayoutElement>(); le && le->enabled())
        return std::max(0.f, vertical ? le->minHeight : le->minWidth);
    return 0;
}

/// Places a child with its anchors and pivot at the upper left of the parent.
void PlaceChild(RectTransform& child, const Rect& parent, float x, float yFromTop, float w, float h)
{
    child.SetAnchors({0, 1}, {0, 1});
    child.SetSizeDelta({w, h});
    Vec2f pv = child.pivot();
    // Anchored position is measured from the parent's upper-left corner to the child's pivot.
    (void)parent;
    // The pivot's own offset is added because the position refers to it. With a centred pivot, a
    // child 80 by 40 placed 10 from the left and 20 from the top gets (50, -40).
    child.SetAnchoredPosition({x + w * pv.x, -yFromTop - h * (1 - pv.y)});
}

} // namespace

// The current size is the fallback, replaced by a group's or text's own measure. An enabled layout
// element then overrides either axis whose preferred value is not negative, and its minimum is
// applied last, so it wins over a smaller preference. Nested groups make this recursive.
Vec2f PreferredSizeOf(RectTransform& child)
{
    Object& o = child.object();
    Vec2f size = child.size();
    Vec2f pref = size;
    bool fromContent = false;
    if (auto* g = o.GetComponent<LayoutGroup>(); g && g->enabled()) {
        pref = g->PreferredSize(child);
        fromContent = true;
    } else if (auto* t = o.GetComponent<Text>(); t && t->enabled()) {
        // Wrapped text is measured at the child's current width, so its height is right only once
        // that width has been set.
        pref = t->PreferredSize(t->settings.wrap ? size.x : 0);
        fromContent = true;
    }
    (void)fromContent;
    if (auto* le = o.GetComponent<LayoutElement>(); le && le->enabled()) {
        if (le->preferredWidth >= 0)
            pref.x = le->preferredWidth;
        if (le->preferredHeight >= 0)
            pref.y = le->preferredHeight;
        pref.x = std::max(pref.x, le->minWidth);
        pref.y = std::max(pref.y, le->minHeight);
    }
    return pref;
}

// ---------------------------------------------------------------------------------------------

Vec2f LinearLayoutGroup::PreferredSize(RectTransform& self)
{
    auto children = LayoutChildren(self);
    float along = 0, across = 0;
    for (size_t i = 0; i < children.size(); ++i) {
        Vec2f p = PreferredSizeOf(*children[i]);
        along += vertical ? p.y : p.x;
        across = std::max(across, vertical ? p.x : p.y);
    }
    // Spacing lies between children only, so a single child or none adds nothing.
    if (children.size() > 1)
        along += spacing * float(children.size() - 1);
    if (vertical)
        return {across + padding.left + padding.right, along + padding.top + padding.bottom};
    return {along + padding.left + padding.right, across + padding.top + padding.bottom};
}

void LinearLayoutGroup::Arrange(RectTransform& self)
{
    auto children = LayoutChildren(self);
    if (children.empty())
        return;
    Rect r = self.rect();
    const float innerW = r.width - padding.left - padding.right;
    const float innerH = r.height - padding.top - padding.bottom;
    const float innerAlong = vertical ? innerH : innerW;
    const float innerAcross = vertical ? innerW : innerH;
    const bool controlAlong = vertical ? childControlHeight : childControlWidth;
    const bool controlAcross = vertical ? childControlWidth : childControlHeight;
    const bool expandAlong = vertical ? childForceExpandHeight : childForceExpandWidth;
    const bool expandAcross = vertical ? childForceExpandWidth : childForceExpandHeight;

    std::vector<float> sizes(children.size()), acrossSizes(children.size());
    float total = 0, flexTotal = 0;
    for (size_t i = 0; i < children.size(); ++i) {
        Vec2f pref = controlAlong || controlAcross ? PreferredSizeOf(*children[i]) : children[i]->size();
        Vec2f cur = children[i]->size();
        // On an axis the group does not control, the child's present size is kept and only its
        // position changes.
        sizes[i] = controlAlong ? (vertical ? pref.y : pref.x) : (vertical ? cur.y : cur.x);
        acrossSizes[i] = controlAcross ? (vertical ? pref.x : pref.y) : (vertical ? cur.x : cur.y);
        if (controlAcross && expandAcross)
            acrossSizes[i] = innerAcross;
        // A controlled child never exceeds the inner width across the line; one that is not
        // controlled may stick out.
        if (controlAcross)
            acrossSizes[i] = std::min(acrossSizes[i], std::max(innerAcross, 0.f));
        total += sizes[i];
        float flex = Flexible(*children[i], vertical);
        // Forced expansion gives a weight of 1 to children that have none. The same rule is
        // repeated when the spare room is dealt out, and the two must agree or the shares would
        // not add up to it.
        if (expandAlong && flex == 0)
            flex = 1;
        flexTotal += controlAlong ? flex : 0;
    }
    const float spacingTotal = spacing * float(children.size() - 1);
    float spare = innerAlong - total - spacingTotal;
    // Inner length 300, children of 100 and 50 and spacing 10 leave 140 spare. Weights 1 and 3 add
    // 35 and 105, giving 135 and 155, which fill the line with the gap.
    if (controlAlong && spare > 0 && flexTotal > 0) {
        for (size_t i = 0; i < children.size(); ++i) {
            float flex = Flexible(*children[i], vertical);
            if (expandAlong && flex == 0)
                flex = 1;
            sizes[i] += spare * flex / flexTotal;
        }
        spare = 0;
    } else if (controlAlong && spare < 0) {
        // Too little room: shrink towards the minimum sizes, in proportion.
        float shrinkable = 0;
        for (size_t i = 0; i < children.size(); ++i)
            shrinkable += sizes[i] - MinOf(*children[i], vertical);
        if (shrinkable > 0) {
            // Each child gives up the same share of what it has above its minimum. If 60 is
            // missing, and children of 200 (minimum 80) and 100 (minimum 100) can yield 120, k is
            // 0.5: the first drops to 140, the second stays. Capping k at 1 stops at the minimums,
            // even if the line still overflows.
            float k = std::min(1.f, -spare / shrinkable);
            for (size_t i = 0; i < children.size(); ++i)
                sizes[i] -= (sizes[i] - MinOf(*children[i], vertical)) * k;
        }
        spare = 0;
    }
    const int a = int(childAlignment);
    // The alignment value is read as a 3 by 3 table, the column from a % 3 and the row from a / 3,
    // each giving 0, 0.5 or 1. A value of 5 means fully right and vertically halfway.
    const float alongAlign = vertical ? (a / 3) * 0.5f : (a % 3) * 0.5f;
    const float acrossAlign = vertical ? (a % 3) * 0.5f : (a / 3) * 0.5f;
    // Negative spare room counts as zero, so an overfull line starts at the leading padding and
    // runs over the far end.
    float pos = std::max(0.f, spare) * alongAlign;
    for (size_t i = 0; i < children.size(); ++i) {
        float acrossPos = (innerAcross - acrossSizes[i]) * acrossAlign;
        if (vertical)
            PlaceChild(*children[i], r, padding.left + acrossPos, padding.top + pos, acrossSizes[i],
                       sizes[i]);
        else
            PlaceChild(*children[i], r, padding.left + pos, padding.top + acrossPos, sizes[i],
                       acrossSizes[i]);
        pos += sizes[i] + spacing;
    }
}

// ---------------------------------------------------------------------------------------------

void GridLayoutGroup::Grid(RectTransform& self, int count, int& columns, int& rows)
{
    if (constraint == Constraint::FixedColumnCount) {
        columns = std::max(1, constraintCount);
    } else if (constraint == Constraint::FixedRowCount) {
        rows = std::max(1, constraintCount);
        // Rounding up makes room for the last partial column: 5 children in 2 rows need 3 columns.
        columns = std::max(1, (count + rows - 1) / rows);
    } else {
        float inner = self.rect().width - padding.left - padding.right;
        // One spacing is added because n columns have only n - 1 gaps. For 320 units, cells of 100
        // and gaps of 10, it is 330.01 / 110, so 3 columns; the small extra keeps a rounding error
        // from losing a column that fits exactly.
        columns = std::max(1, int(std::floor((inner + spacing.x + 0.01f) / (cellSize.x + spacing.x))));
    }
    rows = std::max(1, (count + columns - 1) / columns);
}

Vec2f GridLayoutGroup::PreferredSize(RectTransform& self)
{
    int n = int(LayoutChildren(self).size()), columns = 1, rows = 1;
    Grid(self, n, columns, rows);
    // Unfilled columns are not counted, but an empty grid still asks for one cell.
    columns = std::min(columns, std::max(1, n));
    return {padding.left + padding.right + columns * cellSize.x + (columns - 1) * spacing.x,
            padding.top + padding.bottom + rows * cellSize.y + (rows - 1) * spacing.y};
}

void GridLayoutGroup::Arrange(RectTransform& self)
{
    auto children = LayoutChildren(self);
    int columns = 1, rows = 1;
    Grid(self, int(children.size()), columns, rows);
    Rect r = self.rect();
    // Alignment centres or shifts the columns in use, so a few cells in a wide grid are placed as
    // a block.
    int usedColumns = std::min(columns, int(children.size()));
    float gridW = usedColumns * cellSize.x + (usedColumns - 1) * spacing.x;
    float gridH = rows * cellSize.y + (rows - 1) * spacing.y;
    const int a = int(childAlignment);
    float x0 = padding.left + std::max(0.f, r.width - padding.left - padding.right - gridW) * (a % 3) * 0.5f;
    float y0 = padding.top + std::max(0.f, r.height - padding.top - padding.bottom - gridH) * (a / 3) * 0.5f;
    for (size_t i = 0; i < children.size(); ++i) {
        // Cells fill row by row; with 3 columns, child 4 lands in column 1 of row 1, counting from
        // 0.
        int cx = int(i) % columns, cy = int(i) / columns;
        PlaceChild(*children[i], r, x0 + cx * (cellSize.x + spacing.x), y0 + cy * (cellSize.y + spacing.y),
                   cellSize.x, cellSize.y);
    }
}

// ---------------------------------------------------------------------------------------------

namespace {

void Fit(Transform& t)
{
    Object& o = t.object();
    if (!o.activeSelf())
        return;
    // Children are fitted first because this object's preferred size is computed from theirs.
    for (Transform* c : t.Children())
        Fit(*c);
    auto* f = o.GetComponent<ContentSizeFitter>();
    auto* rt = o.GetComponent<RectTransform>();
    if (!f || !f->enabled() || !rt)
        return;
    Vec2f want = rt->size();
    Vec2f pref;
    if (auto* g = o.GetComponent<LayoutGroup>(); g && g->enabled())
        pref = g->PreferredSize(*rt);
    else if (auto* text = o.GetComponent<Text>())
        pref = text->PreferredSize(
            f->horizontalFit == ContentSizeFitter::Fit::Unconstrained && text->settings.wrap ? want.x : 0);
    else
        return;
    if (f->horizontalFit == ContentSizeFitter::Fit::PreferredSize)
        want.x = pref.x;
    if (f->verticalFit == ContentSizeFitter::Fit::PreferredSize)
        want.y = pref.y;
    // An unchanged size is not written back, so a tree that has settled causes no further resizing
    // here.
    if (want != rt->size())
        rt->SetSize(want);
}

void Arrange(Transform& t)
{
    Object& o = t.object();
    if (!o.activeSelf())
        return;
    auto* rt = o.GetComponent<RectTransform>();
    if (rt) {
        // The group reads this rectangle to place its children, so it has to be current first. The
        // children's own rectangles are applied when the walk reaches them.
        rt->Apply();
        if (auto* g = o.GetComponent<LayoutGroup>(); g && g->enabled())
            g->Arrange(*rt);
    }
    for (Transform* c : t.Children())
        Arrange(*c);
}

} // namespace

void LayoutTree(RectTransform& root)
{
    // The first Fit measures with the widths from before this call. Arrange may change those
    // widths, and with them the height of wrapped text, which is why both walks run again.
    Fit(root.transform());
    Arrange(root.transform());
    // A fitter whose content was just placed by its group may need its size again (lists).
    Fit(root.transform());
    Arrange(root.transform());
}

} // namespace vt::ui
