/*
 * Drives the Input state by hand: a test opens a frame with BeginFrame, injects raw events and
 * reads the state back as game code would. Edges such as a key going down or a touch beginning
 * last until the next BeginFrame, so the order of injecting, reading and starting a frame is what
 * is being checked. The state belongs to the whole process, so the fixture resets it around each
 * test. Keys, text entry, the mouse as a touch, the wheel as a pinch and the arrows as a tilt
 * sensor are covered.
 */
#include "engine/input/Input.h"

#include <gtest/gtest.h>

using namespace vt;

namespace {
struct InputTest : ::testing::Test {
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }
    // Seconds per frame; 60 calls of BeginFrame make one second of input time.
    static constexpr double kFrame = 1.0 / 60;
};
} // namespace

TEST_F(InputTest, KeyEdgesLastOneFrame)
{
    Input::BeginFrame(kFrame);
    Input::InjectKey(KeyCode::Space, true);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Space));

    Input::BeginFrame(kFrame);
    Input::InjectKey(KeyCode::Space, true); // a repeat changes nothing
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));

    Input::BeginFrame(kFrame);
    Input::InjectKey(KeyCode::Space, false);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));

    Input::BeginFrame(kFrame);
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(Input::anyKey());

    // Down and up inside one frame (a scripted tap): held for that frame, released in the next.
    Input::InjectKey(KeyCode::R, true);
    Input::InjectKey(KeyCode::R, false);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::R));
    EXPECT_TRUE(Input::GetKey(KeyCode::R));
    Input::BeginFrame(kFrame);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::R));
    EXPECT_FALSE(Input::GetKey(KeyCode::R));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::R));

    // Escape is the back key, unless it closes the on-screen keyboard.
    Input::BeginFrame(kFrame);
    Input::InjectKey(KeyCode::Escape, true);
    EXPECT_TRUE(Input::GetBackKeyDown());
    Input::InjectKey(KeyCode::Escape, false);
    // The release came in the frame of the press, so it takes effect one frame late. The second
    // frame clears its edge, and the Escape below counts as a fresh press.
    Input::BeginFrame(kFrame);
    Input::BeginFrame(kFrame);
    // The text starts with three characters and may hold 5. The injected text fills the two places
    // left, and Backspace then takes off one character, which leaves AceM.
    Input::OpenKeyboard("Ace", 5);
    Input::InjectText("Mé");
    Input::InjectText("xyz"); // only one more fits
    Input::InjectKey(KeyCode::Backspace, true);
    EXPECT_EQ(Input::keyboard().text, "AceM");
    Input::InjectKey(KeyCode::Escape, true);
    EXPECT_FALSE(Input::GetBackKeyDown());
    EXPECT_EQ(Input::keyboard().status, ScreenKeyboard::Status::Canceled);

    EXPECT_EQ(KeyFromName("LeftShift"), KeyCode::LeftShift);
    // A lower-case letter finds its key too, and a bare digit means the key in the top row. An
    // unknown name gives None.
    EXPECT_EQ(KeyFromName("x"), KeyCode::X);
    EXPECT_EQ(KeyFromName("7"), KeyCode::Alpha7);
    EXPECT_EQ(KeyFromName("Bogus"), KeyCode::None);
    EXPECT_STREQ(KeyName(KeyCode::UpArrow), "UpArrow");
}

TEST_F(InputTest, MouseIsTouchZeroWithPhases)
{
    // Reads the first touch in the list afresh at each call. Index 0 is not the same thing as
    // finger id 0, as the later steps show.
    auto phase = [] { return Input::GetTouch(0).phase; };
    Input::BeginFrame(kFrame);
    Input::InjectMouseMove({10, 10}); // hovering is no touch
    EXPECT_EQ(Input::touchCount(), 0);

    Input::InjectMouseButton(0, true, {100, 50});
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(phase(), TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, Vec2(100, 50));

    Input::BeginFrame(kFrame);
    EXPECT_EQ(phase(), TouchPhase::Stationary);
    Input::InjectMouseMove({110, 45});
    // Two moves in one frame add up: from (100, 50) to (130, 40) the delta is (30, -10), and the
    // stop at (110, 45) leaves no trace in it.
    Input::InjectMouseMove({130, 40});
    EXPECT_EQ(phase(), TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vec2(30, -10)); // since the last frame

    // A real finger going down meanwhile takes the next free id and comes after the mouse.
    Input::InjectPointerDown(77, {500, 500});
    ASSERT_EQ(Input::touchCount(), 2);
    // The injected pointer id 77 is not what the game sees; finger ids are small numbers handed
    // out from the lowest free one.
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);

    Input::BeginFrame(kFrame);
    EXPECT_EQ(phase(), TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vec2(0, 0));
    // The release carries a position of its own, so the ended touch still moves, here from x 130
    // to 140.
    Input::InjectMouseButton(0, false, {140, 40});
    EXPECT_EQ(phase(), TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vec2(10, 0));

    Input::BeginFrame(kFrame);
    ASSERT_EQ(Input::touchCount(), 1); // the ended touch is gone
    // With the mouse touch gone, the real finger moves up to index 0 but keeps id 1. Code that
    // follows a finger over several frames must therefore compare ids, not indices.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
    Input::InjectMouseButton(0, true, {1, 1}); // id 0 is free again
    // A new touch goes to the end of the list even when its id is lower than those before it.
    EXPECT_EQ(Input::GetTouch(1).fingerId, 0);
    Input::ReleaseAll(); // focus lost: every finger is cancelled
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Cancelled);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began); // went down this frame: ends in the next
    // The touch cancelled in the last frame is dropped, and the one that had only just begun takes
    // index 0 and is cancelled now.
    Input::BeginFrame(kFrame);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Cancelled);
    EXPECT_FALSE(Input::GetMouseButton(0));

    // A click inside one frame still shows a touch that began, then one that ended.
    Input::BeginFrame(kFrame);
    // By now the cancelled touch has left the list, so the click below starts with no touch at
    // all.
    Input::BeginFrame(kFrame);
    Input::InjectMouseButton(0, true, {5, 5});
    Input::InjectMouseButton(0, false, {5, 5});
    EXPECT_EQ(phase(), TouchPhase::Began);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    Input::BeginFrame(kFrame);
    EXPECT_EQ(phase(), TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    Input::BeginFrame(kFrame);
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, WheelIsATwoFingerPinch)
{
    auto span = [] { return std::abs(Input::GetTouch(1).position.x - Input::GetTouch(0).position.x); };
    // Takes each finger's delta off its position to get the span of the frame before, the way
    // pinch code in a game finds the zoom step.
    auto previousSpan = [] {
        auto a = Input::GetTouch(0), b = Input::GetTouch(1);
        return std::abs((b.position.x - b.deltaPosition.x) - (a.position.x - a.deltaPosition.x));
    };
    Input::BeginFrame(kFrame);
    Input::InjectWheel(1, {640, 360});
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    // The fingers appear as soon as the wheel turns, at the starting span and centred on the
    // pointer. The turn itself only shows from the next frame, so there is an old span to compare
    // with.
    EXPECT_EQ(span(), Input::kPinchStartSpan);
    EXPECT_EQ((Input::GetTouch(0).position + Input::GetTouch(1).position) / 2.0, Vec2(640, 360));

    Input::BeginFrame(kFrame); // the notch spreads the fingers: zooming in
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(span(), Input::kPinchStartSpan + Input::kPinchPixelsPerNotch);
    EXPECT_EQ(previousSpan(), Input::kPinchStartSpan);

    Input::InjectWheel(-2, {640, 360});
    Input::BeginFrame(kFrame);
    // Turns add up from where the fingers are: one notch out, then two in, gives start + 1 - 2,
    // one notch less than the start. The injected turn is applied by BeginFrame.
    EXPECT_EQ(span(), Input::kPinchStartSpan - Input::kPinchPixelsPerNotch);
    EXPECT_EQ(previousSpan(), Input::kPinchStartSpan + Input::kPinchPixelsPerNotch);

    // Resting, the fingers stay still, then lift.
    Input::BeginFrame(kFrame);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    // The number of resting frames before the fingers lift is left open, with 20 as the bound.
    // Both must still be listed when they end, so that a reader sees the two of them finish
    // together.
    for (int i = 0; i < 20 && Input::touchCount() > 0 && Input::GetTouch(0).phase != TouchPhase::Ended; ++i)
        Input::BeginFrame(kFrame);
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Ended);
    Input::BeginFrame(kFrame);
    EXPECT_EQ(Input::touchCount(), 0);

    // With the mouse button down the wheel only scrolls.
    Input::InjectMouseButton(0, true, {10, 10});
    Input::InjectWheel(1, {10, 10});
    // The one touch is the mouse itself; no pinch fingers join it, while the scroll value is still
    // reported.
    EXPECT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::mouseScrollDelta(), 1);
}

TEST_F(InputTest, ArrowsTiltTheVirtualAccelerometer)
{
    Input::BeginFrame(kFrame);
    Vec3 rest = Input::acceleration();
    EXPECT_FALSE(Input::hasAccelerometer());
    // At rest the made-up reading is a vector of length 1 with no sideways part, like gravity
    // measured in g.
    EXPECT_NEAR(glm::length(rest), 1.0, 1e-9);
    EXPECT_EQ(rest.x, 0);
    Input::InjectKey(KeyCode::RightArrow, true);
    Input::InjectKey(KeyCode::UpArrow, true);
    // Holding the keys for a second gives the tilt time to build up. The same time after the
    // release lets it go, and the exact comparison below requires it to return to rest fully, not
    // just nearly.
    for (int i = 0; i < 60; ++i)
        Input::BeginFrame(kFrame);
    Vec3 tilted = Input::acceleration();
    EXPECT_GT(tilted.x, 0.25); // enough to roll fully right
    EXPECT_GT(tilted.z, rest.z);
    Input::InjectKey(KeyCode::RightArrow, false);
    Input::InjectKey(KeyCode::UpArrow, false);
    for (int i = 0; i < 60; ++i)
        Input::BeginFrame(kFrame);
    EXPECT_EQ(Input::acceleration(), rest);

    // The first real reading switches the virtual sensor off, and the values come back as they
    // were given.
    Input::InjectAcceleration({0.1, -0.5, -0.8});
    EXPECT_TRUE(Input::hasAccelerometer());
    EXPECT_EQ(Input::acceleration(), Vec3(0.1, -0.5, -0.8));
}
