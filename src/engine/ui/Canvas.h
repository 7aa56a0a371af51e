#pragma once
// Canvases: the roots of the interface. A canvas covers the screen, either as an overlay drawn
// over everything or as a plane set at a distance in front of a camera (so that in-flight
// controls have world positions that match what the player sees). Its scaler lays the interface
// out for a 1280x720 reference and scales it to the screen.
#include <functional>
#include <string>

#include "engine/math/Math.h"
#include "engine/render/Draw2D.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/RectTransform.h"

namespace vt {
class Object;
}

namespace vt::ui {

/// The size of the picture the interface is drawn on, pixels. The overlay pass and the host set it.
namespace Screen {
void SetSize(int width, int height);
int Width();
int Height();
} // namespace Screen

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };
enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
/// How a reference layout meets a screen of another shape: Expand keeps the whole reference
/// visible (the canvas grows along the longer side), Shrink fills the screen with it, and
/// MatchWidthOrHeight blends the two sides' scales by `matchWidthOrHeight` (0 width, 1 height).
enum class ScreenMatch { MatchWidthOrHeight, Expand, Shrink };

class Canvas : public Component {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    /// Higher draws later, on top; overlays are always above camera canvases.
    int sortingOrder = 0;
    /// For ScreenSpaceCamera: the camera's object, its vertical field of view in degrees and the
    /// distance of the canvas plane in front of it, in scene units.
    Handle<Object> worldCamera;
    double fieldOfView = 60;
    double planeDistance = 100;

    ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
    Vec2f referenceResolution{1280, 720};
    ScreenMatch screenMatch = ScreenMatch::Expand;
    float matchWidthOrHeight = 0.5f;
    float constantScale = 1; // for ConstantPixelSize

    /// Pixels per canvas unit at the current screen size.
    float scaleFactor() const;
    /// The canvas's size in units.
    Vec2f size() const;
    /// Places the canvas for the current screen; the layout pass calls this each frame.
    void UpdatePlacement();
    /// Canvas-local units to screen pixels (y down).
    ScreenMatrix CanvasToScreen() const;

    void Awake() override;
};

/// Fades and switches off a whole subtree: alpha multiplies down the tree, and a group that is
/// not interactable or does not block raycasts turns that off for everything under it (unless a
/// group below ignores its parents).
class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

/// Clips everything under it to its rectangle on screen (scroll views, lists).
class RectMask2D : public Component {};

/// What the groups above an object allow, combined.
struct GroupState {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};
GroupState GroupStateOf(const Object& object);

class Graphic;
/// Visits the graphics of a canvas in draw order (parents before children, siblings in order),
/// with the clip of the masks above each and the state of its canvas groups. Inactive objects
/// and disabled graphics are skipped.
void ForEachGraphic(Canvas& canvas,
                    const std::function<void(Graphic&, const ClipRect&, const GroupState&)>& visit);

} // namespace vt::ui
