// The race display: readouts and lamps at the top left, the radar at the top right, the buttons
// between them, the countdown in the middle, the message box above it, the chat at the bottom
// left, and the on-screen controls of the chosen scheme.
#include "content/controls/FlightControls.h"
#include "content/kit/Kit.h"
#include "content/kit/KitSprites.h"
#include "content/kit/Transitions.h"
#include "content/race/RaceContent.h"
#include "engine/scene/Object.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "game/controls/UserInputManager.h"
#include "game/core/GameManager.h"
#include "game/core/SettingsManager.h"
#include "game/multiplayer/MultiplayerInGameInterface.h"
#include "protocol/Limits.h"

namespace vt::content {

using namespace kit;

namespace {

constexpr float kMargin = 24;
constexpr float kRadar = 230;      // the radar disc's diameter
constexpr float kStripWidth = 620; // the readouts across the top
constexpr float kLamp = 22;

// Makes a lamp whose top left corner is placed from the parent's top left, so a negative `at.y`
// goes down. It is no raycast target, so a press on it is not caught by the lamp.
ui::Image* Lamp(Transform& parent, const std::string& name, Vec2f at)
{
    ui::RectTransform* r = Node(parent, name);
    r->Place({0, 1}, {kLamp, kLamp}, at, Vec2f{0, 1});
    auto* image = r->object().AddComponent<ui::Image>();
    image->sprite = KitSprites::Get().disc;
    image->raycastTarget = false;
    return image;
}

// Puts a caption above its value and stores both labels in the caller's handles, which is how the
// display gets them. Four columns share the strip: (620 - 24) / 4 = 149 units apart and 141 wide,
// so column 3 runs from 459 to 600. A fifth readout needs the divisor changed here in both places.
void Readout(Transform& panel, int column, const std::string& name, Handle<ui::Text>& caption,
             Handle<ui::Text>& value)
{
    float x = 12 + column * (kStripWidth - 24) / 4;
    constexpr float width = (kStripWidth - 24) / 4 - 8;
    caption = Label(panel, name + "Caption", "", TextRole::Caption, ui::TextAnchor::MiddleCenter,
                    Palette::TextMuted);
    // The caption takes 6 to 34 units below the panel's top and the value 34 to 70, which just
    // fits the strip's height of 76.
    caption->GetComponent<ui::RectTransform>()->Place({0, 1}, {width, 28}, {x, -6}, Vec2f{0, 1});
    value = Label(panel, name, "", TextRole::Number, ui::TextAnchor::MiddleCenter);
    value->GetComponent<ui::RectTransform>()->Place({0, 1}, {width, 36}, {x, -34}, Vec2f{0, 1});
}

// Hangs the button from the middle of the parent's top edge: `at.x` counts from the centre and
// `at.y` is the button's top. The parts are returned for callers that add to the button, as the
// camera button does with its number.
ButtonParts RoundButton(Transform& parent, const std::string& name, uint32_t icon, Vec2f at)
{
    ButtonParts b = IconButton(parent, name, icon);
    b.button->GetComponent<ui::RectTransform>()->Place(
        {0.5f, 1}, {Metrics::IconButtonSize, Metrics::IconButtonSize}, at, Vec2f{0.5f, 1});
    return b;
}

// Builds the disc with its radar component and gives that component the parts it works on; the
// display itself gets the component and the distance label. Parts that turn hang on holders of
// zero size at the disc's centre, so turning a holder swings its child round the centre without
// moving the holder.
void BuildRadar(Transform& parent, MultiplayerInGameInterface& display)
{
    ui::RectTransform* disc = Node(parent, "Radar");
    disc->Place({1, 1}, {kRadar, kRadar}, {-kMargin, -kMargin}, Vec2f{1, 1});
    auto* face = disc->object().AddComponent<ui::Image>();
    face->sprite = KitSprites::Get().disc;
    face->color = Color::Hex(0x0E1A2C, 0.85f);
    auto* radar = disc->object().AddComponent<MultiplayerRadarManager>();
    display.radarManager = radar;
    ui::RectTransform* ringRect = Node(disc->transform(), "Ring");
    // A quarter of the diameter is left free on each side, so the ring is 115 units across, half
    // the disc.
    ringRect->Stretch(kRadar / 4, kRadar / 4, kRadar / 4, kRadar / 4);
    auto* ring = ringRect->object().AddComponent<ui::Image>();
    ring->sprite = KitSprites::Get().ring;
    ring->color = Palette::Sky.WithAlpha(0.25f);
    ring->raycastTarget = false;
    // The sweep: a thin bright bar that turns once in 3 s.
    ui::RectTransform* sweep = Node(disc->transform(), "Sweep");
    sweep->Place({0.5f, 0.5f}, {0, 0});
    ui::RectTransform* beam = Node(sweep->transform(), "Beam");
    // The pivot is the beam's lower end, which sits on the centre. Its length is 115 - 6 = 109
    // units, so it stops 6 short of the rim at every angle.
    beam->Place({0.5f, 0.5f}, {3, kRadar / 2 - 6}, {0, 0}, Vec2f{0.5f, 0});
    beam->object().AddComponent<ui::Image>()->color = Palette::Sky.WithAlpha(0.6f);
    // The detector is the holder, not the beam: turning the beam alone would work too, but moving
    // or resizing the holder would shift the sweep's centre.
    radar->radarDetector = &sweep->object();
    // The finish: a line to it and its icon, on a holder turned towards it.
    ui::RectTransform* holder = Node(disc->transform(), "AirportHolder");
    holder->Place({0.5f, 0.5f}, {0, 0});
    ui::RectTransform* line = Node(holder->transform(), "Line");
    // Starts with no length. With its lower end held at the centre, a height given later extends
    // it outwards only.
    line->Place({0.5f, 0.5f}, {3, 0}, {0, 0}, Vec2f{0.5f, 0});
    line->object().AddComponent<ui::Image>()->color = Palette::Accent.WithAlpha(0.7f);
    ui::RectTransform* icon = Node(holder->transform(), "AirportIcon");
    icon->Place({0.5f, 0.5f}, {34, 34});
    auto* iconImage = icon->object().AddComponent<ui::Image>();
    iconImage->sprite = KitSprites::Get().disc;
    iconImage->color = Palette::Accent;
    ui::RectTransform* runway = Node(icon->transform(), "RunwayDirection");
    runway->Place({0.5f, 0.5f}, {6, 26});
    runway->object().AddComponent<ui::Image>()->color = Palette::TextOnAccent;
    radar->airportHolder = &holder->object();
    // The icon is a child of the holder, so it turns with it; the runway bar is a child of the
    // icon and can be turned on its own to show the runway's heading.
    radar->airportIcon = icon;
    radar->line = line;
    radar->runwayDirectionObj = &runway->object();
    // Five opponents for six stands, as the player's own aircraft is the fixed sign at the centre.
    // Each entry pairs a holder with its icon, and the holders start inactive, so an unused one
    // shows nothing.
    for (int i = 0; i < 5; ++i) {
        ui::RectTransform* h = Node(disc->transform(), "Opponent" + std::to_string(i));
        h->Place({0.5f, 0.5f}, {0, 0});
        ui::RectTransform* o = Node(h->transform(), "Icon");
        o->Place({0.5f, 0.5f}, {20, 20});
        auto* image = o->object().AddComponent<ui::Image>();
        image->sprite = KitSprites::Get().disc;
        h->object().SetActive(false);
        radar->radarPlayers.push_back({&h->object(), o});
    }
    // The aircraft itself, at the centre, pointing up.
    ui::Text* me = Label(disc->transform(), "Me", Icon::Text(Icon::Flight), TextRole::Heading,
                         ui::TextAnchor::MiddleCenter, Palette::Text);
    // Icon::Text gives a character meant for the icon style, so the label must be switched to it.
    me->settings.style = ui::FontStyle::Icons;
    me->settings.bold = false;
    me->GetComponent<ui::RectTransform>()->Place({0.5f, 0.5f}, {40, 40});
    ui::Text* distance =
        Label(parent, "DistanceToDestination", "", TextRole::Number, ui::TextAnchor::MiddleCenter);
    // Hung on the display, not on the disc: its top is 24 + 230 + 4 = 258 units down, 4 below the
    // disc, with the same width and right edge.
    distance->GetComponent<ui::RectTransform>()->Place({1, 1}, {kRadar, 40},
                                                       {-kMargin, -kMargin - kRadar - 4}, Vec2f{1, 1});
    distance->shadowColor = Palette::Shadow;
    display.distanceToDestination = distance;
}

// Fills the root object with the whole display. The interface component is added before the parts,
// since each section stores its labels, images and holders in that component as it makes them. The
// controls come last because their handles depend on the scheme and on objects found by path.
void BuildDisplay(Object& root)
{
    auto* rt = root.AddComponent<ui::RectTransform>();
    rt->Stretch();
    AddScreenAnimator(root);
    auto& display = *root.AddComponent<MultiplayerInGameInterface>();

    // The readouts in a strip across the top, their lamps beneath; the switches of the controls
    // keep the top left corner, the radar the top right.
    ui::Image* panel = Panel(root.transform, "Readouts");
    panel->GetComponent<ui::RectTransform>()->Place({0.5f, 1}, {kStripWidth, 76}, {-20, -kMargin},
                                                    Vec2f{0.5f, 1});
    panel->color = panel->color.WithAlpha(0.8f);
    Readout(panel->transform(), 0, "HSpeed", display.hSpeedText, display.hSpeed);
    Readout(panel->transform(), 1, "VSpeed", display.vSpeedText, display.vSpeed);
    Readout(panel->transform(), 2, "SeaAltitude", display.seaAltitudeText, display.altitude);
    Readout(panel->transform(), 3, "GroundAltitude", display.groundAltitudeText, display.ground);
    constexpr float lampY = -84;
    // The lamps stand 36 units apart from 240 to 370, near the strip's middle at 310. At -84 they
    // lie 8 units below the panel, which is 76 high, though they are its children and move with
    // it.
    display.mainEngineLight = Lamp(panel->transform(), "EngineLamp", {kStripWidth / 2 - 70, lampY});
    display.landingOnImage = Lamp(panel->transform(), "GearLamp", {kStripWidth / 2 - 34, lampY});
    display.lightsOnImage = Lamp(panel->transform(), "LightsLamp", {kStripWidth / 2 + 2, lampY});
    display.seatBeltOnImage = Lamp(panel->transform(), "SeatBeltLamp", {kStripWidth / 2 + 38, lampY});

    // The buttons, below the strip.
    constexpr float buttonsY = -kMargin - 76 - 36;
    // The row's top is at -24 - 76 - 36 = -136. The lamps end at -24 - 84 - 22 = -130, so 6 units
    // stay free between them; a larger lamp or a lower lamp row needs this offset enlarged too.
    RoundButton(root.transform, "MenuButton", Icon::Pause, {-240, buttonsY});
    ButtonParts camera = RoundButton(root.transform, "CameraButton", Icon::Rotate3D, {-130, buttonsY});
    display.cameraNumberText = Label(camera.button->transform(), "Number", "1", TextRole::Caption,
                                     ui::TextAnchor::LowerRight, Palette::Accent);
    display.cameraNumberText->GetComponent<ui::RectTransform>()->Stretch(0, 4, 10, 0);
    RoundButton(root.transform, "RadarButton", Icon::Map, {90, buttonsY});
    RoundButton(root.transform, "ChatButton", Icon::Chat, {200, buttonsY});
    BuildRadar(root.transform, display);

    // The countdown and the message box.
    display.goText =
        Label(root.transform, "GoText", "", TextRole::Title, ui::TextAnchor::MiddleCenter, Palette::Accent);
    // The upper limit is raised together with the size, so that the two stay equal.
    display.goText->settings.fontSize = display.goText->settings.maxSize = 140;
    display.goText->shadowColor = Palette::Shadow;
    display.goText->shadowOffset = {0, -5};
    display.goText->GetComponent<ui::RectTransform>()->Place({0.5f, 0.5f}, {600, 180}, {0, 60});
    ui::Image* box = Panel(root.transform, "MessageBox", PanelStyle::Raised);
    box->GetComponent<ui::RectTransform>()->Place({0.5f, 1}, {620, 100}, {0, -250}, Vec2f{0.5f, 1});
    // The display keeps the box object besides its text, so box, text and stars can be shown or
    // hidden as one.
    display.messageBox = &box->object();
    display.messageText =
        Label(box->transform(), "Message", "", TextRole::Body, ui::TextAnchor::MiddleCenter);
    display.messageText->GetComponent<ui::RectTransform>()->Stretch(16, 30, 16, 6);
    ui::RectTransform* stars = Node(box->transform(), "Stars");
    stars->Place({0.5f, 0}, {200, 30}, {0, 4}, Vec2f{0.5f, 0});
    for (int i = 0; i < 5; ++i) {
        ui::Text* star = Label(stars->transform(), "Star" + std::to_string(i), Icon::Text(Icon::Star),
                               TextRole::Body, ui::TextAnchor::MiddleCenter, Palette::Gold);
        star->settings.style = ui::FontStyle::Icons;
        // Steps of 38 from 10 put the last star at 162 to 198, just inside the row's 200 units.
        star->GetComponent<ui::RectTransform>()->Place({0, 0.5f}, {36, 30}, {10 + i * 38.f, 0},
                                                       Vec2f{0, 0.5f});
    }
    // Only the holder is handed over, so the stars are reached as its children, in the order made
    // here.
    display.starsHolder = &stars->object();

    // The cockpit panel, shown with the nose view.
    ui::Image* cockpit = Panel(root.transform, "CockpitPanel", PanelStyle::Sunken);
    cockpit->GetComponent<ui::RectTransform>()->Place({0.5f, 0}, {420, 130}, {0, 20}, Vec2f{0.5f, 0});
    display.cockpitPanel = &cockpit->object();
    display.cockpitSpeed =
        Label(cockpit->transform(), "Speed", "", TextRole::Number, ui::TextAnchor::MiddleLeft);
    // Speed and altitude share a line: 20 to 210 from the left and the same from the right meet in
    // the middle of the panel's 420 units. Widening either makes them overlap.
    display.cockpitSpeed->GetComponent<ui::RectTransform>()->Place({0, 1}, {190, 50}, {20, -10}, Vec2f{0, 1});
    display.cockpitAltitude =
        Label(cockpit->transform(), "Altitude", "", TextRole::Number, ui::TextAnchor::MiddleRight);
    display.cockpitAltitude->GetComponent<ui::RectTransform>()->Place({1, 1}, {190, 50}, {-20, -10},
                                                                      Vec2f{1, 1});
    display.cockpitAttitude = Label(cockpit->transform(), "Attitude", "", TextRole::Caption,
                                    ui::TextAnchor::MiddleCenter, Palette::TextMuted);
    display.cockpitAttitude->GetComponent<ui::RectTransform>()->Place({0.5f, 0}, {380, 40}, {0, 12},
                                                                      Vec2f{0.5f, 0});

    // The chat: the small text while the panel is hidden, the panel with its field.
    display.inGameText =
        Label(root.transform, "InGameChat", "", TextRole::Caption, ui::TextAnchor::LowerLeft);
    display.inGameText->shadowColor = Palette::Shadow;
    display.inGameText->GetComponent<ui::RectTransform>()->Place({0, 0}, {420, 120},
                                                                 {kMargin + 140, kMargin + 180}, Vec2f{0, 0});
    ui::Image* chat = Panel(root.transform, "ChatPanel");
    // Between the row of round buttons under the strip and the controls at the bottom, so that
    // the chat button that closes it stays whole.
    chat->GetComponent<ui::RectTransform>()->Place(
        {0.5f, 1}, {620, 360}, {0, buttonsY - Metrics::IconButtonSize - 12}, Vec2f{0.5f, 1});
    display.chatHolder = &chat->object();
    display.chatText = Label(chat->transform(), "ChatText", "", TextRole::Body, ui::TextAnchor::LowerLeft);
    // The 110 at the bottom keeps the text above the input field, which reaches up to 20 + 72 =
    // 92.
    display.chatText->GetComponent<ui::RectTransform>()->Stretch(20, 110, 20, 20);
    // The length limit comes from the protocol, so the field and the messages sent follow the same
    // figure.
    InputParts field = MakeInputField(chat->transform(), "ChatInput", "...", int(protocol::kMaxChatLine));
    field.field->GetComponent<ui::RectTransform>()->Place({0.5f, 0}, {580, 72}, {0, 20}, Vec2f{0.5f, 0});
    display.inputField = field.field;

    // The on-screen controls of the scheme chosen now.
    InputOptions scheme = InputOptions::Keyboard;
    // Without a game manager the keyboard scheme stays. The setting is read once, here, so a
    // scheme chosen later does not change a display already built.
    if (GameManager* gm = GameManager::InstanceOrNull())
        scheme = gm->Settings()->SelectedInput();
    ui::RectTransform* controls = Node(root.transform, "Controls");
    controls->Stretch();
    // Moves the controls ahead of the panels and buttons already made, though they are built after
    // them.
    controls->transform().SetAsFirstSibling();
    BuildFlightControls(controls->transform(), scheme);
    BuildCameraArea(root.transform);
    // Picks the one handle that matches the scheme; the keyboard has none, so the result is null
    // and nothing is stored. The other handles stay unset, which leaves the display with at most
    // one set of on-screen buttons.
    Handle<Object>* set = scheme == InputOptions::Arrows     ? &display.arrowsButtons
                          : scheme == InputOptions::Tilt     ? &display.tiltButtons
                          : scheme == InputOptions::Joystick ? &display.joystickButtons
                                                             : nullptr;
    if (set)
        *set = &controls->object();
    // Must run after BuildFlightControls, which fills the node, and relies on the name Controls
    // given above. If the path finds nothing, the handle stays unset.
    if (Object* gear = root.FindChild("Controls/LandingGear"))
        display.landingGearButton = gear;
}

} // namespace

void RegisterRaceDisplay()
{
    // Registers the builder under a name; the display is not built here.
    Resources::RegisterTemplate("Interfaces/MultiplayerInGameInterface", BuildDisplay);
}

} // namespace vt::content
