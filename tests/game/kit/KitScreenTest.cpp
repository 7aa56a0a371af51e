// A sample screen built from the kit: top bar, cards, buttons, a slider, a text field, a scroll
// list and text in all six languages. At each screen shape its labels must fit, its controls
// must be thumb-sized and apart, and with a GL context it is drawn to PNG pictures (into
// $VANTOR_SHOTS when set) for a person to look at.
#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "content/kit/Kit.h"
#include "content/kit/KitSprites.h"
#include "engine/host/Window.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiOverlay.h"

namespace vt::kit {
namespace {

using namespace ui;
using ui::Image;

// Handles into the built screen. The objects belong to the world, so the pointers are good only as
// long as it lives.
struct Sample {
    Canvas* canvas = nullptr;
    ListParts list;
};

// Both tests build their screen here and look parts up by object name, so renaming "FlyButton",
// "PaintButton", "SellButton" or "Plane0" means changing the tests as well.
Sample BuildSampleScreen(World& world)
{
    Sample s;
    s.canvas = MakeCanvas(world, "InterfaceCanvas");
    Transform& root = s.canvas->transform();

    // Backdrop: night blue with a glow of sky towards the horizon.
    RectTransform* sky = Node(root, "Backdrop");
    sky->Stretch();
    sky->object().AddComponent<Image>()->color = Palette::Backdrop;
    RectTransform* glow = Node(sky->transform(), "Glow");
    glow->Stretch();
    auto* glowImage = glow->object().AddComponent<Image>();
    glowImage->sprite = KitSprites::Get().fadeDown;
    glowImage->color = Color::Hex(0x1B4F86, 0.9f);
    glow->transform().SetLocalEulerAngles({0, 0, 180}); // brightest at the bottom

    TopBarParts bar = TopBar(root, "HANGAR");
    bar.AddChip("DollarsReadout", Icon::Dollars, "12,480", Palette::Success);
    bar.AddChip("CoinsReadout", Icon::Coins, "350");

    // Left: the fleet, a scroll list of cards.
    Image* fleetPanel = Panel(root, "FleetPanel");
    RectTransform* fp = fleetPanel->GetComponent<RectTransform>();
    // Anchored to the left edge over the full height, so the negative height in SetSizeDelta is
    // what is taken off the parent's. With a centred pivot the panel must also shift by half the
    // difference of the two margins, which leaves 140 units free below and TopBarHeight + 16
    // above.
    fp->SetAnchors({0, 0}, {0, 1});
    fp->SetPivot({0, 0.5f});
    fp->SetSizeDelta({330, -(Metrics::TopBarHeight + 16 + 140)});
    fp->SetAnchoredPosition({24, (140 - Metrics::TopBarHeight - 16) * 0.5f});
    Text* fleetTitle = Label(fleetPanel->transform(), "FleetTitle", "FLEET", TextRole::Heading);
    fleetTitle->GetComponent<RectTransform>()->SetAnchors({0, 1}, {1, 1});
    fleetTitle->GetComponent<RectTransform>()->SetPivot({0.5f, 1});
    // The title is 48 units narrower than the panel, and with its 14 units of offset it ends 66
    // units down. The list's top inset of 70 just clears it.
    fleetTitle->GetComponent<RectTransform>()->SetSizeDelta({-48, 52});
    fleetTitle->GetComponent<RectTransform>()->SetAnchoredPosition({0, -14});
    s.list = ScrollList(fleetPanel->transform(), "FleetList");
    s.list.scroll->GetComponent<RectTransform>()->Stretch(14, 14, 14, 70);
    const char* names[][2] = {
        {"Piper Cub", "Fabric wings, 140 km/h"},  {"Cessna 172", "The trainer, 226 km/h"},
        {"King Air", "Twin turboprop, 578 km/h"}, {"Embraer 195", "Regional jet, 890 km/h"},
        {"Airbus A350", "Long haul, 945 km/h"},   {"Concorde", "Mach 2.04, 2180 km/h"},
        {"Spitfire", "Merlin engine, 595 km/h"},  {"Beluga", "Outsize cargo, 780 km/h"}};
    int index = 0;
    for (auto& n : names) {
        // The index makes the object names unique, from Plane0 to Plane7.
        CardParts c =
            Card(s.list.content->transform(), "Plane" + std::to_string(index++), n[0], n[1], Icon::Flight);
        // The list's content is stacked, so the card's height has to be stated. The -1 states no
        // preference for the width.
        Prefer(*c.panel->GetComponent<RectTransform>(), -1, 112);
        c.body->settings.wrap = false;
        // Setting the largest size as well as the size stops the text from growing past 16, and
        // without wrapping the description has to fit on one line.
        c.body->settings.fontSize = c.body->settings.maxSize = 16;
        c.title->GetComponent<RectTransform>()->SetSizeDelta({-118, 44});
        c.title->GetComponent<RectTransform>()->SetAnchoredPosition({98, -16});
        // The left inset of 98 lines the text up with the title, whose 16 units of offset and 44
        // of height end at 60, just above the inset of 62. That leaves 112 - 16 - 62 = 34 units of
        // height for the line.
        c.body->GetComponent<RectTransform>()->Stretch(98, 16, 18, 62);
    }

    // Right: the same words in the six languages.
    Image* langPanel = Panel(root, "LanguagePanel");
    RectTransform* lp = langPanel->GetComponent<RectTransform>();
    // Mirrors the fleet panel on the right edge. The height and the vertical shift use the same
    // terms, so a change to one panel's margins belongs in the other too.
    lp->SetAnchors({1, 0}, {1, 1});
    lp->SetPivot({1, 0.5f});
    lp->SetSizeDelta({340, -(Metrics::TopBarHeight + 16 + 140)});
    lp->SetAnchoredPosition({-24, (140 - Metrics::TopBarHeight - 16) * 0.5f});
    RectTransform* langColumn = Node(langPanel->transform(), "Column");
    langColumn->Stretch(24, 20, 24, 18);
    auto* col = langColumn->object().AddComponent<VerticalLayoutGroup>();
    // The heading and six rows with six gaps need 48 + 6 * 62 + 6 * 6 = 456 units of height.
    // Another row or a larger gap has to fit into the panel on the lowest screen shape.
    col->spacing = 6;
    col->childForceExpandWidth = true;
    Prefer(*Label(langColumn->transform(), "LangTitle", Icon::Text(Icon::Language) + " LANGUAGES",
                  TextRole::Heading)
                ->GetComponent<RectTransform>(),
           -1, 48);
    // The phrases differ in length and use accents, inverted marks and a long dash, so the fit
    // check covers more than plain English.
    const char* phrases[][2] = {
        {"EN", "Ready for take-off, runway two seven"},
        {"FR", "Prêt au décollage, piste deux-sept ; vérifiez l'altitude"},
        {"ES", "¿Listo para despegar? Pista dos siete, señor"},
        {"DE", "Startbereit – Schubhebel nach vorn, Fahrwerk einfahren"},
        {"IT", "Pronto al decollo, pista due sette: è già ora"},
        {"PT", "Pronto para a descolagem, pista dois sete, atenção"},
    };
    for (auto& ph : phrases) {
        RectTransform* row = Node(langColumn->transform(), std::string("Lang") + ph[0]);
        Prefer(*row, -1, 62);
        Text* code =
            Label(row->transform(), "Code", ph[0], TextRole::Caption, TextAnchor::UpperLeft, Palette::Accent);
        code->settings.bold = true;
        // The code takes the first 36 units of the row, and the phrase starts at 42 so that they
        // do not touch.
        code->GetComponent<RectTransform>()->Place({0, 1}, {36, 26}, {0, -2}, Vec2f{0, 1});
        Text* t = Label(row->transform(), "Phrase", ph[1], TextRole::Caption, TextAnchor::UpperLeft);
        t->GetComponent<RectTransform>()->Stretch(42, 0, 0, 0);
    }

    // Centre: the selected aircraft.
    Image* centre = Panel(root, "AircraftPanel", PanelStyle::Surface);
    RectTransform* cp = centre->GetComponent<RectTransform>();
    // The side insets repeat the neighbours' numbers: outer margin 24, panel width 330 or 340, and
    // a gap of 16. If either side panel changes its width, this line has to follow or the panels
    // will overlap.
    cp->Stretch(24 + 330 + 16, 132, 24 + 340 + 16, Metrics::TopBarHeight + 16);
    Text* name = Label(centre->transform(), "AircraftName", "CESSNA 172 SKYHAWK", TextRole::Title,
                       TextAnchor::MiddleLeft);
    // Without wrapping, the whole name has to fit on one line even on the narrowest shape.
    name->settings.wrap = false;
    name->GetComponent<RectTransform>()->SetAnchors({0, 1}, {1, 1});
    name->GetComponent<RectTransform>()->SetPivot({0.5f, 1});
    name->GetComponent<RectTransform>()->SetSizeDelta({-56, 56});
    name->GetComponent<RectTransform>()->SetAnchoredPosition({0, -16});
    // The tags in this label are markup and set colour and weight, unlike the tags typed into the
    // pilot's name further down.
    Text* sub = Label(centre->transform(), "AircraftNote",
                      "<color=#ff9f1c>Owned</color> · single engine · seats 4 · <b>level 3</b>",
                      TextRole::Caption, TextAnchor::MiddleLeft, Palette::TextMuted);
    sub->GetComponent<RectTransform>()->SetAnchors({0, 1}, {1, 1});
    sub->GetComponent<RectTransform>()->SetPivot({0.5f, 1});
    sub->GetComponent<RectTransform>()->SetSizeDelta({-56, 30});
    sub->GetComponent<RectTransform>()->SetAnchoredPosition({0, -70});

    RectTransform* gauges = Node(centre->transform(), "Gauges");
    gauges->SetAnchors({0, 1}, {1, 1});
    gauges->SetPivot({0.5f, 1});
    gauges->SetSizeDelta({-40, 124});
    // Distances from the panel's top fit together: the note ends at 100, the gauges run from 104
    // to 228, and the controls begin at 240. Raising one height means moving what comes below it.
    gauges->SetAnchoredPosition({0, -104});
    auto* gl = gauges->object().AddComponent<HorizontalLayoutGroup>();
    gl->childAlignment = TextAnchor::MiddleCenter;
    gl->spacing = 10;
    GaugeParts g1 = Gauge(gauges->transform(), "SpeedGauge", "KM/H", 0.62f, "226");
    GaugeParts g2 = Gauge(gauges->transform(), "RangeGauge", "RANGE", 0.38f, "1,185", Palette::Sky);
    GaugeParts g3 = Gauge(gauges->transform(), "FuelGauge", "FUEL", 0.84f, "84%", Palette::Success);
    // The layout group sizes its direct children. GaugeParts gives access to the fill, so the
    // preferred size goes to the fill's parent, the gauge itself. Three gauges and two gaps take 3
    // * 124 + 2 * 10 = 392 units.
    for (GaugeParts* g : {&g1, &g2, &g3})
        Prefer(*g->fill->GetComponent<RectTransform>()->parentRect(), 124, 124);

    RectTransform* controls = Node(centre->transform(), "Controls");
    controls->Stretch(28, 18, 28, 240);
    auto* cl = controls->object().AddComponent<VerticalLayoutGroup>();
    cl->spacing = 8;
    cl->childForceExpandWidth = true;
    RectTransform* volumeRow = Node(controls->transform(), "VolumeRow");
    // The row is as tall as the slider in it, and the shape test demands at least
    // Metrics::ButtonHeight of a control's shorter side. The literal 88s on this screen must not
    // fall below that.
    Prefer(*volumeRow, -1, 88);
    Text* volumeLabel =
        Label(volumeRow->transform(), "VolumeLabel", Icon::Text(Icon::Volume) + " VOLUME", TextRole::Body);
    // Label and slider share the row by anchors, up to 0.34 and from 0.36, with no size of their
    // own. They keep their proportions at any width, with a gap of 2 percent.
    volumeLabel->GetComponent<RectTransform>()->SetAnchors({0, 0}, {0.34f, 1});
    volumeLabel->GetComponent<RectTransform>()->SetSizeDelta({0, 0});
    SliderParts volume = MakeSlider(volumeRow->transform(), "VolumeSlider", 0, 1, 0.7f);
    volume.slider->GetComponent<RectTransform>()->SetAnchors({0.36f, 0}, {1, 1});
    volume.slider->GetComponent<RectTransform>()->SetSizeDelta({0, 0});
    RectTransform* pilotRow = Node(controls->transform(), "PilotRow");
    Prefer(*pilotRow, -1, 88);
    auto* pr = pilotRow->object().AddComponent<HorizontalLayoutGroup>();
    pr->spacing = 16;
    pr->childForceExpandHeight = true;
    InputParts pilot = MakeInputField(pilotRow->transform(), "PilotName", "Pilot name", 20);
    pilot.field->SetText("<b>Ace</b> Müller"); // typed by a player: shown as typed
    Prefer(*pilot.field->GetComponent<RectTransform>(), 200, 88, 1);
    ToggleParts assist = MakeToggle(pilotRow->transform(), "LandingAssist", "Assist", true);
    Prefer(*assist.toggle->GetComponent<RectTransform>(), 190, 88);

    // Bottom: what to do next.
    RectTransform* actions = Node(root, "Actions");
    actions->SetAnchors({0, 0}, {1, 0});
    actions->SetPivot({0.5f, 0});
    actions->SetSizeDelta({-48, Metrics::ButtonHeight});
    actions->SetAnchoredPosition({0, 26});
    ButtonParts settings = IconButton(actions->transform(), "SettingsButton", Icon::Settings);
    // The two icon buttons are placed from the left edge: 0 to 88, then 104 to 192, a gap of 16.
    settings.button->GetComponent<RectTransform>()->Place({0, 0.5f}, {88, 88}, {0, 0}, Vec2f{0, 0.5f});
    ButtonParts map = IconButton(actions->transform(), "MapButton", Icon::Map, Tone::Success);
    map.button->GetComponent<RectTransform>()->Place({0, 0.5f}, {88, 88}, {104, 0}, Vec2f{0, 0.5f});
    ButtonParts fly = MakeButton(actions->transform(), "FlyButton", "FLY", Tone::Primary, Icon::Takeoff);
    // The three wide buttons are placed from the right edge: FLY covers 0 to 280, PAINT 296 to 526
    // and SELL 542 to 742, again with gaps of 16. With the icon buttons' 192 the strip needs 934
    // units before the two groups meet.
    fly.button->GetComponent<RectTransform>()->Place({1, 0.5f}, {280, 88}, {0, 0}, Vec2f{1, 0.5f});
    ButtonParts paint = MakeButton(actions->transform(), "PaintButton", "PAINT", Tone::Quiet, Icon::Palette);
    paint.button->GetComponent<RectTransform>()->Place({1, 0.5f}, {230, 88}, {-296, 0}, Vec2f{1, 0.5f});
    ButtonParts sell = MakeButton(actions->transform(), "SellButton", "SELL", Tone::Danger, Icon::Dollars);
    sell.button->GetComponent<RectTransform>()->Place({1, 0.5f}, {200, 88}, {-542, 0}, Vec2f{1, 0.5f});
    // A disabled button shows that look in the pictures and lets the shape test check that it
    // cannot be tapped.
    sell.button->SetInteractable(false);
    return s;
}

// A transform counts as being under itself, so the list's content is covered along with its cards.
bool Under(const Transform& t, const Transform& ancestor)
{
    return &t == &ancestor || t.IsChildOf(&ancestor);
}

struct Shape {
    int w, h;
    const char* file;
};
// The width of 1280 also selects the shape that gets the popup picture. A second shape of that
// width would write the same popup file again.
const Shape kShapes[] = {
    {1280, 720, "kit-1280x720.png"}, {1024, 768, "kit-4x3.png"}, {1680, 720, "kit-21x9.png"}};

/// A confirmation popup over the screen, on its own canvas, as the popup loader places them.
void BuildSamplePopup(World& world)
{
    // The higher order, 10, puts this canvas above the sample screen's.
    Canvas* popups = MakeCanvas(world, "PopupCanvas", 10);
    // It fills the screen, so besides dimming it, the backdrop also catches taps meant for the
    // buttons below, which the drawing test checks.
    RectTransform* backdrop = Node(popups->transform(), "PopupBg");
    backdrop->Stretch();
    backdrop->object().AddComponent<Image>()->color = Palette::Backdrop.WithAlpha(0.7f);
    PopupBuilder ui(popups->transform(), "AreYouSurePopup", {620, 340});
    ui.Title("NEW CAREER?");
    ui.Body("Your aircraft, money and licences will be lost. Votre progression sera perdue.");
    auto row = ui.ButtonRow();
    row.Button("NoButton", Tone::Quiet, "KEEP FLYING");
    row.Button("YesButton", Tone::Danger, "START OVER");
}

TEST(KitScreen, LabelsFitAndControlsAreThumbSizedAndApartAtEveryShape)
{
    World world;
    EventSystem& events = EventSystem::Of(world);
    // The screen is built once and then resized, so this test also shows that the layout follows a
    // change of screen size. The drawing test builds a new world for each shape instead.
    Sample s = BuildSampleScreen(world);
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(shape.file);
        Screen::SetSize(shape.w, shape.h);
        world.Frame(0.5);
        // Sizes are measured below, so the layout has to be brought up to date with the new screen
        // size first.
        events.UpdateLayout();
        const Transform& listContent = s.list.content->transform();
        for (Text* t : world.FindObjectsOfType<Text>()) {
            // The layout also tells the font size that was reached, which the message prints to
            // show how far the text had shrunk.
            const TextLayoutResult& l = t->Layout();
            EXPECT_TRUE(l.fits) << t->object().name() << " under " << t->transform().parent()->object().name()
                                << ": \"" << t->text() << "\" at " << l.fontSize;
        }
        std::vector<Selectable*> controls;
        for (Selectable* c : world.FindObjectsOfType<Selectable>()) {
            Vec2f size = c->GetComponent<RectTransform>()->size();
            // The shorter side decides whether a thumb can hit the control. The 0.01 absorbs
            // rounding from scaling.
            EXPECT_GE(std::min(size.x, size.y), Metrics::ButtonHeight - 0.01f)
                << c->object().name() << " is too small";
            // List cards are checked for size but left out of the overlap check. Eight cards of
            // 112 units are taller than the list's window, so the rectangles of those scrolled out
            // of view may lie over other controls.
            if (!Under(c->transform(), listContent))
                controls.push_back(c);
        }
        for (size_t i = 0; i < controls.size(); ++i)
            for (size_t j = i + 1; j < controls.size(); ++j) {
                ScreenRect a = controls[i]->GetComponent<RectTransform>()->ScreenRectangle();
                ScreenRect b = controls[j]->GetComponent<RectTransform>()->ScreenRectangle();
                ScreenRect both = a.Intersect(b);
                // An overlap of less than one unit of area is accepted, so edges that merely touch
                // after rounding do not fail.
                EXPECT_LT(both.width * both.height, 1.f)
                    << controls[i]->object().name() << " overlaps " << controls[j]->object().name();
            }
        // Being tappable needs more than being there: the first card lies inside the list's
        // visible part, while the sell button is in full view but disabled.
        EXPECT_TRUE(IsTappable(world, "FlyButton"));
        EXPECT_TRUE(IsTappable(world, "Plane0"));
        EXPECT_FALSE(IsTappable(world, "SellButton"));
        auto fly = FindScreenRect(world, "FlyButton");
        ASSERT_TRUE(fly);
        EXPECT_LE(fly->x + fly->width, float(shape.w));
        EXPECT_LE(fly->y + fly->height, float(shape.h));
    }
    // The screen size is shared by the whole process, so it is set back for the tests that follow.
    Screen::SetSize(1280, 720);
}

TEST(KitScreen, DrawsTheSampleScreenAtEveryShape)
{
    // Without the variable, the pictures go to the test framework's temporary folder.
    std::filesystem::path dir =
        std::getenv("VANTOR_SHOTS") ? std::getenv("VANTOR_SHOTS") : ::testing::TempDir();
    std::filesystem::create_directories(dir);
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(shape.file);
        WindowOptions o;
        o.width = shape.w;
        o.height = shape.h;
        o.offscreen = true;
        // Without vsync, drawing does not wait for a display.
        o.vsync = false;
        std::string error;
        auto window = Window::Open(o, error);
        // A machine without a suitable graphics context skips this test instead of failing it. The
        // window is declared before the world, the renderer and the overlay, so it is destroyed
        // after them.
        if (!window)
            GTEST_SKIP() << "no OpenGL ES 3 context: " << error;
        World world;
        EventSystem::Of(world);
        BuildSampleScreen(world);
        Renderer renderer(*window);
        // Once a context exists there is no more excuse: a failed warm-up fails the test and does
        // not skip it.
        ASSERT_TRUE(renderer.WarmUp(&error)) << error;
        UiOverlay overlay(world);
        renderer.AddOverlay(&overlay);
        Screen::SetSize(shape.w, shape.h);
        // This frame lays the screen out, so the paint button has a rectangle when its centre is
        // asked for below. The next frame gives the press time to show.
        world.Frame(0.5);
        // Press the paint button so the picture shows a pressed state beside a disabled one.
        EventSystem::Of(world).InjectPointer(0, PointerPhase::Down,
                                             FindScreenRect(world, "PaintButton")->center());
        world.Frame(0.5);
        renderer.Render(world);
        // The qualified name is needed because the using line at the top makes plain Image mean
        // the UI component.
        vt::Image picture;
        ASSERT_TRUE(renderer.Capture(picture));
        EXPECT_EQ(picture.width, shape.w);
        ASSERT_TRUE(picture.SavePng((dir / shape.file).string()));
        // Something was drawn where the fly button is: the accent colour.
        ScreenRect fly = *FindScreenRect(world, "FlyButton");
        uint8_t px[4];
        // The sample is taken 24 pixels in from the button's left edge, at mid-height. The
        // rectangle and the picture have to count rows from the same side, or this would read a
        // spot near the top bar.
        picture.GetPixel(int(fly.x + 24), int(fly.center().y), px);
        // The limits describe an orange: strong red, medium green, little blue. The colour ff9f1c
        // from the aircraft note, 255, 159 and 28, would pass.
        EXPECT_GT(px[0], 200);
        EXPECT_GT(px[1], 110);
        EXPECT_LT(px[2], 90);
        if (shape.w == 1280) {
            // Added after the plain picture has been saved, so the popup does not cover the screen
            // in that one.
            BuildSamplePopup(world);
            world.Frame(0.5);
            EXPECT_TRUE(IsTappable(world, "YesButton"));
            EXPECT_FALSE(IsTappable(world, "FlyButton")) << "the popup's backdrop covers the screen";
            // The popup has to be drawn before capturing, or the picture would still show the
            // screen without it.
            renderer.Render(world);
            ASSERT_TRUE(renderer.Capture(picture));
            ASSERT_TRUE(picture.SavePng((dir / "kit-popup.png").string()));
        }
        // The overlay is destroyed before the renderer at the end of each round, so the renderer
        // must let go of its pointer first.
        renderer.RemoveOverlay(&overlay);
    }
    Screen::SetSize(1280, 720);
}

} // namespace
} // namespace vt::kit
