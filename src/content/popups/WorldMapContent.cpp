// The world map: the Earth as the terrain draws it, filling the screen, with a bar across the top
// (the prompt of a new career, the close button of a flight), the play button at the lower
// right, and on the map the route, the airports' labels and the aircraft's marker. The labels
// are copies of "PopupParts/MapLabel/<side>" and "PopupParts/MapDestination/<side>".
#include <algorithm>
#include <future>
#include <limits>
#include <vector>

#include "content/kit/KitSprites.h"
#include "content/popups/MissionParts.h"
#include "content/popups/MissionPopups.h"
#include "content/popups/PopupParts.h"
#include "content/world/AirportList.h"
#include "content/world/CareerTerrain.h"
#include "content/world/EarthMapPicture.h"
#include "content/world/MercatorMap.h"
#include "engine/io/Log.h"
#include "engine/render/Texture.h"
#include "engine/scene/Resources.h"
#include "game/controls/UserInputManager.h"
#include "game/popups/MapPopup.h"

namespace vt::content {

using namespace kit;

namespace {

/// Pixels of the map picture on each side: 1.5 interface units a pixel at 1x.
constexpr int kPicturePixels = 2048;
constexpr float kDot = 18, kDestinationDot = 26;
constexpr float kLabelFont = 17, kDestinationFont = 22;
const char* const kLabelFolder = "PopupParts/MapLabel/";
const char* const kDestinationFolder = "PopupParts/MapDestination/";

/// The whole Earth's pixels as the terrain draws it; empty without a terrain.
std::vector<uint8_t> DrawEarth(const std::shared_ptr<const EarthTerrain>& terrain)
{
    if (!terrain)
        return {};
    EarthMapView view;
    view.x0 = 0;
    view.z0 = 0;
    view.x1 = MercatorMap::Size;
    view.z1 = MercatorMap::Size;
    view.width = view.height = kPicturePixels;
    view.shadeRelief = 3;
    return RenderEarthMap(*terrain, view);
}

/// The picture is drawn off the frame as soon as the map is registered (it takes about a
/// second), so that the first map opens without a wait. The drawing is handed the terrain it
/// draws: it may still be at work when the program ends, after the terrain's keeper is gone.
std::shared_future<std::vector<uint8_t>>& EarthPixels()
{
    static std::shared_future<std::vector<uint8_t>> pixels =
        std::async(std::launch::async, [terrain = CareerTerrain()] { return DrawEarth(terrain); }).share();
    return pixels;
}

/// The whole Earth as the terrain draws it, made once.
std::shared_ptr<ui::Sprite> MapPicture()
{
    static std::shared_ptr<ui::Sprite> sprite;
    if (sprite)
        return sprite;
    if (!EarthPixels().valid())
        return nullptr;
    const std::vector<uint8_t>& pixels = EarthPixels().get();
    if (pixels.empty())
        return nullptr;
    auto texture = Texture::Create(kPicturePixels, kPicturePixels, TextureFormat::RGBA8, pixels.data(),
                                   TextureFilter::Mipmapped, TextureWrap::Clamp);
    sprite = ui::Sprite::Create(texture);
    EarthPixels() = {}; // the texture keeps its own copy
    return sprite;
}

struct SideLayout {
    Position side;
    const char* name;
    Vec2f anchor; // on the dot
    Vec2f pivot;  // of the name's chip
    ui::TextAnchor align;
};
constexpr SideLayout kSides[] = {
    {Position::UpRight, "UpRight", {0.75f, 0.75f}, {0, 0}, ui::TextAnchor::MiddleLeft},
    {Position::UpLeft, "UpLeft", {0.25f, 0.75f}, {1, 0}, ui::TextAnchor::MiddleRight},
    {Position::DownRight, "DownRight", {0.75f, 0.25f}, {0, 1}, ui::TextAnchor::MiddleLeft},
    {Position::DownLeft, "DownLeft", {0.25f, 0.25f}, {1, 1}, ui::TextAnchor::MiddleRight},
};

/// A dot on the airport with its name in a chip on one side.
void BuildLabel(Object& root, const SideLayout& side, bool destination)
{
    float dot = destination ? kDestinationDot : kDot;
    auto* rt = root.AddComponent<ui::RectTransform>();
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetPivot({0.5f, 0.5f});
    rt->SetSizeDelta({dot, dot});
    Color accent = destination ? Palette::Accent : Palette::Sky;
    auto* ring = root.AddComponent<ui::Image>();
    ring->sprite = KitSprites::Get().disc;
    ring->color = Palette::Backdrop.WithAlpha(0.85f);
    Object* core = root.world().CreateObject("Dot", &root.transform);
    core->AddComponent<ui::RectTransform>()->Stretch(4, 4, 4, 4);
    auto* fill = core->AddComponent<ui::Image>();
    fill->sprite = KitSprites::Get().disc;
    fill->color = accent;
    fill->raycastTarget = false;

    Object* chip = root.world().CreateObject("Chip", &root.transform);
    auto* crt = chip->AddComponent<ui::RectTransform>();
    crt->SetAnchors(side.anchor, side.anchor);
    crt->SetPivot(side.pivot);
    crt->SetSizeDelta({10, destination ? 36.f : 28.f});
    RoundedBacking(*chip, 10, Palette::Backdrop.WithAlpha(destination ? 0.9f : 0.72f))->raycastTarget = true;
    auto* row = chip->AddComponent<ui::HorizontalLayoutGroup>();
    row->padding = {10, 10, 2, 2};
    row->childForceExpandHeight = true;
    chip->AddComponent<ui::ContentSizeFitter>()->horizontalFit = ui::ContentSizeFitter::Fit::PreferredSize;
    ui::Text* name = Label(chip->transform, "Name", "", TextRole::Caption, side.align,
                           destination ? Palette::Accent : Palette::Text);
    name->settings.wrap = false;
    name->settings.bold = true;
    name->settings.bestFit = false;
    name->settings.fontSize = name->settings.maxSize = name->settings.minSize =
        destination ? kDestinationFont : kLabelFont;
    name->raycastTarget = false;
    auto* tag = root.AddComponent<AirportNameTag>();
    tag->nameTag = name;
}

/// The middle of the home airports, so that a new career opens with all of them in view.
Vec2f HomeAirportsCentre(float mapScale)
{
    const AirportProperties& list = AirportList::Get();
    float x0 = std::numeric_limits<float>::max(), y0 = x0, x1 = -x0, y1 = -x0;
    for (const char* name : MapPopup::selectHomeAirport)
        if (const AirportSettings* a = list.Find(name)) {
            Vec3 p = MapPopup::AirportMapPosition(*a, mapScale);
            x0 = std::min(x0, float(p.x));
            x1 = std::max(x1, float(p.x));
            y0 = std::min(y0, float(p.y));
            y1 = std::max(y1, float(p.y));
        }
    if (x0 > x1)
        return {1218, 1750};
    return {(x0 + x1) / 2, (y0 + y1) / 2};
}

void BuildMap(Object& root)
{
    auto* rt = root.AddComponent<ui::RectTransform>();
    rt->Stretch();
    auto& popup = Popup<MapPopup>(root);
    auto* sea = root.AddComponent<ui::Image>();
    sea->color = Color::Hex(0x0A2440); // beyond the picture's edge, and catches the drags
    root.AddComponent<ui::RectMask2D>();
    popup.cameraInput = root.AddComponent<MapGestures>();
    popup.scrollRect = rt;
    popup.mapScale = float(popup.mapWidth / MercatorMap::Size);
    Vec2f centre = HomeAirportsCentre(popup.mapScale);
    // A little under the middle: the bar across the top covers some of the map.
    popup.newCareerPosition = {-centre.x, -centre.y + 30};

    ui::RectTransform* zoom = Node(root.transform, "ZoomMap");
    zoom->Place({0.5f, 0.5f}, {0, 0}, {0, 0}, Vec2f{0.5f, 0.5f});
    popup.zoomMap = zoom;
    ui::RectTransform* map = Node(zoom->transform(), "ScrollMap");
    map->Place({0.5f, 0.5f}, {popup.mapWidth, popup.mapHeight}, {0, 0}, Vec2f{0, 0});
    popup.scrollRectMap = map;
    Object* picture = root.world().CreateObject("Earth", &map->transform());
    picture->AddComponent<ui::RectTransform>()->Stretch();
    auto* earth = picture->AddComponent<ui::Image>();
    earth->sprite = MapPicture();
    if (!earth->sprite)
        earth->color = Palette::SurfaceSunken;

    Object* route = root.world().CreateObject("Route", &map->transform());
    route->AddComponent<ui::RectTransform>()->Stretch();
    auto* line = route->AddComponent<MapRouteLine>();
    line->color = Palette::Accent.WithAlpha(0.9f);
    line->width = 5;
    line->raycastTarget = false;
    popup.lineRenderer = line;

    ui::RectTransform* labels = Node(map->transform(), "Airports");
    labels->Stretch();
    popup.airportLabels = labels;
    for (const SideLayout& s : kSides) {
        popup.othersAirport.push_back({s.side, std::string(kLabelFolder) + s.name});
        popup.destinationsAirport.push_back({s.side, std::string(kDestinationFolder) + s.name});
    }

    ui::RectTransform* plane = Node(map->transform(), "PlayerPlane");
    plane->Place({0, 0}, {64, 64}, {0, 0}, Vec2f{0.5f, 0.5f});
    auto* halo = plane->object().AddComponent<ui::Image>();
    halo->sprite = KitSprites::Get().disc;
    halo->color = Palette::Backdrop.WithAlpha(0.55f);
    halo->raycastTarget = false;
    Glyph(plane->transform(), "Icon", Icon::Flight, 46, Palette::Accent)
        ->GetComponent<ui::RectTransform>()
        ->Stretch();
    popup.playerPlane = plane;

    // The bar across the top: the prompt, and the close button of a flight.
    ui::RectTransform* bar = Node(root.transform, "TopBar");
    bar->SetAnchors({0, 1}, {1, 1});
    bar->SetPivot({0.5f, 1});
    bar->SetSizeDelta({0, Metrics::TopBarHeight});
    bar->SetAnchoredPosition({0, 0});
    auto* fade = bar->object().AddComponent<ui::Image>();
    fade->sprite = KitSprites::Get().fadeDown;
    fade->color = Palette::Backdrop.WithAlpha(0.9f);
    fade->raycastTarget = false;
    ui::Text* prompt = Label(bar->transform(), "Prompt", "", TextRole::Title, ui::TextAnchor::MiddleCenter);
    prompt->GetComponent<ui::RectTransform>()->Stretch(Metrics::IconButtonSize + 2 * Metrics::Padding, 12,
                                                       Metrics::IconButtonSize + 2 * Metrics::Padding, 8);
    prompt->raycastTarget = false;
    popup.selectStartAirportText = prompt;
    ButtonParts close = IconButton(bar->transform(), "CloseButton", Icon::Close);
    close.button->GetComponent<ui::RectTransform>()->Place({1, 0.5f},
                                                           {Metrics::IconButtonSize, Metrics::IconButtonSize},
                                                           {-Metrics::Padding, 0}, Vec2f{1, 0.5f});
    popup.closeButton = &close.button->object();

    ButtonParts play = MakeButton(root.transform, "PlayButton", "", Tone::Primary);
    play.button->GetComponent<ui::RectTransform>()->Place({1, 0}, {300, Metrics::ButtonHeight},
                                                          {-Metrics::Padding, Metrics::Padding}, Vec2f{1, 0});
    ui::Text* icon = Glyph(play.button->transform(), "Icon", Icon::Play, 40, Palette::TextOnAccent);
    icon->GetComponent<ui::RectTransform>()->Place({0, 0.5f}, {48, 48}, {26, 0}, Vec2f{0, 0.5f});
    play.label->GetComponent<ui::RectTransform>()->Stretch(80, 10, 28, 10);
    popup.playText = play.label;
    popup.playButton = &play.button->object();
}

} // namespace

void RegisterWorldMap()
{
    EarthPixels();
    for (const SideLayout& s : kSides) {
        SideLayout side = s;
        Resources::RegisterTemplate(std::string(kLabelFolder) + s.name,
                                    [side](Object& root) { BuildLabel(root, side, false); });
        Resources::RegisterTemplate(std::string(kDestinationFolder) + s.name,
                                    [side](Object& root) { BuildLabel(root, side, true); });
    }
    Resources::RegisterTemplate("Popups/MapPopup", BuildMap);
}

} // namespace vt::content
