// The intro: on a night-blue screen an aircraft crosses with a trail of light, the name of the
// game rises under it, and everything fades to the colour of the loading screen. Its last event
// loads the scene where the game starts.
#include "content/kit/Kit.h"
#include "content/kit/KitSprites.h"
#include "content/screens/ScreenContent.h"
#include "engine/animation/Animator.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "game/screens/IntroPopup.h"

namespace vt::content {

using namespace kit;

namespace {

// The clip's length and its event time follow from this value, but the key times in the tracks are
// written out. The last key is at 3.45, so a shorter intro needs the tracks changed too, or the
// scene changes before the name has faded.
constexpr double kLength = 3.6; // seconds, from the first frame to the scene change

AnimationCurve Keys(std::vector<Keyframe> keys)
{
    return {std::move(keys), true};
}

// Built on the first call and kept in a static, so later calls share one controller. The track
// paths name nodes that BuildIntro makes below the animated object: a node renamed there must be
// renamed here as well.
std::shared_ptr<AnimatorController> IntroController()
{
    static std::shared_ptr<AnimatorController> controller = [] {
        auto clip = std::make_shared<AnimationClip>();
        clip->name = "Intro";
        clip->length = kLength;
        // The trail's left end lies at -1280/2 - 120 = -760, where the aircraft starts. At 1.7 s
        // its scale of 1.2 makes it 800 * 1.2 = 960 long, so it reaches x = 200, just where the
        // aircraft is. After that it falls behind, ending at 520 against 760 while Flight fades
        // out.
        clip->tracks = {
            // The aircraft crosses from left to right, climbing a little.
            {"Flight/Plane", "localPosition.x", Keys({{0.0, -760}, {1.7, 200}, {2.4, 760}})},
            {"Flight/Plane", "localPosition.y", Keys({{0.0, -40}, {2.4, 30}})},
            {"Flight", "alpha", Keys({{0.0, 0}, {0.3, 1}, {2.2, 1}, {2.6, 0}})},
            {"Flight/Trail", "localScale.x", Keys({{0.0, 0}, {1.7, 1.2}, {2.4, 1.6}})},
            // The name rises and brightens under the trail, then everything fades.
            {"Name", "alpha", Keys({{0.0, 0}, {0.9, 0}, {1.6, 1}, {3.0, 1}, {3.45, 0}})},
            {"Name", "localPosition.y", Keys({{0.9, -30}, {1.8, 0}})},
            {"Name", "localScale", Keys({{0.9, 0.94}, {3.0, 1.0}})},
        };
        // Fires at 3.6 - 0.05 = 3.55 s, within the clip and after the name's alpha has reached 0
        // at 3.45.
        clip->events = {{kLength - 0.05, "LoadNewScene"}};
        auto ctl = std::make_shared<AnimatorController>();
        // Waiting has no clip, so the picture stays as BuildIntro leaves it until "Start" leads to
        // the Intro state.
        ctl->states.push_back({"Waiting", nullptr, 1, 0, "", {}});
        ctl->states.push_back({"Intro", clip, 1, 0, "", {}});
        ctl->transitions.push_back({"", "Start", "Intro"});
        ctl->defaultState = "Waiting";
        return ctl;
    }();
    return controller;
}

void BuildIntro(World& world)
{
    // The "alpha" tracks depend on this setter. It passes over an object that has no CanvasGroup,
    // so a track aimed at such a node changes nothing and reports nothing.
    Animator::RegisterProperty("alpha", [](Object& o, double a) {
        if (auto* g = o.GetComponent<ui::CanvasGroup>())
            g->alpha = float(a);
    });
    Object* camera = world.CreateObject("Intro Camera");
    auto* cam = camera->AddComponent<Camera>();
    // The same colour as the Sky image, so that no edge shows where the canvas does not cover the
    // view.
    cam->clearFlags = CameraClearFlags::SolidColor;
    cam->backgroundColor = Palette::Backdrop;

    ui::Canvas* canvas = MakeCanvas(world, "IntroCanvas");
    Object& intro = canvas->object();
    ui::RectTransform* sky = Node(intro.transform, "Sky");
    // Negative insets push the sky 400 units past the canvas on every side.
    sky->Stretch(-400, -400, -400, -400);
    sky->object().AddComponent<ui::Image>()->color = Palette::Backdrop;
    ui::RectTransform* glow = Node(sky->transform(), "Glow");
    glow->Stretch();
    auto* glowImage = glow->object().AddComponent<ui::Image>();
    glowImage->sprite = KitSprites::Get().fadeDown;
    glowImage->color = Color::Hex(0x1B4F86, 0.7f);
    glow->transform().SetLocalEulerAngles({0, 0, 180}); // a glow low on the horizon

    ui::RectTransform* flight = Node(intro.transform, "Flight");
    flight->Place({0.5f, 0.5f}, {1280, 200}, {0, 90});
    // Hidden from the start, like the first alpha key, or the aircraft would show while the
    // animator still waits.
    flight->object().AddComponent<ui::CanvasGroup>()->alpha = 0;
    ui::RectTransform* trail = Node(flight->transform(), "Trail");
    // The pivot is on the left edge, so scaling x lengthens the trail to the right and leaves its
    // start in place.
    trail->Place({0, 0.5f}, {800, 4}, {-120, -10}, Vec2f{0, 0.5f});
    trail->transform().SetLocalScale({0, 1, 1});
    auto* trailImage = trail->object().AddComponent<ui::Image>();
    trailImage->sprite = KitSprites::Get().fadeDown;
    trailImage->color = Palette::Accent.WithAlpha(0.8f);
    trail->transform().SetLocalEulerAngles({0, 0, 2.5});
    ui::Text* plane = Label(flight->transform(), "Plane", Icon::Text(Icon::Flight), TextRole::Title,
                            ui::TextAnchor::MiddleCenter, Palette::Text);
    plane->settings.style = ui::FontStyle::Icons;
    plane->settings.bold = false;
    plane->settings.fontSize = plane->settings.maxSize = 72;
    // The same position as the first keys of the aircraft's tracks, so it does not jump when the
    // clip begins.
    plane->GetComponent<ui::RectTransform>()->Place({0.5f, 0.5f}, {96, 96}, {-760, -40});
    plane->transform().SetLocalEulerAngles({0, 0, -86}); // flying to the right, nose a little up

    ui::RectTransform* nameRow = Node(intro.transform, "Name");
    nameRow->Place({0.5f, 0.5f}, {900, 180}, {0, -30});
    // This group is what the "Name" alpha track drives; it fades the title and the stripe as one.
    nameRow->object().AddComponent<ui::CanvasGroup>()->alpha = 0;
    ui::Text* name =
        Label(nameRow->transform(), "Title", "VANTOR", TextRole::Title, ui::TextAnchor::MiddleCenter);
    name->settings.fontSize = name->settings.maxSize = 132;
    name->settings.wrap = false;
    name->shadowColor = Palette::Shadow;
    name->shadowOffset = {0, -5};
    ui::RectTransform* stripe = Node(nameRow->transform(), "Stripe");
    stripe->Place({0.5f, 0}, {220, 8}, {0, 4}, Vec2f{0.5f, 0});
    stripe->object().AddComponent<ui::Image>()->color = Palette::Accent;

    auto* animator = intro.AddComponent<Animator>();
    animator->controller = IntroController();
    // The intro keeps its pace even if the game's time scale is changed or set to zero.
    animator->unscaledTime = true;
    // Added last, when the nodes and the animator with its controller are already in place.
    intro.AddComponent<IntroPopup>();
}

} // namespace

void RegisterIntroScene(World& world)
{
    world.RegisterScene("Intro", BuildIntro);
}

} // namespace vt::content
