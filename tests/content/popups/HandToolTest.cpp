// The pointing tool: over the dimming it shows the control it points at, where it stands, and a
// tap there reaches the screen as a tap on the control.
#include <algorithm>

#include <gtest/gtest.h>

#include "content/popups/PopupContent.h"
#include "engine/scene/Resources.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFixture.h"
#include "game/controls/UserInputManager.h"
#include "game/popups/TutorialManager.h"

namespace vt::test {
namespace {

// Sets up a canvas with one captioned button on an offset panel and a tutorial tool that finds the
// button by name. Each test asks the tool to point at a name, runs a frame, and inspects the popup
// root held in the tool's interfaceAnimation. Clicks come back through a static event into a
// string on the fixture. That event and the world's time scale are changed during a test, so both
// are put back at teardown.
class HandTool : public ui::test::UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        content::RegisterTutorialPopups();
        canvas->object().SetName("PopupCanvas");
        // A gear switch somewhere off centre, with its caption.
        Object* panel = world.CreateObject("Panel", Root());
        panel->AddComponent<ui::RectTransform>()->Place({0, 1}, {300, 200}, {40, -40}, Vec2f{0, 1});
        gear = MakeButton<MyButton>("LandingGear", {0, 0}, {120, 90}, &panel->transform);
        auto* caption = world.CreateObject("Caption", &gear->transform());
        caption->AddComponent<ui::RectTransform>()->Stretch();
        caption->AddComponent<ui::Text>()->SetText("GEAR");
        tool = world.CreateObject("Tool")->AddComponent<TutorialManager>();
        // The handler captures this fixture, so it must be removed under the same key before the
        // fixture goes away; a static event would otherwise keep calling into a dead object.
        UserInputManager::onButtonClick.AddStatic(
            "hand-tool-test", [this](Object* o, int, int) { clicked = o ? o->name() : ""; });
        Frame();
    }
    void TearDown() override
    {
        UserInputManager::onButtonClick.RemoveStatic("hand-tool-test");
        Resources::Clear();
        // A test that stops early may leave the world slowed, as the tool sets the time scale
        // while it points.
        world.time.timeScale = 1;
        UiFixture::TearDown();
    }
    // Null whenever nothing is being pointed at, which is how the tests tell that the tool is
    // closed or never opened.
    Object* Shown() { return tool->interfaceAnimation.Get(); }

    MyButton* gear = nullptr;
    TutorialManager* tool = nullptr;
    std::string clicked;
};

TEST_F(HandTool, WithTheDimmingTheControlStandsAboveItWhereItIsAndTakesTheTap)
{
    tool->LoadInterfaceTutorial(TutorialTypes{}, "LandingGear", HandDirection::Left, true, 0.25f);
    Frame();
    ASSERT_NE(Shown(), nullptr);
    EXPECT_EQ(Shown()->transform.parent(), &canvas->transform());
    EXPECT_FLOAT_EQ(float(world.time.timeScale), 0.25f);
    Object* copy = Shown()->FindChild("LandingGear");
    ASSERT_NE(copy, nullptr) << "the control is copied under the dimming's root";
    // Original and copy hang under different parents, so their local positions can't be compared;
    // screen rectangles can, here to within half a unit.
    const ui::ScreenRect real = gear->GetComponent<ui::RectTransform>()->ScreenRectangle();
    const ui::ScreenRect shown = copy->GetComponent<ui::RectTransform>()->ScreenRectangle();
    EXPECT_NEAR(shown.x, real.x, 0.5);
    EXPECT_NEAR(shown.y, real.y, 0.5);
    EXPECT_NEAR(shown.width, real.width, 0.5);
    EXPECT_NEAR(shown.height, real.height, 0.5);
    Object* caption = copy->FindChild("Caption");
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->GetComponent<ui::Text>()->text(), "GEAR");
    // Drawn after the dimming and before the hand, so the hand points at it from above.
    const auto& children = Shown()->transform.Children();
    // Later siblings are drawn on top, so position in the child list stands for drawing order.
    auto at = [&](const Object* o) { return std::find(children.begin(), children.end(), &o->transform); };
    EXPECT_LT(at(copy), at(tool->handAnimation.Get()));
    // Left mirrors the hand on x; the test without dimming expects Bottom to mirror it on y
    // instead.
    EXPECT_EQ(tool->handAnimation->transform.localScale(), Vec3(-1, 1, 1));

    // Taps the middle of the original's rectangle, where the copy now lies on top. The handler
    // records the clicked object's name, so the copy has to carry the same name as the control.
    Tap({real.x + real.width / 2, real.y + real.height / 2});
    EXPECT_EQ(clicked, "LandingGear") << "the tap on the copy is the control's";

    // Closing is asked for through a static call, and a frame runs before the popup is expected to
    // be gone and time back at full speed.
    TutorialManager::TriggerInterfaceTutorialDone();
    Frame();
    EXPECT_EQ(Shown(), nullptr);
    EXPECT_EQ(world.Find("0"), nullptr) << "the dimming and everything on it are gone";
    EXPECT_FLOAT_EQ(float(world.time.timeScale), 1.f);
}

TEST_F(HandTool, WithoutTheDimmingOnlyTheHandShows)
{
    tool->LoadInterfaceTutorial(TutorialTypes{}, "LandingGear", HandDirection::Bottom, false, 1);
    Frame();
    ASSERT_NE(Shown(), nullptr);
    EXPECT_EQ(Shown()->FindChild("LandingGear"), nullptr);
    // The root still exists because it carries the hand; its image is merely switched off.
    EXPECT_FALSE(Shown()->GetComponent<ui::Image>()->enabled());
    EXPECT_EQ(tool->handAnimation->transform.localScale(), Vec3(1, -1, 1));
}

TEST_F(HandTool, NoSuchControlShowsNothing)
{
    // Dimming is requested here, so the checks below also prove that a failed lookup leaves no
    // empty dimming over the screen.
    tool->LoadInterfaceTutorial(TutorialTypes{}, "NoSuchButton", HandDirection::Right, true, 1);
    Frame();
    EXPECT_EQ(Shown(), nullptr);
    EXPECT_EQ(world.Find("0"), nullptr);
}

} // namespace
} // namespace vt::test
