/*
 * Two script commands for the driver, both reporting a failure by filling the last argument and
 * returning false. The banner check steps one frame, then works purely from laid-out screen
 * rectangles, comparing the strip with the canvas and with the interactable controls. The config
 * command feeds its text through the parser for settings files into the current game
 * configuration.
 */
#include "driver/AdvertCommands.h"

#include "driver/DriverCommands.h"
#include "engine/io/ConfigFile.h"
#include "engine/scene/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/core/GameConfig.h"
#include "online/AdvertsClient.h"

namespace vt::drive {

namespace {

constexpr float kSlimShare = 1.0f / 12; // of the screen's height

bool Banner(Driver& d, const std::vector<std::string>& w, const std::string&, std::string& f)
{
    const bool off = w.size() == 2 && w[1] == "off";
    if (w.size() > 2 || (w.size() == 2 && !off)) {
        f = "usage: banner [off]";
        return false;
    }
    d.Step();
    Object* banner = d.world().Find("AdvertBanner");
    auto* strip = banner ? banner->GetComponent<ui::RectTransform>() : nullptr;
    const bool shown = online::AdvertsClient::Instance().BannerShown() && strip;
    if (off) {
        // A banner object left in the scene fails this even when the client reports that nothing
        // shows.
        if (shown || banner)
            f = "an advertising banner shows";
        return f.empty();
    }
    if (!shown) {
        f = "no advertising banner shows";
        return false;
    }
    // The rectangles read below come from the layout, so it is brought up to date first.
    ui::EventSystem::Of(d.world()).UpdateLayout();
    const ui::ScreenRect r = strip->ScreenRectangle();
    auto screen = ui::FindScreenRect(d.world(), "InterfaceCanvas");
    // On a screen 720 pixels high the limit is 60, so a banner of 61 fails. Without the canvas
    // there is no height to compare with, and this check is skipped.
    if (screen && r.height > screen->height * kSlimShare) {
        f = "the banner is " + std::to_string(int(r.height)) + " pixels high on a screen of " +
            std::to_string(int(screen->height));
        return false;
    }
    for (ui::Selectable* control : d.world().FindObjectsOfType<ui::Selectable>()) {
        Object& o = control->object();
        auto* rect = o.GetComponent<ui::RectTransform>();
        // The banner's own controls lie inside it and would otherwise count as covered.
        if (!rect || !control->IsInteractable() || o.transform.IsChildOf(&banner->transform))
            continue;
        const ui::ScreenRect c = rect->ScreenRectangle();
        // The open sky behind every control (where a finger turns the view) lies under all of
        // them by design; the banner may cover a strip of it like any other control does.
        if (screen && c.width >= screen->width && c.height >= screen->height)
            continue;
        const ui::ScreenRect overlap = c.Intersect(r);
        if (c.width > 0 && c.height > 0 && overlap.width > 0 && overlap.height > 0) {
            f = "the banner covers " + o.name();
            return false;
        }
    }
    return true;
}

bool Config(Driver& d, const std::vector<std::string>&, const std::string& rest, std::string& f)
{
    ConfigFile file;
    GameConfig::Current().Bind(file);
    std::string error;
    // Empty text never reaches the parser, so it gets the usage line instead of a parse error.
    if (rest.empty() || !file.LoadText(rest, "config.toml", &error)) {
        f = rest.empty() ? "usage: config KEY = VALUE" : error;
        return false;
    }
    d.Step();
    return true;
}

} // namespace

void RegisterAdvertCommands()
{
    Driver::Register("banner", Banner);
    Driver::Register("config", Config);
}

} // namespace vt::drive
