/*
 * Moves a content rectangle inside a viewport by drag, wheel, inertia or a normalized position.
 * Input handlers and LateUpdate propose a position, CalculateOffset says how far it lies out of
 * bounds, and SetContentPosition applies it and raises the change event. While a drag lasts,
 * LateUpdate just measures velocity; once it ends, the same method spends that velocity or springs
 * the content back.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/scene/Object.h"
#include "engine/scene/World.h"

namespace vt::ui {

RectTransform* ScrollRect::View() const
{
    if (RectTransform* v = viewport.Get())
        return v;
    return object().GetComponent<RectTransform>();
}

// `delta` is a move not made yet, so callers can test a position before applying it. With a
// viewport from -150 to 150 and content whose top would be at 130, the y offset is +20.
Vec2f ScrollRect::CalculateOffset(Vec2f delta) const
{
    RectTransform* c = content.Get();
    RectTransform* v = View();
    if (!c || !v || movementType == Movement::Unrestricted)
        return {0, 0};
    // Content bounds in the viewport's space, after moving it by delta.
    Rect vr = v->rect();
    Rect cr = c->rect();
    Vec3 cMin3 = v->transform().InverseTransformPoint(c->transform().TransformPoint({cr.x, cr.y, 0}));
    Vec3 cMax3 =
        v->transform().InverseTransformPoint(c->transform().TransformPoint({cr.xMax(), cr.yMax(), 0}));
    Vec2f cMin{float(cMin3.x) + delta.x, float(cMin3.y) + delta.y};
    Vec2f cMax{float(cMax3.x) + delta.x, float(cMax3.y) + delta.y};
    Vec2f offset{0, 0};
    if (horizontal) {
        float w = cMax.x - cMin.x;
        if (w <= vr.width)
            offset.x = vr.x - cMin.x; // short content rests at the left
        else if (cMin.x > vr.x)
            offset.x = vr.x - cMin.x;
        else if (cMax.x < vr.xMax())
            offset.x = vr.xMax() - cMax.x;
    }
    if (vertical) {
        float h = cMax.y - cMin.y;
        if (h <= vr.height)
            offset.y = vr.yMax() - cMax.y; // short content rests at the top
        else if (cMax.y < vr.yMax())
            offset.y = vr.yMax() - cMax.y;
        else if (cMin.y > vr.y)
            offset.y = vr.y - cMin.y;
    }
    return offset;
}

void ScrollRect::SetContentPosition(Vec2f p)
{
    RectTransform* c = content.Get();
    if (!c)
        return;
    Vec2f cur = c->anchoredPosition();
    // An axis that may not scroll keeps its present coordinate, whatever the caller worked out.
    if (!horizontal)
        p.x = cur.x;
    if (!vertical)
        p.y = cur.y;
    // Listeners hear of real moves only, and the content has already moved when the normalized
    // position is read for them.
    if (p != cur) {
        c->SetAnchoredPosition(p);
        onValueChanged.Invoke(normalizedPosition());
    }
}

void ScrollRect::OnBeginDrag(PointerEventData& e)
{
    RectTransform* v = View();
    RectTransform* c = content.Get();
    if (!v || !c)
        return;
    velocity = {0, 0};
    // If the pointer cannot be mapped into the viewport, `dragging` stays false and OnDrag ignores
    // the gesture.
    dragging = v->ScreenToLocal(e.position, pointerStart);
    contentStart = c->anchoredPosition();
}

void ScrollRect::OnDrag(PointerEventData& e)
{
    RectTransform* v = View();
    if (!dragging || !v || !content)
        return;
    Vec2f local;
    if (!v->ScreenToLocal(e.position, local))
        return;
    // The position is worked out from the start of the drag, not added up per event, so after
    // being held at an end the content falls back in step with the pointer.
    Vec2f pos = contentStart + (local - pointerStart);
    Vec2f offset = CalculateOffset(pos - content->anchoredPosition());
    if (movementType == Movement::Clamped) {
        pos += offset;
    } else if (movementType == Movement::Elastic) {
        // Rubber band: past the end, the content follows the finger less and less.
        Vec2f size = v->rect().width > 0 ? Vec2f(v->rect().width, v->rect().height) : Vec2f(1, 1);
        // Adding the offset alone would put the content exactly at its end; the subtracted term
        // lets part of the overshoot through. In a viewport 300 long, 100 units too far shows as
        // about 46.5, and the overshoot never reaches the viewport's size.
        for (int i = 0; i < 2; ++i)
            if (offset[i] != 0)
                pos[i] += offset[i] -
                          float(std::copysign((1 - 1 / (std::abs(offset[i]) * 0.55f / size[i] + 1)) * size[i],
                                              offset[i]));
    }
    SetContentPosition(pos);
}

void ScrollRect::OnEndDrag(PointerEventData&)
{
    dragging = false;
}

void ScrollRect::OnScroll(PointerEventData& e)
{
    if (!content)
        return;
    Vec2f d = e.scrollDelta;
    // A vertical list also answers to a sideways wheel.
    if (vertical && !horizontal && d.y == 0)
        d.y = d.x;
    // A step away from the player moves the content down, showing what lies above.
    Vec2f pos = content->anchoredPosition() + Vec2f(-d.x, -d.y) * scrollSensitivity;
    // Elastic content is not corrected here; LateUpdate springs it back.
    if (movementType == Movement::Clamped)
        pos += CalculateOffset(pos - content->anchoredPosition());
    velocity = {0, 0};
    SetContentPosition(pos);
}

void ScrollRect::LateUpdate()
{
    RectTransform* c = content.Get();
    if (!c)
        return;
    // Unscaled time keeps scrolling independent of the game's time scale. A zero step is skipped
    // because the velocity estimate divides by it.
    const float dt = float(world().time.unscaledDeltaTime);
    if (dt <= 0)
        return;
    Vec2f pos = c->anchoredPosition();
    Vec2f offset = CalculateOffset({0, 0});
    if (!dragging) {
        for (int i = 0; i < 2; ++i) {
            // Each frame closes a share of the gap: at 60 frames a second and elasticity 0.1,
            // about a sixth. The cap of 1 prevents overshooting the end, and the floor under
            // elasticity avoids dividing by zero.
            if (movementType == Movement::Elastic && offset[i] != 0) {
                // Spring back over about `elasticity` seconds.
                float k = std::min(1.f, dt / std::max(elasticity, 1e-3f));
                pos[i] += offset[i] * k;
                velocity[i] = 0;
            } else if (inertia) {
                // Raising the rate to the power dt makes the slowdown the same at any frame rate:
                // 100 units per second fall to 13.5 after one second at the default rate. Below 1
                // unit per second it stops.
                velocity[i] *= std::pow(decelerationRate, dt);
                if (std::abs(velocity[i]) < 1)
                    velocity[i] = 0;
                pos[i] += velocity[i] * dt;
            } else {
                velocity[i] = 0;
            }
        }
        // Coasting may have carried the content past an end, so the new position is tested again,
        // and the speed is dropped on the axis that hit.
        if (movementType == Movement::Clamped) {
            Vec2f o = CalculateOffset(pos - c->anchoredPosition());
            for (int i = 0; i < 2; ++i)
                if (o[i] != 0)
                    velocity[i] = 0;
            pos += o;
        }
        if (pos != c->anchoredPosition())
            SetContentPosition(pos);
    } else if (inertia && hasPrev) {
        // The blend smooths uneven pointer events; at 60 frames a second about a sixth of the
        // newest speed is taken in.
        Vec2f v = (pos - prevPosition) / dt;
        velocity = velocity + (v - velocity) * std::min(1.f, dt * 10);
    }
    // Recorded outside drags too, so that the first dragged frame measures one frame's movement
    // and not the distance since the last drag.
    prevPosition = c->anchoredPosition();
    hasPrev = true;
}

Vec2f ScrollRect::normalizedPosition()
{
    RectTransform* c = content.Get();
    RectTransform* v = View();
    if (!c || !v)
        return {0, 0};
    Rect vr = v->rect();
    Rect cr = c->rect();
    Vec3 cMin3 = v->transform().InverseTransformPoint(c->transform().TransformPoint({cr.x, cr.y, 0}));
    // An axis with nothing hidden reports the left or top end, where CalculateOffset rests short
    // content. With content 500 tall in a viewport of 300, 200 are hidden; content reaching 50
    // below the viewport's bottom gives y 0.25.
    Vec2f out{0, 1};
    float hiddenW = cr.width - vr.width, hiddenH = cr.height - vr.height;
    if (hiddenW > 0)
        out.x = std::clamp((vr.x - float(cMin3.x)) / hiddenW, 0.f, 1.f);
    if (hiddenH > 0)
        out.y = std::clamp((vr.y - float(cMin3.y)) / hiddenH, 0.f, 1.f);
    return out;
}

void ScrollRect::SetNormalizedPosition(Vec2f p)
{
    RectTransform* c = content.Get();
    RectTransform* v = View();
    if (!c || !v)
        return;
    Vec2f now = normalizedPosition();
    Rect vr = v->rect();
    Rect cr = c->rect();
    float hiddenW = std::max(0.f, cr.width - vr.width), hiddenH = std::max(0.f, cr.height - vr.height);
    Vec2f pos = c->anchoredPosition();
    // The move is relative to the present position, with a minus because showing what lies further
    // right or up means moving the content left or down. Going from y 0.25 to 1 with 200 hidden
    // moves it down by 150.
    pos.x -= (p.x - now.x) * hiddenW;
    pos.y -= (p.y - now.y) * hiddenH;
    velocity = {0, 0};
    SetContentPosition(pos);
}

} // namespace vt::ui
