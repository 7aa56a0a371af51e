// The waiting room's scene, six aircraft stands on an apron at dusk, and the race scene: two
// airfields 3,000 units apart at the ends of a valley through rolling country, rings down the
// valley, six start slots on the first runway, the finish on the second, and restricted air space
// round the edge.
#include <cmath>

#include "content/SoundTable.h"
#include "content/controls/FlightControls.h"
#include "content/kit/Kit.h"
#include "content/race/RaceContent.h"
#include "content/race/RaceCourse.h"
#include "content/world/AirportTemplates.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderContext.h"
#include "engine/scene/Object.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "game/multiplayer/MultiplayerLevelManager.h"
#include "game/multiplayer/MultiplayerWaitingInterface.h"
#include "game/multiplayer/RaceParts.h"
#include "protocol/RaceRules.h"

namespace vt::content {

namespace {

// ---- the course's furniture, in scene units (10 m) ----
using namespace RaceCourse;
// With kFirstSlotX this sets where the grid lies: slot n stands at -125 - 22n along the course, so
// slot 0 is foremost at -125 and slot 5 is at -235. A wider spacing moves the rear slots further
// back along the runway and leaves slot 0 where it is.
constexpr double kSlotSpacing = 22;  // along the runway, nose to tail
constexpr double kSlotStagger = 1.6; // left and right of the centre line
constexpr double kFirstSlotX = -125; // from the runway's middle
// Cells along each side of the visible land. The collider's 97 samples in BuildTerrain are this
// number plus one, so change the two together.
constexpr int kTerrainCells = 96;
constexpr double kEdgeWallHeight = 4000;
constexpr double kEdgeWallDepth = 400;
constexpr double kRingTube = 0.9;
constexpr int kRingSegments = 48;

std::shared_ptr<Material> Lit(const Color& c, float gloss = 0.1f, float specular = 0.05f)
{
    return Material::Lit(c, gloss, specular);
}

Object* Place(World& world, const std::string& name, std::shared_ptr<Mesh> mesh,
              std::shared_ptr<Material> material, Vec3 position, Transform* parent = nullptr)
{
    Object* o = world.CreateObject(name, parent);
    o->transform.SetLocalPosition(position);
    o->AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
    return o;
}

// Sets the sky, the ambient light and one directional light for either scene. The caller chooses
// just the sky's colours and the sun's angles; ambient colour, light colour and intensity are the
// same for the day race and the dusk waiting room. Pass sunOut when the sun's object is needed
// afterwards, as the race does for its manager; null skips it.
void DaySky(World& world, Color top, Color mid, Color horizon, Vec3 sunAngles, Object** sunOut = nullptr)
{
    RenderSettings& rs = RenderSettings::Of(world);
    rs.ambientLight = Color(0.55f, 0.6f, 0.68f);
    auto sky = Material::Create("Sky", "Race Sky");
    sky->SetColor("_SkyTopColor", top);
    sky->SetColor("_SkyMidColor", mid);
    sky->SetColor("_SkyEquatorColor", horizon);
    sky->SetFloat("_SkyExponent", 1.4f);
    rs.skybox = sky;
    Object* sun = world.CreateObject("Directional Light");
    sun->transform.SetEulerAngles(sunAngles);
    auto* light = sun->AddComponent<Light>();
    light->color = Color(1.0f, 0.96f, 0.9f);
    light->intensity = 1.05f;
    rs.sun = light;
    if (sunOut)
        *sunOut = sun;
}

// Fits LandColor, which goes by height alone, to the three-coordinate callback that the terrain
// mesh takes.
Color LandColorAt(float, float y, float)
{
    return LandColor(y);
}

// Builds the land twice from the same Height function, once as a mesh to see and once as a height
// grid to collide with, and hands the land's materials to the race manager.
void BuildTerrain(World& world, MultiplayerLevelManager& race)
{
    const double w = kMaxX - kMinX, d = kMaxZ - kMinZ;
    MeshBuilder b;
    // The mesh is laid out round its own centre, so the callback adds the course's middle before
    // asking for a height. The object is then placed at that same middle, which puts each height
    // back over its true world position. Change one of the two and the land slides away from the
    // airfields, the trees and the collider.
    b.Terrain(
        {float(w), float(d)}, kTerrainCells, kTerrainCells,
        [](float x, float z) { return float(Height(x + (kMinX + kMaxX) / 2, z + (kMinZ + kMaxZ) / 2)); }, 40,
        LandColorAt);
    auto diff = Lit(Color::White(), 0.05f, 0.02f);
    diff->SetName("Land Diffuse");
    auto splat = Lit(Color::White(), 0.18f, 0.08f);
    splat->SetName("Land Detailed");
    // The land draws with a copy of the detailed material, so a change made to orig leaves diff
    // and splat as they were. The groundMat entry holds them in the order orig, diff, splat.
    auto orig = std::make_shared<Material>(*splat);
    Object* land = Place(world, "Terrain", b.Build(MeshNormals::Smooth, "Race Land"), orig,
                         {(kMinX + kMaxX) / 2, 0, (kMinZ + kMaxZ) / 2});
    land->SetTag("Ground");
    race.groundMat.push_back({orig, diff, splat});
    // The collider samples the same heights on a grid of its own.
    constexpr int samples = 97;
    std::vector<double> heights(samples * samples);
    // 97 samples enclose 96 steps, hence the division by samples - 1: the first sample falls on
    // the minimum edge and the last on the maximum. Dividing by 97 would leave the collider one
    // step short of the far edges.
    double dx = w / (samples - 1), dz = d / (samples - 1);
    // Heights are stored row by row, x running fastest: ix = 2 and iz = 1 go to index 99.
    // SetHeights gets the same layout, so swapping the two indices would mirror the ground across
    // its diagonal.
    for (int iz = 0; iz < samples; ++iz)
        for (int ix = 0; ix < samples; ++ix)
            heights[iz * samples + ix] = Height(kMinX + ix * dx, kMinZ + iz * dz);
    Object* ground = world.CreateObject("TerrainCollider");
    ground->SetTag("Ground");
    // The grid starts at its minimum corner, so the object sits there and not at the course's
    // middle, where the mesh's object is.
    ground->transform.SetPosition({kMinX, 0, kMinZ});
    ground->AddComponent<TerrainCollider>()->SetHeights(samples, samples, std::move(heights), dx, dz);
}

// The holder takes the world position and heading, and the field under it stays unturned, so the
// template can lay out its ground in local axes with the runway along +x. Both ends of the course
// use the same template.
void BuildField(World& world, const std::string& name, const Vec3& at)
{
    // The holder's name carries the airfield's name, as for the career's airports.
    Object* holder = world.CreateObject("Airports_" + name);
    holder->transform.SetPosition(at);
    holder->transform.SetEulerAngles({0, kHeadingDegrees - 90, 0}); // the runway, local +x, down the valley
    Object* field = world.CreateObject(name, &holder->transform);
    AirportTemplates::BuildGround(*field, "AirportCluj");
}

/// Trees and rocks, thinned by the quality setting.
void BuildScenery(World& world, MultiplayerLevelManager& race)
{
    // The fixed seed gives the same trees on every run. Each try draws x, then z, and a size only
    // if the place is kept, so one more draw, or a changed order, moves everything that comes
    // after it.
    RandomSource rng(2718);
    auto range = [&rng](double a, double b) { return a + (b - a) * rng.NextDouble(); };
    MeshBuilder trees[3], rocks;
    // These are tries and not trees: a place too near an airfield is dropped and not drawn again.
    // Taking i modulo 3 deals the rest over the three meshes, at most 140 to each.
    for (int i = 0; i < 420; ++i) {
        double x = range(kMinX + 300, kMaxX - 300), z = range(kMinZ + 300, kMaxZ - 300);
        const Vec3 start = StartField(), finish = FinishField();
        // Measures on the ground plane alone, leaving height out, and keeps the flat land round
        // both airfields clear of trees and rocks.
        if (glm::length(Vec2(x - start.x, z - start.z)) < kFieldFlat ||
            glm::length(Vec2(x - finish.x, z - finish.z)) < kFieldFlat)
            continue;
        float y = float(Height(x, z));
        float s = float(range(4.0, 9.0));
        MeshBuilder& t = trees[i % 3];
        t.SetColor(Color::Hex(0x2E5E2A));
        // The cone is raised by 0.9 s, the height of the trunk below it. For s = 5 the trunk is
        // 4.5 high and the cone, 9 high, is posed 4.5 above the ground.
        t.SetPose(Vec3f(float(x), y + s * 0.9f, float(z)));
        t.Cone(s * 0.45f, s * 1.8f, 7);
        t.SetColor(Color::Hex(0x5A4030));
        t.SetPose(Vec3f(float(x), y, float(z)));
        t.Cylinder(s * 0.08f, s * 0.9f, 5);
        // Every seventh try that is kept also leaves a rock beside its tree, 3 s away along x. The
        // index gives the turn, so no random number is used up here.
        if (i % 7 == 0) {
            rocks.SetColor(Color::Hex(0x8A857C));
            rocks.SetPose(Vec3f(float(x) + s * 3, y, float(z)), Vec3f(0, float(i), 0),
                          Vec3f(s, s * 0.5f, s * 0.8f));
            rocks.Sphere(1, 6, 4);
        }
    }
    auto leaves = Lit(Color::White(), 0.05f, 0.02f);
    // The vertices already hold world positions, so these objects stay at the origin; any other
    // position would shift the trees off the land.
    Object* low = Place(world, "Trees Low", trees[0].Build(MeshNormals::Flat), leaves, Vec3(0));
    Object* medium = Place(world, "Trees Medium", trees[1].Build(MeshNormals::Flat), leaves, Vec3(0));
    Object* high = Place(world, "Trees High", trees[2].Build(MeshNormals::Flat), leaves, Vec3(0));
    Object* stones = Place(world, "Rocks", rocks.Build(MeshNormals::Flat), Lit(Color::White()), Vec3(0));
    // One mesh goes into each quality list, and the rocks go with the high one. The manager gets
    // whole objects, so a level of scenery can be switched without touching single trees.
    race.lowQuality.push_back(low);
    race.mediumQuality.push_back(medium);
    race.highQuality.push_back(high);
    race.highQuality.push_back(stones);
}

/// The rings down the valley: big gates that a racer flies through on the way to the finish. Like
/// the landing rings they are only markers, with no volume of their own.
void BuildRings(World& world)
{
    MeshBuilder b;
    b.SetPose(Vec3f(0), Vec3f(90, 0, 0)); // lofted round a flat circle, then stood up to face +z
    std::vector<LoftSection> path;
    // Runs to kRingSegments inclusive: section 48 is at a full turn, on the same spot as section
    // 0, and that closes the ring. With < in place of <= the last of the 48 segments would be
    // missing.
    for (int k = 0; k <= kRingSegments; ++k) {
        const float a = float(k) / kRingSegments * 6.2831853f;
        LoftSection section;
        section.center = Vec3f(std::cos(a), 0, std::sin(a)) * float(kRingRadius);
        section.scale = Vec2f(float(kRingTube));
        path.push_back(section);
    }
    b.Loft(MeshBuilder::Circle(10), path, false, false);
    auto mesh = b.Build(MeshNormals::AsBuilt, "Race Ring");
    auto look = Material::Create("Unlit", "Race Ring");
    look->SetColor(Color(1.6f, 0.75f, 0.2f, 1));
    Object* holder = world.CreateObject("CourseRings");
    int index = 0;
    for (const Ring& ring : Rings()) {
        // All rings share one mesh and one material, so a change to the look changes every ring.
        // The holder is left at the origin, which makes the local position given here the world
        // position too.
        Object* o = Place(world, "CourseRing" + std::to_string(index++), mesh, look,
                          Along(ring.along, ring.height), &holder->transform);
        // Turns each ring's +z, the way through its hole, along the course.
        o->transform.SetEulerAngles({0, kHeadingDegrees, 0});
    }
}

// Each wall's centre lies half its depth inside the edge, so the west one fills kMinX to kMinX +
// 400. Centred at half its height, it reaches from 0 up to 4000. The walls run the full length of
// their sides and overlap in the corners, so no gap is left there, and something in a corner is
// inside two at once.
void BuildEdge(World& world)
{
    // Any trigger volume is restricted air space: four walls just inside the course's edge.
    struct Wall {
        const char* name;
        Vec3 center, size;
    };
    const double w = kMaxX - kMinX, d = kMaxZ - kMinZ;
    const Wall walls[] = {
        {"RestrictedWest",
         {kMinX + kEdgeWallDepth / 2, kEdgeWallHeight / 2, (kMinZ + kMaxZ) / 2},
         {kEdgeWallDepth, kEdgeWallHeight, d}},
        {"RestrictedEast",
         {kMaxX - kEdgeWallDepth / 2, kEdgeWallHeight / 2, (kMinZ + kMaxZ) / 2},
         {kEdgeWallDepth, kEdgeWallHeight, d}},
        {"RestrictedSouth",
         {(kMinX + kMaxX) / 2, kEdgeWallHeight / 2, kMinZ + kEdgeWallDepth / 2},
         {w, kEdgeWallHeight, kEdgeWallDepth}},
        {"RestrictedNorth",
         {(kMinX + kMaxX) / 2, kEdgeWallHeight / 2, kMaxZ - kEdgeWallDepth / 2},
         {w, kEdgeWallHeight, kEdgeWallDepth}},
    };
    for (const Wall& wall : walls) {
        Object* o = world.CreateObject(wall.name);
        o->transform.SetPosition(wall.center);
        auto* box = o->AddComponent<BoxCollider>();
        box->SetSize(wall.size);
        box->SetIsTrigger(true);
    }
}

// Puts the race together in an order that matters: the manager comes before the terrain and the
// scenery, because both builders add to its lists. The origin, the finish and the start slots are
// then handed to it as plain objects.
void BuildRaceScene(World& world)
{
    PhysicsWorld::Of(world);
    Object* sun = nullptr;
    DaySky(world, Color::Hex(0x2D6FC0), Color::Hex(0x6FA8DC), Color::Hex(0xDCE8F0), {42, 130, 0}, &sun);
    RenderSettings& rs = RenderSettings::Of(world);
    rs.fog = true;
    // The same colour as the sky's horizon, so that far land fades into the sky without an edge.
    rs.fogColor = Color::Hex(0xDCE8F0);
    rs.fogStartDistance = 1500;
    rs.fogEndDistance = 9000;

    Object* raceObject = world.CreateObject("MultiplayerLevelManager");
    auto* race = raceObject->AddComponent<MultiplayerLevelManager>();
    race->directionalLight = sun;
    AddAmbientSounds(world);

    BuildTerrain(world, *race);
    BuildField(world, "RaceStart", StartField());
    BuildField(world, "RaceFinish", FinishField());
    BuildScenery(world, *race);
    BuildRings(world);
    BuildEdge(world);

    Object* origin = world.CreateObject("RaceOrigin");
    origin->transform.SetPosition(StartField());
    race->origin = origin;
    Object* finish = world.CreateObject("FinishPoint");
    finish->transform.SetPosition(FinishField());
    finish->transform.SetEulerAngles({0, kHeadingDegrees, 0}); // along the runway
    finish->AddComponent<MultiplayerCompleteMissionPoint>();
    MeshBuilder gate;
    gate.SetColor(Color::Hex(0xFF9F1C));
    gate.Box({0.3f, 3.2f, 0.3f}, {0, 1.6f, -3.2f});
    gate.Box({0.3f, 3.2f, 0.3f}, {0, 1.6f, 3.2f});
    // The beam is centred on the tops of the posts, and its length of 6.7 is the 6.4 between their
    // centres plus one post's thickness, so it ends flush with their outer faces.
    gate.Box({0.3f, 0.5f, 6.7f}, {0, 3.2f, 0});
    auto gateLook = Material::Create("Unlit");
    gateLook->SetColor(Color(1.6f, 0.9f, 0.3f, 1));
    Place(world, "FinishGate", gate.Build(), gateLook, Vec3(0), &finish->transform);
    race->destination = finish;
    for (int slot = 0; slot < protocol::race::kColorSlots; ++slot) {
        Object* s = world.CreateObject("StartPosition" + std::to_string(slot));
        const Vec3 right(Direction().z, 0, -Direction().x);
        // Even slots stand 1.6 to one side of the centre line and odd slots 1.6 to the other, so
        // neighbours are 3.2 apart sideways. Slot 1, for example, is at -147 along and +1.6
        // across. The 0.02 lifts the point just off the runway.
        s->transform.SetPosition(Along(kFirstSlotX - slot * kSlotSpacing, 0.02) +
                                 right * ((slot % 2 ? 1 : -1) * kSlotStagger));
        s->transform.SetEulerAngles({0, kHeadingDegrees, 0}); // nose down the runway
        // The index in this list is the slot number, so the order of the loop must stay.
        race->startPosition.push_back(s);
    }

    // The views are the aircraft's own camera rigs, which the race controller brings with it.
    MakeFlightCanvas(world);
    kit::MakeCanvas(world, "PopupCanvas", 10);
}

// ---- the waiting room ----
constexpr int kStands = 6;
constexpr double kStandRadius = 8.5; // the arc the stands stand on
constexpr double kStandArc = 124;    // degrees from the first stand to the last
constexpr double kPadRadius = 2.1;

// Builds the room round the origin: the stands lie on an arc in front of the camera, and the
// script on the holder collects their spots and the camera.
void BuildWaitingScene(World& world)
{
    DaySky(world, Color::Hex(0x1B2F5A), Color::Hex(0x4B6FA6), Color::Hex(0xF3B27A), {30, 210, 0});
    MeshBuilder apron;
    apron.Plane({80, 60}, 1, 1, 4);
    // Set a hair below zero, so the apron and the undersides of the pads do not share a plane and
    // flicker.
    Place(world, "Apron", apron.Build(), Lit(Color::Hex(0x3A4048), 0.3f, 0.1f), Vec3(0, -0.01, 0));
    Object* holder = world.CreateObject("MultiplayerScriptsHolder");
    auto* view = holder->AddComponent<NetworkView>();
    view->viewId = LoadMultiplayerGame::kSceneView;
    auto* scripts = holder->AddComponent<LoadMultiplayerGame>();
    auto padLook = Lit(Color::Hex(0x59636F), 0.5f, 0.3f);
    for (int i = 0; i < kStands; ++i) {
        // The local player stands in the middle front; the others fan out behind.
        double a = (i == 0 ? 0.5 : (i - 1) / double(kStands - 2)) * kStandArc - kStandArc / 2;
        // Stand 3 is also at 0 degrees. The shorter radius, 4.675 against 8.5, brings stand 0 out
        // in front of it.
        double r = i == 0 ? kStandRadius * 0.55 : kStandRadius;
        Vec3 at(std::sin(a * Mathf::Deg2Rad) * r, 0, std::cos(a * Mathf::Deg2Rad) * r);
        MeshBuilder pad;
        pad.Cylinder(float(kPadRadius), 0.08f, 40);
        Object* stand =
            Place(world, "Stand" + std::to_string(i), pad.Build(MeshNormals::Smooth), padLook, at);
        Object* spot = world.CreateObject("Spot", &stand->transform);
        // The height of the pad, so that the spot lies on its top. Change it together with the
        // cylinder's 0.08.
        spot->transform.SetLocalPosition({0, 0.08, 0});
        // Adding 180 to the stand's angle faces the middle of the arc, and the further 25 turns
        // each aircraft a little to the side. Stand 1, at -62, gets 143.
        spot->transform.SetLocalEulerAngles({0, 180 + a + 25, 0});
        scripts->planePositions.push_back(spot);
    }
    Object* cameraObject = world.CreateObject("Main Camera");
    cameraObject->SetTag("MainCamera");
    // The roster covers the left third of the screen: the stands fill the rest.
    cameraObject->transform.SetPosition({-5.6, 4.4, -8.5});
    // Camera and target both lie left of x = 0, where the arc is centred, which moves the stands
    // to the right in the picture.
    cameraObject->transform.LookAt({-4.0, 0.4, 4});
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->fieldOfView = 58;
    camera->nearClipPlane = 0.05f;
    camera->farClipPlane = 400;
    camera->clearFlags = CameraClearFlags::Skybox;
    scripts->mainCamera = cameraObject;
    kit::MakeCanvas(world, "InterfaceCanvas", 0);
    kit::MakeCanvas(world, "PopupCanvas", 10);
}

// The view gets no id here, unlike the waiting room's, which takes a constant one as its scene is
// built.
void BuildViewHolder(Object& root)
{
    root.AddComponent<NetworkView>();
    root.AddComponent<Sync>();
}

} // namespace

// Only enters the builders under their names; nothing is built until a scene or template is asked
// for by that name.
void RegisterRaceScenes(World& world)
{
    Resources::RegisterTemplate(protocol::race::kViewHolderTemplate, BuildViewHolder);
    world.RegisterScene("MultiplayerWaiting", BuildWaitingScene);
    world.RegisterScene("MultiplayerGame", BuildRaceScene);
}

// The one call that enters all of the race's content: screens, popups, display and scenes.
void RegisterRaceContent(World& world)
{
    RegisterRaceScreens();
    RegisterRacePopups();
    RegisterRaceDisplay();
    RegisterRaceScenes(world);
}

} // namespace vt::content
