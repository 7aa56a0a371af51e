/*
 * Draws aircraft on a plain apron scene through each of their cameras and tiles the shrunk
 * pictures into PNG contact sheets. The command loads the apron, then makes one sheet for a named
 * aircraft or several for the whole fleet. For each aircraft in a sheet, the drawing step spawns
 * it, goes through its cameras and hands each capture to a callback, which pastes it into the
 * shared sheet image. Aircraft are drawn one after another in the same world, so each is removed
 * before the next is spawned. The first failure ends the command, though sheets already written
 * stay on disk.
 */
#include "driver/CamerasCommand.h"

#include <functional>
#include <string>
#include <vector>

#include "content/aircraft/AircraftGraphics.h"
#include "driver/DriverCommands.h"
#include "engine/host/App.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "game/aircraft/PlaneEngine.h"
#include "game/aircraft/PlaneVisuals.h"
#include "game/cameras/CameraManager.h"

namespace vt::drive {

namespace {

/// Chase, cockpit, nose and passenger.
constexpr int kCamerasPerAircraft = 4;
// With four cameras each, a full sheet holds 32 pictures.
constexpr int kAircraftPerSheet = 8;
/// A few physics steps let the chase camera settle behind the aircraft.
constexpr int kSettleFrames = 5;

void BuildApron(World& world)
{
    Object* sun = world.CreateObject("Sun");
    sun->AddComponent<Light>()->intensity = 1.1f;
    sun->transform.SetRotation(Q::Euler(45, 30, 0));
    RenderSettings::Of(world).ambientLight = Color(0.5f, 0.53f, 0.58f, 1);
    MeshBuilder mb;
    mb.SetColor(Color::Hex(0x8a8f86));
    mb.Plane(Vec2f(4000, 4000));
    Object* ground = world.CreateObject("Ground");
    ground->SetTag("Ground");
    ground->transform.SetPosition(Vec3(0, -0.002, 0));
    ground->AddComponent<MeshRenderer>(mb.Build(), Material::Create("Standard", "Apron"));
    PhysicsWorld::Of(world);
    auto* floor = ground->AddComponent<BoxCollider>();
    floor->SetSize({4000, 1, 4000});
    // Half the box's height below the object, so its top face lies level with the drawn ground.
    floor->SetCenter({0, -0.5, 0});
    // Markers at a known spacing give a sense of the distance in the pictures.
    MeshBuilder line;
    line.SetColor(Color::White());
    line.Plane(Vec2f(0.15f, 60));
    auto lineMaterial = Material::Create("Standard", "Line");
    // Lines at x = -6, -3, 0, 3 and 6, raised slightly above the ground so that the two surfaces
    // don't flicker through each other.
    for (int i = -2; i <= 2; ++i) {
        Object* o = world.CreateObject("Line");
        o->transform.SetPosition(Vec3(i * 3.0, 0.001, 20));
        o->AddComponent<MeshRenderer>(line.Build(), lineMaterial);
    }
}

/// Pastes a picture, shrunk by a whole factor, at a place in the sheet.
void Paste(Image& sheet, const Image& tile, int x0, int y0, int shrink)
{
    // Whole-number division drops leftover pixels at the far edges: a width of 1282 shrunk by 4
    // gives 320 columns, and the last two source columns are not read.
    for (int y = 0; y < tile.height / shrink; ++y)
        for (int x = 0; x < tile.width / shrink; ++x) {
            // Each output pixel is the average of a shrink by shrink block, summed per channel in
            // int because a byte would overflow: 16 pixels of 255 make 4080.
            int acc[4] = {0, 0, 0, 0};
            for (int sy = 0; sy < shrink; ++sy)
                for (int sx = 0; sx < shrink; ++sx) {
                    uint8_t px[4];
                    tile.GetPixel(x * shrink + sx, y * shrink + sy, px);
                    for (int c = 0; c < 4; ++c)
                        acc[c] += px[c];
                }
            // The index assumes four bytes per pixel and a sheet with room for the whole picture
            // at this place.
            uint8_t* p = &sheet.pixels[size_t(((y0 + y) * sheet.width + x0 + x) * 4)];
            for (int c = 0; c < 4; ++c)
                p[c] = uint8_t(acc[c] / (shrink * shrink));
        }
}

/// Draws every camera of an aircraft, each picture shrunk and handed to `paste` with its index.
bool DrawCameras(Driver& d, PlaneName plane, const std::function<void(int, const Image&)>& paste,
                 std::string& failure)
{
    World& world = d.world();
    Object* aircraft = Resources::Instantiate("Airplanes/Engines/" + ToString(plane) + "-Engine");
    Object* model = aircraft
                        ? Resources::Instantiate(content::AircraftGraphicsPath(plane), &aircraft->transform)
                        : nullptr;
    // Stays null if either the engine object or the model failed to load, so one test covers both,
    // and the aircraft is known to exist after it.
    auto* visuals = model ? model->GetComponent<PlaneVisuals>() : nullptr;
    if (!visuals) {
        failure = "no model of " + ToString(plane);
        return false;
    }
    // Kinematic, so that gravity and forces don't move the aircraft while the frames below are
    // stepped.
    if (auto* body = aircraft->GetComponent<Rigidbody>())
        body->SetIsKinematic(true);
    auto* manager = world.CreateObject("CameraManager")->AddComponent<CameraManager>();
    manager->InitializeCameraManager(&aircraft->transform, visuals->planeCameras, 0, QualityLevel::High,
                                     nullptr, aircraft->GetComponent<PlaneEngine>()->GetCameraProperties());
    bool ok = true;
    for (int i = 0; i < manager->CameraCount() && ok; ++i) {
        manager->SwitchCamera(i);
        // The interior has to follow the camera just chosen, since the same model is seen from
        // inside and outside.
        visuals->ActivateInterior(manager->IsInteriorCamera());
        for (int f = 0; f < kSettleFrames; ++f) {
            manager->UpdateCamera();
            d.Step();
        }
        Image tile;
        ok = d.app().DrawNow() && d.app().renderer()->Capture(tile);
        if (ok)
            paste(i, tile);
    }
    // Runs after a failed capture too, so this aircraft and its cameras don't show up in the next
    // one's pictures.
    manager->DestroyAllCameras();
    world.DestroyImmediate(aircraft);
    d.Step();
    if (!ok)
        failure = "could not draw " + ToString(plane);
    return ok;
}

/// The aircraft in rows, their cameras in columns (one aircraft: two by two, larger).
bool Sheet(Driver& d, const std::vector<PlaneName>& planes, const std::string& file, std::string& failure)
{
    const bool single = planes.size() == 1;
    // From captures of 1280 by 720, a single aircraft gives four pictures of 640 by 360, and a
    // fleet sheet has pictures of 320 by 180, four to a row.
    const int columns = single ? 2 : kCamerasPerAircraft, shrink = single ? 2 : 4;
    Image sheet;
    for (size_t row = 0; row < planes.size(); ++row) {
        auto paste = [&](int camera, const Image& tile) {
            const int tw = tile.width / shrink, th = tile.height / shrink;
            // The picture's running number, turned into a cell below. Camera 2 of the second
            // aircraft is 6, which in four columns is column 2, row 1; camera 3 of a single
            // aircraft is 3, which in two columns is column 1, row 1.
            const int k = int(row) * kCamerasPerAircraft + camera;
            // The sheet can only be sized once the first capture tells how large a picture is.
            // Later captures are expected to have the same size.
            if (sheet.empty()) {
                // Rounded up to whole rows: one aircraft gives (4 + 1) / 2 = 2, eight give (32 +
                // 3) / 4 = 8.
                const int rows = (int(planes.size()) * kCamerasPerAircraft + columns - 1) / columns;
                sheet.width = tw * columns;
                sheet.height = th * rows;
                sheet.channels = 4;
                sheet.pixels.assign(size_t(sheet.width * sheet.height * 4), 40);
            }
            // A fifth camera would land in the cells of the next aircraft, or past the end of the
            // sheet, so it is left out.
            if (camera < kCamerasPerAircraft)
                Paste(sheet, tile, (k % columns) * tw, (k / columns) * th, shrink);
        };
        if (!DrawCameras(d, planes[row], paste, failure))
            return false;
    }
    if (!sheet.SavePng(file)) {
        failure = "could not write " + file;
        return false;
    }
    return true;
}

bool Cameras(Driver& d, const std::vector<std::string>& w, const std::string&, std::string& failure)
{
    // At least five characters means a name before the extension, and it keeps the subtraction
    // from going below zero.
    if (w.size() < 2 || w[1].size() < 5 || w[1].substr(w[1].size() - 4) != ".png") {
        failure = "usage: cameras FILE.png [NAME]";
        return false;
    }
    World& world = d.world();
    // Registered once per world, as the command may run again; the load below happens on every
    // run.
    if (!world.HasScene("CameraApron"))
        world.RegisterScene("CameraApron", [](World& wd) { BuildApron(wd); });
    world.LoadSceneNow("CameraApron");
    if (w.size() >= 3) {
        PlaneName p;
        if (!Parse(w[2], p)) {
            failure = "no aircraft named " + w[2];
            return false;
        }
        return Sheet(d, {p}, w[1], failure);
    }
    // The fleet on a few sheets, FILE-1.png and on.
    const std::string stem = w[1].substr(0, w[1].size() - 4);
    std::vector<PlaneName> group;
    for (int i = 0, n = 1; i < EnumCount<PlaneName>(); ++i) {
        group.push_back(PlaneName(i));
        // A sheet is written when the group is full or the fleet ends, so 19 aircraft would give
        // sheets of 8, 8 and 3. The group is then emptied for the next sheet.
        if (int(group.size()) == kAircraftPerSheet || i + 1 == EnumCount<PlaneName>()) {
            if (!Sheet(d, group, stem + "-" + std::to_string(n++) + ".png", failure))
                return false;
            group.clear();
        }
    }
    return true;
}

} // namespace

void RegisterCamerasCommand()
{
    Driver::Register("cameras", Cameras);
}

} // namespace vt::drive
