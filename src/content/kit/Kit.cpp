/*
 * Builds the interface's widgets as small trees of scene objects, from plain panels and labels to
 * sliders, lists and popups. Make creates an object with its rectangle, private helpers add tinted
 * sprite pictures to it, and the public functions combine these and hand back pointers to the
 * parts a caller may change. Pictures on one object are stacked in the order they are added:
 * shadow, fill, outline. Sizes set here are starting values which callers or layout groups may
 * replace. ButtonLook follows a control's state on update and adjusts its scale and the tint of
 * its content.
 */
#include "content/kit/Kit.h"

#include <algorithm>

#include "content/kit/KitSprites.h"
#include "content/kit/Localise.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "game/controls/UserInputManager.h"

namespace vt::kit {

using namespace ui;
using ui::Image; // the picture component, not the pixels in memory

namespace {

// Applied to the whole control, so the label and other children shrink with the background.
constexpr float kPressedScale = 0.96f;
// For labels and glyphs. The background of a disabled control is dimmed separately, by the
// disabled colour of its ColorBlock.
constexpr float kDisabledContentAlpha = 0.45f;
/// Nine-slice scale of the pill sprite: so small that its margins always meet in the middle.
constexpr float kPillPixelsPerUnit = 0.25f;

// Each object made here has a RectTransform, which is why callers use the result of GetComponent
// without a check.
Object& Make(Transform& parent, const std::string& name)
{
    Object* o = parent.object().world().CreateObject(name, &parent);
    o->AddComponent<RectTransform>();
    return *o;
}

// Turns a corner radius in canvas units into the nine-slice scale that draws the sprite's corner
// at that size: radius 20 gives half the scale of radius 10. Radii below 1 count as 1, which
// avoids a division by zero.
float CornerScale(float radius)
{
    return float(KitSprites::kCornerPixels) / std::max(1.f, radius);
}

// Must be called before the fill is added to the same object, otherwise the shadow is painted over
// it.
void AddShadow(Object& o, float radius, float drop = Metrics::ShadowDrop, float alpha = 1)
{
    const KitSprites& s = KitSprites::Get();
    auto* shadow = o.AddComponent<DropShadow>();
    shadow->sprite = s.shadow;
    shadow->type = ImageType::Sliced;
    // The same scale as the fill's, so the shadow's corners follow the shape above them.
    shadow->pixelsPerUnit = CornerScale(radius);
    // The sprite's soft border converted from pixels to canvas units. The shadow is enlarged by
    // just this much, so it fades out beyond the shape and not inside it.
    shadow->spread = float(KitSprites::kShadowPixels) / shadow->pixelsPerUnit;
    shadow->offset = {0, -drop};
    shadow->color = Palette::Shadow;
    // Scales the palette's own alpha and does not replace it, so a value of 0.8 gives a shadow a
    // fifth weaker than the standard one.
    shadow->color.a *= alpha;
    shadow->raycastTarget = false;
}

Image* RoundedImage(Object& o, float radius, Color color)
{
    auto* img = o.AddComponent<Image>();
    img->sprite = KitSprites::Get().rounded;
    img->type = ImageType::Sliced;
    img->pixelsPerUnit = CornerScale(radius);
    img->color = color;
    return img;
}

Image* Outline(Object& o, float radius, Color color)
{
    auto* img = o.AddComponent<Image>();
    img->sprite = KitSprites::Get().roundedStroke;
    img->type = ImageType::Sliced;
    img->pixelsPerUnit = CornerScale(radius) * 2; // a hairline of two units
    img->color = color;
    // Decoration on top of the fill; touches are left to the picture below.
    img->raycastTarget = false;
    return img;
}

Image* PillOutline(Object& o, Color color)
{
    auto* img = o.AddComponent<Image>();
    img->sprite = KitSprites::Get().discStroke;
    img->type = ImageType::Sliced;
    // The same scale as Pill uses, so that the stroke follows the edge of the fill.
    img->pixelsPerUnit = kPillPixelsPerUnit;
    img->color = color;
    img->raycastTarget = false;
    return img;
}

// Unlike the outlines, this picture keeps taking touches, because buttons use it as their surface.
// Callers that need it as decoration switch that off on the result.
Image* Pill(Object& o, Color color)
{
    auto* img = o.AddComponent<Image>();
    img->sprite = KitSprites::Get().disc;
    img->type = ImageType::Sliced;
    img->pixelsPerUnit = kPillPixelsPerUnit;
    img->color = color;
    return img;
}

Color ToneColor(Tone tone)
{
    switch (tone) {
    case Tone::Primary: return Palette::Accent;
    case Tone::Quiet: return Palette::SurfaceRaised;
    case Tone::Danger: return Palette::Danger;
    case Tone::Success: return Palette::Success;
    }
    // Reached for a value outside the enumeration, which then looks like a primary button.
    return Palette::Accent;
}

Color ToneText(Tone tone)
{
    // The accent fill alone needs its own text colour; the danger, success and quiet fills share
    // the normal one.
    return tone == Tone::Primary ? Palette::TextOnAccent : Palette::Text;
}

ColorBlock ButtonColors(Tone tone = Tone::Primary)
{
    ColorBlock c;
    c.normalColor = Color::White();
    c.highlightedColor = Color::White(); // fingers do not hover
    // Bright buttons darken under the thumb; dark ones light up.
    c.pressedColor = tone == Tone::Quiet ? Color(1.7f, 1.7f, 1.8f, 1) : Color(0.74f, 0.74f, 0.78f, 1);
    c.selectedColor = Color::White();
    // This reaches the target graphic alone. Text and icons on it are faded by ButtonLook.
    c.disabledColor = Color(0.42f, 0.46f, 0.54f, 0.75f);
    c.fadeDuration = 0.08f;
    return c;
}

// Overwrites size, fit, weight, alignment and wrapping in one go, so a caller's own settings must
// be made after Label returns.
void Style(Text& t, TextRole role, TextAnchor align, Color color)
{
    TypeSize ts = TypeOf(role);
    t.settings.fontSize = ts.size;
    t.settings.maxSize = ts.size;
    t.settings.minSize = ts.min;
    // Best fit works between minSize and maxSize, so a longer translation shrinks before it spills
    // out.
    t.settings.bestFit = true;
    t.settings.bold = ts.bold;
    t.settings.alignment = align;
    // Titles, button labels and numbers stay on one line; the other roles may break.
    t.settings.wrap = role == TextRole::Body || role == TextRole::Caption || role == TextRole::Heading;
    t.color = color;
}

} // namespace

// ---------------------------------------------------------------------------------------------

void DropShadow::Paint(Painter& p, const Rect& r)
{
    // Paints a larger, shifted rectangle without touching the object's layout. A 100 by 50 shape
    // at the origin, with spread 10 and offset -4 downwards, is painted from (-10, -14) at 120 by
    // 70.
    Rect grown{r.x - spread + offset.x, r.y - spread + offset.y, r.width + 2 * spread, r.height + 2 * spread};
    Image::Paint(p, grown);
}

void ButtonLook::Update()
{
    // The control is held by a handle and may be gone or not yet assigned, in which case nothing
    // is changed.
    Selectable* s = control.Get();
    if (!s)
        return;
    bool on = s->IsInteractable();
    // The tint is separate from the graphic's colour, so a caller may recolour a label at any time
    // and it still dims and recovers. Entries that no longer exist are skipped.
    for (auto& h : content)
        if (Graphic* g = h.Get())
            g->tint = on ? Color::White() : Color(1, 1, 1, kDisabledContentAlpha);
    // The scale is put back to 1 whenever the control is not pressed. A control with this
    // component therefore cannot keep another scale of its own; scale a parent instead.
    double k = s->currentState() == SelectionState::Pressed ? kPressedScale : 1.0;
    Vec3 want{k, k, 1};
    // Writes the transform only when the state has changed the scale, not on each update.
    if (transform().localScale() != want)
        transform().SetLocalScale(want);
}

// The canvas is created without a parent. The reference of 1280 by 720 is the unit system in which
// the sizes in this kit are given.
Canvas* MakeCanvas(World& world, const std::string& name, int sortingOrder)
{
    Object* o = world.CreateObject(name);
    auto* c = o->AddComponent<Canvas>();
    c->sortingOrder = sortingOrder;
    c->screenMatch = ScreenMatch::Expand;
    c->referenceResolution = {1280, 720};
    return c;
}

RectTransform* Node(Transform& parent, const std::string& name)
{
    return Make(parent, name).GetComponent<RectTransform>();
}

Text* Label(Transform& parent, const std::string& name, const std::string& text, TextRole role,
            TextAnchor align, Color color)
{
    Object& o = Make(parent, name);
    // A label fills its parent until the caller gives it another rectangle.
    o.GetComponent<RectTransform>()->Stretch();
    auto* t = o.AddComponent<Text>();
    Style(*t, role, align, color);
    t->SetText(text);
    return t;
}

Image* Panel(Transform& parent, const std::string& name, PanelStyle style, float radius, bool shadow)
{
    Object& o = Make(parent, name);
    // The shadow has to be the first picture on the object and the outline the last.
    if (shadow)
        AddShadow(o, radius);
    Color c = style == PanelStyle::Raised   ? Palette::SurfaceRaised
              : style == PanelStyle::Sunken ? Palette::SurfaceSunken
                                            : Palette::Surface;
    Image* img = RoundedImage(o, radius, c);
    // Sunken panels go without a stroke, so they read as a recess and cost one picture less.
    if (style != PanelStyle::Sunken)
        Outline(o, radius, Palette::Stroke.WithAlpha(0.55f));
    // The shadow, the fill and the outline are all pictures on the same object. Recolour the panel
    // through this pointer, as looking up an Image on the object may yield one of the others.
    return img;
}

ButtonParts MakeButton(Transform& parent, const std::string& name, const std::string& label, Tone tone,
                       uint32_t icon)
{
    ButtonParts parts;
    Object& o = Make(parent, name);
    o.GetComponent<RectTransform>()->SetSizeDelta({Metrics::ButtonMinWidth + 80, Metrics::ButtonHeight});
    // Half the height as radius matches the pill's round ends. Quiet buttons get an outline in
    // place of the shadow.
    if (tone != Tone::Quiet)
        AddShadow(o, Metrics::ButtonHeight * 0.5f, 4, 0.8f);
    parts.background = Pill(o, ToneColor(tone));
    if (tone == Tone::Quiet)
        PillOutline(o, Palette::Stroke);
    parts.button = o.AddComponent<MyButton>();
    // The pill is the graphic that the button's state colours act on.
    parts.button->targetGraphic = parts.background;
    parts.button->SetColors(ButtonColors(tone));
    // An icon of 0 means none. Otherwise the glyph is put into the same string, two spaces ahead
    // of the label, so both are laid out and dimmed as one text. A caller that sets a new text
    // later replaces the glyph as well.
    std::string text = icon ? Icon::Text(icon) + "  " + label : label;
    parts.label =
        Label(o.transform, "Label", text, TextRole::Button, TextAnchor::MiddleCenter, ToneText(tone));
    parts.label->GetComponent<RectTransform>()->Stretch(28, 10, 28, 10);
    parts.label->settings.wrap = false;
    auto* look = o.AddComponent<ButtonLook>();
    look->control = parts.button;
    // Without this entry the label would stay at full strength on a disabled button.
    look->content.push_back(parts.label);
    return parts;
}

ButtonParts IconButton(Transform& parent, const std::string& name, uint32_t icon, Tone tone)
{
    ButtonParts parts;
    Object& o = Make(parent, name);
    o.GetComponent<RectTransform>()->SetSizeDelta({Metrics::IconButtonSize, Metrics::IconButtonSize});
    // The object is square, so half its side as radius gives a round shadow under a round button.
    if (tone != Tone::Quiet)
        AddShadow(o, Metrics::IconButtonSize * 0.5f, 4, 0.8f);
    parts.background = Pill(o, ToneColor(tone));
    if (tone == Tone::Quiet)
        PillOutline(o, Palette::Stroke);
    parts.button = o.AddComponent<MyButton>();
    parts.button->targetGraphic = parts.background;
    parts.button->SetColors(ButtonColors(tone));
    parts.icon = Label(o.transform, "Icon", Icon::Text(icon), TextRole::Button, TextAnchor::MiddleCenter,
                       ToneText(tone));
    // Label applies the role's style, so the icon font, the normal weight and the larger size have
    // to follow it.
    parts.icon->settings.style = FontStyle::Icons;
    parts.icon->settings.bold = false;
    parts.icon->settings.fontSize = parts.icon->settings.maxSize = 44;
    parts.icon->GetComponent<RectTransform>()->Stretch(8, 8, 8, 8);
    auto* look = o.AddComponent<ButtonLook>();
    look->control = parts.button;
    look->content.push_back(parts.icon);
    return parts;
}

Text* CaptionUnder(ButtonParts& button, TextIds key)
{
    Text* caption = Label(button.button->transform(), "Caption", "", TextRole::Caption,
                          TextAnchor::UpperCenter, Palette::Text);
    caption->settings.wrap = false;
    caption->settings.bold = true;
    caption->shadowColor = Palette::Shadow;
    caption->shadowOffset = {0, -2};
    // The caption hangs outside the button's own rectangle and should not enlarge the area that
    // can be pressed.
    caption->raycastTarget = false;
    // Anchored to the button's lower edge and hung from its own top, so it starts 2 units below
    // the button whatever the button's size.
    caption->GetComponent<RectTransform>()->Place({0.5f, 0}, {kIconCaptionWidth, kIconCaptionHeight}, {0, -2},
                                                  Vec2f{0.5f, 1});
    // The label was created empty because its text comes from the key.
    Localise(caption, key);
    // The look is optional. Where there is one, the caption fades with the icon when the button is
    // disabled.
    if (auto* look = button.button->GetComponent<ButtonLook>())
        look->content.push_back(caption);
    return caption;
}

SliderParts MakeSlider(Transform& parent, const std::string& name, float minValue, float maxValue,
                       float value)
{
    SliderParts parts;
    Object& o = Make(parent, name);
    o.GetComponent<RectTransform>()->SetSizeDelta({360, Metrics::SliderHeight});
    auto* hitArea = o.AddComponent<Image>();
    hitArea->color = Color::Clear(); // the whole height takes a thumb, not only the thin track
    // Half a knob is kept free at both ends, so the knob stays within the control at the smallest
    // and the largest value.
    const float inset = Metrics::SliderKnob * 0.5f;

    Object& track = Make(o.transform, "Track");
    auto* trt = track.GetComponent<RectTransform>();
    trt->SetAnchors({0, 0.5f}, {1, 0.5f});
    // The track spans the control's width less one knob, half on either side.
    trt->SetSizeDelta({-2 * inset, Metrics::SliderTrack});
    Pill(track, Palette::SurfaceSunken)->raycastTarget = false;
    PillOutline(track, Palette::Stroke.WithAlpha(0.6f));

    Object& fill = Make(track.transform, "Fill");
    auto* frt = fill.GetComponent<RectTransform>();
    // The right anchor stands for the slider's position. With no size of its own the fill's length
    // follows from the anchors alone, so the slider can set it by moving them.
    frt->SetAnchors({0, 0}, {0.5f, 1});
    frt->SetSizeDelta({0, 0});
    parts.fill = Pill(fill, Palette::Accent);
    parts.fill->raycastTarget = false;

    Object& area = Make(o.transform, "HandleArea");
    auto* art = area.GetComponent<RectTransform>();
    art->SetAnchors({0, 0}, {1, 1});
    // The same inset as the track's, so the knob's centre travels exactly from one end of the
    // track to the other.
    art->SetSizeDelta({-2 * inset, 0});
    Object& knob = Make(area.transform, "Knob");
    auto* krt = knob.GetComponent<RectTransform>();
    krt->Place({0.5f, 0.5f}, {Metrics::SliderKnob, Metrics::SliderKnob}, {0, 0}, Vec2f{0.5f, 0.5f});
    AddShadow(knob, Metrics::SliderKnob * 0.5f, 3);
    parts.knob = Pill(knob, Color::White());
    // Knob, dot and track leave touches to the clear picture on the root, which covers the whole
    // height.
    parts.knob->raycastTarget = false;
    Object& dot = Make(knob.transform, "Dot");
    dot.GetComponent<RectTransform>()->Stretch(14, 14, 14, 14);
    Pill(dot, Palette::Accent)->raycastTarget = false;

    parts.slider = o.AddComponent<Slider>();
    parts.slider->minValue = minValue;
    parts.slider->maxValue = maxValue;
    parts.slider->fillRect = frt;
    parts.slider->handleRect = krt;
    parts.slider->targetGraphic = parts.knob;
    parts.slider->SetColors(ButtonColors());
    // Comes last, because the value needs the range and also the fill and knob that show it.
    parts.slider->SetValue(value, false);
    return parts;
}

// Either part may be missing. The fraction is limited to 0 to 1, so 1.2 shows a full ring, while
// the text is shown as given and may still state the real figure.
void GaugeParts::Set(float fraction, const std::string& valueText)
{
    if (fill)
        fill->fillAmount = std::clamp(fraction, 0.f, 1.f);
    if (value)
        value->SetText(valueText);
}

GaugeParts Gauge(Transform& parent, const std::string& name, const std::string& caption, float fraction,
                 const std::string& valueText, Color color)
{
    GaugeParts parts;
    Object& o = Make(parent, name);
    o.GetComponent<RectTransform>()->SetSizeDelta({180, 180});
    const KitSprites& s = KitSprites::Get();
    // The same ring is used twice: whole and dark as the groove, then on top in colour, cut to the
    // fraction clockwise or otherwise from the top.
    Object& ring = Make(o.transform, "Ring");
    ring.GetComponent<RectTransform>()->Stretch();
    auto* back = ring.AddComponent<Image>();
    back->sprite = s.ring;
    back->color = Palette::SurfaceSunken;
    back->preserveAspect = true;
    back->raycastTarget = false;
    Object& fill = Make(o.transform, "Fill");
    fill.GetComponent<RectTransform>()->Stretch();
    parts.fill = fill.AddComponent<Image>();
    parts.fill->sprite = s.ring;
    parts.fill->type = ImageType::Filled;
    parts.fill->fillMethod = FillMethod::Radial360;
    parts.fill->fillOrigin = RadialOrigin::Top;
    parts.fill->color = color;
    parts.fill->raycastTarget = false;
    parts.value = Label(o.transform, "Value", valueText, TextRole::Number, TextAnchor::MiddleCenter);
    // Inside the ring, in fractions of the gauge so that any size works.
    parts.value->GetComponent<RectTransform>()->SetAnchors({0.2f, 0.44f}, {0.8f, 0.72f});
    // With no extra size the rectangle is exactly the anchored part of the gauge: 108 by 50 units
    // at the starting size of 180.
    parts.value->GetComponent<RectTransform>()->SetSizeDelta({0, 0});
    parts.caption = Label(o.transform, "Caption", caption, TextRole::Caption, TextAnchor::UpperCenter,
                          Palette::TextMuted);
    parts.caption->GetComponent<RectTransform>()->SetAnchors({0.14f, 0.27f},
                                                             {0.86f, 0.43f}); // the ring's inner chord
    parts.caption->GetComponent<RectTransform>()->SetSizeDelta({0, 0});
    parts.caption->settings.wrap = false;
    // Goes through the same path as later updates, so the first fraction is limited as well.
    parts.Set(fraction, valueText);
    return parts;
}

CardParts Card(Transform& parent, const std::string& name, const std::string& title, const std::string& body,
               uint32_t icon)
{
    CardParts parts;
    parts.panel = Panel(parent, name, PanelStyle::Raised, Metrics::CardRadius);
    Object& o = parts.panel->object();
    o.GetComponent<RectTransform>()->SetSizeDelta({360, 180});
    parts.button = o.AddComponent<MyButton>();
    // The whole panel is the pressed surface of the card.
    parts.button->targetGraphic = parts.panel;
    parts.button->SetColors(ButtonColors());
    // Where the title starts. Without an icon it lines up with the margin; with one it moves to
    // 98, which is the margin of 22, the badge of 60 and a gap of 16.
    float left = 22;
    if (icon) {
        Object& badge = Make(o.transform, "Badge");
        badge.GetComponent<RectTransform>()->Place({0, 1}, {60, 60}, {22, -22}, Vec2f{0, 1});
        Pill(badge, Palette::Accent.WithAlpha(0.16f))->raycastTarget = false;
        parts.icon = Label(badge.transform, "Icon", Icon::Text(icon), TextRole::Heading,
                           TextAnchor::MiddleCenter, Palette::Accent);
        parts.icon->settings.style = FontStyle::Icons;
        parts.icon->settings.bold = false;
        parts.icon->settings.fontSize = parts.icon->settings.maxSize = 34;
        left = 98;
    }
    parts.title = Label(o.transform, "Title", title, TextRole::Heading, TextAnchor::MiddleLeft);
    parts.title->settings.wrap = false;
    auto* tr = parts.title->GetComponent<RectTransform>();
    tr->SetAnchors({0, 1}, {1, 1});
    tr->SetPivot({0, 1});
    // The width is the card's less the left offset and 20 on the right. A card of 360 leaves 242
    // units beside an icon and 318 without one.
    tr->SetSizeDelta({-left - 20, 60});
    tr->SetAnchoredPosition({left, -22});
    parts.body = Label(o.transform, "Body", body, TextRole::Body, TextAnchor::UpperLeft, Palette::TextMuted);
    // The top inset of 96 clears the badge and title, which end at 82. On the starting height of
    // 180 this leaves 66 units for the text.
    parts.body->GetComponent<RectTransform>()->Stretch(22, 18, 22, 96);
    // No content is listed, so the card shrinks when pressed, but its texts are not faded by the
    // look when it is disabled.
    auto* look = o.AddComponent<ButtonLook>();
    look->control = parts.button;
    return parts;
}

// Chips line up in the order they are added. The returned text is the value, which the caller
// keeps in order to update it.
Text* TopBarParts::AddChip(const std::string& name, uint32_t icon, const std::string& value, Color iconColor)
{
    Image* chip = Panel(chips->transform(), name, PanelStyle::Sunken, 30, false);
    PillOutline(chip->object(), Palette::Stroke.WithAlpha(0.7f));
    // The row's layout group decides the place, so the chip states a size; the panel's radius of
    // 30 is half this height.
    Prefer(*chip->GetComponent<RectTransform>(), 210, 60);
    Text* glyph = Label(chip->transform(), "Icon", Icon::Text(icon), TextRole::Heading,
                        TextAnchor::MiddleCenter, iconColor);
    glyph->settings.style = FontStyle::Icons;
    glyph->settings.bold = false;
    glyph->settings.fontSize = glyph->settings.maxSize = 34;
    glyph->GetComponent<RectTransform>()->Place({0, 0.5f}, {52, 52}, {10, 0}, Vec2f{0, 0.5f});
    Text* number = Label(chip->transform(), "Value", value, TextRole::Number, TextAnchor::MiddleRight);
    number->settings.fontSize = number->settings.maxSize = 28;
    number->settings.wrap = false;
    // Starts at 64, just past the icon's end at 62, and leaves 126 of the 210 units for the value,
    // which is aligned right.
    number->GetComponent<RectTransform>()->Stretch(64, 6, 20, 6);
    return number;
}

TopBarParts TopBar(Transform& parent, const std::string& title, const std::string& backName)
{
    TopBarParts parts;
    Object& o = Make(parent, "TopBar");
    parts.bar = o.GetComponent<RectTransform>();
    // Spans the parent's full width and hangs from its top edge, so only the height is fixed.
    parts.bar->SetAnchors({0, 1}, {1, 1});
    parts.bar->SetPivot({0.5f, 1});
    parts.bar->SetSizeDelta({0, Metrics::TopBarHeight});
    parts.bar->SetAnchoredPosition({0, 0});
    auto* fade = o.AddComponent<Image>();
    fade->sprite = KitSprites::Get().fadeDown;
    fade->color = Palette::Backdrop.WithAlpha(0.92f);
    // The bar is a fade over whatever lies behind it, so its empty parts let touches through.
    fade->raycastTarget = false;

    parts.back = IconButton(o.transform, backName, Icon::Back, Tone::Quiet);
    parts.back.button->GetComponent<RectTransform>()->Place(
        {0, 0.5f}, {Metrics::IconButtonSize, Metrics::IconButtonSize}, {Metrics::Padding, 0}, Vec2f{0, 0.5f});
    parts.title = Label(o.transform, "Title", title, TextRole::Title, TextAnchor::MiddleLeft);
    auto* tr = parts.title->GetComponent<RectTransform>();
    tr->SetAnchors({0, 0}, {0.45f, 1});
    // The width is reduced by the same amount as the title is moved right, so its right end stays
    // at 45 percent of the bar and keeps clear of the chips.
    tr->SetSizeDelta({-(Metrics::Padding * 2 + Metrics::IconButtonSize), -16});
    tr->SetPivot({0, 0.5f});
    tr->SetAnchoredPosition({Metrics::Padding * 2 + Metrics::IconButtonSize, 0});

    parts.chips = Node(o.transform, "Readouts");
    // The width of 10 is a placeholder that the fitter replaces with the chips' total. With the
    // pivot on the right edge the row grows leftwards as chips are added.
    parts.chips->Place({1, 0.5f}, {10, 60}, {-Metrics::Padding, 0}, Vec2f{1, 0.5f});
    auto* row = parts.chips->object().AddComponent<HorizontalLayoutGroup>();
    row->spacing = 12;
    row->childAlignment = TextAnchor::MiddleRight;
    row->childForceExpandHeight = true;
    parts.chips->object().AddComponent<ContentSizeFitter>()->horizontalFit =
        ContentSizeFitter::Fit::PreferredSize;
    return parts;
}

InputParts MakeInputField(Transform& parent, const std::string& name, const std::string& placeholder,
                          int characterLimit)
{
    InputParts parts;
    Object& o = Make(parent, name);
    o.GetComponent<RectTransform>()->SetSizeDelta({420, Metrics::ButtonHeight});
    Image* bg = RoundedImage(o, 20, Palette::SurfaceSunken);
    Outline(o, 20, Palette::Stroke);
    parts.field = o.AddComponent<InputField>();
    parts.field->targetGraphic = bg;
    ColorBlock c = ButtonColors();
    c.selectedColor = Color(1.9f, 1.9f, 2.1f, 1); // a lit field while it takes typing
    // A pressed field looks like a selected one, so the colour does not jump when the press turns
    // into typing.
    c.pressedColor = c.selectedColor;
    parts.field->SetColors(c);
    parts.field->characterLimit = characterLimit;
    parts.text = Label(o.transform, "Text", "", TextRole::Body, TextAnchor::MiddleLeft);
    parts.text->settings.wrap = false;
    parts.text->settings.fontSize = parts.text->settings.maxSize = 26;
    parts.text->GetComponent<RectTransform>()->Stretch(24, 8, 24, 8);
    parts.placeholder = Label(o.transform, "Placeholder", placeholder, TextRole::Body, TextAnchor::MiddleLeft,
                              Palette::TextMuted);
    parts.placeholder->settings.wrap = false;
    parts.placeholder->settings.fontSize = parts.placeholder->settings.maxSize = 26;
    // The same insets, size and alignment as the text's, so typed letters begin where the
    // placeholder began.
    parts.placeholder->GetComponent<RectTransform>()->Stretch(24, 8, 24, 8);
    Object& caret = Make(o.transform, "Caret");
    auto* caretImage = caret.AddComponent<Image>();
    caretImage->color = Palette::Accent;
    caretImage->raycastTarget = false;
    // The field works on these three parts, so they must be connected before it is used.
    parts.field->textComponent = parts.text;
    parts.field->placeholder = parts.placeholder;
    parts.field->caret = caretImage;
    return parts;
}

ListParts ScrollList(Transform& parent, const std::string& name, float spacing)
{
    ListParts parts;
    Object& o = Make(parent, name);
    auto* hit = o.AddComponent<Image>();
    hit->color = Color::Clear(); // drags between rows still scroll
    // Cuts rows off at the list's edges, since the content is usually taller than the list.
    o.AddComponent<RectMask2D>();
    parts.scroll = o.AddComponent<ScrollRect>();
    parts.scroll->movementType = ScrollRect::Movement::Elastic;
    Object& content = Make(o.transform, "Content");
    parts.content = content.GetComponent<RectTransform>();
    // Tied to the top edge by anchors and pivot, so that added rows extend the content downwards
    // and the first row stays in place.
    parts.content->SetAnchors({0, 1}, {1, 1});
    parts.content->SetPivot({0.5f, 1});
    parts.content->SetSizeDelta({0, 0});
    parts.content->SetAnchoredPosition({0, 0});
    auto* column = content.AddComponent<VerticalLayoutGroup>();
    column->spacing = spacing;
    column->childForceExpandWidth = true;
    column->padding = {4, 4, 4, 12};
    // The height follows the rows' preferred heights, so a row that states none adds nothing to
    // the scroll range.
    content.AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::Fit::PreferredSize;
    parts.scroll->content = parts.content;
    return parts;
}

ToggleParts MakeToggle(Transform& parent, const std::string& name, const std::string& label, bool on)
{
    ToggleParts parts;
    Object& o = Make(parent, name);
    o.GetComponent<RectTransform>()->SetSizeDelta({360, Metrics::ButtonHeight});
    auto* hit = o.AddComponent<Image>();
    // Invisible, but it makes the whole line including the label react, not just the small switch.
    hit->color = Color::Clear();
    Object& track = Make(o.transform, "Switch");
    track.GetComponent<RectTransform>()->Place({1, 0.5f}, {76, 42}, {-8, 0}, Vec2f{1, 0.5f});
    Image* trackImage = Pill(track, Palette::SurfaceSunken);
    trackImage->raycastTarget = false;
    PillOutline(track, Palette::Stroke);
    Object& offKnob = Make(track.transform, "KnobOff");
    offKnob.GetComponent<RectTransform>()->Place({0, 0.5f}, {32, 32}, {5, 0}, Vec2f{0, 0.5f});
    Pill(offKnob, Palette::TextMuted)->raycastTarget = false;
    // Covers the track and the off knob completely. Showing or hiding this one object therefore
    // switches the whole picture, with no knob to move.
    Object& onState = Make(track.transform, "On");
    onState.GetComponent<RectTransform>()->Stretch();
    Image* onImage = Pill(onState, Palette::Accent);
    onImage->raycastTarget = false;
    // A child of the on state, so it appears and disappears with it.
    Object& onKnob = Make(onState.transform, "KnobOn");
    onKnob.GetComponent<RectTransform>()->Place({1, 0.5f}, {32, 32}, {-5, 0}, Vec2f{1, 0.5f});
    Pill(onKnob, Color::White())->raycastTarget = false;
    parts.label = Label(o.transform, "Label", label, TextRole::Body, TextAnchor::MiddleLeft);
    // The right inset of 100 clears the switch, which takes 76 units plus 8 from the edge.
    parts.label->GetComponent<RectTransform>()->Stretch(8, 0, 100, 0);
    parts.label->settings.wrap = false;
    parts.toggle = o.AddComponent<Toggle>();
    parts.toggle->targetGraphic = trackImage;
    parts.toggle->graphic = onImage;
    parts.toggle->SetColors(ButtonColors());
    parts.toggle->SetIsOn(on, false);
    // Sets the object's visibility directly, so the first picture agrees with the starting value.
    onState.SetActive(on);
    return parts;
}

ColorPicker* MakeColorPicker(Transform& parent, const std::string& name)
{
    Object& o = Make(parent, name);
    o.GetComponent<RectTransform>()->SetSizeDelta({420, 360});
    return o.AddComponent<ColorPicker>();
}

void Prefer(RectTransform& rt, float width, float height, float flexibleWidth)
{
    // An existing element is reused, so a second call changes the preferences and does not add a
    // competing component. All three values are overwritten, the flexible width included.
    auto* le = rt.object().GetComponent<LayoutElement>();
    if (!le)
        le = rt.object().AddComponent<LayoutElement>();
    le->preferredWidth = width;
    le->preferredHeight = height;
    le->flexibleWidth = flexibleWidth;
}

// ---------------------------------------------------------------------------------------------

PopupBuilder::PopupBuilder(Transform& canvas, const std::string& name, Vec2f size)
    : PopupBuilder(Make(canvas, name), size)
{
}

PopupBuilder::PopupBuilder(Object& root, Vec2f size)
{
    // The root may be a bare object from a template or one made by the other constructor, so
    // components it already has are kept.
    auto* rootRect = root.GetComponent<RectTransform>();
    if (!rootRect)
        rootRect = root.AddComponent<RectTransform>();
    rootRect->Stretch();
    if (!root.GetComponent<CanvasGroup>())
        root.AddComponent<CanvasGroup>();
    Image* panel = Panel(root.transform, "Panel", PanelStyle::Surface, Metrics::PanelRadius);
    panelRect = panel->GetComponent<RectTransform>();
    panelRect->Place({0.5f, 0.5f}, size);
    // Titles, texts and button rows go into this inset column and stack in the order the builder's
    // methods are called.
    columnRect = Node(panel->transform(), "Column");
    columnRect->Stretch(Metrics::Padding + 8, Metrics::Padding, Metrics::Padding + 8, Metrics::Padding);
    auto* column = columnRect->object().AddComponent<VerticalLayoutGroup>();
    column->spacing = Metrics::Gap;
    column->childForceExpandWidth = true;
}

Text* PopupBuilder::Title(const std::string& text)
{
    Text* t = Label(column(), "Title", text, TextRole::Title, TextAnchor::MiddleCenter);
    // The popup's entries give -1 as width because the column stretches them to its own width.
    Prefer(*t->GetComponent<RectTransform>(), -1, 60);
    return t;
}

Text* PopupBuilder::Body(const std::string& text)
{
    Text* t = Label(column(), "Body", text, TextRole::Body, TextAnchor::MiddleCenter, Palette::TextMuted);
    auto* rt = t->GetComponent<RectTransform>();
    Prefer(*rt, -1, 40);
    // The body takes the height that is left over, which pushes a following button row to the
    // bottom of the panel. Prefer has to run first, as it creates the element used here.
    rt->object().GetComponent<LayoutElement>()->flexibleHeight = 1;
    return t;
}

PopupBuilder::Row PopupBuilder::ButtonRow()
{
    RectTransform* row = Node(column(), "Buttons");
    auto* h = row->object().AddComponent<HorizontalLayoutGroup>();
    h->spacing = Metrics::Gap;
    h->childForceExpandWidth = true;
    h->childForceExpandHeight = true;
    Prefer(*row, -1, Metrics::ButtonHeight);
    return Row(*row);
}

Text* PopupBuilder::Row::Button(const std::string& name, Tone tone, const std::string& label)
{
    ButtonParts b = MakeButton(row->transform(), name, label, tone);
    // No preferred width and an equal flexible share make the buttons equally wide whatever their
    // labels: two buttons each get half of the row after the gap.
    Prefer(*b.button->GetComponent<RectTransform>(), 0, Metrics::ButtonHeight, 1);
    // Returns the label and not the button, so the caller can set or translate its text.
    return b.label;
}

} // namespace vt::kit
