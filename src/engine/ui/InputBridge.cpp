/*
 * Once a frame, replays what the input layer collected into the world's event system: pointers
 * first, then the wheel, typed text and editing keys. It finishes by telling the input layer
 * whether a field now wants the keyboard.
 */
#include "engine/ui/InputBridge.h"

#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"

namespace vt::ui {

void InputBridge::OnBeforeUpdate()
{
    EventSystem& events = EventSystem::Of(worldRef);
    // Last frame's flag is dropped before any key is read below, and the answer is set again only
    // after the pointers, which may move the focus, have been injected.
    Input::SetKeysTyping(false);
    for (const Touch& t : Input::touches()) {
        if (t.fromWheel)
            continue;
        Vec2f p(float(t.position.x), float(t.position.y));
        switch (t.phase) {
        case TouchPhase::Began: events.InjectPointer(t.fingerId, PointerPhase::Down, p); break;
        case TouchPhase::Moved: events.InjectPointer(t.fingerId, PointerPhase::Move, p); break;
        case TouchPhase::Ended: events.InjectPointer(t.fingerId, PointerPhase::Up, p); break;
        case TouchPhase::Cancelled: events.InjectPointer(t.fingerId, PointerPhase::Cancel, p); break;
        case TouchPhase::Stationary: break;
        }
    }
    if (double wheel = Input::mouseScrollDelta(); wheel != 0) {
        Vec2 m = Input::mousePosition();
        // The wheel belongs to no finger, so it goes in under the id -1 at the mouse's position.
        events.InjectScroll(-1, Vec2f(float(m.x), float(m.y)), Vec2f(0, float(wheel)));
    }
    if (!Input::inputString().empty())
        events.InjectText(Input::inputString());
    if (Input::GetKeyDown(KeyCode::Backspace))
        events.InjectKey(UiKey::Backspace);
    if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::KeypadEnter))
        events.InjectKey(UiKey::Enter);
    if (Input::GetKeyDown(KeyCode::Escape))
        events.InjectKey(UiKey::Escape);
    // A field that has the keyboard keeps its keys from the game for the rest of the frame.
    Input::SetKeysTyping(events.WantsTextInput());
}

} // namespace vt::ui
