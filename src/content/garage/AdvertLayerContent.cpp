// The house adverts' look: a slim banner along the bottom edge that takes no touch, a card over
// the whole screen with a close button that works at once, and a short clip of an aircraft
// crossing a sky, with its progress, a countdown and a skip button. The adverts are the game's
// own aircraft, with their top speed and seats.
#include "content/aircraft/AircraftIcons.h"
#include "content/garage/GarageParts.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "game/aircraft/PlanesCharacteristics.h"
#include "game/core/GeneralFunctions.h"
#include "game/core/TextLoaderManager.h"
#include "game/screens/BuyPlanesInterface.h"
#include "online/AdvertsClient.h"

namespace vt::content {

using namespace kit;

namespace {

constexpr int kLayerOrder = 40;     // above screens and popups, below nothing
constexpr float kBannerHeight = 38; // fits under every screen's bottom row
constexpr float kBannerWidth = 620;
constexpr float kCornerWidth = 380, kCornerHeight = 56; // the flight's corner banner
// Along the bottom the name takes the left of the strip and the figures the right, side by side.
constexpr float kHeadlineEnd = 280, kLineStart = 292;

/// Makes every graphic under an object let touches through.
void PassTouches(Object& o)
{
    for (auto* g : o.GetComponentsInChildren<ui::Graphic>(true))
        g->raycastTarget = false;
}

online::AdvertView Banner(Transform& parent)
{
    online::AdvertView v;
    ui::Image* strip = Panel(parent, "AdvertBanner", PanelStyle::Raised, kBannerHeight * 0.5f, false);
    strip->GetComponent<ui::RectTransform>()->Place({0.5f, 0}, {kBannerWidth, kBannerHeight}, {0, 4},
                                                    Vec2f{0.5f, 0});
    // A cart: the banner offers the shop's aircraft, and must not read as the one flown.
    Glyph(strip->transform(), "Icon", Icon::Cart, 26, Palette::Accent)
        ->GetComponent<ui::RectTransform>()
        ->Place({0, 0.5f}, {34, 34}, {10, 0}, Vec2f{0, 0.5f});
    ui::Text* head = Label(strip->transform(), "Headline", "", TextRole::Caption, ui::TextAnchor::MiddleLeft);
    head->settings.bold = true;
    head->GetComponent<ui::RectTransform>()->Stretch(50, 2, kBannerWidth - kHeadlineEnd, 2);
    ui::Text* line = Label(strip->transform(), "Line", "", TextRole::Caption, ui::TextAnchor::MiddleRight,
                           Palette::TextMuted);
    line->GetComponent<ui::RectTransform>()->Stretch(kLineStart, 2, 16, 2);
    v.root = &strip->object();
    v.headline = head;
    v.line = line;
    PassTouches(strip->object());
    return v;
}

/// Along the bottom edge, centred, where the screens keep their bottom strip free; or, for the
/// flight, in the corner under the throttle, on two rows, where no control of any layout sits.
void PlaceBanner(const online::AdvertView& v, bool atBottom)
{
    Object* root = v.root.Get();
    ui::Text* head = v.headline.Get();
    ui::Text* line = v.line.Get();
    if (!root || !head || !line)
        return;
    auto* rt = root->GetComponent<ui::RectTransform>();
    if (atBottom) {
        rt->Place({0.5f, 0}, {kBannerWidth, kBannerHeight}, {0, 4}, Vec2f{0.5f, 0});
        head->GetComponent<ui::RectTransform>()->Stretch(50, 2, kBannerWidth - kHeadlineEnd, 2);
        line->GetComponent<ui::RectTransform>()->Stretch(kLineStart, 2, 16, 2);
        line->settings.alignment = ui::TextAnchor::MiddleRight;
    } else {
        rt->Place({0, 0}, {kCornerWidth, kCornerHeight}, {16, 6}, Vec2f{0, 0});
        head->GetComponent<ui::RectTransform>()->Stretch(50, kCornerHeight * 0.5f, 12, 2);
        line->GetComponent<ui::RectTransform>()->Stretch(50, 2, 12, kCornerHeight * 0.5f);
        line->settings.alignment = ui::TextAnchor::MiddleLeft;
    }
}

/// The word that marks the card as an advert, in the language of the moment it shows.
class AdvertTag : public Component {
public:
    Handle<ui::Text> label;
    void OnEnable() override
    {
        if (ui::Text* t = label.Get())
            t->SetText(TextLoaderManager::GetText(TextIds::Advert));
    }
};

/// A full-screen backdrop that takes every touch, with a card in the middle.
ui::Image* Cover(Transform& parent, const std::string& name, online::AdvertView& v)
{
    ui::RectTransform* cover = Node(parent, name);
    cover->Stretch();
    cover->object().AddComponent<ui::Image>()->color = Palette::Backdrop.WithAlpha(0.9f);
    v.root = &cover->object();
    ui::Image* card = Panel(cover->transform(), "Card", PanelStyle::Surface);
    card->GetComponent<ui::RectTransform>()->Place({0.5f, 0.5f}, {820, 460});
    ui::Image* sky = Panel(card->transform(), "Sky", PanelStyle::Sunken, Metrics::CardRadius, false);
    sky->color = Color::Hex(0x3E6FA8);
    sky->GetComponent<ui::RectTransform>()->Stretch(20, 150, 20, 20);
    ui::Text* head = Label(card->transform(), "Headline", "", TextRole::Title, ui::TextAnchor::MiddleLeft);
    head->GetComponent<ui::RectTransform>()->Place({0, 0}, {560, 56}, {32, 80}, Vec2f{0, 0});
    ui::Text* line =
        Label(card->transform(), "Line", "", TextRole::Body, ui::TextAnchor::MiddleLeft, Palette::TextMuted);
    line->GetComponent<ui::RectTransform>()->Place({0, 0}, {560, 40}, {32, 36}, Vec2f{0, 0});
    v.headline = head;
    v.line = line;
    // Said at once, in the card's corner: this is an advert, not a screen of the game.
    ui::Image* tag = Panel(card->transform(), "AdvertTag", PanelStyle::Sunken, 14, false);
    tag->GetComponent<ui::RectTransform>()->Place({1, 0}, {200, 40}, {-24, 44}, Vec2f{1, 0});
    ui::Text* word = Label(tag->transform(), "Label", "", TextRole::Caption, ui::TextAnchor::MiddleCenter,
                           Palette::TextMuted);
    word->settings.bold = true;
    word->GetComponent<ui::RectTransform>()->Stretch(8, 2, 8, 2);
    cover->object().AddComponent<AdvertTag>()->label = word;
    return sky;
}

online::AdvertView Interstitial(Transform& parent)
{
    online::AdvertView v;
    ui::Image* sky = Cover(parent, "AdvertInterstitial", v);
    v.glyph = &Glyph(sky->transform(), "Plane", Icon::Flight, 200, Palette::Text)->object();
    // The aircraft on offer, drawn from its model, fills the sky when it has a picture.
    ui::RectTransform* frame = Node(sky->transform(), "Picture");
    frame->Place({0.5f, 0.5f}, {kAircraftIconWidth * 1.6f, kAircraftIconHeight * 1.6f});
    auto* picture = frame->object().AddComponent<ui::Image>();
    picture->preserveAspect = true;
    picture->raycastTarget = false;
    frame->object().SetActive(false);
    v.picture = picture;
    ButtonParts close = IconButton(v.root->transform, "CloseAdvertButton", Icon::Close, Tone::Quiet);
    close.button->GetComponent<ui::RectTransform>()->Place({1, 1}, {88, 88}, {-24, -24}, Vec2f{1, 1});
    v.closeButton = close.button;
    return v;
}

online::AdvertView Clip(Transform& parent)
{
    online::AdvertView v;
    ui::Image* sky = Cover(parent, "AdvertClip", v);
    // The aircraft crosses the sky as the clip plays: it rides on the progress fill's end.
    ui::Image* track = Panel(sky->transform(), "Progress", PanelStyle::Raised, 6, false);
    track->GetComponent<ui::RectTransform>()->Place({0.5f, 0}, {700, 12}, {0, 16}, Vec2f{0.5f, 0});
    track->color = Palette::SurfaceSunken;
    ui::Image* fill = Panel(track->transform(), "Fill", PanelStyle::Raised, 6, false);
    fill->GetComponent<ui::RectTransform>()->Stretch();
    fill->type = ui::ImageType::Filled;
    fill->fillMethod = ui::FillMethod::Horizontal;
    fill->color = Palette::Accent;
    v.progress = fill;
    Glyph(sky->transform(), "Plane", Icon::Flight, 160, Palette::Text)
        ->transform()
        .SetLocalEulerAngles({0, 0, -90});
    ui::Text* count =
        Label(v.root->transform, "Countdown", "", TextRole::Number, ui::TextAnchor::MiddleCenter);
    count->GetComponent<ui::RectTransform>()->Place({1, 1}, {80, 60}, {-230, -38}, Vec2f{1, 1});
    v.countdown = count;
    ButtonParts skip = MakeButton(v.root->transform, "SkipAdvertButton", "", Tone::Quiet, Icon::Close);
    skip.button->GetComponent<ui::RectTransform>()->Place({1, 1}, {190, 88}, {-24, -24}, Vec2f{1, 1});
    v.closeButton = skip.button;
    return v;
}

void BuildLayer(Object& root)
{
    auto* canvas = root.AddComponent<ui::Canvas>();
    canvas->sortingOrder = kLayerOrder;
    canvas->screenMatch = ui::ScreenMatch::Expand;
    canvas->referenceResolution = {1280, 720};
    auto& layer = *root.AddComponent<online::AdvertLayer>();
    layer.banner = Banner(root.transform);
    layer.placeBanner = [&layer](bool atBottom) { PlaceBanner(layer.banner, atBottom); };
    layer.interstitial = Interstitial(root.transform);
    layer.clip = Clip(root.transform);
}

std::string Trimmed(const std::string& s)
{
    const size_t a = s.find_first_not_of(' '), b = s.find_last_not_of(' ');
    return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

std::vector<online::HouseAdvert> HouseAdverts()
{
    std::vector<online::HouseAdvert> adverts;
    for (PlaneName plane : PlanesCharacteristics::ShopOrder()) {
        const PlaneCharacteristic& c = PlanesCharacteristics::Get(plane);
        // Named as the shop names it, so an advert and the shop read the same aircraft alike.
        const std::string head = BuyPlanesInterface::DisplayName(plane);
        std::string line = TextLoaderManager::GetText(TextIds::TopSpeed) + " " +
                           WithSeparators(GeneralFunctions::GetSpeed(c.topSpeed)) + " " +
                           Trimmed(GeneralFunctions::GetSpeedUnit()) + "   " +
                           TextLoaderManager::GetText(TextIds::Seats) + " " + WithSeparators(c.seats);
        adverts.push_back({head, line, AircraftIconPath(plane)});
    }
    return adverts;
}

} // namespace

void RegisterAdverts()
{
    Resources::RegisterTemplate("Adverts/Layer", BuildLayer);
    online::AdvertsClient::Instance().SetHouseAdverts(HouseAdverts);
}

} // namespace vt::content
