#pragma once
// The engine's input state for one frame: keys, touches, the mouse, the accelerometer, typed
// text and the on-screen keyboard. Game code reads it; the host and the test driver write it
// through the same injection calls, so scripted input takes the path of real input.
//
// A desktop is made to feel like a device: the left mouse button is a touch (finger 0 when no
// other finger is down), the wheel is a two-finger pinch, the arrow keys tilt a virtual
// accelerometer when the device has none, Escape is the back key, and the on-screen keyboard is
// a text prompt fed by typing.
//
// Positions are in pixels of the drawable, origin at the top left, y down.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Math.h"

namespace vt {

enum class KeyCode : int {
    None = 0,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    Space,
    Return,
    Escape,
    Backspace,
    Tab,
    Delete,
    Insert,
    Home,
    End,
    PageUp,
    PageDown,
    UpArrow,
    DownArrow,
    LeftArrow,
    RightArrow,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    LeftAlt,
    RightAlt,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Minus,
    Equals,
    Comma,
    Period,
    Slash,
    Semicolon,
    Quote,
    LeftBracket,
    RightBracket,
    Backslash,
    BackQuote,
    Keypad0,
    Keypad1,
    Keypad2,
    Keypad3,
    Keypad4,
    Keypad5,
    Keypad6,
    Keypad7,
    Keypad8,
    Keypad9,
    KeypadPlus,
    KeypadMinus,
    KeypadEnter,
    Count
};

/// A key's name as the driver's scripts write it ("Space", "LeftShift", "A"); None when unknown.
KeyCode KeyFromName(const std::string& name);
const char* KeyName(KeyCode key);

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

struct Touch {
    int fingerId = 0; // the smallest id free when the finger went down, as on a phone
    TouchPhase phase = TouchPhase::Began;
    Vec2 position{0, 0};      // pixels, origin top left
    Vec2 deltaPosition{0, 0}; // movement since the last frame
    bool fromWheel = false;   // one of the two fingers of a wheel pinch, not a real touch
};

/// The on-screen keyboard. On a desktop it is a text prompt: typing edits `text`, Return ends
/// it (Done), Escape cancels it (Canceled); the interface shows the prompt while it is Visible.
struct ScreenKeyboard {
    enum class Status { Hidden, Visible, Done, Canceled };
    Status status = Status::Hidden;
    std::string text;
    int maxLength = 0; // in characters; 0 is unlimited
    bool visible() const { return status == Status::Visible; }
};

class Input {
public:
    // Keys.
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key); // went down this frame
    static bool GetKeyUp(KeyCode key);   // went up this frame
    static bool anyKey();
    static bool anyKeyDown();
    /// The back key (Escape on a desktop) was pressed this frame, and not to close the keyboard.
    static bool GetBackKeyDown();
    /// While a text field has the keyboard the keys type into it and read as up everywhere else:
    /// a chat line typed in flight toggles no switch. The interface's bridge reads its editing
    /// keys first, then sets this for the rest of the frame.
    static void SetKeysTyping(bool typing);

    // Touches, in the order the fingers went down.
    static int touchCount();
    static const Touch& GetTouch(int index);
    static const std::vector<Touch>& touches();

    // The mouse.
    static Vec2 mousePosition();
    static bool GetMouseButton(int button); // 0 left, 1 right, 2 middle
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static double mouseScrollDelta(); // wheel notches this frame, positive away from the player

    // The accelerometer, in g along the device's axes (x right, y up, z out of the screen);
    // flat on a table it reads (0, 0, -1).
    static Vec3 acceleration();
    static bool hasAccelerometer();
    /// The device has a touch screen (a desktop without one is worked by mouse and keys).
    static bool hasTouchScreen();

    /// Text typed this frame, UTF-8.
    static const std::string& inputString();

    // The on-screen keyboard.
    static void OpenKeyboard(const std::string& text, int maxLength = 0);
    static void CloseKeyboard();
    static const ScreenKeyboard& keyboard();

    static int screenWidth();
    static int screenHeight();

    // Injection, by the host and the test driver. A frame's events come after BeginFrame.
    /// Ends the last frame: clears its edges and typed text, ends lifted fingers, advances the
    /// wheel pinch and the virtual accelerometer by `unscaledSeconds`.
    static void BeginFrame(double unscaledSeconds);
    static void InjectKey(KeyCode key, bool down);
    /// A finger or other pointer; ids are the source's own and only need to be unique while down.
    static void InjectPointerDown(int64_t pointerId, Vec2 position);
    static void InjectPointerMove(int64_t pointerId, Vec2 position);
    static void InjectPointerUp(int64_t pointerId, Vec2 position, bool cancelled = false);
    /// The mouse: its left button also makes the pointer kMousePointer.
    static void InjectMouseMove(Vec2 position);
    static void InjectMouseButton(int button, bool down, Vec2 position);
    static void InjectWheel(double notches, Vec2 position);
    static void InjectText(const std::string& utf8);
    /// A real accelerometer's reading; from then on the virtual one is off.
    static void InjectAcceleration(Vec3 g);
    /// The host found a touch screen on the device.
    static void SetTouchScreen(bool present);
    static void SetScreenSize(int width, int height);
    /// Lifts every finger and key at once (focus lost): each ends as cancelled or released.
    static void ReleaseAll();
    /// Forgets everything (between tests).
    static void Reset();

    static constexpr int64_t kMousePointer = -1;
    /// The two fingers of a wheel pinch start this far apart, in pixels, and each notch moves
    /// them apart (wheel away from the player, zooming in) or together by kPinchPixelsPerNotch.
    static constexpr double kPinchStartSpan = 200;
    static constexpr double kPinchPixelsPerNotch = 40;
    /// A wheel pinch lifts its fingers once the wheel has rested this long, in seconds.
    static constexpr double kPinchRestSeconds = 0.15;
};

} // namespace vt
