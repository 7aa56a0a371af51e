// The in-flight display. It lies over the 3D flight on the interface camera's canvas, so it is
// kept light: no panel covers the middle of the screen, only small translucent plates behind
// the readouts, and the picture stays open where the pilot looks.
//
//   top left: gear, lights and seat-belt switches with their lamps; top middle: the readouts and,
//   below them, the message box; top right: time speed, camera, menu and garage buttons, then the
//   radar with the distance below it; left: the throttle of the control type; bottom: rudder and
//   brake, and the stick or arrows of the scheme; middle: the instrument tapes.
//
// Canvas units of the 1280x720 layout; the camera canvas shows 23 world units from top to bottom,
// which places the message box at world height 106 when shown and 115 (above the top) when not.
#include <string>
#include <vector>

#include "content/controls/FlightControls.h"
#include "content/hud/HudContent.h"
#include "content/hud/HudSprites.h"
#include "content/kit/Kit.h"
#include "content/kit/KitSprites.h"
#include "content/kit/Transitions.h"
#include "engine/scene/Object.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "engine/ui/LayoutGroup.h"
#include "game/controls/UserInputManager.h"
#include "game/missions/RadarManager.h"
#include "game/screens/DisplayManager.h"
#include "game/screens/InGameInterface.h"

namespace vt::content {

using namespace kit;

namespace {

// World units of the camera canvas, as the flight controls place themselves.
constexpr float kUnitsPerWorld = 720.f / 23.f;
// The camera looks at world height 100, which kLeverMiddle subtracts, and half of the 23 visible
// units is 11.5, so the top edge lies at 111.5.
constexpr float kCanvasTopWorld = 111.5f;
// World height 97.1 lies 2.9 world units under the view's middle. At about 31.3 canvas units each,
// that is roughly -90.8 from the canvas centre.
constexpr float kLeverMiddle = float((97.1 - 100.0) * kUnitsPerWorld);
// The travel to either side of the middle, about 87.7 units, so the full stroke from idle to full
// throttle is twice this.
constexpr float kLeverTravel = 2.8f * kUnitsPerWorld;
constexpr float kLeverX = -560;

constexpr float kMargin = 14;
constexpr float kButton = Metrics::IconButtonSize;
constexpr float kButtonGap = 12;
constexpr Vec2f kReadoutCell{124, 60};
constexpr float kReadoutsX = -30; // clear of the switches on the left and the buttons on the right
constexpr Vec2f kMessageBox{600, 100};
constexpr int kStars = 5;
constexpr float kRadarSize = 190;
constexpr Vec2f kRadarCentre{-150, 140}; // from the right edge's middle
constexpr Vec2f kTapeWindow{96, 270};
constexpr float kTapeX = 250;
constexpr float kLadderWidth = 300;
constexpr float kCompass = 110;

// These paths are used twice, to register the row templates and to instantiate them in the tapes.
// Both sides must use the same constant or the tape finds no row.
constexpr const char* kSpeedRow = "Interfaces/InGameInterface/SpeedRow";
constexpr const char* kAltitudeRow = "Interfaces/InGameInterface/AltitudeRow";
constexpr const char* kPitchRow = "Interfaces/InGameInterface/PitchRow";

constexpr const char* kDash = "\u2014";      // an em dash: ticks and ladder lines drawn as text
const Color kHudLine = Color::Hex(0xB8F5C8); // the tapes' lines and numbers, a phosphor green
const Color kHudPlate = Color::Hex(0x0B1322, 0.55f);

// The picture is taken out of touch handling, so one laid over a button leaves the press to the
// button. A sprite that carries its own colours keeps them unless the caller sets a colour on the
// result.
ui::Image* Picture(Transform& parent, const std::string& name, std::shared_ptr<ui::Sprite> sprite, Vec2f size,
                   Vec2f place, Vec2f anchor = {0.5f, 0.5f})
{
    ui::RectTransform* rt = Node(parent, name);
    rt->Place(anchor, size, place);
    auto* img = rt->object().AddComponent<ui::Image>();
    img->sprite = std::move(sprite);
    img->raycastTarget = false;
    return img;
}

// Sunken panels get no outline, and the shadow is turned off here, so a plate costs one image. The
// translucent plate colour replaces the panel's own fill.
ui::Image* Plate(Transform& parent, const std::string& name, Vec2f size, Vec2f place, Vec2f anchor,
                 float radius = 14)
{
    ui::Image* img = Panel(parent, name, PanelStyle::Sunken, radius, false);
    img->color = kHudPlate;
    img->raycastTarget = false;
    img->GetComponent<ui::RectTransform>()->Place(anchor, size, place);
    return img;
}

// Despite the name the size is not rigid: Label leaves bestFit on, so a long value on its single
// line can shrink from size down to minSize. The argument is returned so that the call can wrap
// Label.
ui::Text* Fixed(ui::Text* t, float size, float minSize)
{
    t->settings.fontSize = t->settings.maxSize = size;
    t->settings.minSize = minSize;
    t->settings.wrap = false;
    t->raycastTarget = false;
    return t;
}

// ---- readouts ----

void Readout(Transform& row, const std::string& name, Handle<ui::Text>& caption, Handle<ui::Text>& value)
{
    // Caption and value share one 60-unit cell. The caption keeps 34 free below it and so fills
    // the top 24 units. The value keeps 22 free above it and fills 36 units from the bottom.
    ui::RectTransform* cell = Node(row, name);
    // The row is a layout group, so the cell states its size as a preference instead of being
    // placed.
    Prefer(*cell, kReadoutCell.x, kReadoutCell.y);
    ui::Text* c = Fixed(Label(cell->transform(), name + "Caption", "", TextRole::Caption,
                              ui::TextAnchor::MiddleCenter, Color::White()),
                        15, 10);
    c->GetComponent<ui::RectTransform>()->Stretch(2, 34, 2, 2);
    ui::Text* v =
        Fixed(Label(cell->transform(), name + "Value", "0", TextRole::Number, ui::TextAnchor::MiddleCenter),
              25, 14);
    v->GetComponent<ui::RectTransform>()->Stretch(2, 2, 2, 22);
    caption = c;
    value = v;
}

void BuildReadouts(Transform& root, InGameInterface& screen)
{
    // Four cells of 124, three gaps of 4 and 8 of padding on both sides give 524. The spacing and
    // padding set on the row below must change together with this sum.
    const float width = 4 * kReadoutCell.x + 3 * 4 + 16;
    ui::Image* plate =
        Plate(root, "Readouts", {width, kReadoutCell.y + 8}, {kReadoutsX, -kMargin}, {0.5f, 1});
    // With the pivot on the top edge, kMargin is the gap between the canvas' top and the plate,
    // whatever the plate's height.
    plate->GetComponent<ui::RectTransform>()->SetPivot({0.5f, 1});
    auto* row = plate->object().AddComponent<ui::HorizontalLayoutGroup>();
    row->spacing = 4;
    row->padding = {8, 8, 4, 4};
    row->childAlignment = ui::TextAnchor::MiddleCenter;
    // The group lays the cells out in the order they are created, so the order of these calls is
    // the order from left to right.
    Readout(plate->transform(), "HSpeed", screen.hSpeedText, screen.hSpeed);
    Readout(plate->transform(), "VSpeed", screen.vSpeedText, screen.vSpeed);
    Readout(plate->transform(), "SeaLevel", screen.seaAltitudeText, screen.altitude);
    Readout(plate->transform(), "Ground", screen.groundAltitudeText, screen.ground);
}

// ---- the way's pointer ----

/// A large arrow in the guide line's colour, shown round the middle of the view when the way on
/// the ground is out of sight; it turns to point along the way.
void BuildGuideArrow(Transform& root, InGameInterface& screen)
{
    // The screen receives the holder and not the glyph, so showing, hiding and turning act on one
    // centred node with the text stretched inside it.
    ui::RectTransform* holder = Node(root, "GuideArrow");
    holder->Place({0.5f, 0.5f}, {120, 120}, {0, 0}, Vec2f{0.5f, 0.5f});
    ui::Text* arrow = Label(holder->transform(), "Arrow", Icon::Text(Icon::Navigation), TextRole::Heading,
                            ui::TextAnchor::MiddleCenter, Color::Hex(0x36f5c8));
    // Label sets both sizes from the text role, so both have to be raised. With only fontSize
    // changed, the role's maxSize would remain as the limit for best fit.
    arrow->settings.fontSize = arrow->settings.maxSize = 110;
    arrow->raycastTarget = false;
    arrow->GetComponent<ui::RectTransform>()->Stretch(0, 0, 0, 0);
    holder->object().SetActive(false);
    screen.guideArrow = holder;
}

// ---- message box ----

void BuildMessageBox(Transform& root, InGameInterface& screen)
{
    // The box passes over the flight view, so neither the panel nor its text takes touches.
    ui::Image* box = Panel(root, "MessageBox", PanelStyle::Surface, 20, false);
    box->raycastTarget = false;
    // Hidden above the top edge: 115 in world height, 3.5 units over the canvas' top.
    box->GetComponent<ui::RectTransform>()->Place(
        {0.5f, 1}, kMessageBox, {0, (InGameInterface::kBoxHiddenY - kCanvasTopWorld) * kUnitsPerWorld},
        Vec2f{0.5f, 0.5f});
    ui::Text* text = Label(box->transform(), "MessageText", "", TextRole::Body, ui::TextAnchor::MiddleCenter);
    text->settings.fontSize = text->settings.maxSize = 26;
    text->settings.minSize = 16;
    text->settings.bold = true;
    text->raycastTarget = false;
    // The bottom inset of 36 keeps the text above the row of stars, which stands 6 units up and is
    // 32 high. That leaves the text 560 by 56 units of the 600 by 100 box.
    text->GetComponent<ui::RectTransform>()->Stretch(20, 36, 20, 8);
    screen.messageBox = &box->object();
    screen.messageText = text;

    ui::RectTransform* stars = Node(box->transform(), "Stars");
    // 34 units for each star allows for its 32-unit picture and a gap of 2, so five stars get 170
    // units.
    stars->Place({0.5f, 0}, {kStars * 34.f, 32}, {0, 6}, Vec2f{0.5f, 0});
    auto* row = stars->object().AddComponent<ui::HorizontalLayoutGroup>();
    row->spacing = 2;
    row->childAlignment = ui::TextAnchor::MiddleCenter;
    // The stars are children of the holder in the order Star0 to Star4, and no separate handles to
    // them are stored. All start with the empty picture.
    for (int i = 0; i < kStars; ++i) {
        ui::Image* star = Picture(stars->transform(), "Star" + std::to_string(i), HudSprites::Get().starEmpty,
                                  {32, 32}, {0, 0});
        // The size given to Picture does not tell the layout group what to reserve, so the same 32
        // units are repeated as a preference.
        Prefer(*star->GetComponent<ui::RectTransform>(), 32, 32);
    }
    // The row starts hidden, so a message without a rating shows its text alone.
    stars->object().SetActive(false);
    screen.starsHolder = &stars->object();
}

// ---- switches and buttons ----

/// A lamp at the lower right of a switch.
ui::Image* Lamp(Object& button)
{
    // The lamp is a child of the switch and takes no touches, so a press on it still reaches the
    // switch. It starts with the off picture, which the screen can exchange for the on picture it
    // is given in BuildInGameInterface.
    return Picture(button.transform, "Lamp", HudSprites::Get().lampOff, {30, 30}, {-6, 6}, {1, 0});
}

void BuildSwitchLamps(Transform& root, InGameInterface& screen)
{
    // The indices rely on the order in which BuildSwitches returns its buttons: gear, lights, seat
    // belt. At least three must come back, as nothing checks the count.
    std::vector<MyButton*> switches = BuildSwitches(root);
    // Of the three switches, this is the one whose button the screen keeps as well as its lamp.
    screen.landingGearButton = switches[0];
    screen.landingOnImage = Lamp(switches[0]->object());
    screen.lightsOnImage = Lamp(switches[1]->object());
    screen.seatBeltOnImage = Lamp(switches[2]->object());
}

// Slots count leftwards from the top right corner. With the pivot at the button's own top right
// corner, slot 0 ends 14 units from the edge, and slot 2 ends 14 plus two buttons and two gaps of
// 12 from it.
ButtonParts CornerButton(Transform& root, const std::string& name, uint32_t icon, int slot)
{
    ButtonParts b = IconButton(root, name, icon);
    b.button->GetComponent<ui::RectTransform>()->Place(
        {1, 1}, {kButton, kButton}, {-kMargin - slot * (kButton + kButtonGap), -kMargin}, Vec2f{1, 1});
    return b;
}

void BuildButtons(Transform& root, InGameInterface& screen)
{
    constexpr uint32_t kIconCamera = 0xE412, kIconGarage = 0xE88A;
    const HudSprites& s = HudSprites::Get();
    // The object names do not follow the pictures: MenuButton carries the garage icon, and
    // Controlls carries the menu icon.
    CornerButton(root, "MenuButton", kIconGarage, 0);
    CornerButton(root, "Controlls", Icon::Menu, 1);
    ButtonParts camera = CornerButton(root, "CameraButton", kIconCamera, 2);
    // The number is created before the badge and would lie under it as a sibling. It is therefore
    // moved into the badge further down.
    ui::Text* number = Fixed(Label(camera.button->transform(), "CameraNumber", "1", TextRole::Caption,
                                   ui::TextAnchor::MiddleCenter, Palette::TextOnAccent),
                             16, 12);
    number->settings.bold = true;
    ui::Image* badge =
        Picture(camera.button->transform(), "Badge", KitSprites::Get().disc, {28, 28}, {-4, -4}, {1, 1});
    // The kit's disc is white, so the colour set here is the colour seen.
    badge->color = Palette::Accent;
    // As a child of the badge the number is drawn over it and moves with it. Its old rectangle was
    // meant for the whole button, so Stretch then fits it to the 28-unit disc.
    number->transform().SetParent(&badge->transform(), false);
    number->GetComponent<ui::RectTransform>()->Stretch();
    screen.cameraNumberText = number;

    ButtonParts speed = CornerButton(root, "SpeedX", Icon::Speed, 3);
    // The button's tinted pill is replaced by a picture with colours of its own. The fill colour
    // must go to white, or the accent would tint that picture.
    speed.background->sprite = s.speedBuy;
    speed.background->color = Color::White();
    speed.icon->color = Palette::TextOnAccent;
    // The screen gets the background image, not the button, because the state is shown by changing
    // this image's sprite.
    screen.speedButton = speed.background;
    // A radius of 13 is half of the 26-unit height, which makes the ends of the tag fully round.
    ui::Image* tag = Plate(speed.button->transform(), "PriceTag", {78, 26}, {0, -16}, {0.5f, 0}, 13);
    tag->color = Palette::Backdrop.WithAlpha(0.85f);
    ui::Text* coin = Fixed(Label(tag->transform(), "PriceSymbol", Icon::Text(Icon::Coins), TextRole::Caption,
                                 ui::TextAnchor::MiddleLeft, Palette::Gold),
                           18, 12);
    // The glyph needs the icon font. Label has just styled the text by its role, so the style and
    // the weight can only be corrected afterwards.
    coin->settings.style = ui::FontStyle::Icons;
    coin->settings.bold = false;
    // In the 78-unit tag the coin takes the 22 units from 8 to 30. The price is aligned right
    // between 26 and 70, so the slight overlap matters only for a very wide figure.
    coin->GetComponent<ui::RectTransform>()->Stretch(8, 0, 48, 0);
    ui::Text* price = Fixed(Label(tag->transform(), "PriceText", "100", TextRole::Caption,
                                  ui::TextAnchor::MiddleRight, Palette::Gold),
                            17, 11);
    price->settings.bold = true;
    price->GetComponent<ui::RectTransform>()->Stretch(26, 0, 8, 0);
    // Once the time speed is owned the whole tag goes, not only its coin and figure.
    screen.speedButtonPriceSymbol = &tag->object();
    screen.speedButtonPriceText = price;
    // Three faces for the same image: for sale, owned and running, owned and idle.
    screen.buySpeedSprite = s.speedBuy;
    screen.ownedSpeedActiveSprite = s.speedOn;
    screen.ownedSpeedInactiveSprite = s.speedOff;
}

// ---- throttles ----

struct LeverParts {
    // The root of one throttle. Hiding it hides its tracks, zones, lamps, levers and grip
    // together.
    Object* background = nullptr;
    // The part that is dragged: the lever itself for one engine, a translucent bar across the
    // levers for more.
    Object* grip = nullptr;
    // Stays empty for one engine, so it must not be indexed in that case.
    std::vector<Object*> levers;
    // One lamp for each engine, from left to right, in the same order as the levers.
    std::vector<ui::Image*> lamps;
};

/// The lever's zones along a track whose middle is at (x, y): taxi in green, approach in yellow
/// and flight in red, as the flight model reads the throttle (below 0.45 taxi, below 0.6
/// approach).
void ThrottleZones(Transform& parent, float x, float y)
{
    // The zones share their limits, so the range from 0 to 1 is covered without a hole. If a
    // threshold moves, both the end of one zone and the start of the next have to change.
    const struct {
        float from, to;
        Color color;
    } zones[] = {{0, 0.45f, Palette::Success}, {0.45f, 0.6f, Palette::Gold}, {0.6f, 1, Palette::Danger}};
    for (auto& z : zones) {
        ui::Image* band = Panel(parent, "Zone", PanelStyle::Sunken, 3, false);
        band->raycastTarget = false;
        band->color = z.color.WithAlpha(0.8f);
        // Throttle 0 maps to the bottom of the travel and 1 to the top. For the green zone 0.45
        // gives y - 8.8, so the band runs from y - 87.7 to y - 8.8.
        const float bottom = y + (z.from - 0.5f) * 2 * kLeverTravel,
                    top = y + (z.to - 0.5f) * 2 * kLeverTravel;
        // Two units are taken off the height about the same centre, which leaves a thin gap
        // between neighbouring colours.
        band->GetComponent<ui::RectTransform>()->Place({0.5f, 0.5f}, {6, top - bottom - 2},
                                                       {x, (top + bottom) * 0.5f});
    }
}

/// A throttle with `engines` levers side by side; with one engine the grip is the lever.
LeverParts BuildThrottle(Transform& root, const std::string& name, int engines)
{
    LeverParts parts;
    // One engine gets 36 units, two get 68 and four get 136.
    const float pitch = 34, width = engines == 1 ? 36 : engines * pitch;
    ui::RectTransform* bg = Node(root, name);
    // The frame is raised by 16 to make room for the lamps at its top, and its tracks, zones,
    // levers and grip are placed at -16. The two cancel, so the levers' middle stays on
    // kLeverMiddle; change them together.
    bg->Place({0.5f, 0.5f}, {width + 24, 2 * kLeverTravel + 110}, {kLeverX, kLeverMiddle + 16});
    parts.background = &bg->object();
    // Centres the row of levers on the frame: 0 for one engine, -17 and 17 for two, and -51, -17,
    // 17 and 51 for four.
    const float firstX = -(engines - 1) * pitch * 0.5f;
    for (int e = 0; e < engines; ++e) {
        ui::Image* track =
            Panel(bg->transform(), "Track" + std::to_string(e + 1), PanelStyle::Sunken, 9, false);
        track->raycastTarget = false;
        track->color = Palette::SurfaceSunken.WithAlpha(0.85f);
        // The track is 40 units longer than the stroke, 20 at each end, so it still shows beyond
        // the middle of a lever at its limit.
        track->GetComponent<ui::RectTransform>()->Place({0.5f, 0.5f}, {18, 2 * kLeverTravel + 40},
                                                        {firstX + e * pitch, -16});
        // Added after the track so that the coloured bands lie on it.
        ThrottleZones(bg->transform(), firstX + e * pitch, -16);
        parts.lamps.push_back(Picture(bg->transform(), "Lamp" + std::to_string(e + 1),
                                      HudSprites::Get().phase[0], {30, 30}, {firstX + e * pitch, -18},
                                      {0.5f, 1}));
    }
    if (engines == 1) {
        // With one engine the knob is both the visible lever and the part to drag, so its picture
        // keeps taking touches, unlike the levers of the other throttles.
        ui::Image* knob = Panel(bg->transform(), name + "Lever", PanelStyle::Raised, 16, false);
        knob->color = Palette::Accent;
        knob->GetComponent<ui::RectTransform>()->Place({0.5f, 0.5f}, {kButton * 1.2f, 60}, {0, -16});
        Label(knob->transform(), "Grip", "=", TextRole::Heading, ui::TextAnchor::MiddleCenter,
              Palette::TextOnAccent)
            ->raycastTarget = false;
        parts.grip = &knob->object();
        return parts;
    }
    for (int e = 0; e < engines; ++e) {
        ui::Image* lever =
            Panel(bg->transform(), "Lever" + std::to_string(e + 1), PanelStyle::Raised, 8, false);
        lever->color = Palette::Accent;
        lever->raycastTarget = false;
        // Levers are 6 units narrower than their pitch, which keeps neighbours apart when they
        // stand at the same height.
        lever->GetComponent<ui::RectTransform>()->Place({0.5f, 0.5f}, {pitch - 6, 44},
                                                        {firstX + e * pitch, -16});
        parts.levers.push_back(&lever->object());
    }
    // The handle the finger drags; the levers of running engines follow it.
    ui::Image* grip = Panel(bg->transform(), "Grip", PanelStyle::Raised, 12, false);
    // The grip is made after the levers and so lies over them. Its low alpha keeps them visible
    // through it.
    grip->color = Palette::Text.WithAlpha(0.28f);
    // Wider than the frame, 104 units for two engines and 172 for four, so the bar can be taken
    // beside the outer levers.
    grip->GetComponent<ui::RectTransform>()->Place({0.5f, 0.5f}, {width + 36, 64}, {0, -16});
    parts.grip = &grip->object();
    return parts;
}

void BuildThrottles(Transform& root, InGameInterface& screen)
{
    const HudSprites& s = HudSprites::Get();
    // All three throttles stand at the same place, so one at most should be active. The normal one
    // is left on as the starting state and the other two are switched off at the end.
    LeverParts normal = BuildThrottle(root, "ThrottleNormal", 1);
    LeverParts two = BuildThrottle(root, "Throttle2Engines", 2);
    LeverParts four = BuildThrottle(root, "Throttle4Engines", 4);
    screen.accBgNormal = normal.background;
    screen.accBgSimulation2Engines = two.background;
    screen.accBgSimulation4Engines = four.background;
    screen.accButtonNormal = normal.grip;
    screen.accButton2Engines = two.grip;
    screen.accButton4Engines = four.grip;
    screen.firstAcceleration2 = two.levers[0];
    screen.secondAcceleration2 = two.levers[1];
    screen.firstAcceleration4 = four.levers[0];
    screen.secondAcceleration4 = four.levers[1];
    // The levers of engines three and four have no handles by name and are kept together in this
    // list.
    screen.otherbuttons = {four.levers[2], four.levers[3]};
    // Each list holds one engine's lamp from every throttle that has that engine, so positions
    // differ between lists. Index 0 is the single lever's lamp here, but the two-engine throttle's
    // in secondEngineLight and the four-engine throttle's in the last two.
    screen.mainEngineLight = {normal.lamps[0], two.lamps[0], four.lamps[0]};
    screen.secondEngineLight = {two.lamps[1], four.lamps[1]};
    screen.thirdEngineLight = {four.lamps[2]};
    screen.forthEngineLight = {four.lamps[3]};
    // The order is taxi, landing, flight, the same in both sets, so one phase index serves either.
    screen.accelerationSprites = {s.phase[0], s.phase[1], s.phase[2]};
    screen.accelerationSimulationSprites = {s.simulationPhase[0], s.simulationPhase[1], s.simulationPhase[2]};
    two.background->SetActive(false);
    four.background->SetActive(false);
}

void BuildSchemes(Transform& root, InGameInterface& screen)
{
    // Rudder and brake are built once and belong to all the schemes.
    std::vector<Object*> shared = BuildRudderAndBrake(root);
    // Copies raw object pointers into the screen's lists of handles.
    auto add = [](std::vector<Handle<Object>>& to, const std::vector<Object*>& objects) {
        for (Object* o : objects)
            to.push_back(o);
    };
    add(screen.arrowsButtons, BuildSchemeControls(root, InputOptions::Arrows));
    add(screen.joystickButtons, BuildSchemeControls(root, InputOptions::Joystick));
    // The shared controls go into the three lists; for tilt they are the whole list. Code that
    // swaps schemes must hide the old list before it shows the new one, or the rudder and brake
    // would end up hidden.
    for (auto* list : {&screen.arrowsButtons, &screen.joystickButtons, &screen.tiltButtons})
        add(*list, shared);
}

// ---- radar ----

void BuildRadar(Transform& root, InGameInterface& screen)
{
    const HudSprites& s = HudSprites::Get();
    ui::RectTransform* face = Node(root, "RadarButton");
    // The centre lies 150 units in from the right edge and 140 above its middle, so the 190-unit
    // face ends 55 units from the edge.
    face->Place({1, 0.5f}, {kRadarSize, kRadarSize}, kRadarCentre, Vec2f{0.5f, 0.5f});
    auto* faceImage = face->object().AddComponent<ui::Image>();
    faceImage->sprite = s.radarFace;
    auto* button = face->object().AddComponent<MyButton>();
    button->targetGraphic = faceImage;
    // The manager sits on the same object as the button and the face, and receives the moving
    // parts one by one below.
    auto* radar = face->object().AddComponent<RadarManager>();
    screen.radarManager = radar;

    // As large as the face and on the same centre, so it covers the face exactly at any angle.
    ui::Image* beam = Picture(face->transform(), "Beam", s.radarBeam, {kRadarSize, kRadarSize}, {0, 0});
    radar->radarDetector = &beam->object();
    // The runway's direction, across the middle of the face like a course needle.
    ui::Image* runway = Picture(face->transform(), "Runway", s.runway, {12, kRadarSize * 0.62f}, {0, 0});
    runway->color = Color::White().WithAlpha(0.55f);
    // The runway and the destination start hidden, so the radar shows no course before one has
    // been set.
    runway->object().SetActive(false);
    radar->runwayDirectionObj = &runway->object();

    ui::RectTransform* holder = Node(face->transform(), "Destination");
    // A node without size at the centre of the face. Offsets of the line and the sign are thus
    // measured from the aircraft, and one switch hides both.
    holder->Place({0.5f, 0.5f}, {0, 0});
    radar->destinationAirportOnRadar = &holder->object();
    ui::Image* line = Picture(holder->transform(), "Line", KitSprites::Get().disc, {3, 0}, {0, 0});
    // The line has no length yet. With its pivot at the lower end, giving it a height makes it
    // grow outwards from the centre and turning it swings it about the aircraft.
    line->GetComponent<ui::RectTransform>()->SetPivot({0.5f, 0});
    line->color = Palette::Accent.WithAlpha(0.8f);
    radar->destinationAirportLineOnRadar = line->GetComponent<ui::RectTransform>();
    // Made after the line, so the sign covers the line's end.
    ui::Image* sign = Picture(holder->transform(), "Sign", s.radarSign, {24, 24}, {0, 0});
    radar->destinationAirportSignOnRadar = sign->GetComponent<ui::RectTransform>();
    holder->object().SetActive(false);

    // The last child of the face, so the aircraft stays visible above the beam, the runway and the
    // line.
    ui::Text* plane = Fixed(Label(face->transform(), "Aircraft", Icon::Text(Icon::Flight), TextRole::Heading,
                                  ui::TextAnchor::MiddleCenter, Palette::Text),
                            26, 20);
    plane->settings.style = ui::FontStyle::Icons;
    plane->settings.bold = false;
    plane->GetComponent<ui::RectTransform>()->Place({0.5f, 0.5f}, {30, 30});

    // A sibling of the face, not a child. Its centre is at 140 - 95 - 22 = 23, and with half its
    // height of 17 it leaves 5 units below the radar's rim.
    ui::Image* plate = Plate(root, "DistancePlate", {kRadarSize, 34},
                             {kRadarCentre.x, kRadarCentre.y - kRadarSize * 0.5f - 22}, {1, 0.5f}, 17);
    // The anchor is on the right edge, but the position is that of the radar's centre, so the
    // plate must be centred on its own pivot to line up.
    plate->GetComponent<ui::RectTransform>()->SetPivot({0.5f, 0.5f});
    ui::Text* distance = Fixed(
        Label(plate->transform(), "DistanceToDestination", "-", TextRole::Body, ui::TextAnchor::MiddleCenter),
        20, 13);
    distance->settings.bold = true;
    distance->GetComponent<ui::RectTransform>()->Stretch(10, 0, 10, 0);
    screen.distanceToDestination = distance;
}

// ---- instrument tapes ----

Object& MakeColumn(Transform& parent, const std::string& name, float width, float spacing,
                   ui::TextAnchor align, Vec2f pivot)
{
    // The origin node puts the zero row's middle on the indicator.
    ui::RectTransform* column = Node(parent, name);
    // The pivot decides which way the column grows with its rows: upwards from a fixed foot for
    // the tapes, to both sides of the middle for the pitch ladder.
    column->Place({0.5f, 0.5f}, {width, 100}, {0, 0}, pivot);
    auto* group = column->object().AddComponent<ui::VerticalLayoutGroup>();
    group->spacing = spacing;
    group->childAlignment = align;
    // The group sizes the rows from their preferred height and does not stretch them, so the step
    // from row to row stays at the row height plus the spacing, however many rows there are.
    group->childControlHeight = true;
    group->childControlWidth = true;
    group->childForceExpandHeight = false;
    group->childForceExpandWidth = true;
    return column->object();
}

/// A tape: a window that clips its column, a plate behind it and the indicator of the value.
Gradations BuildTape(Transform& panel, const std::string& name, float x, const char* rowPath, bool leftSide)
{
    Gradations g;
    ui::Image* window = Plate(panel, name, kTapeWindow, {x, 0}, {0.5f, 0.5f}, 10);
    // Clips what lies inside the window. The indicator is made a child of the panel instead,
    // because it is wider than the window and would be cut.
    window->object().AddComponent<ui::RectMask2D>();
    ui::RectTransform* origin = Node(window->transform(), "Origin");
    // Half a row below the window's middle. The column stands on this point with its foot, so the
    // middle of its lowest row meets the middle of the window.
    origin->Place({0.5f, 0.5f}, {0, 0}, {0, -DisplayManager::kRowHeight * 0.5f});
    Object& column = MakeColumn(origin->transform(), name + "Column", kTapeWindow.x, 45,
                                ui::TextAnchor::LowerCenter, {0.5f, 0});
    // This needs the row's template to be registered by the time the screen is built.
    Object* zero = Resources::Instantiate(rowPath, &column.transform);
    // The zero row serves as the prefab and is at the same time a live row of the column. The path
    // is kept beside it.
    g.holder = &column;
    g.prefab = zero;
    g.prefabPath = rowPath;

    ui::Image* box = Panel(panel, name + "Indicator", PanelStyle::Raised, 8, false);
    box->raycastTarget = false;
    box->color = Palette::Backdrop.WithAlpha(0.9f);
    // The box is 30 units wider than the window and shifted 12 outwards. It thus reaches 27 units
    // past the outer edge and 3 past the inner one.
    box->GetComponent<ui::RectTransform>()->Place({0.5f, 0.5f}, {kTapeWindow.x + 30, 40},
                                                  {x + (leftSide ? -12 : 12), 0});
    ui::Text* value =
        Fixed(Label(box->transform(), "Value", "0", TextRole::Number, ui::TextAnchor::MiddleCenter, kHudLine),
              20, 12);
    value->GetComponent<ui::RectTransform>()->Stretch(6, 2, 6, 2);
    g.indicatorText = value;
    return g;
}

void BuildTapes(Transform& root, InGameInterface& screen)
{
    ui::RectTransform* panel = Node(root, "InstrumentPanel");
    // Wide enough for both tapes, 2 * 250 + 96, with 20 units to spare on either side. The centre
    // is 12 units below the screen's, which the compass has to make up for.
    panel->Place({0.5f, 0.5f}, {2 * kTapeX + kTapeWindow.x + 40, kTapeWindow.y + 80}, {0, -12});
    auto* tapes = panel->object().AddComponent<DisplayManager>();
    // The tapes' manager is stored before it is filled; the rest of this function hands it its
    // parts.
    screen.displayManager = tapes;
    tapes->gradationSpeed = BuildTape(panel->transform(), "SpeedTape", -kTapeX, kSpeedRow, true);
    tapes->gradationAltitude = BuildTape(panel->transform(), "AltitudeTape", kTapeX, kAltitudeRow, false);

    // The ladder turns with the roll inside a round window.
    ui::RectTransform* window = Node(panel->transform(), "PitchWindow");
    window->Place({0.5f, 0.5f}, {kLadderWidth, kTapeWindow.y - 40});
    window->object().AddComponent<ui::RectMask2D>();
    ui::RectTransform* roll = Node(window->transform(), "PitchRoll");
    roll->Place({0.5f, 0.5f}, {kLadderWidth, kLadderWidth});
    // The ladder has labels above and below the horizon, so it is centred on its pivot and needs
    // no origin node of half a row.
    Object& ladder = MakeColumn(roll->transform(), "PitchLadder", kLadderWidth, 48,
                                ui::TextAnchor::MiddleCenter, {0.5f, 0.5f});
    tapes->gradationPitch.holder = &ladder;
    tapes->gradationPitch.prefab = Resources::Instantiate(kPitchRow, &ladder.transform);
    tapes->gradationPitch.prefabPath = kPitchRow;

    // The aircraft's reference mark, fixed in the middle.
    for (float side : {-1.f, 1.f}) {
        // The bars are 46 wide and centred 40 to either side, which leaves 17 units free between
        // each bar and the centre for the nose dot.
        ui::Image* wing = Picture(panel->transform(), side < 0 ? "WingLeft" : "WingRight", nullptr, {46, 4},
                                  {side * 40, 0});
        wing->color = Palette::Accent;
    }
    Picture(panel->transform(), "Nose", KitSprites::Get().disc, {8, 8}, {0, 0})->color = Palette::Accent;

    ui::Image* rollDial =
        Picture(panel->transform(), "RollDial", HudSprites::Get().dial, {kLadderWidth, kLadderWidth}, {0, 0});
    rollDial->color = Color::White().WithAlpha(0.5f);
    tapes->rollHolder = &rollDial->object();
    // Half the window plus 14 gives 149, a little beyond the clipped edge at 135.
    tapes->visibleHalfHeight = kTapeWindow.y * 0.5f + 14;
    // Above the rudder row, which the flight controls place from the middle of the screen. It is
    // part of the panel, so it shows, and turns, only while the information display is on.
    ui::RectTransform* compass = Node(panel->transform(), "Compass");
    // The panel's centre is 12 below the screen's, so adding 12 here puts the compass at -196 from
    // the middle of the screen.
    compass->Place({0.5f, 0.5f}, {kCompass, kCompass}, {0, -196 + 12});
    ui::Image* yawDial =
        Picture(compass->transform(), "YawDial", HudSprites::Get().dial, {kCompass, kCompass}, {0, 0});
    tapes->yawHolder = &yawDial->object();
    // The letter is a child of the dial and turns with it, while the heading mark below belongs to
    // the compass node and stays at the top.
    ui::Text* north = Fixed(
        Label(yawDial->transform(), "North", "N", TextRole::Caption, ui::TextAnchor::MiddleCenter, kHudLine),
        16, 12);
    north->settings.bold = true;
    north->GetComponent<ui::RectTransform>()->Place({0.5f, 1}, {24, 22}, {0, -24});
    Picture(compass->transform(), "Heading", KitSprites::Get().disc, {6, 18}, {0, 6}, {0.5f, 1})->color =
        Palette::Accent;
}

/// A speed or altitude row: its label first, then the tick on the tape's inner edge. Both are
/// text, so that a whole tape is drawn in one batch.
void TapeRow(Object& root, bool tickRight)
{
    auto* rt = root.AddComponent<ui::RectTransform>();
    rt->SetSizeDelta({kTapeWindow.x, DisplayManager::kRowHeight});
    auto* element = root.AddComponent<ui::LayoutElement>();
    // The column's group takes the height from this element; the size set above does not count
    // there.
    element->preferredHeight = DisplayManager::kRowHeight;
    // Used as anchor and pivot alike, so the parts sit flush with the tape's inner edge. The speed
    // tape is on the left and has that edge on its right, hence tickRight for it.
    const Vec2f side{tickRight ? 1.f : 0.f, 0.5f};
    ui::Text* label =
        Fixed(Label(root.transform, "Label", "", TextRole::Caption,
                    tickRight ? ui::TextAnchor::MiddleRight : ui::TextAnchor::MiddleLeft, kHudLine),
              17, 11);
    label->settings.bold = true;
    // The label starts 24 units in, past the 22-unit tick, and with its 66 units ends inside the
    // 96-unit window.
    label->GetComponent<ui::RectTransform>()->Place(side, {66, 24}, {tickRight ? -24.f : 24.f, 0}, side);
    ui::Text* tick =
        Fixed(Label(root.transform, "Tick", kDash, TextRole::Caption, ui::TextAnchor::MiddleCenter, kHudLine),
              17, 11);
    tick->GetComponent<ui::RectTransform>()->Place(side, {22, 24}, {0, 0}, side);
}

/// A pitch row: two halves, each a line with its label at the outer end.
void PitchRow(Object& root)
{
    auto* rt = root.AddComponent<ui::RectTransform>();
    rt->SetSizeDelta({kLadderWidth, DisplayManager::kPitchRowHeight});
    auto* element = root.AddComponent<ui::LayoutElement>();
    element->preferredHeight = DisplayManager::kPitchRowHeight;
    for (float side : {-1.f, 1.f}) {
        ui::RectTransform* half = Node(root.transform, side < 0 ? "Left" : "Right");
        // Each half is 74 wide and centred at 72, so it spans 35 to 109 from the middle and leaves
        // the aircraft's mark free.
        half->Place({0.5f, 0.5f}, {74, DisplayManager::kPitchRowHeight}, {side * 72, 0});
        const Vec2f outer{side < 0 ? 0.f : 1.f, 0.5f}, inner{side < 0 ? 1.f : 0.f, 0.5f};
        ui::Text* label = Fixed(
            Label(half->transform(), "Label", "", TextRole::Caption, ui::TextAnchor::MiddleCenter, kHudLine),
            15, 10);
        // The label's inner edge is set 2 units beyond the half's outer end, so it spans 111 to
        // 141 and stays inside the ladder's 150 on either side.
        label->GetComponent<ui::RectTransform>()->Place(outer, {30, 22}, {side * 2, 0}, inner);
        ui::Text* line =
            Fixed(Label(half->transform(), "Line", std::string(kDash) + kDash + kDash, TextRole::Caption,
                        ui::TextAnchor::MiddleCenter, kHudLine.WithAlpha(0.85f)),
                  22, 10);
        line->GetComponent<ui::RectTransform>()->Place({0.5f, 0.5f}, {74, 24}, {0, 0});
    }
}

void BuildInGameInterface(Object& root)
{
    auto* rt = root.AddComponent<ui::RectTransform>();
    rt->Stretch();
    AddScreenAnimator(root);
    // The screen component exists before its children. Its handles are filled step by step by the
    // builders below.
    auto& screen = *root.AddComponent<InGameInterface>();
    const HudSprites& s = HudSprites::Get();
    // These pairs are what the screen swaps on lamps and stars, so they must be the same pictures
    // the builders start with.
    screen.onButton = s.lampOn;
    screen.offButton = s.lampOff;
    screen.fullSprite = s.starFull;
    screen.emptySprite = s.starEmpty;

    // Later children are drawn over earlier ones, so the order of these calls is also the
    // stacking: the tapes lie at the bottom, and the message box covers the readouts when it comes
    // down.
    BuildTapes(root.transform, screen);
    BuildThrottles(root.transform, screen);
    BuildSchemes(root.transform, screen);
    BuildSwitchLamps(root.transform, screen);
    BuildReadouts(root.transform, screen);
    BuildRadar(root.transform, screen);
    BuildButtons(root.transform, screen);
    BuildGuideArrow(root.transform, screen);
    BuildMessageBox(root.transform, screen);
    BuildCameraArea(root.transform);
}

} // namespace

void RegisterInGameInterface()
{
    // Registers builders and builds nothing yet. The interface's builder instantiates the three
    // rows itself, so they have to be registered before the first interface is made. The flag puts
    // the tick on the right for the speed tape and on the left for the altitude tape.
    Resources::RegisterTemplate(kSpeedRow, [](Object& root) { TapeRow(root, true); });
    Resources::RegisterTemplate(kAltitudeRow, [](Object& root) { TapeRow(root, false); });
    Resources::RegisterTemplate(kPitchRow, PitchRow);
    Resources::RegisterTemplate("Interfaces/InGameInterface", BuildInGameInterface);
}

} // namespace vt::content
