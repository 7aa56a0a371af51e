/*
 * Draws aircraft models or their icons and saves the result as one PNG. The command picks one of
 * three paths: an icon sheet composed directly from pixels, five garage views of one aircraft, or
 * four views of one or every aircraft. The two model paths load a scene first, then add a model
 * and cameras, step two frames and capture what the renderer drew. For the four views the command
 * owns a camera list that passes from one aircraft to the next, while each model is destroyed
 * after its capture so that it cannot appear in the next picture.
 */
#include "driver/FleetCommand.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "content/aircraft/AircraftDesigns.h"
#include "content/aircraft/AircraftGraphics.h"
#include "content/aircraft/AircraftIcons.h"
#include "content/aircraft/GarageCameraPresets.h"
#include "driver/DriverCommands.h"
#include "engine/host/App.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "game/aircraft/PlaneVisuals.h"

namespace vt::drive {

namespace {

constexpr float kFieldOfView = 18; // degrees: a long lens, close to a drawing's flat view
constexpr int kSheetColumns = 4;

struct View {
    Vec3 direction; // from the aircraft to the camera
    ViewportRect rect;
};

/// Four cameras in the quarters of the picture, aimed at the aircraft.
void PlaceCameras(World& world, const content::AircraftDesign& d, std::vector<Object*>& cameras)
{
    // The rects count y upwards, so the side view is at the top left, the front at the top right,
    // the view from above at the bottom left and the rear quarter at the bottom right.
    const View views[4] = {{Vec3(-1, 0.02, 0), {0, 0.5f, 0.5f, 0.5f}},
                           {Vec3(0, 0.05, 1), {0.5f, 0.5f, 0.5f, 0.5f}},
                           {Vec3(0.001, 1, 0), {0, 0, 0.5f, 0.5f}},
                           {Vec3(-0.8, 0.45, -0.75), {0.5f, 0, 0.5f, 0.5f}}};
    // The largest dimension is framed with some margin: for length 10, span 12 and height 3,
    // extent is 12 * 0.62 = 7.44 against a half span of 6, and the distance comes to about 47.
    double extent = std::max({d.length, d.span, d.height * 2}) * 0.62;
    double distance = extent / std::tan(kFieldOfView * 0.5 * Mathf::Deg2Rad);
    // The tail lies at noseZ - length, so the z term is the middle between nose and tail, wherever
    // the model's origin sits along the body.
    Vec3 target(0, d.height * 0.4, (d.fuselage.noseZ + d.fuselage.noseZ - d.length) * 0.5);
    for (int i = 0; i < 4; ++i) {
        // The first call creates the four cameras; later calls find them in the list and only move
        // them, so the list must not outlive the scene that holds them.
        Object* o = cameras.size() > size_t(i) ? cameras[size_t(i)] : world.CreateObject("FleetCamera");
        if (cameras.size() <= size_t(i))
            cameras.push_back(o);
        auto* cam = o->GetComponent<Camera>() ? o->GetComponent<Camera>() : o->AddComponent<Camera>();
        // The view from above keeps the full angle the distance was worked out for. The others
        // narrow to 12.96 degrees, which enlarges the aircraft by about 1.4.
        cam->fieldOfView = kFieldOfView * (i == 2 ? 1.0f : 0.72f);
        // Both clip planes scale with the distance, so a small and a large aircraft get the same
        // depth proportions.
        cam->nearClipPlane = float(distance * 0.2);
        cam->farClipPlane = float(distance * 4);
        cam->clearFlags = CameraClearFlags::SolidColor;
        cam->backgroundColor = Color::Hex(0x6f93b8);
        cam->rect = views[i].rect;
        cam->depth = float(i);
        Vec3 dir = V3::Normalize(views[i].direction);
        o->transform.SetPosition(target + dir * distance);
        // Looking down, the usual up vector would be almost parallel to the view direction and
        // leave the roll undefined, so +z serves as up there.
        o->transform.SetRotation(Q::LookRotation(-dir, i == 2 ? Vec3(0, 0, 1) : V3::Up));
    }
}

void BuildStage(World& world)
{
    Object* sun = world.CreateObject("Sun");
    sun->AddComponent<Light>()->intensity = 1.1f;
    sun->transform.SetRotation(Q::Euler(50, 35, 0));
    MeshBuilder mb;
    mb.SetColor(Color::Hex(0x66705f));
    mb.Plane(Vec2f(400, 400));
    Object* ground = world.CreateObject("Floor");
    // Slightly below zero, so that model surfaces lying at height zero do not share a plane with
    // the floor and flicker.
    ground->transform.SetPosition(Vec3(0, -0.002, 0));
    ground->AddComponent<MeshRenderer>(mb.Build(), Material::Create("Standard", "Floor"));
    RenderSettings::Of(world).ambientLight = Color(0.5f, 0.53f, 0.58f, 1);
}

/// Draws one aircraft into a picture of the four views.
bool Picture(Driver& d, PlaneName plane, std::vector<Object*>& cameras, Image& out)
{
    World& world = d.world();
    Object* model = Resources::Instantiate(content::AircraftGraphicsPath(plane));
    if (!model)
        return false;
    if (auto* v = model->GetComponent<PlaneVisuals>()) {
        v->PreparePlaneToShow();
        v->TurnOnLights(true);
    }
    PlaceCameras(world, content::AircraftDesigns::Get(plane), cameras);
    // The new model and the moved cameras go through two frames of the game before the picture is
    // taken.
    d.Step(2);
    bool ok = d.app().DrawNow() && d.app().renderer()->Capture(out);
    // Runs even when drawing or capturing failed, so ok is kept first and returned afterwards.
    world.DestroyImmediate(model);
    return ok;
}

/// Pastes a picture, shrunk by a whole factor, at a place in the sheet.
void Paste(Image& sheet, const Image& tile, int x0, int y0, int shrink)
{
    // Rows and columns that do not fill a whole block are dropped: a width of 5 shrunk by 2 gives
    // 2 pixels.
    for (int y = 0; y < tile.height / shrink; ++y)
        for (int x = 0; x < tile.width / shrink; ++x) {
            // Sums need more than a byte. With shrink 2, the values 10, 20, 30 and 41 add up to
            // 101 and store 25, rounded down.
            int acc[4] = {0, 0, 0, 0};
            for (int sy = 0; sy < shrink; ++sy)
                for (int sx = 0; sx < shrink; ++sx) {
                    uint8_t px[4];
                    tile.GetPixel(x * shrink + sx, y * shrink + sy, px);
                    for (int c = 0; c < 4; ++c)
                        acc[c] += px[c];
                }
            int tx = x0 + x, ty = y0 + y;
            // Clips at the right and bottom edges only, so x0 and y0 must not be negative.
            if (tx >= sheet.width || ty >= sheet.height)
                continue;
            uint8_t* p = &sheet.pixels[size_t((ty * sheet.width + tx) * 4)];
            for (int c = 0; c < 4; ++c)
                p[c] = uint8_t(acc[c] / (shrink * shrink));
        }
}

/// The icons of the whole fleet on one sheet, over a grey that shows their transparent ground.
Image IconSheet()
{
    constexpr int kColumns = 6;
    const int w = content::kAircraftIconWidth, h = content::kAircraftIconHeight;
    const int count = EnumCount<PlaneName>();
    Image sheet;
    sheet.width = w * kColumns;
    // Rounds up to whole rows: 13 icons in 6 columns take (13 + 5) / 6 = 3 rows.
    sheet.height = h * ((count + kColumns - 1) / kColumns);
    sheet.channels = 4;
    // The fill makes the sheet opaque; the loops below and the blending write only the three
    // colour channels, so alpha stays 255.
    sheet.pixels.assign(size_t(sheet.width * sheet.height * 4), 255);
    for (int y = 0; y < sheet.height; ++y)
        for (int x = 0; x < sheet.width; ++x)
            for (int c = 0; c < 3; ++c)
                sheet.pixels[size_t((y * sheet.width + x) * 4 + c)] = ((x / 16 + y / 16) & 1) ? 150 : 170;
    for (int i = 0; i < count; ++i) {
        Image icon = content::DrawAircraftIcon(PlaneName(i));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                uint8_t px[4];
                icon.GetPixel(x, y, px);
                // Icon 7 starts at column 1 of row 1, that is at pixel (w, h).
                uint8_t* q =
                    &sheet.pixels[size_t(((i / kColumns * h + y) * sheet.width + i % kColumns * w + x) * 4)];
                // Blends by the icon's alpha: colour 200 at alpha 128 over ground 170 gives (200 *
                // 128 + 170 * 127) / 255 = 185.
                for (int c = 0; c < 3; ++c)
                    q[c] = uint8_t((px[c] * px[3] + q[c] * (255 - px[3])) / 255);
            }
    }
    return sheet;
}

/// The garage camera's five places for one aircraft: default, right wing, left wing, fin and
/// body lettering, each in a 16:9 view.
bool GaragePicture(Driver& d, PlaneName plane, Image& out)
{
    World& world = d.world();
    Object* model = Resources::Instantiate(content::AircraftGraphicsPath(plane));
    if (!model)
        return false;
    auto* v = model->GetComponent<PlaneVisuals>();
    v->PreparePlaneToShow();
    const CameraGarageProperties preset = content::GarageCameraPreset(plane);
    struct Place {
        CircleCameraValue values;
        Vec3 lookAt;
    };
    // A missing lettering yields the zero vector, which the camera loop below takes as the sign to
    // leave that view empty.
    auto at = [](TextMesh* t) { return t ? t->transform().position() : Vec3(0); };
    const Place places[5] = {{preset.defaultValues, Vec3(0, preset.lookAtHeight, 0)},
                             {preset.rightWingText, at(v->rightWingText.Get())},
                             {preset.leftWingText, at(v->leftWingText.Get())},
                             {preset.tailText, at(v->tailRightText.Get())},
                             {preset.bodyText, at(v->bodyRightText.Get())}};
    // Thirds of the picture, 16:9 each like the screen: the default place at the top left, then
    // across and down.
    const float third = 1.0f / 3;
    const ViewportRect rects[5] = {{0, 2 * third, third, third},
                                   {third, 2 * third, third, third},
                                   {2 * third, 2 * third, third, third},
                                   {0, third, third, third},
                                   {third, third, third, third}};
    std::vector<Object*> cameras;
    for (int i = 0; i < 5; ++i) {
        Object* o = world.CreateObject("GarageCamera");
        cameras.push_back(o);
        auto* cam = o->AddComponent<Camera>();
        cam->fieldOfView = preset.fieldOfView;
        cam->nearClipPlane = 0.02f;
        cam->farClipPlane = 200;
        cam->clearFlags = CameraClearFlags::SolidColor;
        cam->backgroundColor = Color::Hex(0x39424c);
        cam->rect = rects[i];
        cam->depth = float(i);
        const Place& p = places[i];
        // The default place is exempt, because its look-at point is legitimately zero when the
        // preset's height is zero.
        if (i > 0 && p.lookAt == Vec3(0)) {
            // No such lettering: an empty view.
            o->transform.SetPosition(Vec3(0, 500, 0));
            // From 500 up, looking away from the stage, the camera sees only its background
            // colour. Forward serves as the up vector because the view direction is already up.
            o->transform.SetRotation(Q::LookRotation(V3::Up, V3::Forward));
            continue;
        }
        const double a = p.values.angle * Mathf::Deg2Rad;
        // The camera circles the look-at point horizontally, but its height is absolute. Looking
        // at (2, 1, 0) with radius 4, angle 90 and height 3 puts the eye at (2, 3, 4).
        Vec3 eye(p.lookAt.x + p.values.radius * std::cos(a), p.values.height,
                 p.lookAt.z + p.values.radius * std::sin(a));
        o->transform.SetPosition(eye);
        o->transform.SetRotation(Q::LookRotation(V3::Normalize(p.lookAt - eye), V3::Up));
    }
    d.Step(2);
    bool ok = d.app().DrawNow() && d.app().renderer()->Capture(out);
    for (Object* o : cameras)
        world.DestroyImmediate(o);
    world.DestroyImmediate(model);
    return ok;
}

bool Fleet(Driver& d, const std::vector<std::string>& w, const std::string&, std::string& failure)
{
    // The length test comes first so that the subtraction cannot wrap below zero; the shortest
    // name accepted is like "a.png", and the ending must be lower case.
    if (w.size() < 2 || w[1].size() < 5 || w[1].substr(w[1].size() - 4) != ".png") {
        failure = "usage: fleet FILE.png [NAME [garage]|icons]";
        return false;
    }
    // Checked before aircraft names are parsed, and needs no scene, since icons are drawn without
    // the world.
    if (w.size() >= 3 && w[2] == "icons") {
        if (!IconSheet().SavePng(w[1])) {
            failure = "could not write " + w[1];
            return false;
        }
        return true;
    }
    World& world = d.world();
    // Registered once per world, so the command can be repeated in one script; the scene itself is
    // loaded anew on each run.
    if (!world.HasScene("FleetSheet"))
        world.RegisterScene("FleetSheet", [](World& wd) { BuildStage(wd); });
    world.LoadSceneNow("FleetSheet");
    std::vector<Object*> cameras;
    std::vector<PlaneName> planes;
    if (w.size() >= 3) {
        PlaneName p;
        if (!Parse(w[2], p)) {
            failure = "no aircraft named " + w[2];
            return false;
        }
        planes.push_back(p);
        if (w.size() >= 4 && w[3] == "garage") {
            if (!world.HasScene("FleetGarage"))
                world.RegisterScene("FleetGarage", [](World& wd) {
                    BuildStage(wd);
                    // Relies on the name BuildStage gives the ground, so the two must change
                    // together.
                    wd.Find("Floor")->GetComponent<MeshRenderer>()->material()->SetColor(
                        Color::Hex(0x9aa1a8));
                });
            world.LoadSceneNow("FleetGarage");
            Image picture;
            if (!GaragePicture(d, p, picture) || !picture.SavePng(w[1])) {
                failure = "could not draw the garage places of " + w[2];
                return false;
            }
            return true;
        }
    } else {
        // Counts on the enum's values running from zero without gaps.
        for (int i = 0; i < EnumCount<PlaneName>(); ++i)
            planes.push_back(PlaneName(i));
    }
    Image sheet;
    for (size_t i = 0; i < planes.size(); ++i) {
        Image tile;
        // One aircraft that fails ends the command before anything is written.
        if (!Picture(d, planes[i], cameras, tile)) {
            failure = "could not draw " + ToString(planes[i]);
            return false;
        }
        if (planes.size() == 1) {
            sheet = tile;
            break;
        }
        int shrink = 2, tw = tile.width / shrink, th = tile.height / shrink;
        // The first tile sets the cell size for the whole sheet. Pictures of 1280x720 give cells
        // of 640x360, and 13 aircraft in 4 columns need (13 + 3) / 4 = 4 rows.
        if (sheet.empty()) {
            int rows = int((planes.size() + kSheetColumns - 1) / kSheetColumns);
            sheet.width = tw * kSheetColumns;
            sheet.height = th * rows;
            sheet.channels = 4;
            sheet.pixels.assign(size_t(sheet.width * sheet.height * 4), 40);
        }
        // Aircraft 5 goes to column 1 of row 1.
        Paste(sheet, tile, int(i % kSheetColumns) * tw, int(i / kSheetColumns) * th, shrink);
    }
    // With an error code the folder call does not throw; a folder that could not be made shows up
    // when saving fails. A bare file name has an empty parent and skips this.
    std::error_code ec;
    std::filesystem::path folder = std::filesystem::path(w[1]).parent_path();
    if (!folder.empty())
        std::filesystem::create_directories(folder, ec);
    if (!sheet.SavePng(w[1])) {
        failure = "could not write " + w[1];
        return false;
    }
    return true;
}

} // namespace

void RegisterFleetCommand()
{
    Driver::Register("fleet", Fleet);
}

} // namespace vt::drive
