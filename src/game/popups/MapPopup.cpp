/*
 * Draws the world map in two modes: over a flight, with the aircraft, its route and the airports,
 * and at a new career, where tapping a home airport begins the game. Start picks the mode, the
 * airport list and the scale from world units to map units, then Populate places everything once;
 * Update takes the gestures gathered since the last frame, zooms and then scrolls. The drag
 * handlers gather movement into pending sums, which GetCameraInput hands over and clears. World x
 * runs along map x and world z along map y, from the lower-left corner.
 */
#include "game/popups/MapPopup.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/host/Screen.h"
#include "engine/scene/Object.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "game/controls/UserInputManager.h"
#include "game/core/AssetsLoaderManager.h"
#include "game/core/GameStatusTracker.h"
#include "game/core/GeneralFunctions.h"
#include "game/core/Labels.h"
#include "game/core/SoundLoaderManager.h"
#include "game/core/TextLoaderManager.h"
#include "game/missions/LevelManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/world/MapGrid.h"

namespace vt {

namespace {

constexpr float kMinZoom = 1, kMaxZoom = 2;
// Spreading two fingers by a tenth of the screen's width gives a pinch of -0.1 and so a zoom
// change of +1, the whole range from 1 to 2.
constexpr float kPinchToZoom = -10; // zoom change per screen width of pinch
// Together with kTurnPerScreen, a drag across the whole screen is 360 degrees and moves the map
// 720 units.
constexpr float kTurnToScroll = -2; // map units per degree of turn
constexpr double kTurnPerScreen = 360;

struct Side {
    Position side;
    std::array<const char*, 7> airports;
};
// Every other airport stands on the upper right of its dot.
constexpr Side kSides[] = {
    {Position::DownLeft, {"Madrid", "Paris", "LosAngeles", "CiudadDeMexico"}},
    {Position::UpLeft, {"SanFrancisco", "Chicago", "London", "Oslo", "Dallas", "Havana", "NewDelhi"}},
    {Position::DownRight, {"Athens", "Cairo", "BuenosAires"}},
};

double MapExtentI()
{
    return MapGrid::iMapStep * MapGrid::iMapLength;
}
double MapExtentJ()
{
    return MapGrid::jMapStep * MapGrid::jMapLength;
}

/// A coordinate brought into [0, extent].
double IntoMap(double v, double extent)
{
    // With an extent of 100, -30 becomes 70, 250 becomes 50, and 100 itself stays 100. fmod keeps
    // the sign of v, hence the added extent for negative values.
    if (v < 0)
        return std::fmod(v, extent) + extent;
    if (v > extent)
        return std::fmod(v, extent);
    return v;
}

void SetActive(Handle<Object>& object, bool on)
{
    if (Object* o = object.Get())
        o->SetActive(on);
}

} // namespace

// Matched letter for letter against airportName and the tapped label's name, then parsed into
// AirportsEnum, so a spelling such as "Moskow" can't be changed here alone.
const std::array<const char*, MapPopup::kHomeAirports> MapPopup::selectHomeAirport = {
    "London",  "Paris",   "LosAngeles", "SanFrancisco", "Dallas",      "Miami",
    "Atlanta", "NewYork", "Chicago",    "Madrid",       "Berlin",      "Rome",
    "Athens",  "Oslo",    "Copenhagen", "Moskow",       "StPetersburg"};

// ---- the label ----

void AirportNameTag::SetAirportName(const std::string& name)
{
    std::string text = GeneralFunctions::AirportCaption(name);
    // toupper is undefined for most negative values, which a signed char holds for non-ASCII
    // bytes; the cast avoids them.
    for (char& c : text)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    if (ui::Text* t = nameTag.Get())
        t->SetText(text);
}

// ---- the route line ----

void MapRouteLine::Paint(ui::Painter& painter, const ui::Rect& rect)
{
    if (positions.size() < 2)
        return;
    // Points are given from the rectangle's lower-left corner; the painter works from its pivot.
    Vec2f origin{rect.x, rect.y};
    Color c = DrawColor(painter.alpha());
    std::vector<ui::PaintVertex> v;
    float half = width * 0.5f;
    // Each segment becomes its own quad of two triangles. With width 4, a segment from (0, 0) to
    // (10, 0) covers x from -2 to 12 and y from -2 to 2.
    for (size_t i = 1; i < positions.size(); ++i) {
        Vec2f a = origin + Vec2f(float(positions[i - 1].x), float(positions[i - 1].y));
        Vec2f b = origin + Vec2f(float(positions[i].x), float(positions[i].y));
        Vec2f d = b - a;
        float length = glm::length(d);
        if (length <= 0)
            continue;
        Vec2f n = Vec2f(-d.y, d.x) / length * half;
        // A little past each end, so that the joints close.
        Vec2f along = d / length * half;
        Vec2f p0 = a - along + n, p1 = a - along - n, p2 = b + along - n, p3 = b + along + n;
        for (Vec2f p : {p0, p1, p2, p0, p2, p3})
            v.push_back({p, {0.5f, 0.5f}, c});
    }
    painter.Triangles(nullptr, Draw2DMode::Rgba, v);
}

// ---- gestures ----

MapGestures::Finger* MapGestures::Find(int id)
{
    // The pointer returned goes into the vector, so it is good only until a finger is added or
    // removed.
    for (Finger& f : fingers)
        if (f.id == id)
            return &f;
    return nullptr;
}

void MapGestures::OnBeginDrag(ui::PointerEventData& e)
{
    if (!Find(e.pointerId))
        fingers.push_back({e.pointerId, e.position});
}

void MapGestures::OnDrag(ui::PointerEventData& e)
{
    Finger* f = Find(e.pointerId);
    // A finger first seen in mid-drag only records its place, so that the next event has something
    // to measure from and the map doesn't jump.
    if (!f) {
        fingers.push_back({e.pointerId, e.position});
        return;
    }
    const float w = float(std::max(Screen::width(), 1)), h = float(std::max(Screen::height(), 1));
    if (fingers.size() >= 2) {
        // Two fingers pinch: the shrink of their distance, in screen widths.
        Finger& a = fingers[0];
        Finger& b = fingers[1];
        // The distance is taken before and after this finger's new position is stored. On a screen
        // 1000 pixels wide, fingers closing from 400 to 300 pixels add 0.1, which zooms out by 1.
        // A third finger moves neither end and adds 0.
        float before = glm::length(a.position - b.position);
        f->position = e.position;
        float after = glm::length(a.position - b.position);
        pendingPinch += (before - after) / w;
        return;
    }
    Vec2f d = e.position - f->position; // pixels, y down
    f->position = e.position;
    // Pixel y runs down: dragging down raises turn x, and the negative kTurnToScroll then lowers
    // the map; dragging right lowers turn y and so raises the map's x. Both ways the map follows
    // the finger.
    pendingTurn.x += d.y / h * kTurnPerScreen;
    pendingTurn.y += -d.x / w * kTurnPerScreen;
}

void MapGestures::OnEndDrag(ui::PointerEventData& e)
{
    fingers.erase(
        std::remove_if(fingers.begin(), fingers.end(), [&](const Finger& f) { return f.id == e.pointerId; }),
        fingers.end());
}

void MapGestures::OnScroll(ui::PointerEventData& e)
{
    pendingPinch -= e.scrollDelta.y * kWheelPinch;
}

const CameraInputProperties& MapGestures::GetCameraInput()
{
    // Several events may arrive between two frames; their sums are handed over and zeroed, so each
    // movement counts once and a second call in the same frame would see no motion. The result
    // refers to a member that the next call overwrites.
    frame.rotateCamera = pendingTurn;
    frame.zoomInOutCamera = pendingPinch;
    frame.inputOnRotateZoomCameraButton = int(fingers.size());
    pendingTurn = {0, 0};
    pendingPinch = 0;
    return frame;
}

// ---- the arithmetic ----

bool MapPopup::IsHomeAirport(const std::string& airport)
{
    return std::find(selectHomeAirport.begin(), selectHomeAirport.end(), airport) != selectHomeAirport.end();
}

Position MapPopup::GetCorrectAlignament(const std::string& airport)
{
    for (const Side& s : kSides)
        for (const char* a : s.airports)
            if (a && airport == a)
                return s.side;
    return Position::UpRight;
}

Vec3 MapPopup::AirportMapPosition(const AirportSettings& airport, float scale)
{
    return {(MapGrid::iMapStep * airport.tileIIndex + airport.airportLocalPosition.x) * scale,
            (MapGrid::jMapStep * airport.tileJIndex + airport.airportLocalPosition.z) * scale, 0};
}

// Subtracting the tile holder's position undoes its shift, and the result is wrapped onto the map.
// With a step of 100, start tile 2, the holder at -90 and the plane at 20, x is 20 + 200 + 90 =
// 310, which on a map three tiles wide wraps to 10.
Vec3 MapPopup::PlaneWorldPosition(const Vec3& planeLocal, int startI, int startJ, const Vec3& tileHolder)
{
    double c = planeLocal.x + (MapGrid::iMapStep * startI - tileHolder.x);
    double e = planeLocal.z + (MapGrid::jMapStep * startJ - tileHolder.z);
    return {IntoMap(c, MapExtentI()), 0, IntoMap(e, MapExtentJ())};
}

bool MapPopup::SplitRoute(const std::vector<Vector3>& route, float scale, float width,
                          std::vector<Vec3>& first, std::vector<Vec3>& second)
{
    // The tower puts its edge point exactly on x = 0 or x = the map's width, as a float.
    const float east = float(MapExtentI());
    bool split = false;
    for (const Vector3& p : route) {
        Vec3 m{double(p.x) * scale, double(p.z) * scale, 0};
        if (split) {
            second.push_back(m);
            continue;
        }
        // The crossing point ends the first part on one edge and opens the second on the other:
        // with a width of 1000, x = east gives 1000 and then 0, and x = 0 gives 0 and then 1000.
        // Only the first crossing splits; later points go to the second part, on an edge or not.
        if (p.x == 0 || p.x == east) {
            m.x = p.x == 0 ? 0 : width;
            first.push_back(m);
            split = true;
            second.push_back({std::abs(m.x - width), m.y, 0});
        } else {
            first.push_back(m);
        }
    }
    return split;
}

float MapPopup::Zoom(float scale, float pinch)
{
    float z = scale + kPinchToZoom * pinch;
    return std::clamp(z, kMinZoom, kMaxZoom);
}

// The position is the negated map point under the window's centre, and half the visible part, w /
// 2 / zoom, is kept inside each edge. The extent is the map's size less the window, so w is
// subtracted again to reach the far edge. With a map of 2000, a window of 400 and zoom 2, the
// extent is 1600 and the position stays between -100 and -1900.
Vec2f MapPopup::ClampScroll(Vec2f p, Vec2f window, float zoom, float extentX, float extentY)
{
    auto clamp = [&](float v, float w, float extent) {
        float high = -0.5f * w / zoom;
        float low = -extent - w + 0.5f * w / zoom;
        if (v > high)
            return high;
        if (v < low)
            return low;
        return v;
    };
    return {clamp(p.x, window.x, extentX), clamp(p.y, window.y, extentY)};
}

// ---- opening ----

void MapPopup::Start()
{
    GenericPopup::Start();
    mapScale = float(mapWidth / MapExtentI());
    GameStatusTracker* status = gameStatus();
    LevelManager* level = LevelManager::InstanceOrNull();
    newCareer = status && status->currentLoadingOption == LoadGameOptions::NewGame;
    if (newCareer || !level) {
        if (auto list = Resources::Load<AirportProperties>("AirportsProperties"))
            airportsProperties = *list;
    }
    if (newCareer) {
        SetActive(closeButton, false);
        SetActive(playButton, true);
        Show(playText, TextLoaderManager::GetText(TextIds::Play));
        if (Object* prompt = selectStartAirportText ? &selectStartAirportText->object() : nullptr)
            prompt->SetActive(true);
        Show(selectStartAirportText, TextLoaderManager::GetText(TextIds::SelectYourHomeAirport));
        if (MapRouteLine* line = lineRenderer.Get())
            line->object().SetActive(false);
    } else {
        if (level)
            airportsProperties = level->airportProperties;
        SetActive(closeButton, true);
        SetActive(playButton, false);
        if (selectStartAirportText)
            selectStartAirportText->object().SetActive(false);
        pathPoints.clear();
        if (status && status->ActiveMission() && level)
            pathPoints = level->GetTowerPathpoints();
        twoPaths = SplitRoute(pathPoints, mapScale, mapWidth, firstPathPointsMap, secondPathPointsMap);
    }
    destAirport.reset();
    if (status && status->ActiveMission())
        if (const AirportSettings* d = airportsProperties.Find(status->GetDestinationAirport()))
            destAirport = *d;
    ui::RectTransform* window = scrollRect.Get();
    Vec2f size =
        window ? window->rect().width > 0 ? Vec2f(window->rect().width, window->rect().height) : Vec2f(0)
               : Vec2f(0);
    // Taken once at the opening zoom and not renewed by ZoomMap; ClampScroll allows for later
    // zooms through its zoom argument. A window without a width counts as 0 by 0.
    maxWidth = mapWidth * zoomValue - size.x;
    maxHeight = mapHeight * zoomValue - size.y;
    // Needs the scale, the airport list, the destination and the split route, so it comes after
    // them; only then does initialized let Update work.
    Populate();
    initialized = true;
}

Object* MapPopup::PlaceLabel(const std::vector<AirportsTag>& templates, const AirportSettings& airport)
{
    Position side = GetCorrectAlignament(airport.airportName);
    const AirportsTag* tag = nullptr;
    for (const AirportsTag& t : templates)
        if (t.alignament == side)
            tag = &t;
    ui::RectTransform* holder = airportLabels.Get();
    if (!tag || !holder)
        return nullptr;
    Object* label = Resources::Instantiate(tag->obj, &holder->transform());
    if (!label)
        return nullptr;
    // PerformClickActionsPopup looks the tapped object's name up among the home airports, so the
    // label has to carry the airport's name.
    label->SetName(airport.airportName);
    Vec3 p = AirportMapPosition(airport, mapScale);
    if (auto* rt = label->GetComponent<ui::RectTransform>()) {
        rt->SetAnchors({0, 0}, {0, 0});
        rt->SetAnchoredPosition({float(p.x), float(p.y)});
    }
    if (auto* name = label->GetComponent<AirportNameTag>())
        name->SetAirportName(airport.airportName);
    label->SetActive(true);
    return label;
}

void MapPopup::Populate()
{
    GameStatusTracker* status = gameStatus();
    LevelManager* level = LevelManager::InstanceOrNull();
    bool hasDestination = destAirport.has_value() && !newCareer;
    if (hasDestination)
        destinationAirport = PlaceLabel(destinationsAirport, *destAirport);

    Vec2f content = newCareerPosition;
    Vec3 marker{0};
    if (newCareer) {
        if (ui::RectTransform* plane = playerPlane.Get())
            plane->object().SetActive(false);
    } else if (level) {
        // Where the aircraft is now: the streamer's tiles and the aircraft's own place, which the
        // flight's saved copies only follow at a checkpoint.
        Vec3 world = PlaneWorldPosition(level->GetPlaneLocalPosition(), level->GetStartTileI(),
                                        level->GetStartTileJ(), level->GetTileHolderPosition());
        marker = {world.x * mapScale, world.z * mapScale, 0};
        if (ui::RectTransform* plane = playerPlane.Get()) {
            plane->object().SetActive(true);
            plane->SetAnchors({0, 0}, {0, 0});
            plane->SetAnchoredPosition({float(marker.x), float(marker.y)});
            // The heading is negated for the flat map: a plane rotation of 90 becomes a Z turn of
            // -90.
            plane->transform().SetLocalRotation(Q::Euler(0, 0, -level->GetPlaneRotationY()));
        }
        // Negated, the marker comes to lie under the window's centre; near an edge, ScrollMap
        // pulls the map back within bounds at the next Update.
        content = {-float(marker.x), -float(marker.y)};
    }
    if (ui::RectTransform* map = scrollRectMap.Get())
        map->SetAnchoredPosition(content);

    if (MapRouteLine* line = lineRenderer.Get()) {
        if (!hasDestination || newCareer) {
            line->object().SetActive(false);
        } else {
            // Put in front of the tower's points so that the line begins at the aircraft; this has
            // to happen before SetPositions.
            firstPathPointsMap.insert(firstPathPointsMap.begin(), marker);
            line->object().SetActive(true);
            line->SetPositions(firstPathPointsMap);
            // One line through all the points would run straight back across the map between its
            // two edges. The copy takes the first line's rectangle because Paint counts points
            // from its corner, and the sibling place right after it.
            if (!secondPathPointsMap.empty()) {
                // The part beyond the edge: a second line beside the first.
                Object* copy = world().CreateObject(line->object().name(), line->transform().parent());
                auto* rt = copy->AddComponent<ui::RectTransform>();
                if (auto* from = line->GetComponent<ui::RectTransform>()) {
                    rt->SetAnchors(from->anchorMin(), from->anchorMax());
                    rt->SetPivot(from->pivot());
                    rt->SetSizeDelta(from->sizeDelta());
                    rt->SetAnchoredPosition(from->anchoredPosition());
                }
                auto* second = copy->AddComponent<MapRouteLine>();
                second->color = line->color;
                second->width = line->width;
                second->SetPositions(secondPathPointsMap);
                copy->transform.SetSiblingIndex(line->transform().GetSiblingIndex() + 1);
            }
        }
    }

    for (const AirportSettings& airport : airportsProperties.airportList) {
        if (newCareer) {
            if (!IsHomeAirport(airport.airportName))
                continue;
            if (Object* label = PlaceLabel(othersAirport, airport))
                if (!label->GetComponent<MyButton>())
                    label->AddComponent<MyButton>();
        } else if (hasDestination) {
            if (airport.airportName != destAirport->airportName)
                PlaceLabel(othersAirport, airport);
        } else {
            PlaceLabel(othersAirport, airport);
        }
    }
    (void)status;
}

// ---- each frame ----

void MapPopup::Update()
{
    if (!initialized)
        return;
    if (MapGestures* reader = cameraInput.Get())
        cameraInputProperties = reader->GetCameraInput();
    // Zoom goes first because ScrollMap clamps with the new zoomValue.
    ZoomMap();
    ScrollMap();
}

void MapPopup::ZoomMap()
{
    ui::RectTransform* zoom = zoomMap.Get();
    if (!zoom)
        return;
    zoomValue = Zoom(float(zoom->transform().localScale().x), cameraInputProperties.zoomInOutCamera);
    Vec3 want{zoomValue, zoomValue, 1};
    if (zoom->transform().localScale() != want)
        zoom->transform().SetLocalScale(want);
}

void MapPopup::ScrollMap()
{
    ui::RectTransform* map = scrollRectMap.Get();
    ui::RectTransform* window = scrollRect.Get();
    if (!map || !window)
        return;
    Vec2f p = map->anchoredPosition();
    p.x += kTurnToScroll * float(cameraInputProperties.rotateCamera.y);
    p.y += kTurnToScroll * float(cameraInputProperties.rotateCamera.x);
    ui::Rect r = window->rect();
    // Clamped even without a drag: zooming out widens the visible part, and a map lying at its
    // edge then has to move inward.
    Vec2f clamped = ClampScroll(p, {r.width, r.height}, zoomValue, maxWidth, maxHeight);
    if (clamped != map->anchoredPosition())
        map->SetAnchoredPosition(clamped);
}

// ---- buttons ----

void MapPopup::StartCareer(AirportsEnum airport)
{
    // The airport goes into the status before the Game scene is asked for. Clearing initialized
    // afterwards stops zooming and scrolling on this map.
    GameStatusTracker* status = gameStatus();
    if (status)
        status->SetCurrentAirport(airport);
    if (auto* analytics = AnalyticsManager::Get(world()))
        analytics->NewDesignEvent("StartAirport:" + ToString(airport));
    if (auto* loader = assetsLoader())
        loader->Load(ToString(SceneNames::Game), ToString(GUIInterfaceNames::InGameInterface));
    initialized = false;
    DisablePopup(); // one career start, however often the finger lands
}

void MapPopup::PerformClickActionsPopup(Object* button, int id)
{
    GenericPopup::PerformClickActionsPopup(button, id);
    if (!button)
        return;
    const std::string& name = button->name();
    auto tap = [this] {
        if (auto* s = soundLoader())
            s->AddFxSound(SoundNames::ButtonGenericTap, false);
    };
    GameStatusTracker* status = gameStatus();
    if (name == "CloseButton") {
        tap();
        ClosePopup(true);
    } else if (name == "PlayButton") {
        tap();
        StartCareer(status ? status->defaultAirport : AirportsEnum::SanFrancisco);
    } else if (newCareer && IsHomeAirport(name)) {
        // Labels carry airport names during a flight too; the newCareer test keeps a tap on one
        // from starting a career.
        tap();
        AirportsEnum airport{};
        if (!Parse(name, airport))
            return;
        if (status)
            status->defaultAirport = airport;
        StartCareer(airport);
    }
}

void MapPopup::BackButtonPresssed()
{
    if (newCareer)
        return; // a new career has to pick its airport
    GenericPopup::BackButtonPresssed();
}

} // namespace vt
