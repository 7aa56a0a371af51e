// Rectangles on canvases: anchors at several screen shapes, the Transform kept in step, layout
// groups, and finding a control's rectangle on screen by name.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/LayoutGroup.h"

namespace vt::ui::test {
namespace {

TEST_F(UiFixture, AnchorsHoldTheirCornersFromFourThreeToTwentyOneNineAndFourK)
{
    // A back button 20 units in from the top-left, a coin readout at the top right, a bottom bar
    // stretched across with 40-unit margins, and a centred dialog.
    RectTransform* back = Box("BackButton", nullptr, {0, 0}, {96, 96});
    back->Place({0, 1}, {96, 96}, {20, -20});
    RectTransform* coins = Box("Coins", nullptr, {0, 0}, {240, 64});
    coins->Place({1, 1}, {240, 64}, {-20, -20});
    RectTransform* bar = Box("Bar", nullptr, {0, 0}, {0, 0});
    bar->SetAnchors({0, 0}, {1, 0});
    bar->SetPivot({0.5f, 0});
    bar->SetSizeDelta({-80, 120});
    bar->SetAnchoredPosition({0, 30});
    RectTransform* dialog = Box("Dialog", nullptr, {0, 0}, {800, 500});

    struct Case {
        int w, h;
        float scale; // pixels per unit: the whole 1280x720 layout always stays on screen
    };
    for (Case c : {Case{1280, 720, 1}, Case{1024, 768, 0.8f}, Case{2560, 1080, 1.5f}, Case{3840, 2160, 3},
                   Case{1920, 1440, 1.5f}, Case{720, 720, 0.5625f}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        Screen::SetSize(c.w, c.h);
        Frame();
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4);
        Vec2f units = canvas->size();
        EXPECT_GE(units.x, 1280 - 1e-2);
        EXPECT_GE(units.y, 720 - 1e-2);
        const float s = c.scale, eps = 0.02f;

        ScreenRect b = back->ScreenRectangle();
        EXPECT_NEAR(b.x, 20 * s, eps);
        EXPECT_NEAR(b.y, 20 * s, eps);
        EXPECT_NEAR(b.width, 96 * s, eps);

        ScreenRect k = coins->ScreenRectangle();
        EXPECT_NEAR(k.x + k.width, c.w - 20 * s, eps);
        EXPECT_NEAR(k.y, 20 * s, eps);

        ScreenRect r = bar->ScreenRectangle();
        EXPECT_NEAR(r.x, 40 * s, eps);
        EXPECT_NEAR(r.x + r.width, c.w - 40 * s, eps);
        EXPECT_NEAR(r.y + r.height, c.h - 30 * s, eps);
        EXPECT_NEAR(r.height, 120 * s, eps);

        ScreenRect d = dialog->ScreenRectangle();
        EXPECT_NEAR(d.center().x, c.w / 2.f, eps);
        EXPECT_NEAR(d.center().y, c.h / 2.f, eps);
        EXPECT_LE(d.width, float(c.w));

        auto found = FindScreenRect(world, "Coins");
        ASSERT_TRUE(found);
        EXPECT_NEAR(found->x, k.x, eps);
        EXPECT_TRUE(IsTappable(world, "BackButton"));
    }
}

TEST_F(UiFixture, TheTransformAndTheAnchoredPositionStayInStep)
{
    RectTransform* lever = Box("Lever", nullptr, {100, 50}, {60, 60});
    Frame();
    // Written by layout: the Transform sits at the pivot's place in the parent's rectangle.
    EXPECT_NEAR(lever->transform().localPosition().x, 100, 1e-6);
    EXPECT_NEAR(lever->transform().position().y, 360 + 50, 1e-6); // overlay world units are pixels, y up
    // Moved by other code (a drag, a tween): the anchored position follows, and layout keeps it.
    lever->transform().SetLocalPosition({100, 80, 0});
    Frame();
    EXPECT_NEAR(lever->anchoredPosition().y, 80, 1e-4);
    EXPECT_NEAR(lever->transform().localPosition().y, 80, 1e-6);
    // A new screen size moves the canvas, not the lever within it.
    Screen::SetSize(2560, 1440);
    Frame();
    EXPECT_NEAR(lever->ScreenRectangle().center().y, 720 - 80 * 2, 1e-3);
    // A camera canvas puts its plane in front of the camera, filling the view.
    Object* cam = world.CreateObject("CanvasCamera");
    cam->transform.SetPosition({0, 100, 0});
    canvas->renderMode = RenderMode::ScreenSpaceCamera;
    canvas->worldCamera = cam;
    canvas->planeDistance = 20;
    canvas->fieldOfView = 60;
    Frame();
    auto corners = canvas->object().GetComponent<RectTransform>()->WorldCorners();
    EXPECT_NEAR(corners[0].z, 20, 1e-9);
    EXPECT_NEAR(corners[1].y - corners[0].y, 2 * 20 * std::tan(30 * Mathf::Deg2Rad), 1e-6);
    EXPECT_NEAR((corners[1].y + corners[0].y) / 2, 100, 1e-9);
    EXPECT_NEAR(lever->ScreenRectangle().center().y, 720 - 80 * 2, 1e-3) << "same place on screen";
}

TEST_F(UiFixture, GroupsPlaceTheirChildrenAndFittersHugThem)
{
    RectTransform* row = Box("Row", nullptr, {0, 0}, {600, 100});
    auto* h = row->object().AddComponent<HorizontalLayoutGroup>();
    h->padding = {10, 10, 10, 10};
    h->spacing = 20;
    h->childForceExpandHeight = true;
    std::vector<RectTransform*> items;
    for (int i = 0; i < 3; ++i) {
        RectTransform* it = Box("Item" + std::to_string(i), &row->transform(), {0, 0}, {50, 50});
        auto* le = it->object().AddComponent<LayoutElement>();
        le->preferredWidth = 100;
        if (i == 1)
            le->flexibleWidth = 1; // takes the spare room
        items.push_back(it);
    }
    Frame();
    // 580 inside the padding, 40 of spacing, 300 preferred: the flexible one gets 240 more.
    EXPECT_NEAR(items[0]->size().x, 100, 1e-3);
    EXPECT_NEAR(items[1]->size().x, 340, 1e-3);
    EXPECT_NEAR(items[2]->size().x, 100, 1e-3);
    EXPECT_NEAR(items[0]->size().y, 80, 1e-3);
    ScreenRect a = items[0]->ScreenRectangle(), c = items[2]->ScreenRectangle();
    EXPECT_NEAR(a.x, 640 - 300 + 10, 1e-3);
    EXPECT_NEAR(c.x + c.width, 640 + 300 - 10, 1e-3);

    // A grid of 3 columns that grows downwards with its content.
    RectTransform* grid = Box("Grid", nullptr, {0, 0}, {340, 10});
    auto* g = grid->object().AddComponent<GridLayoutGroup>();
    g->cellSize = {100, 60};
    g->spacing = {20, 10};
    grid->object().AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::Fit::PreferredSize;
    for (int i = 0; i < 7; ++i)
        Box("Cell" + std::to_string(i), &grid->transform(), {0, 0}, {1, 1});
    Frame();
    EXPECT_NEAR(grid->size().y, 3 * 60 + 2 * 10, 1e-3);
    auto* cell4 = grid->transform().GetChild(4)->object().GetComponent<RectTransform>();
    ScreenRect r4 = cell4->ScreenRectangle(), top = grid->ScreenRectangle();
    EXPECT_NEAR(r4.x - top.x, 120, 1e-3); // second column
    EXPECT_NEAR(r4.y - top.y, 70, 1e-3);  // second row
}

} // namespace
} // namespace vt::ui::test
