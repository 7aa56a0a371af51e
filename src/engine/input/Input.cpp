/*
 * Turns injected keys, pointers, wheel, text and sensor readings into state that the game polls
 * during a frame. One static State holds it all: the Inject functions write it and the getters
 * read it. BeginFrame has to run before a frame's events are injected, because it clears the
 * previous frame's edges and retires finished touches. The left mouse button and the wheel go
 * through the same pointer functions as real fingers, so touch code sees them as touches. Nothing
 * locks the state, so calls belong on one thread.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace vt {

namespace {

constexpr int kKeyCount = static_cast<int>(KeyCode::Count);
constexpr int kMouseButtons = 3;

// The virtual accelerometer: a device held in landscape, leaning back towards the player, read
// (0, -0.866, -0.5) at rest. The arrows tilt it up to kTiltRoll g sideways and kTiltPitch g
// forward or back, reaching the full tilt in 1 / kTiltRate seconds and coming back as fast.
constexpr double kRestZ = -0.5;
constexpr double kTiltRoll = 0.35;
constexpr double kTiltPitch = 0.15;
constexpr double kTiltRate = 3.0;

// The private record behind a public Touch. `pointer` is the caller's id and is used for lookup;
// touch.fingerId is a small number that is reused.
struct ActiveTouch {
    int64_t pointer = 0;
    Touch touch;
    // Where the finger stood when the frame began. Deltas are measured from here, so several moves
    // in one frame add up instead of leaving just the last one.
    Vec2 lastFramePosition{0, 0};
    bool beganThisFrame = true;
    bool endNextFrame = false; // lifted in the frame it went down: ends in the next frame
    bool endCancelled = false;
};

// `held` is the lasting level; `down` and `up` are edges that Advance clears when the next frame
// begins.
struct KeyState {
    bool held = false;
    bool down = false;
    bool up = false;
    bool releaseNextFrame = false; // pressed and released in one frame: released in the next
};

// Two made-up fingers that stand for wheel scrolling. Notches gather in pendingNotches until the
// next frame begins; restSeconds counts the time since notches last moved the fingers.
struct Pinch {
    bool active = false;
    Vec2 centre{0, 0};
    double span = 0;
    double pendingNotches = 0;
    double restSeconds = 0;
};

struct State {
    std::array<KeyState, kKeyCount> keys{};
    std::array<KeyState, kMouseButtons> buttons{};
    std::vector<ActiveTouch> active;
    std::vector<Touch> touches; // the public view of `active`
    Vec2 mouse{0, 0};
    double wheel = 0;
    Pinch pinch;
    Vec3 realAcceleration{0, 0, -1};
    bool realSensor = false;
    bool touchScreen = false;
    Vec2 tilt{0, 0}; // virtual: x roll, y pitch, each -1..1
    std::string typed;
    ScreenKeyboard keyboard;
    bool backConsumed = false;
    bool typing = false;
    int width = 1280;
    int height = 720;
};

State& S()
{
    static State s;
    return s;
}

// Gives null for code 0 and for codes outside the array, so callers must test the result before
// using it.
KeyState* Key(KeyCode key)
{
    int i = static_cast<int>(key);
    return i > 0 && i < kKeyCount ? &S().keys[static_cast<size_t>(i)] : nullptr;
}

// Applies a press or release. A repeated press of a held key makes no new `down` edge, and
// releasing a key that is not held does nothing.
void Press(KeyState& k, bool down)
{
    if (down) {
        if (!k.held) {
            k.held = true;
            k.down = true;
        }
        // Pressed again before the frame ended: the postponed release is dropped and the key stays
        // held, with a single `down` edge.
        k.releaseNextFrame = false;
    } else if (k.held) {
        // A quick tap must still be seen by code that polls once a frame. Press and release both
        // in frame 1 read as held and down in frame 1, then up in frame 2.
        if (k.down)
            k.releaseNextFrame = true;
        else {
            k.held = false;
            k.up = true;
        }
    }
}

// Moves a key to the next frame. Old edges are cleared first, so that the `up` of a postponed
// release survives for the whole new frame.
void Advance(KeyState& k)
{
    k.down = false;
    k.up = false;
    if (k.releaseNextFrame) {
        k.releaseNextFrame = false;
        k.held = false;
        k.up = true;
    }
}

// Rebuilds the public list from `active`; whatever changes a touch has to call this or readers see
// old data. It also overwrites the elements that GetTouch returned by reference earlier.
void Publish()
{
    auto& s = S();
    s.touches.clear();
    for (auto& a : s.active)
        s.touches.push_back(a.touch);
}

// Finds the lowest number not in use. With fingers 0 and 1 down, once 0 is lifted and removed the
// next finger gets 0 again. An ended touch keeps its number until BeginFrame erases it.
int FreeFingerId()
{
    auto& s = S();
    for (int id = 0;; ++id)
        if (std::none_of(s.active.begin(), s.active.end(),
                         [&](const ActiveTouch& a) { return a.touch.fingerId == id; }))
            return id;
}

// The result points into the `active` vector, so it must not be kept across a pointer down or
// BeginFrame, which add and erase elements.
ActiveTouch* Find(int64_t pointer)
{
    for (auto& a : S().active)
        if (a.pointer == pointer)
            return &a;
    return nullptr;
}

// Pointers of the wheel pinch's two fingers; real pointers never use these.
constexpr int64_t kPinchA = -2;
constexpr int64_t kPinchB = -3;

// Puts the fingers level with each other, half the span to either side of the centre: a span of
// 100 places them 50 left and 50 right.
void PlacePinch()
{
    auto& p = S().pinch;
    Input::InjectPointerMove(kPinchA, p.centre - Vec2(p.span / 2, 0));
    Input::InjectPointerMove(kPinchB, p.centre + Vec2(p.span / 2, 0));
}

// Applies the gathered notches, or lifts both fingers once the wheel has rested long enough.
// Running at the start of a frame, it lets the game see the fingers at their starting span for one
// frame before they move.
void StepPinch(double dt)
{
    auto& p = S().pinch;
    if (!p.active)
        return;
    if (p.pendingNotches != 0) {
        // Negative notches narrow the pinch. The floor of two notches' width keeps the fingers
        // from meeting or crossing.
        p.span = std::max(2 * Input::kPinchPixelsPerNotch,
                          p.span + p.pendingNotches * Input::kPinchPixelsPerNotch);
        p.pendingNotches = 0;
        p.restSeconds = 0;
        PlacePinch();
        return;
    }
    p.restSeconds += dt;
    if (p.restSeconds >= Input::kPinchRestSeconds) {
        p.active = false;
        Input::InjectPointerUp(kPinchA, p.centre - Vec2(p.span / 2, 0));
        Input::InjectPointerUp(kPinchB, p.centre + Vec2(p.span / 2, 0));
    }
}

// Moves the virtual tilt towards what the arrows ask for. At 1/60 second a step is 3 / 60 = 0.05,
// so full tilt takes 20 frames. A real sensor turns this off.
void StepTilt(double dt)
{
    auto& s = S();
    if (s.realSensor)
        return;
    auto axis = [&](double& value, KeyCode negative, KeyCode positive) {
        // Opposite arrows held together cancel to 0. GetKey answers false while typing, so the
        // tilt then drifts back to level.
        double target = (Input::GetKey(positive) ? 1.0 : 0.0) - (Input::GetKey(negative) ? 1.0 : 0.0);
        double step = kTiltRate * dt;
        // The min and max stop the value at the target; without them it would overshoot and
        // tremble around it.
        value = value < target ? std::min(target, value + step) : std::max(target, value - step);
    };
    axis(s.tilt.x, KeyCode::LeftArrow, KeyCode::RightArrow);
    axis(s.tilt.y, KeyCode::DownArrow, KeyCode::UpArrow);
}

// Removes one UTF-8 code point. For "é", bytes C3 A9, it pops the continuation byte A9, goes on,
// pops C3 and stops. Empty text stays empty.
void EraseLastCharacter(std::string& text)
{
    while (!text.empty()) {
        unsigned char c = static_cast<unsigned char>(text.back());
        text.pop_back();
        if ((c & 0xC0) != 0x80)
            break; // removed the lead byte of the last character
    }
}

// Counts code points by skipping continuation bytes: "aé" is three bytes but counts as 2.
size_t CharacterCount(const std::string& text)
{
    return static_cast<size_t>(std::count_if(
        text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

} // namespace

// Typing hides the key from the answer but does not change its state, so a key still held when
// typing ends reads as held again.
bool Input::GetKey(KeyCode key)
{
    auto* k = Key(key);
    return k && k->held && !S().typing;
}

bool Input::GetKeyDown(KeyCode key)
{
    auto* k = Key(key);
    return k && k->down && !S().typing;
}

bool Input::GetKeyUp(KeyCode key)
{
    auto* k = Key(key);
    return k && k->up && !S().typing;
}

void Input::SetKeysTyping(bool typing)
{
    S().typing = typing;
}

// Looks at the keys alone, not the mouse buttons, and unlike GetKey it is not silenced by typing.
bool Input::anyKey()
{
    return std::any_of(S().keys.begin(), S().keys.end(), [](const KeyState& k) { return k.held; });
}

bool Input::anyKeyDown()
{
    return std::any_of(S().keys.begin(), S().keys.end(), [](const KeyState& k) { return k.down; });
}

// False in the frame where Escape closed the text prompt, so one press does not also leave the
// screen behind it.
bool Input::GetBackKeyDown()
{
    return GetKeyDown(KeyCode::Escape) && !S().backConsumed;
}

int Input::touchCount()
{
    return static_cast<int>(S().touches.size());
}

// An index out of range gives a default Touch rather than failing. Copy the result if it is needed
// after further input arrives.
const Touch& Input::GetTouch(int index)
{
    static const Touch none;
    auto& t = S().touches;
    return index >= 0 && index < static_cast<int>(t.size()) ? t[static_cast<size_t>(index)] : none;
}

const std::vector<Touch>& Input::touches()
{
    return S().touches;
}

Vec2 Input::mousePosition()
{
    return S().mouse;
}

bool Input::GetMouseButton(int button)
{
    return button >= 0 && button < kMouseButtons && S().buttons[static_cast<size_t>(button)].held;
}

bool Input::GetMouseButtonDown(int button)
{
    return button >= 0 && button < kMouseButtons && S().buttons[static_cast<size_t>(button)].down;
}

bool Input::GetMouseButtonUp(int button)
{
    return button >= 0 && button < kMouseButtons && S().buttons[static_cast<size_t>(button)].up;
}

double Input::mouseScrollDelta()
{
    return S().wheel;
}

// The virtual reading keeps a length of 1 g: x and z come from the tilt and y takes what is left.
// Full right roll gives x = 0.35, z = -0.5 and y = -sqrt(0.6275), about -0.79.
Vec3 Input::acceleration()
{
    auto& s = S();
    if (s.realSensor)
        return s.realAcceleration;
    double x = s.tilt.x * kTiltRoll;
    double z = kRestZ + s.tilt.y * kTiltPitch;
    return {x, -std::sqrt(std::max(0.0, 1 - x * x - z * z)), z};
}

bool Input::hasAccelerometer()
{
    return S().realSensor;
}

bool Input::hasTouchScreen()
{
    return S().touchScreen;
}

void Input::SetTouchScreen(bool present)
{
    S().touchScreen = present;
}

const std::string& Input::inputString()
{
    return S().typed;
}

// Starts a new prompt, replacing the old text. A maxLength of 0 or less means no limit, and the
// starting text is not cut to the limit.
void Input::OpenKeyboard(const std::string& text, int maxLength)
{
    auto& k = S().keyboard;
    k.status = ScreenKeyboard::Status::Visible;
    k.text = text;
    k.maxLength = maxLength;
}

// The text stays readable after closing; just the status changes.
void Input::CloseKeyboard()
{
    S().keyboard.status = ScreenKeyboard::Status::Hidden;
}

const ScreenKeyboard& Input::keyboard()
{
    return S().keyboard;
}

int Input::screenWidth()
{
    return S().width;
}

int Input::screenHeight()
{
    return S().height;
}

// Starts a frame. The order matters: finished touches go first, the remaining ones are rebased,
// and then the pinch moves against the new base.
void Input::BeginFrame(double unscaledSeconds)
{
    auto& s = S();
    for (auto& k : s.keys)
        Advance(k);
    for (auto& b : s.buttons)
        Advance(b);
    s.typed.clear();
    s.wheel = 0;
    s.backConsumed = false;
    // Must come before the loop that resets phases, which would turn an ended touch back into a
    // stationary one and leave it in the list.
    std::erase_if(s.active, [](const ActiveTouch& a) {
        return a.touch.phase == TouchPhase::Ended || a.touch.phase == TouchPhase::Cancelled;
    });
    for (auto& a : s.active) {
        a.beganThisFrame = false;
        a.touch.deltaPosition = {0, 0};
        a.lastFramePosition = a.touch.position;
        a.touch.phase = TouchPhase::Stationary;
        // The finger was lifted in the frame it went down; its end shows during this frame and the
        // next BeginFrame removes it.
        if (a.endNextFrame)
            a.touch.phase = a.endCancelled ? TouchPhase::Cancelled : TouchPhase::Ended;
    }
    StepPinch(unscaledSeconds);
    StepTilt(unscaledSeconds);
    Publish();
}

// An open prompt reacts before the key state does. Press ignores repeated downs, but the prompt
// does not, so each repeated Backspace erases another character.
void Input::InjectKey(KeyCode key, bool down)
{
    auto* k = Key(key);
    if (!k)
        return;
    auto& kb = S().keyboard;
    if (down && kb.visible()) {
        // The prompt takes its editing keys; the back key closes it rather than the screen.
        if (key == KeyCode::Return || key == KeyCode::KeypadEnter)
            kb.status = ScreenKeyboard::Status::Done;
        else if (key == KeyCode::Escape) {
            kb.status = ScreenKeyboard::Status::Canceled;
            S().backConsumed = true;
        } else if (key == KeyCode::Backspace)
            EraseLastCharacter(kb.text);
    }
    Press(*k, down);
}

// Adds a touch under the lowest free finger number. A pointer that is already in the list is left
// as it is.
void Input::InjectPointerDown(int64_t pointerId, Vec2 position)
{
    auto& s = S();
    if (Find(pointerId))
        return;
    ActiveTouch a;
    a.pointer = pointerId;
    a.touch.fingerId = FreeFingerId();
    a.touch.fromWheel = pointerId == kPinchA || pointerId == kPinchB;
    a.touch.phase = TouchPhase::Began;
    a.touch.position = position;
    a.touch.fromWheel = pointerId == kPinchA || pointerId == kPinchB;
    a.lastFramePosition = position;
    s.active.push_back(a);
    Publish();
}

// Updates a live finger; unknown or ending pointers are ignored. If the frame began at x = 100,
// moves to 110 and then 130 give a delta of 30, and a move back to 100 makes the touch stationary
// again.
void Input::InjectPointerMove(int64_t pointerId, Vec2 position)
{
    auto* a = Find(pointerId);
    if (!a || a->endNextFrame || a->touch.phase == TouchPhase::Ended ||
        a->touch.phase == TouchPhase::Cancelled)
        return;
    a->touch.position = position;
    // A finger that went down in this frame keeps its Began phase and zero delta, so the game
    // cannot miss the start of the touch.
    if (!a->beganThisFrame) {
        a->touch.deltaPosition = position - a->lastFramePosition;
        a->touch.phase = a->touch.deltaPosition == Vec2(0, 0) ? TouchPhase::Stationary : TouchPhase::Moved;
    }
    Publish();
}

// Ends or cancels a live finger. One that began in this frame ends in the next, so a fast tap
// shows as Began and then Ended.
void Input::InjectPointerUp(int64_t pointerId, Vec2 position, bool cancelled)
{
    auto* a = Find(pointerId);
    if (!a || a->endNextFrame || a->touch.phase == TouchPhase::Ended ||
        a->touch.phase == TouchPhase::Cancelled)
        return;
    a->touch.position = position;
    if (a->beganThisFrame) {
        a->endNextFrame = true;
        a->endCancelled = cancelled;
    } else {
        a->touch.deltaPosition = position - a->lastFramePosition;
        a->touch.phase = cancelled ? TouchPhase::Cancelled : TouchPhase::Ended;
    }
    Publish();
}

// With the left button up there is no touch for the mouse pointer, so just the mouse position
// changes.
void Input::InjectMouseMove(Vec2 position)
{
    S().mouse = position;
    InjectPointerMove(kMousePointer, position);
}

// Buttons other than 0 change the button state without making a touch.
void Input::InjectMouseButton(int button, bool down, Vec2 position)
{
    if (button < 0 || button >= kMouseButtons)
        return;
    auto& s = S();
    s.mouse = position;
    Press(s.buttons[static_cast<size_t>(button)], down);
    if (button != 0)
        return;
    if (down)
        InjectPointerDown(kMousePointer, position);
    else
        InjectPointerUp(kMousePointer, position);
}

// Records the scroll and, when no touch is present, also starts a pinch at the cursor. Later
// notches widen or narrow that pinch about its first centre, even if the cursor has moved.
void Input::InjectWheel(double notches, Vec2 position)
{
    auto& s = S();
    s.wheel += notches;
    s.mouse = position;
    // A pinch needs the screen to itself: with a finger or the mouse button down the wheel
    // only scrolls.
    if (!s.pinch.active) {
        if (!s.active.empty() || notches == 0)
            return;
        s.pinch.active = true;
        s.pinch.centre = position;
        s.pinch.span = kPinchStartSpan;
        s.pinch.restSeconds = 0;
        s.pinch.pendingNotches = 0;
        InjectPointerDown(kPinchA, position - Vec2(kPinchStartSpan / 2, 0));
        InjectPointerDown(kPinchB, position + Vec2(kPinchStartSpan / 2, 0));
    }
    s.pinch.pendingNotches += notches;
}

// Adds to the frame's typed text in any case, and to the prompt while it is visible. With a limit
// of 3 and "ab" entered, "éx" adds "é" and drops "x".
void Input::InjectText(const std::string& utf8)
{
    auto& s = S();
    s.typed += utf8;
    auto& kb = s.keyboard;
    if (!kb.visible())
        return;
    // Characters are taken one by one so the length limit never splits one.
    for (size_t i = 0; i < utf8.size();) {
        size_t n = 1;
        // Extends the character over its continuation bytes, stopping at the end of the string if
        // the sequence is cut short.
        while (i + n < utf8.size() && (static_cast<unsigned char>(utf8[i + n]) & 0xC0) == 0x80)
            ++n;
        if (kb.maxLength > 0 && CharacterCount(kb.text) >= static_cast<size_t>(kb.maxLength))
            break;
        kb.text.append(utf8, i, n);
        i += n;
    }
}

// The first reading switches acceleration() from the arrow keys to the sensor, and that lasts
// until Reset.
void Input::InjectAcceleration(Vec3 g)
{
    S().realSensor = true;
    S().realAcceleration = g;
}

void Input::SetScreenSize(int width, int height)
{
    S().width = std::max(1, width);
    S().height = std::max(1, height);
}

// Lets go of keys, buttons and touches, cancelling the touches. Those that began in this frame
// finish at the next BeginFrame. Typed text and the prompt are left alone.
void Input::ReleaseAll()
{
    auto& s = S();
    for (auto& k : s.keys)
        Press(k, false);
    for (auto& b : s.buttons)
        Press(b, false);
    // Stops StepPinch from driving the two wheel fingers, which the loop below cancels with the
    // others.
    s.pinch.active = false;
    // InjectPointerUp changes records in place and rebuilds only the public list, so this walk
    // over `active` stays valid.
    for (auto& a : s.active)
        InjectPointerUp(a.pointer, a.touch.position, true);
}

// Returns everything to its defaults, including the sensor and touch screen flags and the 1280x720
// size, which the host then has to set again.
void Input::Reset()
{
    S() = State{};
}

namespace {
struct Named {
    const char* name;
    KeyCode key;
};
// Names of the keys that are not a letter or a digit.
constexpr Named kNames[] = {
    {"Space", KeyCode::Space},
    {"Return", KeyCode::Return},
    {"Escape", KeyCode::Escape},
    {"Backspace", KeyCode::Backspace},
    {"Tab", KeyCode::Tab},
    {"Delete", KeyCode::Delete},
    {"Insert", KeyCode::Insert},
    {"Home", KeyCode::Home},
    {"End", KeyCode::End},
    {"PageUp", KeyCode::PageUp},
    {"PageDown", KeyCode::PageDown},
    {"UpArrow", KeyCode::UpArrow},
    {"DownArrow", KeyCode::DownArrow},
    {"LeftArrow", KeyCode::LeftArrow},
    {"RightArrow", KeyCode::RightArrow},
    {"LeftShift", KeyCode::LeftShift},
    {"RightShift", KeyCode::RightShift},
    {"LeftControl", KeyCode::LeftControl},
    {"RightControl", KeyCode::RightControl},
    {"LeftAlt", KeyCode::LeftAlt},
    {"RightAlt", KeyCode::RightAlt},
    {"F1", KeyCode::F1},
    {"F2", KeyCode::F2},
    {"F3", KeyCode::F3},
    {"F4", KeyCode::F4},
    {"F5", KeyCode::F5},
    {"F6", KeyCode::F6},
    {"F7", KeyCode::F7},
    {"F8", KeyCode::F8},
    {"F9", KeyCode::F9},
    {"F10", KeyCode::F10},
    {"F11", KeyCode::F11},
    {"F12", KeyCode::F12},
    {"Minus", KeyCode::Minus},
    {"Equals", KeyCode::Equals},
    {"Comma", KeyCode::Comma},
    {"Period", KeyCode::Period},
    {"Slash", KeyCode::Slash},
    {"Semicolon", KeyCode::Semicolon},
    {"Quote", KeyCode::Quote},
    {"LeftBracket", KeyCode::LeftBracket},
    {"RightBracket", KeyCode::RightBracket},
    {"Backslash", KeyCode::Backslash},
    {"BackQuote", KeyCode::BackQuote},
    {"KeypadPlus", KeyCode::KeypadPlus},
    {"KeypadMinus", KeyCode::KeypadMinus},
    {"KeypadEnter", KeyCode::KeypadEnter},
};
} // namespace

// Single letters work in either case and "7" means the same as "Alpha7"; longer names must match
// exactly. The arithmetic relies on letters, digits and keypad digits being consecutive in
// KeyCode. Unknown names give None.
KeyCode KeyFromName(const std::string& name)
{
    if (name.size() == 1) {
        char c = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
        if (c >= 'A' && c <= 'Z')
            return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (c - 'A'));
        if (c >= '0' && c <= '9')
            return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (c - '0'));
    }
    if (name.size() == 6 && name.rfind("Alpha", 0) == 0 && name[5] >= '0' && name[5] <= '9')
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (name[5] - '0'));
    // The length test lets "Keypad3" through as Keypad0 + 3, while "KeypadPlus" goes on to the
    // table.
    if (name.size() == 7 && name.rfind("Keypad", 0) == 0 && name[6] >= '0' && name[6] <= '9')
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Keypad0) + (name[6] - '0'));
    for (auto& n : kNames)
        if (name == n.name)
            return n.key;
    return KeyCode::None;
}

// Gives a name that KeyFromName turns back into the same key. Digits come out in the long form,
// "Alpha7" rather than "7". The strings are static, so the caller never frees them.
const char* KeyName(KeyCode key)
{
    static const char* letters[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
                                    "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z"};
    static const char* digits[] = {"Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4",
                                   "Alpha5", "Alpha6", "Alpha7", "Alpha8", "Alpha9"};
    static const char* pad[] = {"Keypad0", "Keypad1", "Keypad2", "Keypad3", "Keypad4",
                                "Keypad5", "Keypad6", "Keypad7", "Keypad8", "Keypad9"};
    int k = static_cast<int>(key);
    if (k >= static_cast<int>(KeyCode::A) && k <= static_cast<int>(KeyCode::Z))
        return letters[k - static_cast<int>(KeyCode::A)];
    if (k >= static_cast<int>(KeyCode::Alpha0) && k <= static_cast<int>(KeyCode::Alpha9))
        return digits[k - static_cast<int>(KeyCode::Alpha0)];
    if (k >= static_cast<int>(KeyCode::Keypad0) && k <= static_cast<int>(KeyCode::Keypad9))
        return pad[k - static_cast<int>(KeyCode::Keypad0)];
    for (auto& n : kNames)
        if (n.key == key)
            return n.name;
    return "None";
}

} // namespace vt
