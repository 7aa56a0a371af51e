#include "driver/LayoutCommand.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "driver/DriverCommands.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/core/GenericPopup.h"

namespace vt::drive {

namespace {

constexpr float kReferenceWidth = 1280, kReferenceHeight = 720; // the layout's canvas units
constexpr float kTouching = 2;        // pixels of overlap that a thumb cannot tell apart from none
constexpr float kCatcherShare = 0.5f; // of the screen: a touch catcher behind the controls, no button
constexpr float kEmptyBand = 72;      // units below a popup's content: its padding and a little more

struct LiveButton {
    Object* object;
    ui::ScreenRect rect;
    Object* coveredBy; // what lies over one of its quarters while its middle is free, or null
};

bool Overlap(const ui::ScreenRect& a, const ui::ScreenRect& b)
{
    ui::ScreenRect i = a.Intersect(b);
    return i.width > kTouching && i.height > kTouching;
}

/// The buttons a finger can reach now: interactable, shown, and not under a backdrop.
std::vector<LiveButton> LiveButtons(World& world)
{
    auto& events = ui::EventSystem::Of(world);
    const ui::ScreenRect screen{0, 0, float(ui::Screen::Width()), float(ui::Screen::Height())};
    std::vector<LiveButton> out;
    for (ui::Canvas* canvas : events.CanvasesInDrawOrder())
        ui::ForEachGraphic(*canvas, [&](ui::Graphic& g, const ClipRect& clip, const ui::GroupState& group) {
            auto* s = g.object().GetComponent<ui::Selectable>();
            if (!s || s->targetGraphic.Get() != &g || !s->IsInteractable() || !group.interactable ||
                !group.blocksRaycasts || group.alpha <= 0.01f)
                return;
            ui::ScreenRect r =
                g.rectTransform()->ScreenRectangle().Intersect({clip.x, clip.y, clip.w, clip.h});
            if (r.width <= 1 || r.height <= 1 ||
                r.width * r.height >= kCatcherShare * screen.width * screen.height)
                return;
            // A finger reaches it when a tap somewhere on it lands on it: at the middle, or at
            // the middle of one of its quarters. One that none reaches lies under something else.
            bool reached = false, middle = false;
            Object* cover = nullptr;
            for (Vec2f at : {Vec2f{0.5f, 0.5f}, Vec2f{0.25f, 0.25f}, Vec2f{0.75f, 0.25f}, Vec2f{0.25f, 0.75f},
                             Vec2f{0.75f, 0.75f}}) {
                ui::RaycastHit hit = events.Raycast({r.x + r.width * at.x, r.y + r.height * at.y});
                const Transform* t = hit.graphic ? &hit.graphic->transform() : nullptr;
                bool own = t && (t == &g.transform() || t->IsChildOf(&g.transform()));
                reached = reached || own;
                if (at.x == 0.5f)
                    middle = own;
                else if (!own && t && !cover)
                    cover = &hit.graphic->object();
            }
            if (reached)
                out.push_back({&g.object(), g.rectTransform()->ScreenRectangle(), middle ? cover : nullptr});
        });
    return out;
}

std::string Where(const ui::ScreenRect& r)
{
    return "(" + std::to_string(int(r.x)) + "," + std::to_string(int(r.y)) + " " +
           std::to_string(int(r.width)) + "x" + std::to_string(int(r.height)) + ")";
}

void ButtonFaults(World& world, std::vector<std::string>& faults)
{
    const ui::ScreenRect screen{0, 0, float(ui::Screen::Width()), float(ui::Screen::Height())};
    std::vector<LiveButton> buttons = LiveButtons(world);
    for (size_t i = 0; i < buttons.size(); ++i) {
        const LiveButton& a = buttons[i];
        ui::ScreenRect seen = a.rect.Intersect(screen);
        if (seen.width < a.rect.width - 1 || seen.height < a.rect.height - 1)
            faults.push_back(a.object->name() + " " + Where(a.rect) + " runs off the screen");
        // Free in the middle but not at a quarter: a panel or another control lies over part of it.
        if (a.coveredBy)
            faults.push_back(a.object->name() + " " + Where(a.rect) + " lies partly under " +
                             a.coveredBy->name());
        for (size_t j = i + 1; j < buttons.size(); ++j) {
            const LiveButton& b = buttons[j];
            if (a.object->transform.IsChildOf(&b.object->transform) ||
                b.object->transform.IsChildOf(&a.object->transform))
                continue;
            if (Overlap(a.rect, b.rect))
                faults.push_back(a.object->name() + " " + Where(a.rect) + " overlaps " + b.object->name() +
                                 " " + Where(b.rect));
        }
    }
}

/// Every label with words that can be seen (icons aside), canvas by canvas in drawing order, with
/// the part of the screen its canvas lets it show in.
void ForEachShownLabel(World& world,
                       const std::function<void(ui::Text&, ui::Canvas&, const ui::ScreenRect&)>& visit)
{
    auto& events = ui::EventSystem::Of(world);
    const ui::ScreenRect screen{0, 0, float(ui::Screen::Width()), float(ui::Screen::Height())};
    for (ui::Canvas* canvas : events.CanvasesInDrawOrder())
        ui::ForEachGraphic(*canvas, [&](ui::Graphic& g, const ClipRect& clip, const ui::GroupState& group) {
            auto* t = dynamic_cast<ui::Text*>(&g);
            if (!t || t->text().empty() || group.alpha <= 0.01f || t->color.a <= 0.01f ||
                t->settings.style == ui::FontStyle::Icons)
                return;
            visit(*t, *canvas, screen.Intersect({clip.x, clip.y, clip.w, clip.h}));
        });
}

bool TooSmallToSee(const ui::ScreenRect& r)
{
    return r.width <= 0.5f || r.height <= 0.5f;
}

void LabelFaults(World& world, std::vector<std::string>& faults)
{
    ForEachShownLabel(world, [&](ui::Text& t, ui::Canvas&, const ui::ScreenRect& shown) {
        if (TooSmallToSee(t.rectTransform()->ScreenRectangle().Intersect(shown)))
            return; // parked out of sight
        const ui::TextLayoutResult& l = t.Layout();
        if (!l.fits || (t.settings.bestFit && l.fontSize < t.settings.minSize - 0.01f))
            faults.push_back("\"" + t.text() + "\" (" + t.object().name() + " under " +
                             t.transform().parent()->object().name() + ") is clipped or too small at " +
                             std::to_string(int(l.fontSize)));
    });
}

/// Where a label's lines lie on screen: its laid-out extent, not its whole place.
ui::ScreenRect InkOf(ui::Text& t)
{
    ui::RectTransform* rt = t.rectTransform();
    ui::ScreenRect r = rt->ScreenRectangle();
    const ui::TextLayoutResult& l = t.Layout();
    const float sx = rt->rect().width > 0 ? r.width / rt->rect().width : 1;
    const float sy = rt->rect().height > 0 ? r.height / rt->rect().height : 1;
    return {r.x + l.left * sx, r.y + l.top * sy, l.width * sx, l.height * sy};
}

/// Two labels of one screen or popup whose words lie over each other.
void InkFaults(World& world, std::vector<std::string>& faults)
{
    struct Ink {
        ui::Text* text;
        ui::Canvas* canvas;
        GenericPopup* popup;
        ui::ScreenRect rect;
    };
    std::vector<Ink> inks;
    ForEachShownLabel(world, [&](ui::Text& t, ui::Canvas& canvas, const ui::ScreenRect& shown) {
        ui::ScreenRect seen = InkOf(t).Intersect(shown);
        if (!TooSmallToSee(seen))
            inks.push_back({&t, &canvas, t.object().GetComponentInParent<GenericPopup>(), seen});
    });
    for (size_t i = 0; i < inks.size(); ++i)
        for (size_t j = i + 1; j < inks.size(); ++j) {
            const Ink& a = inks[i];
            const Ink& b = inks[j];
            if (a.canvas != b.canvas || a.popup != b.popup || !Overlap(a.rect, b.rect))
                continue;
            faults.push_back("\"" + a.text->text() + "\" (" + a.text->object().name() + ") lies over \"" +
                             b.text->text() + "\" (" + b.text->object().name() + ")");
        }
}

/// The lowest point that something visible inside the panel reaches, pixels from the top; a
/// label counts down to its last line, not to the bottom of its place.
float ContentBottom(World& world, Object& panel)
{
    float bottom = -1;
    auto& events = ui::EventSystem::Of(world);
    for (ui::Canvas* canvas : events.CanvasesInDrawOrder())
        ui::ForEachGraphic(*canvas, [&](ui::Graphic& g, const ClipRect&, const ui::GroupState& group) {
            if (&g.object() == &panel || !g.transform().IsChildOf(&panel.transform) || group.alpha <= 0.01f ||
                g.color.a <= 0.01f)
                return;
            ui::RectTransform* rt = g.rectTransform();
            ui::ScreenRect r = rt->ScreenRectangle();
            float low = r.y + r.height;
            if (auto* t = dynamic_cast<ui::Text*>(&g)) {
                if (t->text().empty())
                    return;
                const ui::TextLayoutResult& l = t->Layout();
                float units = rt->rect().height;
                if (units > 0)
                    low = r.y + (l.top + l.height) * (r.height / units);
            }
            bottom = std::max(bottom, low);
        });
    return bottom;
}

void PopupFaults(World& world, std::vector<std::string>& faults)
{
    // Canvases that expand keep the whole reference layout on screen: the smaller scale wins.
    const float pixelsPerUnit = std::min(float(ui::Screen::Height()) / kReferenceHeight,
                                         float(ui::Screen::Width()) / kReferenceWidth);
    for (GenericPopup* popup : world.FindObjectsOfType<GenericPopup>()) {
        Object* panel = popup->object().FindChild("Panel");
        if (!panel || !panel->activeInHierarchy())
            continue;
        auto* rt = panel->GetComponent<ui::RectTransform>();
        float content = ContentBottom(world, *panel);
        if (!rt || content < 0)
            continue;
        ui::ScreenRect r = rt->ScreenRectangle();
        float empty = (r.y + r.height - content) / pixelsPerUnit;
        if (empty > kEmptyBand)
            faults.push_back(popup->object().name() + " leaves " + std::to_string(int(empty)) +
                             " units empty below its content");
    }
}

bool Layout(Driver& d, const std::vector<std::string>& w, const std::string&, std::string& f)
{
    const bool warn = w.size() == 2 && w[1] == "warn";
    if (w.size() > 2 || (w.size() == 2 && !warn)) {
        f = "usage: layout [warn]";
        return false;
    }
    d.Step();
    ui::EventSystem::Of(d.world()).UpdateLayout();
    std::vector<std::string> faults;
    ButtonFaults(d.world(), faults);
    LabelFaults(d.world(), faults);
    InkFaults(d.world(), faults);
    PopupFaults(d.world(), faults);
    if (warn) {
        for (const std::string& fault : faults)
            std::fprintf(stderr, "layout: %s\n", fault.c_str());
        return true;
    }
    for (const std::string& fault : faults)
        f += (f.empty() ? "" : "\n  ") + fault;
    return faults.empty();
}

} // namespace

void RegisterLayoutCommand()
{
    Driver::Register("layout", Layout);
}

} // namespace vt::drive
