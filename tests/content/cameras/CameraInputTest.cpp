// Camera touch input through the whole path of a real touch: the device, the interface's event
// system, the button hub and the camera area "MoveCameraButton" over the left of the screen.
#include "game/controls/CameraInput.h"

#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "content/kit/Kit.h"
#include "engine/host/Screen.h"
#include "engine/input/Input.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputBridge.h"
#include "engine/ui/RectTransform.h"
#include "game/controls/UserInputManager.h"

namespace vt {
namespace {

constexpr int kWidth = 1000, kHeight = 500;
constexpr double kFrame = 1.0 / 60;

class CameraArea : public ::testing::Test {
protected:
    void SetUp() override
    {
        Input::Reset();
        Input::SetScreenSize(kWidth, kHeight);
        Screen::SetSize(kWidth, kHeight);
        world = std::make_unique<World>();
        world->AddSystem(std::make_unique<ui::InputBridge>(*world));
        ui::EventSystem::Of(*world);
        ui::Canvas* canvas = kit::MakeCanvas(*world, "InGameInterface");
        ui::RectTransform* area = kit::Node(canvas->transform(), CameraInput::rotateZoomCameraButton);
        area->Stretch(0, 0, 0.5f * kWidth, 0);
        auto* image = area->object().AddComponent<ui::Image>();
        image->color = Color::Clear();
        button = area->object().AddComponent<MyButton>();
        button->targetGraphic = image;
        Frame();
        input.InitializeInput();
    }
    void TearDown() override
    {
        input.DisableInput();
        world.reset();
        Input::Reset();
    }
    /// One frame: this frame's touches, the game's frame, then the gestures read.
    const CameraInputProperties& Frame(const std::function<void()>& inject = {})
    {
        Input::BeginFrame(kFrame);
        if (inject)
            inject();
        world->Frame(kFrame);
        return input.GetCameraInput();
    }

    std::unique_ptr<World> world;
    MyButton* button = nullptr;
    CameraInput input;
};

TEST_F(CameraArea, ADragTurnsOnlyOnceItHasMovedAndThenReportsEachFramesMovement)
{
    Vec2 p(250, 250);
    EXPECT_EQ(Frame([&] { Input::InjectPointerDown(1, p); }).inputOnRotateZoomCameraButton, 1);
    // Under 20 pixels from where it went down, a finger turns nothing.
    EXPECT_EQ(Frame([&] { Input::InjectPointerMove(1, p + Vec2(15, 15)); }).rotateCamera, Vec2(0, 0));
    Frame([&] { Input::InjectPointerMove(1, p + Vec2(30, 0)); }); // starts moving
    // A tenth of the width to the right, a tenth of the height up: both negative.
    Vec2 turn = Frame([&] { Input::InjectPointerMove(1, p + Vec2(130, -50)); }).rotateCamera;
    EXPECT_NEAR(turn.y, -36, 1e-9);
    EXPECT_NEAR(turn.x, -36, 1e-9);
    // The next frame reports only the movement since the last.
    turn = Frame([&] { Input::InjectPointerMove(1, p + Vec2(140, -50)); }).rotateCamera;
    EXPECT_NEAR(turn.y, -3.6, 1e-9);
    EXPECT_NEAR(turn.x, 0, 1e-9);
    Frame([&] { Input::InjectPointerUp(1, p); });
    EXPECT_EQ(Frame().inputOnRotateZoomCameraButton, 0);
}

TEST_F(CameraArea, AFingerLiftedWhileTheAreaIsDisabledIsCountedOff)
{
    Vec2 p(250, 250);
    Frame([&] { Input::InjectPointerDown(1, p); });
    button->SetInteractable(false);
    Frame([&] { Input::InjectPointerUp(1, p); });
    EXPECT_EQ(Frame().inputOnRotateZoomCameraButton, 0) << "the hub never heard that finger go up";
    // Turning works again as soon as the area does.
    button->SetInteractable(true);
    Frame([&] { Input::InjectPointerDown(1, p); });
    EXPECT_EQ(Frame().inputOnRotateZoomCameraButton, 1);
    Frame([&] { Input::InjectPointerMove(1, p + Vec2(30, 0)); });
    EXPECT_LT(Frame([&] { Input::InjectPointerMove(1, p + Vec2(80, 0)); }).rotateCamera.y, 0);
    // A release that the hub reports for a finger never counted takes nothing off.
    UserInputManager::TriggerButtonUpEvent(&button->object(), 5);
    EXPECT_EQ(Frame().inputOnRotateZoomCameraButton, 1);
}

TEST_F(CameraArea, TwoFingersPinchAndAFirstFingerOtherThanTouchZeroTurnsNothing)
{
    // A finger elsewhere on the screen is touch 0; the first finger on the area is touch 1.
    Frame([&] { Input::InjectPointerDown(1, Vec2(900, 250)); });
    Vec2 p(250, 250);
    Frame([&] { Input::InjectPointerDown(2, p); });
    Frame([&] { Input::InjectPointerMove(2, p + Vec2(60, 0)); });
    EXPECT_EQ(Frame([&] { Input::InjectPointerMove(2, p + Vec2(120, 0)); }).rotateCamera, Vec2(0, 0));
    Frame([&] {
        Input::InjectPointerUp(1, Vec2(900, 250));
        Input::InjectPointerUp(2, p);
    });

    // Two fingers moving apart by a tenth of the width in one frame.
    Vec2 a(200, 250), b(300, 250);
    Frame([&] {
        Input::InjectPointerDown(1, a);
        Input::InjectPointerDown(2, b);
    });
    const auto& pinch = Frame([&] {
        Input::InjectPointerMove(1, a - Vec2(50, 0));
        Input::InjectPointerMove(2, b + Vec2(50, 0));
    });
    EXPECT_EQ(pinch.inputOnRotateZoomCameraButton, 2);
    EXPECT_NEAR(pinch.zoomInOutCamera, -0.1, 1e-6);
    EXPECT_EQ(pinch.rotateCamera, Vec2(0, 0));
    // A pinch with a touch index equal to the number of touches gives nothing.
    EXPECT_EQ(input.GetInputForZoom(0, Input::touchCount()), 0);
}

TEST_F(CameraArea, TheWheelPinchesOnlyOverTheArea)
{
    // Away from the player, over the area: the fingers part, the view zooms in.
    Frame([&] { Input::InjectWheel(1, Vec2(250, 250)); });
    double zoom = 0;
    for (int i = 0; i < 3; ++i)
        zoom += Frame().zoomInOutCamera;
    EXPECT_LT(zoom, 0);
    for (int i = 0; i < 30; ++i)
        Frame();
    // Beside the area, nothing.
    auto area = ui::FindScreenRect(*world, CameraInput::rotateZoomCameraButton);
    ASSERT_TRUE(area.has_value());
    Frame([&] { Input::InjectWheel(1, Vec2(area->x + area->width + 50, 250)); });
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Frame().zoomInOutCamera, 0);
}

} // namespace
} // namespace vt
