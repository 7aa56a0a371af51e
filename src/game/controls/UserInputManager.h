#pragma once
// The button event hub: every on-screen button reports here with its own object, so listeners
// (screens, popups, input schemes, camera input) decide by the object's name what was pressed.
// The device's back key (Escape on a desktop) raises a fourth event, unless a sheet laid over the
// whole game holds the key. Nothing else raises these.
#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/ui/Selectable.h"

namespace vt {

class Object;

class UserInputManager : public Component {
public:
    static inline Event<Object*, int> onButtonDown;
    static inline Event<Object*, int> onButtonUp;
    static inline Event<Object*, int, int> onButtonClick;
    static inline Event<> onBackButtonPressed;

    static void TriggerButtonDownEvent(Object* button, int id);
    static void TriggerButtonUpEvent(Object* button, int id);
    static void TriggerButtonClickEvent(Object* button, int id, int clickCount);
    static void TriggerBackButtonPressedEvent();

    /// A sheet over the whole game (the sign-in, the share) holds the back key while it is open:
    /// the newest living holder gets each press, and the screens and popups under it hear nothing.
    static void HoldBackKey(const Lifetime* holder, std::function<void()> onBack);
    static void ReleaseBackKey(const Lifetime* holder);

    /// Tests the back key once a frame.
    void Update() override;

private:
    struct BackKeyHolder {
        const Lifetime* holder;
        std::weak_ptr<char> life;
        std::function<void()> onBack;
    };
    static inline std::vector<BackKeyHolder> backKeyHolders;
};

/// A button of the game: it reports to the hub, and shows the pressed tint while held.
class MyButton : public ui::Button {
public:
    /// White, and the pressed tint (red, green, blue, alpha).
    static constexpr Color kWhite{1, 1, 1, 1};
    static constexpr Color kPressedTint{0.4627451f, 0.8666667f, 1, 1};

    ui::ColorBlock colorVar;

    void Start() override;
    void OnPointerDown(ui::PointerEventData& e) override;
    void OnPointerUp(ui::PointerEventData& e) override;
    void OnPointerClick(ui::PointerEventData& e) override;

private:
    /// The touch's id, or -1 when the device reports no touches.
    static int PointerId(const ui::PointerEventData& e);
};

} // namespace vt
