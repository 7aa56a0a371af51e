// Pointer input: who gets events, click counts, several fingers, canvas groups, scrolling.
#include "engine/input/Input.h"

#include <functional>

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/InputBridge.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"

namespace vt::ui::test {
namespace {

/// A button that notes every event it is sent, as the game's own buttons do.
struct NotingButton : Button {
    std::vector<std::string> log;
    std::vector<int> counts;
    int clicks = 0;
    void Awake() override
    {
        Button::Awake();
        onClick.Add(this, "count", [this] { ++clicks; });
    }
    void OnPointerDown(PointerEventData& e) override
    {
        log.push_back("down");
        Button::OnPointerDown(e);
    }
    void OnPointerClick(PointerEventData& e) override
    {
        log.push_back("click");
        counts.push_back(e.clickCount);
        Button::OnPointerClick(e);
    }
};

TEST_F(UiFixture, ANonInteractableButtonDoesNothingAndShowsItsDisabledColour)
{
    auto* under = MakeButton<NotingButton>("Under", {0, 0});
    auto* button = MakeButton<NotingButton>("Button", {0, 0});
    button->SetInteractable(false);
    Frame();
    Tap(Px({0, 0}));
    Frame(1); // the tint fades in a tenth of a second
    EXPECT_EQ(button->clicks, 0);
    EXPECT_EQ(button->targetGraphic->tint, button->colors.disabledColor);
    EXPECT_TRUE(under->log.empty()) << "a disabled button still covers what lies under it";
    EXPECT_FALSE(IsTappable(world, "Button"));

    // A press on a disabled button shows no pressed colour either.
    events->InjectPointer(0, PointerPhase::Down, Px({0, 0}));
    Frame(1);
    EXPECT_EQ(button->currentState(), SelectionState::Disabled);
    events->InjectPointer(0, PointerPhase::Up, Px({0, 0}));
    Frame();

    button->SetInteractable(true);
    Frame(1);
    Tap(Px({0, 0}));
    Frame(1);
    EXPECT_EQ(button->clicks, 1);
    EXPECT_EQ(button->targetGraphic->tint, button->colors.normalColor);
}

TEST_F(UiFixture, QuickRepeatedClicksCountUpAndASlowOneStartsAgain)
{
    auto* a = MakeButton<NotingButton>("A", {-300, 0});
    auto* b = MakeButton<NotingButton>("B", {300, 0});
    Frame();
    Tap(Px({-300, 0}));
    Tap(Px({-300, 0}));
    Tap(Px({-300, 0}));
    EXPECT_EQ(a->counts, (std::vector<int>{1, 2, 3}));
    Frame(0.5); // past the multi-click time
    Tap(Px({-300, 0}));
    EXPECT_EQ(a->counts.back(), 1);
    // A quick click on another button is its own first click.
    Tap(Px({300, 0}));
    EXPECT_EQ(b->counts, (std::vector<int>{1}));
    Tap(Px({-300, 0}));
    EXPECT_EQ(a->counts.back(), 1);
    // Lifting the finger off the button is no click.
    events->InjectPointer(0, PointerPhase::Down, Px({-300, 0}));
    events->InjectPointer(0, PointerPhase::Up, Px({0, 300}));
    Frame();
    EXPECT_EQ(a->clicks, 5);
}

TEST_F(UiFixture, TwoFingersWorkTwoControlsAtOnce)
{
    auto* button = MakeButton<NotingButton>("Brake", {-400, 0});
    RectTransform* track = Box("Volume", nullptr, {300, 0}, {400, 60});
    auto* slider = track->object().AddComponent<Slider>();
    Frame();

    events->InjectPointer(3, PointerPhase::Down, Px({-400, 0}));
    events->InjectPointer(7, PointerPhase::Down, Px({100, 0})); // the slider's left end
    Frame();
    EXPECT_EQ(button->currentState(), SelectionState::Pressed);
    EXPECT_NEAR(slider->value(), 0, 1e-3);
    for (float x = 100; x <= 600; x += 50)
        events->InjectPointer(7, PointerPhase::Move, Px({x, 5}));
    Frame();
    EXPECT_NEAR(slider->value(), 1, 1e-3) << "dragged past the right end";
    EXPECT_EQ(button->currentState(), SelectionState::Pressed) << "the other finger still holds the button";
    EXPECT_EQ(events->activePointerCount(), 2);

    events->InjectPointer(7, PointerPhase::Move, Px({300, 5}));
    events->InjectPointer(7, PointerPhase::Up, Px({300, 5}));
    Frame();
    EXPECT_NEAR(slider->value(), 0.5, 1e-3);
    EXPECT_EQ(button->clicks, 0);
    events->InjectPointer(3, PointerPhase::Up, Px({-400, 0}));
    Frame();
    EXPECT_EQ(button->clicks, 1);
    EXPECT_EQ(button->log, (std::vector<std::string>{"down", "click"}));
}

TEST_F(UiFixture, CanvasGroupsSwitchOffInputForTheirWholeSubtree)
{
    auto* below = MakeButton<NotingButton>("Below", {0, 0});
    Object* popup = world.CreateObject("Popup", Root());
    popup->AddComponent<RectTransform>()->Stretch();
    auto* group = popup->AddComponent<CanvasGroup>();
    Object* inner = world.CreateObject("Inner", &popup->transform);
    inner->AddComponent<RectTransform>()->Stretch();
    auto* top = MakeButton<NotingButton>("Top", {0, 0}, {200, 80}, &inner->transform);
    Frame();

    Tap(Px({0, 0}));
    EXPECT_EQ(top->clicks, 1);
    EXPECT_EQ(below->clicks, 0);

    group->interactable = false; // still covers, does nothing
    Frame(1);
    Tap(Px({0, 0}));
    EXPECT_EQ(top->clicks, 1);
    EXPECT_EQ(below->clicks, 0);
    EXPECT_EQ(top->currentState(), SelectionState::Disabled);
    std::string why;
    EXPECT_FALSE(IsTappable(world, "Top", &why));
    EXPECT_NE(why.find("canvas group"), std::string::npos) << why;

    group->interactable = true;
    group->blocksRaycasts = false; // lets the tap through to what lies below
    Frame();
    Tap(Px({0, 0}));
    EXPECT_EQ(top->clicks, 1);
    EXPECT_EQ(below->clicks, 1);

    // A nested group that ignores its parents takes input again.
    auto* own = inner->AddComponent<CanvasGroup>();
    own->ignoreParentGroups = true;
    Frame();
    Tap(Px({0, 0}));
    EXPECT_EQ(top->clicks, 2);
    EXPECT_TRUE(IsTappable(world, "Top"));
}

TEST_F(UiFixture, AScrollListClampsAtBothEndsAndADragOnARowIsNoTap)
{
    // A 400x300 window over twenty 80-unit rows: 1600 units of content, 1300 hidden.
    RectTransform* view = Box("List", nullptr, {0, 0}, {400, 300});
    view->object().AddComponent<RectMask2D>();
    auto* scroll = view->object().AddComponent<ScrollRect>();
    Object* content = world.CreateObject("Content", &view->transform());
    auto* crt = content->AddComponent<RectTransform>();
    crt->SetAnchors({0, 1}, {1, 1});
    crt->SetPivot({0.5f, 1});
    crt->SetSizeDelta({0, 0});
    crt->SetAnchoredPosition({0, 0});
    auto* column = content->AddComponent<VerticalLayoutGroup>();
    column->childForceExpandWidth = true;
    content->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::Fit::PreferredSize;
    scroll->content = crt;
    std::vector<NotingButton*> rows;
    for (int i = 0; i < 20; ++i) {
        auto* row =
            MakeButton<NotingButton>("Row" + std::to_string(i), {0, 0}, {400, 80}, &content->transform);
        row->object().AddComponent<LayoutElement>()->preferredHeight = 80;
        rows.push_back(row);
    }
    Frame();
    EXPECT_NEAR(crt->size().y, 1600, 0.5);
    EXPECT_NEAR(scroll->normalizedPosition().y, 1, 1e-3);
    // Rows outside the window are clipped: the row under the window's edge can't be tapped.
    EXPECT_FALSE(IsTappable(world, "Row5"));
    EXPECT_TRUE(IsTappable(world, "Row0"));

    // Pull far down at the top: nothing moves past the first row.
    events->InjectPointer(0, PointerPhase::Down, Px({0, 0}));
    for (int k = 1; k <= 10; ++k)
        events->InjectPointer(0, PointerPhase::Move, Px({0, -40.f * k}));
    events->InjectPointer(0, PointerPhase::Up, Px({0, -400}));
    Frame();
    EXPECT_NEAR(crt->anchoredPosition().y, 0, 1e-3);
    for (auto* r : rows)
        EXPECT_EQ(r->clicks, 0) << "a drag is not a tap";

    // Flick hard upwards: inertia carries the list and it stops exactly at the last row.
    events->InjectPointer(0, PointerPhase::Down, Px({0, -100}));
    Frame();
    for (int k = 1; k <= 6; ++k) {
        events->InjectPointer(0, PointerPhase::Move, Px({0, -100.f + 60.f * k}));
        Frame();
    }
    events->InjectPointer(0, PointerPhase::Up, Px({0, 260}));
    Frame();
    EXPECT_GT(scroll->velocity.y, 0);
    for (int k = 0; k < 300; ++k)
        Frame();
    EXPECT_NEAR(crt->anchoredPosition().y, 1300, 1e-2);
    EXPECT_NEAR(scroll->normalizedPosition().y, 0, 1e-3);
    EXPECT_EQ(scroll->velocity.y, 0);

    // The wheel is clamped the same way.
    for (int k = 0; k < 30; ++k)
        events->InjectScroll(0, Px({0, 0}), {0, -5});
    Frame();
    EXPECT_NEAR(crt->anchoredPosition().y, 1300, 1e-2);
    for (int k = 0; k < 100; ++k)
        events->InjectScroll(0, Px({0, 0}), {0, 5});
    Frame();
    EXPECT_NEAR(crt->anchoredPosition().y, 0, 1e-2);

    // A plain tap on a visible row still clicks it.
    Tap(Px({0, 110}));
    EXPECT_EQ(rows[0]->clicks, 1);
}

TEST_F(UiFixture, ATextFieldTakesTypedTextOnlyWhileSelectedAndShowsItAsTyped)
{
    auto* field = MakeButton<InputField>("NameField", {0, 100}, {400, 80});
    Object* label = world.CreateObject("Text", &field->transform());
    label->AddComponent<RectTransform>()->Stretch(10, 0, 10, 0);
    field->textComponent = label->AddComponent<Text>();
    field->characterLimit = 8;
    std::vector<bool> prompts;
    events->textInputChanged.AddStatic("prompt", [&](bool open) { prompts.push_back(open); });
    std::string ended;
    field->onEndEdit.AddStatic("end", [&](const std::string& v) { ended = v; });
    Frame();

    events->InjectText("ignored"); // nothing selected
    Frame();
    EXPECT_EQ(field->text(), "");
    Tap(Px({0, 100}));
    EXPECT_TRUE(events->WantsTextInput());
    events->InjectText("<b>Zoë</b>");
    events->InjectText("!!!"); // past the limit of 8 characters
    Frame();
    EXPECT_EQ(field->text(), "<b>Zoë</");
    events->InjectKey(UiKey::Backspace);
    events->InjectKey(UiKey::Backspace);
    Frame();
    EXPECT_EQ(field->text(), "<b>Zoë");
    EXPECT_FALSE(field->textComponent->settings.richText) << "what a player types is never markup";
    EXPECT_EQ(VisibleTexts(world), (std::vector<std::string>{"<b>Zoë"}));
    events->InjectKey(UiKey::Enter);
    Frame();
    EXPECT_EQ(ended, "<b>Zoë");
    EXPECT_FALSE(events->WantsTextInput());
    EXPECT_EQ(prompts, (std::vector<bool>{true, false}));
    // A tap elsewhere ends the edit as well.
    Tap(Px({0, 100}));
    Tap(Px({500, -300}));
    EXPECT_FALSE(events->WantsTextInput());
    EXPECT_EQ(prompts.size(), 4u);
}

TEST_F(UiFixture, KeysTypedIntoAFieldReachNothingElseUntilTheEditEnds)
{
    // The whole path from the device: keys and text go through the input layer and its bridge.
    world.AddSystem(std::make_unique<InputBridge>(world));
    Input::Reset();
    Input::SetScreenSize(1280, 720);
    auto* field = MakeButton<InputField>("ChatField", {0, 100}, {400, 80});
    auto step = [&](const std::function<void()>& inject) {
        Input::BeginFrame(1.0 / 60);
        inject();
        Frame();
    };
    step([] {});
    step([] { Input::InjectPointerDown(1, Vec2(640, 260)); });
    step([] { Input::InjectPointerUp(1, Vec2(640, 260)); });
    ASSERT_TRUE(events->WantsTextInput());
    // Typing "r" is a key going down as well as a text: the field takes the text, and the key
    // that would switch an engine off reads as up.
    step([] {
        Input::InjectKey(KeyCode::R, true);
        Input::InjectText("r");
    });
    EXPECT_EQ(field->text(), "r");
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::R));
    EXPECT_FALSE(Input::GetKey(KeyCode::R));
    // Escape ends the edit and is no back key meanwhile.
    step([] { Input::InjectKey(KeyCode::Escape, true); });
    EXPECT_FALSE(Input::GetBackKeyDown());
    EXPECT_FALSE(events->WantsTextInput());
    step([] { Input::InjectKey(KeyCode::Escape, false); });
    // With the edit over, the held key counts again.
    step([] {});
    EXPECT_TRUE(Input::GetKey(KeyCode::R));
    Input::Reset();
}

} // namespace
} // namespace vt::ui::test
