// The landing options: the conditions at the destination across the top, then four cards, one
// for each landing aid, and the hand that points at the guided landing on a first approach.
#include <cmath>

#include "content/popups/MissionParts.h"
#include "content/popups/MissionPopups.h"
#include "content/popups/PopupParts.h"
#include "engine/animation/Animator.h"
#include "engine/render/Texture.h"
#include "engine/scene/Resources.h"
#include "game/popups/LandingOptionsPopup.h"

namespace vt::content {

using namespace kit;

namespace {

// Builds the landing options popup, drawing its wind arrows in code and animating its pointing
// hand. BuildLandingOptions puts together the row of readings and the four cards, then copies the
// cards' labels and buttons into the popup component's fields. The arrow sprites and the hand's
// animation are created on first use and shared by later builds. Several pieces find each other by
// object name: the Wind reading with its Icon and Value, and the Finger that the tap animation
// moves. Renaming one of these means changing both places.
constexpr Vec2f kCardSize{246, 330};
constexpr uint32_t kTouchIcon = 0xE913; // a pointing hand
constexpr float kHandSize = 96;
constexpr Vec2f kFingertip{0.3f, 0.85f}; // in the pointing-hand glyph's box, y up
constexpr float kFingerGap = 6;          // fingertip below the card's lower edge at rest, canvas units
constexpr float kTapRise = 12;           // how far the finger moves up as it taps
// The finger fills the hand's box, whose pivot is the fingertip: at rest its middle lies this far
// from the pivot, and the tap moves it from there.
constexpr float kFingerRestY = (0.5f - kFingertip.y) * kHandSize;
// Side of the square arrow image in pixels. The shaft and head positions below are written for 96
// and do not scale with it.
constexpr int kArrowPixels = 96;

/// An arrow pointing right with one to three heads, in the colour of its strength.
std::shared_ptr<ui::Sprite> WindArrow(int heads, Color color)
{
    std::vector<uint8_t> px(size_t(kArrowPixels) * kArrowPixels * 4, 0);
    auto cover = [&](float x, float y) {
        // The shaft, then heads as chevrons spaced along it.
        float c = 0;
        float mid = kArrowPixels / 2.f;
        // The shaft is 12 pixels thick and ends at 84, short of the first tip at 88, so that its
        // blunt end does not stick out of the head.
        if (std::abs(y - mid) < 6 && x > 10 && x < 84)
            c = 1;
        for (int k = 0; k < heads; ++k) {
            // The first head's tip is at 88 and each further one lies 18 to the left, so three
            // heads have their tips at 88, 70 and 52.
            float tip = 88 - k * 18.f;
            float d = tip - x;
            // At a distance d behind the tip the two arms lie d above and d below the middle,
            // which gives a chevron at 45 degrees. For the first head at x = 78, d is 10 and the
            // pixels from 3 to 17 off the middle are covered.
            if (d >= 0 && d < 26 && std::abs(std::abs(y - mid) - d) < 7)
                c = 1;
        }
        return c;
    };
    for (int y = 0; y < kArrowPixels; ++y)
        for (int x = 0; x < kArrowPixels; ++x) {
            // Four samples a pixel for a smooth edge.
            float a = 0;
            for (float sy : {0.25f, 0.75f})
                for (float sx : {0.25f, 0.75f})
                    a += cover(float(x) + sx, float(y) + sy) * 0.25f;
            // The colour is written even where the alpha is 0, so blending between neighbouring
            // pixels does not darken the arrow's edge. A pixel with two of its four samples
            // covered gets a = 0.5 and an alpha of 127.
            uint8_t* p = &px[(size_t(y) * kArrowPixels + x) * 4];
            p[0] = uint8_t(color.r * 255);
            p[1] = uint8_t(color.g * 255);
            p[2] = uint8_t(color.b * 255);
            p[3] = uint8_t(a * 255);
        }
    return ui::Sprite::Create(Texture::Create(kArrowPixels, kArrowPixels, TextureFormat::RGBA8, px.data()));
}

// The arrows are drawn once, at the first call, and kept for the rest of the run. Being local to
// the function, they are not created during start-up before the program is ready for textures.
// Stronger wind gets more heads as well as another colour, so the strength can be read without
// telling colours apart.
const std::vector<WindIndicator>& WindArrows()
{
    static const std::vector<WindIndicator> arrows = {
        {PrecipitationLevel::Light, WindArrow(1, Palette::Success)},
        {PrecipitationLevel::Medium, WindArrow(2, Palette::Gold)},
        {PrecipitationLevel::Heavy, WindArrow(3, Palette::Danger)},
    };
    return arrows;
}

// Makes the controller at the first call and returns the same one afterwards. It starts in Idle,
// which has no clip, so the hand rests until the controller is switched to the Button state that
// plays the tap.
std::shared_ptr<AnimatorController> HandController()
{
    static std::shared_ptr<AnimatorController> c = [] {
        auto clip = std::make_shared<AnimationClip>();
        clip->name = "Tap";
        clip->length = 0.9;
        clip->loop = true;
        // The tracks address the child named Finger and not the hand, whose own position is fixed
        // to the card. The height goes from -33.6 to -21.6 and back while the size dips to 0.9.
        // The first and last keys are equal and the last one falls on the clip's length, so the
        // loop has no jump.
        clip->tracks = {{"Finger",
                         "localPosition.y",
                         {{{0, kFingerRestY}, {0.45, kFingerRestY + kTapRise}, {0.9, kFingerRestY}}, true}},
                        {"Finger", "localScale", {{{0, 1}, {0.45, 0.9}, {0.9, 1}}, true}}};
        auto ctl = std::make_shared<AnimatorController>();
        ctl->states.push_back({"Idle", nullptr, 1, 0, "", {}});
        ctl->states.push_back({"Button", clip, 1, 0, "", {}});
        ctl->transitions.push_back({"", "Button", "Button"});
        ctl->defaultState = "Idle";
        return ctl;
    }();
    return c;
}

/// One reading of the conditions: a pictogram and its value.
ui::Text* Reading(Transform& row, const std::string& name, uint32_t icon, Color color)
{
    // The corner radius is half the height of 60, so the ends of the chip are round.
    ui::Image* chip = Panel(row, name, PanelStyle::Sunken, 30, false);
    Prefer(*chip->GetComponent<ui::RectTransform>(), 250, 60);
    ui::Text* glyph = Glyph(chip->transform(), "Icon", icon, 32, color);
    glyph->GetComponent<ui::RectTransform>()->Place({0, 0.5f}, {44, 44}, {12, 0}, Vec2f{0, 0.5f});
    ui::Text* value = Label(chip->transform(), "Value", "", TextRole::Body, ui::TextAnchor::MiddleCenter);
    value->settings.wrap = false;
    value->settings.bold = true;
    // The value begins at 56, right where the icon's box of 44 at 12 ends.
    value->GetComponent<ui::RectTransform>()->Stretch(56, 6, 16, 6);
    return value;
}

// What the popup builder needs from a finished card: the button and labels go into the popup's
// fields, and the rectangle lets the hand be attached to the guided card.
struct OptionCard {
    MyButton* button;
    LandingOption labels;
    ui::RectTransform* rect;
};

// The button sits on the card's root, so the whole card can be pressed; the Land pill only looks
// like a button. Measured from the top of the 330 high card, the badge covers 20 to 92, the title
// 100 to 172, the prize 178 to 230 and the pill 250 to 310. A taller title box would run into the
// prize.
OptionCard Option(Transform& row, const std::string& name, uint32_t icon, Color color)
{
    OptionCard card;
    Object* o = row.object().world().CreateObject(name, &row);
    card.rect = o->AddComponent<ui::RectTransform>();
    card.rect->SetSizeDelta(kCardSize);
    Prefer(*card.rect, kCardSize.x, kCardSize.y);
    ui::Image* face = Panel(o->transform, "Face", PanelStyle::Raised, Metrics::CardRadius);
    // The face is the first child, so it lies behind the badge, labels and pill that follow.
    face->GetComponent<ui::RectTransform>()->Stretch();
    card.button = o->AddComponent<MyButton>();
    card.button->targetGraphic = face;
    auto* look = o->AddComponent<ButtonLook>();
    look->control = card.button;

    Object* badge = o->world().CreateObject("Badge", &o->transform);
    badge->AddComponent<ui::RectTransform>()->Place({0.5f, 1}, {72, 72}, {0, -20}, Vec2f{0.5f, 1});
    PillBacking(*badge, color.WithAlpha(0.18f));
    ui::Text* glyph = Glyph(badge->transform, "Icon", icon, 42, color);
    look->content.push_back(glyph);

    card.labels.titleText = Label(o->transform, "Title", "", TextRole::Heading, ui::TextAnchor::MiddleCenter);
    card.labels.titleText->GetComponent<ui::RectTransform>()->Place({0.5f, 1}, {kCardSize.x - 28, 72},
                                                                    {0, -100}, Vec2f{0.5f, 1});
    card.labels.titleText->settings.fontSize = card.labels.titleText->settings.maxSize = 26;
    card.labels.titleText->raycastTarget = false;
    look->content.push_back(card.labels.titleText.Get());
    card.labels.prizeText =
        Label(o->transform, "Prize", "", TextRole::Number, ui::TextAnchor::MiddleCenter, color);
    card.labels.prizeText->GetComponent<ui::RectTransform>()->Place({0.5f, 1}, {kCardSize.x - 28, 52},
                                                                    {0, -178}, Vec2f{0.5f, 1});
    card.labels.prizeText->settings.wrap = false;
    card.labels.prizeText->raycastTarget = false;
    look->content.push_back(card.labels.prizeText.Get());

    Object* land = o->world().CreateObject("Land", &o->transform);
    land->AddComponent<ui::RectTransform>()->Place({0.5f, 0}, {kCardSize.x - 40, 60}, {0, 20},
                                                   Vec2f{0.5f, 0});
    PillBacking(*land, Palette::Accent);
    card.labels.landText = Label(land->transform, "Label", "", TextRole::Button, ui::TextAnchor::MiddleCenter,
                                 Palette::TextOnAccent);
    card.labels.landText->settings.wrap = false;
    card.labels.landText->raycastTarget = false;
    card.labels.landText->GetComponent<ui::RectTransform>()->Stretch(16, 6, 16, 6);
    look->content.push_back(card.labels.landText.Get());
    return card;
}

void BuildLandingOptions(Object& root)
{
    PopupBuilder ui(root, {1160, 600});
    auto& popup = Popup<LandingOptionsPopup>(root);
    popup.titleText = TitleRow(ui, false);

    ui::RectTransform* conditions = FixedRow(ui, "Conditions", 60);
    auto* h = conditions->object().AddComponent<ui::HorizontalLayoutGroup>();
    h->spacing = Metrics::Gap;
    h->childAlignment = ui::TextAnchor::MiddleCenter;
    h->childForceExpandWidth = false;
    popup.hourText = Reading(conditions->transform(), "Hour", Icon::Timer, Palette::Sky);
    popup.atmosphericPressureText = Reading(conditions->transform(), "Pressure", Icon::Cloud, Palette::Sky);
    popup.windSpeedText = Reading(conditions->transform(), "Wind", Icon::Speed, Palette::Sky);
    // The wind's arrow, turned to its angle, at the left end of the wind's reading.
    Object* wind = conditions->object().FindChild("Wind");
    for (bool left : {true, false}) {
        Object* arrow = root.world().CreateObject(left ? "WindLeft" : "WindRight", &wind->transform);
        // Both arrows share one spot, centred 38 from the left edge and covering 16 to 60. The
        // pivot is in the middle, so an arrow turns in place.
        arrow->AddComponent<ui::RectTransform>()->Place({0, 0.5f}, {44, 44}, {38, 0}, Vec2f{0.5f, 0.5f});
        auto* image = arrow->AddComponent<ui::Image>();
        image->raycastTarget = false;
        image->preserveAspect = true;
        // The left arrow points the other way.
        if (left)
            arrow->transform.SetLocalScale({-1, 1, 1});
        (left ? popup.windLeftIndicatorImage : popup.windRightIndicatorImage) = image;
    }
    // The arrows take over the place of the reading's icon, which is hidden but not removed. The
    // value is then moved from 56 to 60 to start after the arrow.
    if (Object* icon = wind->FindChild("Icon"))
        icon->SetActive(false);
    wind->FindChild("Value")->GetComponent<ui::RectTransform>()->Stretch(60, 6, 16, 6);
    popup.windIndicator = WindArrows();

    ui::RectTransform* cards = FixedRow(ui, "Options", kCardSize.y);
    auto* row = cards->object().AddComponent<ui::HorizontalLayoutGroup>();
    row->spacing = Metrics::Gap + 4;
    row->childAlignment = ui::TextAnchor::MiddleCenter;
    row->childForceExpandWidth = false;
    OptionCard video = Option(cards->transform(), "AutopilotButtonVideo", Icon::Play, Palette::Success);
    OptionCard coins = Option(cards->transform(), "AutopilotButtonCoins", Icon::Coins, Palette::Sky);
    OptionCard guided = Option(cards->transform(), "GuidedButton", Icon::Flight, Palette::Gold);
    OptionCard alone = Option(cards->transform(), "NoHelpButton", Icon::Person, Palette::Accent);
    // This card's prize is a play symbol instead of an amount, so its label is switched to the
    // icon font. The other three prize labels stay empty for the popup to fill.
    video.labels.prizeText->SetText(Icon::Text(Icon::Play));
    video.labels.prizeText->settings.style = ui::FontStyle::Icons;
    video.labels.prizeText->settings.bold = false;
    popup.autopilotOptionVideo = video.labels;
    popup.autopilotOptionCoin = coins.labels;
    popup.guidedOption = guided.labels;
    popup.noHelpOption = alone.labels;
    // The field names do not tell the two autopilot cards apart: autopilot2 is the one paid with a
    // video and autopilot the one paid with coins.
    popup.autopilot2 = video.button;
    popup.autopilot = coins.button;
    popup.pilot = alone.button;

    // The hand under the guided card, drawn above the cards. Its fingertip (the glyph's upper
    // left) rests just below the card's lower edge and taps up against it, so the card's words
    // stay in plain sight.
    Object* hand = root.world().CreateObject("Hand", &guided.rect->transform());
    // The fingertip is the pivot, so this places the tip itself, 6 units below the middle of the
    // card's lower edge. At the height of the tap it has risen 12, less about 3.4 lost to the
    // smaller size, and so reaches some 2.6 units over the edge.
    hand->AddComponent<ui::RectTransform>()->Place({0.5f, 0}, {kHandSize, kHandSize}, {0, -kFingerGap},
                                                   kFingertip);
    ui::Text* finger = Glyph(hand->transform, "Finger", kTouchIcon, 88, Color::White());
    finger->GetComponent<ui::RectTransform>()->Stretch();
    auto* animator = hand->AddComponent<Animator>();
    animator->controller = HandController();
    // Running on unscaled time, the tap goes on at its normal pace even while game time is slowed
    // or stopped.
    animator->unscaledTime = true;
    popup.hand = hand;
}

} // namespace

void RegisterLandingOptions()
{
    Resources::RegisterTemplate("Popups/LandingOptionsPopup", BuildLandingOptions);
}

} // namespace vt::content
