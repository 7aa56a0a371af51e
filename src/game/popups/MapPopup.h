#pragma once
// The world map. For a new career it lists the home airports as buttons: a tap on one starts the
// career there, "PlayButton" at the default airport, and it cannot be closed. During a flight it
// shows the aircraft turned to its heading, what is left of the tower's route (two lines when the
// route crosses the map's east-west edge), the destination and the other airports; it closes.
// In both, a drag scrolls and a pinch (or the wheel) zooms between 1x and 2x.
//
// Map units: the picture is mapWidth x mapHeight interface units, x east, y north, the origin at
// its south-west corner; a world position (x, z) is (x, z) x mapScale on it.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/io/Enum.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "game/controls/CameraInputProperties.h"
#include "game/core/GenericPopup.h"
#include "game/missions/CheckpointInformation.h"

namespace vt {

/// The side of its dot on which an airport's name stands.
VT_ENUM(Position, UpRight, UpLeft, DownRight, DownLeft)

/// A label template for one side.
struct AirportsTag {
    Position alignament = Position::UpRight;
    std::string obj; // the template's path
};

/// An airport's label on the map.
class AirportNameTag : public Component {
public:
    Handle<ui::Text> nameTag;
    /// Shows the name with a space before each inner capital, in upper case.
    void SetAirportName(const std::string& name);
};

/// The route on the map: a line through points given in its rectangle's local units (map units
/// when the rectangle lies on the map's origin).
class MapRouteLine : public ui::Graphic {
public:
    float width = 6; // units
    void SetPositions(const std::vector<Vec3>& points) { positions = points; }
    const std::vector<Vec3>& Positions() const { return positions; }
    void Paint(ui::Painter& painter, const ui::Rect& rect) override;
    bool HitTest(Vec2f, const ui::Rect&) const override { return false; }

private:
    std::vector<Vec3> positions;
};

/// Reads drags and pinches over its rectangle (and the wheel, as a pinch) into the camera
/// gesture record, once a frame: 360 degrees of turn per full screen width or height, dragging
/// right or up negative; the pinch as the shrink of the fingers' distance in screen widths.
class MapGestures : public Component,
                    public ui::IBeginDragHandler,
                    public ui::IDragHandler,
                    public ui::IEndDragHandler,
                    public ui::IScrollHandler {
public:
    /// Pinch per wheel step: a step away from the player zooms in by 0.2.
    static constexpr float kWheelPinch = 0.02f;

    /// This frame's gestures; what was read since the last call.
    const CameraInputProperties& GetCameraInput();

    void OnBeginDrag(ui::PointerEventData& e) override;
    void OnDrag(ui::PointerEventData& e) override;
    void OnEndDrag(ui::PointerEventData& e) override;
    void OnScroll(ui::PointerEventData& e) override;

private:
    struct Finger {
        int id;
        Vec2f position;
    };
    Finger* Find(int id);
    std::vector<Finger> fingers;
    Vec2 pendingTurn{0, 0};
    float pendingPinch = 0;
    CameraInputProperties frame;
};

class MapPopup : public GenericPopup {
public:
    static constexpr int kHomeAirports = 17;
    static const std::array<const char*, kHomeAirports> selectHomeAirport;

    std::vector<AirportsTag> destinationsAirport;
    std::vector<AirportsTag> othersAirport;
    Handle<ui::RectTransform> playerPlane;
    Handle<ui::RectTransform> scrollRectMap; // moves
    Handle<ui::RectTransform> zoomMap;       // scales
    /// Where the labels go: a rectangle on the map's origin, the map's size.
    Handle<ui::RectTransform> airportLabels;
    Handle<Object> closeButton;
    Handle<Object> playButton;
    Handle<ui::Text> playText;
    Handle<ui::Text> selectStartAirportText;
    Handle<MapRouteLine> lineRenderer;
    Handle<Object> destinationAirport;
    AirportProperties airportsProperties;
    std::optional<AirportSettings> destAirport;
    CameraInputProperties cameraInputProperties;
    float mapWidth = 3072;
    float mapHeight = 3072;
    float mapScale = 0;
    Handle<ui::RectTransform> scrollRect;
    float maxWidth = 0;
    float maxHeight = 0;
    float zoomValue = 1;
    Handle<MapGestures> cameraInput;
    bool initialized = false;
    std::vector<Vector3> pathPoints; // world units
    std::vector<Vec3> firstPathPointsMap;
    std::vector<Vec3> secondPathPointsMap;
    bool twoPaths = false;
    /// The content's position for a new career, so that the home airports are in view.
    Vec2f newCareerPosition{-1218, -1750};

    void Start() override;
    void Update() override;
    void PerformClickActionsPopup(Object* button, int id) override;
    void TapButtonSound() override {}
    void BackButtonPresssed() override;

    bool NewCareer() const { return newCareer; }
    static bool IsHomeAirport(const std::string& airport);
    static Position GetCorrectAlignament(const std::string& airport);
    /// An airport's place on the map.
    static Vec3 AirportMapPosition(const AirportSettings& airport, float mapScale);
    /// The aircraft's absolute world position brought into the map: its position in the scene
    /// plus the start tile's corner less the tile holder's move, wrapped into the map.
    static Vec3 PlaneWorldPosition(const Vec3& planeLocal, int startI, int startJ, const Vec3& tileHolder);
    /// The route (world units) in map units, cut where a point lies exactly on the map's east or
    /// west edge: the points up to the edge go to `first`, the edge point mirrored and the rest
    /// to `second`.
    static bool SplitRoute(const std::vector<Vector3>& route, float mapScale, float mapWidth,
                           std::vector<Vec3>& first, std::vector<Vec3>& second);
    /// The zoom after a pinch of `pinch` from the present scale, within 1 and 2.
    static float Zoom(float scale, float pinch);
    /// A content position held so that the window shows only the map.
    static Vec2f ClampScroll(Vec2f position, Vec2f window, float zoom, float maxWidth, float maxHeight);

private:
    void Populate();
    Object* PlaceLabel(const std::vector<AirportsTag>& templates, const AirportSettings& airport);
    void StartCareer(AirportsEnum airport);
    void ZoomMap();
    void ScrollMap();
    bool newCareer = false;
};

} // namespace vt
