/*
 * Turns queued pointer, scroll, text and key input into handler calls on the interface's objects.
 * The Inject calls only fill the queue; OnBeforeUpdate lays the canvases out and then drains it,
 * so hits are tested against current rectangles. A pointer event goes from Raycast to the object
 * hit and on to the handler FindHandler reports, while PointerState carries press, drag, hover and
 * click target between events of one pointer. Text and keys go to the selected input field. The
 * functions at the end use the same raycast to tell whether a named object can be tapped.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/scene/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Selectable.h"

namespace vt::ui {

namespace {
float Distance(Vec2f a, Vec2f b)
{
    return glm::length(a - b);
}
// A canvas inside another is covered by the outer one's walk, which enters all active children;
// listing it as well would visit its graphics twice.
bool IsRootCanvas(const Canvas& c)
{
    for (Transform* t = c.transform().parent(); t; t = t->parent())
        if (t->object().GetComponent<Canvas>())
            return false;
    return true;
}
} // namespace

EventSystem& EventSystem::Of(World& world)
{
    if (auto* es = world.GetSystem<EventSystem>())
        return *es;
    auto es = std::make_unique<EventSystem>(world);
    EventSystem* raw = es.get();
    world.AddSystem(std::move(es));
    return *raw;
}

void EventSystem::InjectPointer(int pointerId, PointerPhase phase, Vec2f pixelPosition)
{
    Queued q{Queued::Pointer};
    q.id = pointerId;
    q.phase = phase;
    q.position = pixelPosition;
    queue.push_back(q);
}

void EventSystem::InjectScroll(int pointerId, Vec2f pixelPosition, Vec2f delta)
{
    Queued q{Queued::Scroll};
    q.id = pointerId;
    q.position = pixelPosition;
    q.delta = delta;
    queue.push_back(q);
}

void EventSystem::InjectText(const std::string& utf8)
{
    Queued q{Queued::Text};
    q.text = utf8;
    queue.push_back(q);
}

void EventSystem::InjectKey(UiKey key)
{
    Queued q{Queued::Key};
    q.key = key;
    queue.push_back(q);
}

void EventSystem::OnBeforeUpdate()
{
    UpdateLayout();
    Process();
}

std::vector<Canvas*> EventSystem::CanvasesInDrawOrder() const
{
    std::vector<Canvas*> out;
    for (Canvas* c : worldRef.FindObjectsOfType<Canvas>())
        if (IsRootCanvas(*c))
            out.push_back(c);
    // Raycast walks this list backwards, so what sorts last both draws on top and takes input
    // first. Plane distance counts among camera canvases of equal sortingOrder, and creation order
    // settles the remaining ties, so the order does not depend on how the canvases were found.
    std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) {
        bool ao = a->renderMode == RenderMode::ScreenSpaceOverlay,
             bo = b->renderMode == RenderMode::ScreenSpaceOverlay;
        if (ao != bo)
            return !ao; // camera canvases first, overlays on top
        if (a->sortingOrder != b->sortingOrder)
            return a->sortingOrder < b->sortingOrder;
        if (!ao && a->planeDistance != b->planeDistance)
            return a->planeDistance > b->planeDistance; // the farther plane is drawn first
        return a->object().creationSerial() < b->object().creationSerial();
    });
    return out;
}

void EventSystem::UpdateLayout()
{
    for (Canvas* c : CanvasesInDrawOrder()) {
        c->UpdatePlacement();
        if (auto* rt = c->object().GetComponent<RectTransform>())
            LayoutTree(*rt);
    }
}

RaycastHit EventSystem::Raycast(Vec2f pos) const
{
    auto canvases = CanvasesInDrawOrder();
    // Topmost canvas first. The first one with a hit ends the search, so a canvas below is reached
    // only where those above have nothing to take the pointer.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        RaycastHit best;
        ForEachGraphic(**it, [&](Graphic& g, const ClipRect& clip, const GroupState& group) {
            if (!g.raycastTarget || !group.blocksRaycasts)
                return;
            if (pos.x < clip.x || pos.y < clip.y || pos.x >= clip.x + clip.w || pos.y >= clip.y + clip.h)
                return;
            RectTransform* rt = g.rectTransform();
            Vec2f local;
            if (!rt || !rt->ScreenToLocal(pos, local))
                return;
            if (g.HitTest(local, rt->rect()))
                best = {&g, *it}; // later in draw order lies on top
        });
        if (best.graphic)
            return best;
    }
    return {};
}

PointerEventData EventSystem::MakeData(int id, const PointerState& p) const
{
    PointerEventData e;
    e.pointerId = id;
    e.position = p.position;
    e.pressPosition = p.pressPosition;
    e.clickCount = p.clickCount;
    e.pointerPress = p.press.Get();
    e.pointerDrag = p.drag.Get();
    e.dragging = p.dragging;
    return e;
}

// Hover follows the owner of the enter handler, not the graphic hit, so moving between two
// graphics that resolve to one owner raises nothing. The exit goes out before the enter.
void EventSystem::UpdateHover(int, PointerState& p, Object* now, PointerEventData& e)
{
    Object* enterOwner = nullptr;
    FindHandler<IPointerEnterHandler>(now, &enterOwner);
    Object* old = p.hover.Get();
    if (enterOwner == old)
        return;
    if (old)
        if (auto* h = FindHandler<IPointerExitHandler>(old))
            World::Guard("pointer exit", [&] { h->OnPointerExit(e); });
    p.hover = enterOwner;
    if (enterOwner)
        if (auto* h = FindHandler<IPointerEnterHandler>(enterOwner))
            World::Guard("pointer enter", [&] { h->OnPointerEnter(e); });
}

void EventSystem::HandlePointer(const Queued& q)
{
    // Creates the state at a pointer's first event. Release clears the fields but leaves the
    // entry, so down tells whether a pointer is pressed.
    PointerState& p = pointers[q.id];
    Vec2f previous = p.position;
    p.position = q.position;
    RaycastHit hit = Raycast(q.position);
    Object* hitObject = hit.graphic ? &hit.graphic->object() : nullptr;
    PointerEventData e = MakeData(q.id, p);
    e.delta = q.position - previous;
    e.pointerCurrent = hitObject;

    switch (q.phase) {
    case PointerPhase::Down: {
        if (p.down)
            return; // a second press of a pointer that is already down means nothing
        p.down = true;
        p.pressPosition = q.position;
        p.dragging = false;
        p.eligibleForClick = true;
        e.pressPosition = q.position;
        e.delta = {0, 0};
        UpdateHover(q.id, p, hitObject, e);

        // Only text fields stay selected after a press: on a touch screen a button has no focus.
        Object* fieldOwner = nullptr;
        FindHandler<InputField>(hitObject, &fieldOwner);
        // Runs before the down handler, and with null when the press is outside a field, which
        // ends the edit in progress.
        SetSelected(fieldOwner);

        Object* downOwner = nullptr;
        Object* clickOwner = nullptr;
        Object* dragOwner = nullptr;
        auto* down = FindHandler<IPointerDownHandler>(hitObject, &downOwner);
        FindHandler<IPointerClickHandler>(hitObject, &clickOwner);
        FindHandler<IDragHandler>(hitObject, &dragOwner);
        // An object that handles clicks but not presses still becomes the press target, so a drag
        // taking over and the release can both find it.
        p.press = downOwner ? downOwner : clickOwner;
        p.clickTarget = clickOwner;
        p.drag = dragOwner;

        const double now = worldRef.time.unscaledTime;
        // A click chain continues on the same object, soon enough and close enough. A press after
        // a completed single click gets 1 + 1 = 2; a press that fails one of the tests starts at 1
        // again.
        if (clickOwner && lastClickObject.Get() == clickOwner && now - lastClickTime <= kMultiClickSeconds &&
            Distance(q.position, lastClickPosition) <= kMultiClickPixels)
            p.clickCount = lastClickCount + 1;
        else
            p.clickCount = 1;

        e.pointerPress = p.press.Get();
        e.pointerDrag = dragOwner;
        e.clickCount = p.clickCount;
        if (down)
            World::Guard("pointer down", [&] { down->OnPointerDown(e); });
        break;
    }
    case PointerPhase::Move: {
        UpdateHover(q.id, p, hitObject, e);
        if (!p.down)
            return;
        Object* dragObject = p.drag.Get();
        // Scaled with the screen height: kDragThreshold itself at 720 pixels, twice that at 1440,
        // so the pointer travels the same share of the screen.
        const float threshold = kDragThreshold * float(Screen::Height()) / 720.f;
        if (!p.dragging && dragObject && Distance(q.position, p.pressPosition) >= threshold) {
            p.dragging = true;
            p.eligibleForClick = false;
            Object* pressObject = p.press.Get();
            // When one object owns both, as a ColorPicker can, it keeps its press; a button inside
            // a draggable list is let go.
            if (pressObject && pressObject != dragObject) {
                // The drag takes over: the pressed control lets go without a click.
                if (auto* up = FindHandler<IPointerUpHandler>(pressObject))
                    World::Guard("pointer up", [&] { up->OnPointerUp(e); });
                p.press.Reset();
            }
            e.pointerPress = p.press.Get();
            e.dragging = true;
            if (auto* begin = FindHandler<IBeginDragHandler>(dragObject))
                World::Guard("begin drag", [&] { begin->OnBeginDrag(e); });
        }
        // Read again, since the handlers above may have removed the object. The move that starts a
        // drag also delivers its first OnDrag.
        if (p.dragging && (dragObject = p.drag.Get())) {
            e.dragging = true;
            if (auto* drag = FindHandler<IDragHandler>(dragObject))
                World::Guard("drag", [&] { drag->OnDrag(e); });
        }
        break;
    }
    case PointerPhase::Up:
    case PointerPhase::Cancel: {
        if (!p.down)
            return;
        // Order on release: pointer up, click, end drag, then the state is cleared and the hover
        // exit sent. A cancel goes through the same steps except the click.
        if (Object* pressObject = p.press.Get())
            if (auto* up = FindHandler<IPointerUpHandler>(pressObject))
                World::Guard("pointer up", [&] { up->OnPointerUp(e); });
        Object* target = p.clickTarget.Get();
        if (q.phase == PointerPhase::Up && p.eligibleForClick && target) {
            Object* nowOwner = nullptr;
            auto* click = FindHandler<IPointerClickHandler>(hitObject, &nowOwner);
            // The release must resolve to the same owner as the press; sliding off a button and
            // lifting there does not click it.
            if (click && nowOwner == target) {
                lastClickObject = target;
                lastClickTime = worldRef.time.unscaledTime;
                lastClickPosition = q.position;
                lastClickCount = p.clickCount;
                World::Guard("pointer click", [&] { click->OnPointerClick(e); });
            }
        }
        if (p.dragging)
            if (Object* dragObject = p.drag.Get())
                if (auto* end = FindHandler<IEndDragHandler>(dragObject))
                    World::Guard("end drag", [&] { end->OnEndDrag(e); });
        p.down = false;
        p.dragging = false;
        p.press.Reset();
        p.clickTarget.Reset();
        p.drag.Reset();
        // A lifted finger hovers over nothing.
        UpdateHover(q.id, p, nullptr, e);
        break;
    }
    }
}

void EventSystem::HandleScroll(const Queued& q)
{
    RaycastHit hit = Raycast(q.position);
    Object* hitObject = hit.graphic ? &hit.graphic->object() : nullptr;
    PointerEventData e;
    e.pointerId = q.id;
    e.position = q.position;
    e.scrollDelta = q.delta;
    e.pointerCurrent = hitObject;
    if (auto* h = FindHandler<IScrollHandler>(hitObject))
        World::Guard("scroll", [&] { h->OnScroll(e); });
}

void EventSystem::Process()
{
    // A handler that calls Process while it runs returns here at once; the outer loop handles
    // whatever was queued meanwhile, in order.
    if (processing)
        return;
    processing = true;
    while (!queue.empty()) {
        // Taken off the queue before handling, as a handler may inject more input, which this same
        // loop then handles.
        Queued q = std::move(queue.front());
        queue.pop_front();
        switch (q.kind) {
        case Queued::Pointer: HandlePointer(q); break;
        case Queued::Scroll: HandleScroll(q); break;
        case Queued::Text:
            if (InputField* f = ActiveInputField())
                World::Guard("text input", [&] { f->AppendText(q.text); });
            break;
        case Queued::Key:
            if (InputField* f = ActiveInputField()) {
                if (q.key == UiKey::Backspace)
                    World::Guard("text input", [&] { f->Backspace(); });
                else
                    SetSelected(nullptr); // Enter and Escape both end the edit
            }
            break;
        }
    }
    processing = false;
}

// The new selection is stored before either callback, so OnDeselect already sees it.
// textInputChanged is raised when the need for text input flips: going from one active field to
// another keeps it true and raises nothing.
void EventSystem::SetSelected(Object* object)
{
    Object* old = selectedObject.Get();
    if (old == object)
        return;
    bool wanted = WantsTextInput();
    selectedObject = object;
    if (old)
        if (auto* s = old->GetComponent<Selectable>())
            World::Guard("deselect", [&] { s->OnDeselect(); });
    if (object)
        if (auto* s = object->GetComponent<Selectable>())
            World::Guard("select", [&] { s->OnSelect(); });
    if (WantsTextInput() != wanted)
        textInputChanged.Invoke(!wanted);
}

// Checked at each call: a selected field that is hidden, disabled or not interactable stays
// selected but gets no text.
InputField* EventSystem::ActiveInputField() const
{
    Object* o = selectedObject.Get();
    if (!o || !o->activeInHierarchy())
        return nullptr;
    auto* f = o->GetComponent<InputField>();
    return f && f->enabled() && f->IsInteractable() ? f : nullptr;
}

bool EventSystem::WantsTextInput() const
{
    return ActiveInputField() != nullptr;
}

int EventSystem::activePointerCount() const
{
    int n = 0;
    for (auto& [id, p] : pointers)
        if (p.down)
            ++n;
    return n;
}

// ---------------------------------------------------------------------------------------------

namespace {
std::vector<RectTransform*> NamedRects(World& world, const std::string& name)
{
    std::vector<RectTransform*> out;
    for (Object* o : world.FindAll(name))
        if (o->activeInHierarchy())
            if (auto* rt = o->GetComponent<RectTransform>())
                if (rt->canvas())
                    out.push_back(rt);
    return out;
}

// Tests the centre alone, and puts the checks for size, groups and interactability ahead of the
// raycast so that why names the particular cause; the raycast would report a target in a blocking
// group only as nothing hit or covered.
bool Reaches(EventSystem& es, RectTransform& rt, std::string* why)
{
    ScreenRect r = rt.ScreenRectangle();
    Vec2f c = r.center();
    if (r.width <= 0 || r.height <= 0 || c.x < 0 || c.y < 0 || c.x >= Screen::Width() ||
        c.y >= Screen::Height()) {
        if (why)
            *why = "off screen";
        return false;
    }
    GroupState g = GroupStateOf(rt.object());
    if (!g.blocksRaycasts || !g.interactable) {
        if (why)
            *why = "switched off by a canvas group";
        return false;
    }
    if (auto* s = rt.object().GetComponent<Selectable>(); s && !s->IsInteractable()) {
        if (why)
            *why = "not interactable";
        return false;
    }
    RaycastHit hit = es.Raycast(c);
    if (!hit.graphic) {
        if (why)
            *why = "nothing takes a tap there";
        return false;
    }
    const Transform& ht = hit.graphic->transform();
    // A hit on a descendant counts, such as a label lying over its own button.
    if (&ht != &rt.transform() && !ht.IsChildOf(&rt.transform())) {
        if (why)
            *why = "covered by " + hit.graphic->object().name();
        return false;
    }
    return true;
}
} // namespace

// Prefers an object that a tap would reach. When there is none, the first match's rectangle is
// still returned, so a result does not mean tappable; an empty result means no active match under
// a canvas.
std::optional<ScreenRect> FindScreenRect(World& world, const std::string& name)
{
    EventSystem& es = EventSystem::Of(world);
    es.UpdateLayout();
    auto rects = NamedRects(world, name);
    if (rects.empty())
        return std::nullopt;
    for (RectTransform* rt : rects)
        if (Reaches(es, *rt, nullptr))
            return rt->ScreenRectangle();
    return rects.front()->ScreenRectangle();
}

// One reachable object of the name is enough. Read why on a false result: with several matches it
// holds the reason of the last one tried.
bool IsTappable(World& world, const std::string& name, std::string* why)
{
    EventSystem& es = EventSystem::Of(world);
    es.UpdateLayout();
    auto rects = NamedRects(world, name);
    if (rects.empty()) {
        if (why)
            *why = "no active object named " + name;
        return false;
    }
    for (RectTransform* rt : rects)
        if (Reaches(es, *rt, why))
            return true;
    return false;
}

} // namespace vt::ui
