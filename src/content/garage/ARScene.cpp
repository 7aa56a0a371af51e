// The augmented-reality view and the photo mode's views. No live camera picture can be had here,
// so the view shows the selected aircraft as a model on a table in a quiet room, and the player
// walks the camera round it with a finger. The photo mode's capture view holds the shutter; its
// share view shows the picture with the share, keep and discard buttons.
#include <algorithm>
#include <cmath>

#include "content/aircraft/AircraftDesigns.h"
#include "content/garage/GarageParts.h"
#include "content/kit/Localise.h"
#include "content/kit/Transitions.h"
#include "engine/host/App.h"
#include "engine/input/Input.h"
#include "engine/io/Files.h"
#include "engine/io/Log.h"
#include "engine/io/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "engine/ui/EventSystem.h"
#include "game/aircraft/PlaneVisuals.h"
#include "game/core/GameManager.h"
#include "game/core/GameStatusTracker.h"
#include "game/core/GenericInterfaceController.h"
#include "game/missions/LevelManager.h"
#include "game/screens/ARInterface.h"
#include "game/screens/ShareScreenshot.h"
#include "online/AdvertsClient.h"

namespace vt::content {

using namespace kit;

namespace {

constexpr float kTableTop = 0.09f;         // units above the floor (0.9 m)
constexpr float kModelSpan = 0.12f;        // the model's largest size on the table, units
constexpr double kPictureDelay = 1;        // seconds before the taken picture shows
constexpr Vec2f kShutterPlace{-330, -170}; // from the screen's middle, in the flight controls' frame

/// Walks the camera round the table: one finger turns round it and lifts or lowers the view.
class TableViewer : public Component {
public:
    // The point looked at is 0.02 above the table top, near the middle of the model rather than at
    // its wheels.
    Vec3 target{0, kTableTop + 0.02, 0};
    // The angle is in degrees, from the x axis towards z; height and radius are measured from the
    // target. The start puts the camera at about (-0.25, 0.2, -0.17).
    double angle = 215, height = 0.09, radius = 0.3;

    void Start() override { Place(); }
    void LateUpdate() override
    {
        // Two or more fingers leave the view as it is. What lies under the finger is tested when
        // the touch begins and remembered for the whole drag, so a drag that starts on a button
        // does not turn the camera even after it has left the button.
        if (Input::touchCount() == 1) {
            const Touch& t = Input::GetTouch(0);
            if (t.phase == TouchPhase::Began)
                overInterface = ui::EventSystem::Of(world())
                                    .Raycast(Vec2f(float(t.position.x), float(t.position.y)))
                                    .graphic != nullptr;
            else if (t.phase == TouchPhase::Moved && !overInterface) {
                // A sideways drag of 100 turns the view by 30 degrees. The angle may grow without
                // limit, as the sine and cosine repeat.
                angle -= t.deltaPosition.x * 0.3;
                // A drag of 100 lifts the camera by 0.05. The limits keep it between 0.13 and 0.41
                // above the floor, so it never sinks below the table top at 0.09.
                height = std::clamp(height + t.deltaPosition.y * 0.0005, 0.02, 0.3);
            }
        }
        Place();
    }

private:
    void Place()
    {
        // The radius is horizontal, so the camera moves on an upright cylinder and its distance
        // from the target grows with height, from about 0.3 to 0.42. The walls, 1.5 from the
        // middle, stay well outside it. The position is set before LookAt, which turns the camera
        // from where it then stands.
        double a = glm::radians(angle);
        transform().SetPosition(target + Vec3(radius * std::cos(a), height, radius * std::sin(a)));
        transform().LookAt(target);
    }
    bool overInterface = false;
};

void BuildARScene(World& world)
{
    RenderSettings& rs = RenderSettings::Of(world);
    rs.ambientLight = Color(0.55f, 0.52f, 0.5f);
    rs.fog = false;
    Object* sun = world.CreateObject("Window Light");
    sun->transform.SetEulerAngles({48, 130, 0});
    auto* light = sun->AddComponent<Light>();
    light->color = Color(1.0f, 0.94f, 0.84f);
    rs.sun = light;

    // A room: a wooden floor, warm walls, a round table with a mat.
    MeshBuilder room;
    room.SetColor(Color::Hex(0x7A5A3C));
    // Centred half its thickness below zero, the floor has its upper face at y 0, the level from
    // which the table and camera heights are reckoned.
    room.Box({3, 0.01f, 3}, {0, -0.005f, 0});
    room.SetColor(Color::Hex(0xD8CBB8));
    // Each pass adds a pair of walls, one across x and one across z, so two passes close the
    // square. They are 1.2 high with centres at 0.6, and so stand on the floor.
    for (int side = -1; side <= 1; side += 2) {
        room.Box({0.02f, 1.2f, 3}, {side * 1.5f, 0.6f, 0});
        room.Box({3, 1.2f, 0.02f}, {0, 0.6f, side * 1.5f});
    }
    Object* walls = world.CreateObject("Room");
    // The material is white so that the colours set on the builder show unchanged, and one mesh
    // serves the floor and the walls. Flat normals suit the boxes; the round table keeps those
    // made with its cylinders.
    walls->AddComponent<MeshRenderer>(room.Build(MeshNormals::Flat, "Room"),
                                      Material::Lit(Color::White(), 0.2f, 0.05f));
    MeshBuilder table;
    table.SetColor(Color::Hex(0x5C3B22));
    table.SetPose({0, kTableTop - 0.004f, 0});
    table.Cylinder(0.26f, 0.008f, 48, true);
    table.SetPose({0, 0, 0});
    table.Cylinder(0.02f, kTableTop - 0.008f, 16, true);
    table.SetPose({0, 0, 0});
    table.Cylinder(0.1f, 0.006f, 32, true);
    table.SetColor(Color::Hex(0x2F6E5A));
    table.SetPose({0, kTableTop + 0.0005f, 0});
    table.Cylinder(0.17f, 0.001f, 48, true);
    table.ResetTransform();
    Object* t = world.CreateObject("Table");
    t->AddComponent<MeshRenderer>(table.Build(MeshNormals::AsBuilt, "Table"),
                                  Material::Lit(Color::White(), 0.6f, 0.3f));

    // This type is shown when there is no game manager or status to name the selected aircraft.
    PlaneName plane = PlaneName::Ev55;
    if (GameManager* gm = GameManager::InstanceOrNull())
        if (GameStatusTracker* status = gm->GameStatus())
            plane = status->SelectedPlane();
    const std::string graphics = "Airplanes/Graphics/" + ToString(plane) + "-Graphics";
    // An aircraft without a graphics template leaves the table empty and the rest of the scene is
    // still built.
    if (Resources::HasTemplate(graphics))
        if (Object* model = Resources::Instantiate(graphics)) {
            const AircraftDesign& d = AircraftDesigns::Get(plane);
            // The larger of span and length is brought to 0.12 units: a span of 2 and a length of
            // 1.5 give a scale of 0.06. The floor of 0.1 prevents a division by zero when a design
            // has no size.
            double scale = kModelSpan / std::max({d.span, d.length, 0.1});
            model->transform.SetLocalScale(Vec3(scale));
            model->transform.SetPosition({0, kTableTop, 0});
            model->transform.SetEulerAngles({0, 150, 0});
            if (GameManager* gm = GameManager::InstanceOrNull())
                if (GameStatusTracker* status = gm->GameStatus())
                    if (const UpgradeVisual* livery = status->GetMyPlaneVisualUpgrade(plane))
                        if (auto* visuals = model->GetComponentInChildren<PlaneVisuals>(true)) {
                            visuals->UpdateVisualUpgrades(*livery);
                            visuals->PreparePlaneToShow();
                        }
        }

    Object* cameraObject = world.CreateObject("ARCamera");
    cameraObject->SetTag("MainCamera");
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->fieldOfView = 50;
    // The near plane is this close because the whole model measures 0.12 units and is viewed from
    // about 0.3 away.
    camera->nearClipPlane = 0.005f;
    camera->farClipPlane = 20;
    // The room has no ceiling, so this dark brown is what shows above the walls.
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = Color::Hex(0x2A2420);
    cameraObject->AddComponent<TableViewer>();

    MakeCanvas(world, "InterfaceCanvas", 0);
    MakeCanvas(world, "PopupCanvas", 10);
}

void BuildARInterface(Object& root)
{
    root.AddComponent<ui::RectTransform>()->Stretch();
    AddScreenAnimator(root);
    root.AddComponent<ARInterface>();
    ButtonParts back = IconButton(root.transform, "BackButton", Icon::Back);
    back.button->GetComponent<ui::RectTransform>()->Place({0, 1}, {88, 88}, {24, -24}, Vec2f{0, 1});
    // A hint that needs no words: drag round.
    ui::Image* hint = Panel(root.transform, "Hint", PanelStyle::Surface, 32, false);
    // TableViewer ignores drags that begin on a graphic, so a panel that took raycasts would stop
    // the very gesture it hints at.
    hint->raycastTarget = false;
    hint->GetComponent<ui::RectTransform>()->Place({0.5f, 0}, {200, 64}, {0, 60}, Vec2f{0.5f, 0});
    ui::Text* glyph = Label(hint->transform(), "Icons",
                            Icon::Text(Icon::ChevronLeft) + " " + Icon::Text(Icon::Rotate3D) + " " +
                                Icon::Text(Icon::ChevronRight),
                            TextRole::Title, ui::TextAnchor::MiddleCenter, Palette::Accent);
    // The text is made of icon font characters, so it needs the icon style to show as pictograms.
    glyph->settings.style = ui::FontStyle::Icons;
    glyph->settings.bold = false;
    glyph->settings.fontSize = glyph->settings.maxSize = 40;
}

// ---- the photo mode's views ----

void BuildCaptureView(Object& root)
{
    root.AddComponent<ui::RectTransform>()->Stretch();
    // The view lies over the flight's display, whose controls keep working: the shutter takes the
    // room between the throttle and the rudder, where no layout puts a control.
    ButtonParts shutter = IconButton(root.transform, "TakeScreenshot", GarageIcon::Camera, Tone::Primary);
    // It covers x -386 to -274 and y -226 to -114, between the lever at x -560 and the left rudder
    // button at -130, and far below the switches at y 250. Moving any of those controls means
    // checking this place again.
    shutter.button->GetComponent<ui::RectTransform>()->Place({0.5f, 0.5f}, {112, 112}, kShutterPlace);
    shutter.icon->settings.fontSize = shutter.icon->settings.maxSize = 56;
}

void BuildShareView(Object& root)
{
    root.AddComponent<ui::RectTransform>()->Stretch();
    auto* shade = root.AddComponent<ui::Image>();
    shade->color = Palette::Backdrop.WithAlpha(0.75f);
    auto& share = *root.AddComponent<ShareScreenshot>();
    ui::Image* frame = Panel(root.transform, "Frame", PanelStyle::Raised);
    // On a canvas 720 units high the frame runs from y -220 to 300, leaving 140 units below it for
    // the row of buttons, which starts 40 above the bottom edge.
    frame->GetComponent<ui::RectTransform>()->Place({0.5f, 0.5f}, {860, 520}, {0, 40});
    Object* picture = root.world().CreateObject("Picture", &frame->transform());
    picture->AddComponent<ui::RectTransform>()->Stretch(14, 14, 14, 14);
    auto* image = picture->AddComponent<ui::Image>();
    // The margins of 14 leave 832 by 492 units. A 16:9 picture fills the width and is 468 high,
    // rather than being stretched to the frame.
    image->preserveAspect = true;
    image->raycastTarget = false;
    share.displayImage = image;
    ui::RectTransform* row = Node(root.transform, "Buttons");
    row->Place({0.5f, 0}, {860, Metrics::ButtonHeight}, {0, 40}, Vec2f{0.5f, 0});
    auto* h = row->object().AddComponent<ui::HorizontalLayoutGroup>();
    h->spacing = Metrics::Gap;
    h->childForceExpandWidth = true;
    // The three buttons take 810 of the row's 860 units, which leaves 50 for the two gaps between
    // them.
    Localise(SizedButton(row->transform(), "DiscardButton", Icon::Close, Tone::Danger, {270, 88}).label,
             TextIds::Discard);
    Localise(SizedButton(row->transform(), "SaveButton", Icon::Check, Tone::Success, {270, 88}).label,
             TextIds::Save);
    Localise(SizedButton(row->transform(), "ShareButton", Icon::Share, Tone::Primary, {270, 88}).label,
             TextIds::Share);
}

} // namespace

// The scene and its interface are registered apart: BuildARScene makes the empty canvases, and the
// back button and hint come from the template.
void RegisterARScene(World& world)
{
    world.RegisterScene("ARScene", BuildARScene);
    Resources::RegisterTemplate("Interfaces/ARInterface", BuildARInterface);
}

// These views are templates without a scene of their own, since they are laid over a display that
// is already there.
void RegisterPhotoViews(App& app)
{
    Resources::RegisterTemplate("Interfaces/MakeScreenshot", BuildCaptureView);
    Resources::RegisterTemplate("Interfaces/ShareScreenshot", BuildShareView);
    (void)app;
}

} // namespace vt::content
