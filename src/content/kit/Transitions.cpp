/*
 * Builds the animators of screens and popups and registers the templates for the loading cover and
 * the popup backdrop. Screens share one controller and popups another, each made on first use, so
 * a change to a controller reaches all its users. The clips fade through an "alpha" property that
 * is registered here and writes to the object's CanvasGroup, which is why each public function
 * registers it before doing anything else.
 */
#include "content/kit/Transitions.h"

#include "content/kit/Kit.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/core/AnimatorManager.h"

namespace vt::kit {

namespace {

void RegisterAlpha()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    // An object without a CanvasGroup is skipped silently, so a fade on it would show nothing.
    Animator::RegisterProperty("alpha", [](Object& o, double a) {
        if (auto* g = o.GetComponent<ui::CanvasGroup>())
            g->alpha = float(a);
    });
}

// The length is not worked out from the keys: keep it at or beyond the last key's time, or the end
// of the motion is cut off.
std::shared_ptr<AnimationClip> Clip(const std::string& name, double length,
                                    std::vector<AnimationTrack> tracks)
{
    auto c = std::make_shared<AnimationClip>();
    c->name = name;
    c->length = length;
    c->tracks = std::move(tracks);
    return c;
}

AnimationCurve Keys(std::vector<Keyframe> keys, bool smooth = true)
{
    return {std::move(keys), smooth};
}

std::shared_ptr<AnimatorController> ScreenController()
{
    static std::shared_ptr<AnimatorController> c = [] {
        // One report object serves both moving states of every screen, so it must not hold data
        // about a single screen.
        auto done = std::make_shared<AnimatorManager>();
        auto ctl = std::make_shared<AnimatorController>();
        ctl->states.push_back({"Idle", nullptr, 1, 0, "", {}});
        // Alpha is full at 0.25 s while the scale goes on settling from 1.04 to 1 until 0.35 s, so
        // the later track sets the clip's length.
        ctl->states.push_back({"ShowInterfaceAnimation",
                               Clip("Show", 0.35,
                                    {{"", "alpha", Keys({{0, 0}, {0.25, 1}})},
                                     {"", "localScale", Keys({{0, 1.04}, {0.35, 1.0}})}}),
                               1,
                               0,
                               "Shown",
                               {done}});
        ctl->states.push_back({"Shown", Clip("Shown", 0.1, {{"", "alpha", Keys({{0, 1}})}}), 1, 0, "", {}});
        ctl->states.push_back({"HideInterfaceAnimation",
                               Clip("Hide", 0.25,
                                    {{"", "alpha", Keys({{0, 1}, {0.25, 0}})},
                                     {"", "localScale", Keys({{0, 1.0}, {0.25, 0.97}})}}),
                               1,
                               0,
                               "Hidden",
                               {done}});
        ctl->states.push_back({"Hidden", Clip("Hidden", 0.1, {{"", "alpha", Keys({{0, 0}})}}), 1, 0, "", {}});
        ctl->transitions.push_back({"", "Show", "ShowInterfaceAnimation"});
        ctl->transitions.push_back({"", "Hide", "HideInterfaceAnimation"});
        ctl->defaultState = "Idle";
        return ctl;
    }();
    return c;
}

std::shared_ptr<AnimatorController> PopupController()
{
    static std::shared_ptr<AnimatorController> c = [] {
        auto done = std::make_shared<AnimatorManager>();
        auto ctl = std::make_shared<AnimatorController>();
        ctl->states.push_back({"Idle", nullptr, 1, 0, "", {}});
        // The scale passes its goal, 0.8 to 1.04 at 0.18 s, then falls back to 1 at 0.3 s, which
        // gives the spring. Alpha is already full at 0.15 s, so the overshoot is seen at full
        // strength.
        ctl->states.push_back({"StartAnimation",
                               Clip("Open", 0.3,
                                    {{"", "localPosition.y", Keys({{0, -30}, {0.3, 0}})},
                                     {"", "localScale", Keys({{0, 0.8}, {0.18, 1.04}, {0.3, 1.0}})},
                                     {"", "alpha", Keys({{0, 0}, {0.15, 1}})}}),
                               1,
                               0,
                               "Open",
                               {done}});
        ctl->states.push_back(
            {"Open", Clip("Opened", 0.1, {{"", "localScale", Keys({{0, 1}})}}), 1, 0, "", {}});
        ctl->states.push_back({"EndAnimation",
                               Clip("Close", 0.2,
                                    {{"", "localScale", Keys({{0, 1.0}, {0.2, 0.85}})},
                                     {"", "alpha", Keys({{0, 1}, {0.2, 0}})}}),
                               1,
                               0,
                               "Closed",
                               {done}});
        // Plays no clip, whereas a screen's Hidden state keeps writing alpha 0.
        ctl->states.push_back({"Closed", nullptr, 1, 0, "", {}});
        // The trigger and its target state merely share a name; renaming the state must leave the
        // trigger that callers use unchanged.
        ctl->transitions.push_back({"", "StartAnimation", "StartAnimation"});
        ctl->transitions.push_back({"", "EndAnimation", "EndAnimation"});
        ctl->defaultState = "Idle";
        return ctl;
    }();
    return c;
}

} // namespace

void AddScreenAnimator(Object& screen)
{
    RegisterAlpha();
    // A group that is already there is kept with its settings. The animator below is added without
    // such a check, so call this once per screen.
    if (!screen.GetComponent<ui::CanvasGroup>())
        screen.AddComponent<ui::CanvasGroup>();
    auto* a = screen.AddComponent<Animator>();
    a->controller = ScreenController();
    a->unscaledTime = true;
}

void AddPopupAnimator(Object& popup)
{
    RegisterAlpha();
    if (!popup.GetComponent<ui::CanvasGroup>())
        popup.AddComponent<ui::CanvasGroup>();
    auto* a = popup.AddComponent<Animator>();
    a->controller = PopupController();
    // Unscaled time lets a popup open and close while the game's time is slowed or stopped.
    a->unscaledTime = true;
}

void RegisterLoadingTemplates()
{
    RegisterAlpha();
    Resources::RegisterTemplate("Loading/LoadingPrefab", [](Object& root) {
        auto* rt = root.AddComponent<ui::RectTransform>();
        rt->Stretch();
        root.AddComponent<ui::CanvasGroup>();
        auto* bg = root.AddComponent<ui::Image>();
        bg->color = Palette::Backdrop;
        ui::Text* t =
            Label(root.transform, "LoadingText", "...", TextRole::Heading, ui::TextAnchor::MiddleCenter);
        t->GetComponent<ui::RectTransform>()->Place({0.5f, 0.5f}, {400, 60});
    });
    Resources::RegisterTemplate("Loading/PopupBg", [](Object& root) {
        auto* rt = root.AddComponent<ui::RectTransform>();
        rt->Stretch();
        root.AddComponent<ui::CanvasGroup>();
        auto* bg = root.AddComponent<ui::Image>();
        // The image itself is opaque, so a see-through backdrop has to come from the CanvasGroup's
        // alpha.
        bg->color = Color(0.02f, 0.04f, 0.08f, 1);
    });
}

} // namespace vt::kit
