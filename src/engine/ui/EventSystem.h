#pragma once
// Pointer input for the interface. The host (or a test) injects pointer events by id, phase and
// pixel position; once a frame, before Update, the event system lays out every canvas, finds the
// top-most graphic under each pointer across canvases in draw order, and sends down, up, click
// (with a count for quick repeats), drag and scroll to the handler interfaces of components on
// that graphic's object or the nearest parent that has one. Several pointers act at once, each
// with its own press and drag.
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Event.h"
#include "engine/scene/Handle.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"

namespace vt {
class Object;
}

namespace vt::ui {

class Canvas;
class Graphic;
class Selectable;
class InputField;

enum class PointerPhase { Down, Move, Up, Cancel };

/// What a handler learns about a pointer. Positions are screen pixels, origin top-left, y down.
struct PointerEventData {
    int pointerId = 0;
    Vec2f position{0, 0};
    Vec2f pressPosition{0, 0};
    Vec2f delta{0, 0};                // since the previous event of this pointer
    Vec2f scrollDelta{0, 0};          // wheel or pinch steps; y positive away from the player
    int clickCount = 0;               // 1 for a single click, 2 or more for quick repeats
    Object* pointerPress = nullptr;   // the object that took the press
    Object* pointerDrag = nullptr;    // the object that takes the drag
    Object* pointerCurrent = nullptr; // the graphic's object under the pointer now
    bool dragging = false;
};

struct IPointerDownHandler {
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
struct IPointerUpHandler {
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
struct IPointerClickHandler {
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
struct IPointerEnterHandler {
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& e) = 0;
};
struct IPointerExitHandler {
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& e) = 0;
};
struct IBeginDragHandler {
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
struct IDragHandler {
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};
struct IEndDragHandler {
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};
struct IScrollHandler {
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& e) = 0;
};

/// Keys that text fields understand; letters arrive as text.
enum class UiKey { Backspace, Enter, Escape };

struct RaycastHit {
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
};

class EventSystem : public System {
public:
    /// A press that moves this far (pixels at 720 lines; scaled with the screen) becomes a drag.
    static constexpr float kDragThreshold = 10;
    /// Clicks on the same object within this time (seconds, real time) and distance (pixels)
    /// count up instead of starting again at 1.
    static constexpr double kMultiClickSeconds = 0.3;
    static constexpr float kMultiClickPixels = 40;

    explicit EventSystem(World& world) : worldRef(world) {}
    /// The event system of the current world, made and added on first use.
    static EventSystem& Of(World& world);

    // ---- Injection, called by the host's input layer and by test drivers ----
    /// A pointer (finger id, or the mouse) pressed, moved, lifted or cancelled at a pixel position.
    void InjectPointer(int pointerId, PointerPhase phase, Vec2f pixelPosition);
    /// Wheel or pinch steps at a position.
    void InjectScroll(int pointerId, Vec2f pixelPosition, Vec2f delta);
    /// Typed text (UTF-8) and editing keys, for the selected text field.
    void InjectText(const std::string& utf8);
    void InjectKey(UiKey key);
    /// Handles every injected event now (the frame loop does it before Update).
    void Process();

    // ---- Queries ----
    /// The top-most graphic under a screen point that takes the pointer, or none.
    RaycastHit Raycast(Vec2f pixelPosition) const;
    /// The selected control (a text field being edited), or null.
    Object* selected() const { return selectedObject.Get(); }
    void SetSelected(Object* object);
    /// A text field is being edited: the host shows its keyboard or text prompt.
    bool WantsTextInput() const;
    InputField* ActiveInputField() const;
    /// Raised when a text field starts (true) or stops (false) taking typed text.
    Event<bool> textInputChanged;
    /// Lays out every canvas for the current screen size (layout groups, fitters, anchors).
    void UpdateLayout();
    /// Canvases in the order they are drawn (the last on top).
    std::vector<Canvas*> CanvasesInDrawOrder() const;
    int activePointerCount() const;

    void OnBeforeUpdate() override;
    int Order() const override { return -100; }

private:
    struct PointerState {
        bool down = false;
        Vec2f position{0, 0}, pressPosition{0, 0};
        Handle<Object> press, clickTarget, drag, hover;
        bool dragging = false;
        bool eligibleForClick = false;
        int clickCount = 0;
    };
    struct Queued {
        enum Kind { Pointer, Scroll, Text, Key } kind;
        int id = 0;
        PointerPhase phase = PointerPhase::Move;
        Vec2f position{0, 0}, delta{0, 0};
        std::string text;
        UiKey key = UiKey::Enter;
    };
    void HandlePointer(const Queued& q);
    void HandleScroll(const Queued& q);
    void UpdateHover(int id, PointerState& p, Object* now, PointerEventData& e);
    PointerEventData MakeData(int id, const PointerState& p) const;

    World& worldRef;
    std::deque<Queued> queue;
    std::map<int, PointerState> pointers;
    Handle<Object> selectedObject;
    // The last click, for counting quick repeats on the same object.
    Handle<Object> lastClickObject;
    double lastClickTime = -1e9;
    Vec2f lastClickPosition{0, 0};
    int lastClickCount = 0;
    bool processing = false;
};

/// Finds a handler of an interface on an object or the nearest parent that has an enabled one.
template <class I> I* FindHandler(Object* object, Object** owner = nullptr);

/// The screen rectangle of the active object of that name that has a RectTransform (a button,
/// a screen, a popup), as drawn now; none when no such object is active.
std::optional<ScreenRect> FindScreenRect(World& world, const std::string& name);
/// Whether a tap at the centre of that object would reach it: on screen, not covered by another
/// graphic, and not switched off by a canvas group. `why` says what stops it.
bool IsTappable(World& world, const std::string& name, std::string* why = nullptr);

} // namespace vt::ui

#include "engine/scene/Object.h"

namespace vt::ui {
template <class I> I* FindHandler(Object* object, Object** owner)
{
    for (Object* o = object; o;) {
        if (o->activeInHierarchy())
            for (auto& c : o->Components())
                if (c->IsAlive() && c->enabled())
                    if (auto* h = dynamic_cast<I*>(c.get())) {
                        if (owner)
                            *owner = o;
                        return h;
                    }
        Transform* p = o->transform.parent();
        o = p ? &p->object() : nullptr;
    }
    return nullptr;
}
} // namespace vt::ui
