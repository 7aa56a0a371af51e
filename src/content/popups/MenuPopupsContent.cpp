// The title screen's small popups and the tutorial's pause.
#include "content/popups/PopupContent.h"
#include "content/popups/PopupParts.h"
#include "engine/scene/Resources.h"
#include "game/controls/UserInputManager.h"
#include "game/popups/MenuPopups.h"

namespace vt::content {

using namespace kit;

namespace {

/// A large pictogram of the icon font, centred in a row of its own.
ui::Text* BigIcon(PopupBuilder& ui, uint32_t icon, Color color, float size = 64)
{
    // The row is 8 units taller than the glyph: the default size of 64 gives a row of 72.
    ui::RectTransform* row = FixedRow(ui, "Emblem", size + 8);
    ui::Text* glyph = Label(row->transform(), "Icon", Icon::Text(icon), TextRole::Title,
                            ui::TextAnchor::MiddleCenter, color);
    // Label lays the text out in its Title role, so the icon style has to be set afterwards for
    // the code point to come out as a pictogram. Bold is switched off and both size fields are set
    // together so that neither keeps the role's value.
    glyph->settings.style = ui::FontStyle::Icons;
    glyph->settings.bold = false;
    glyph->settings.fontSize = glyph->settings.maxSize = size;
    return glyph;
}

// Sets no wording: the body and both button labels are handed to the popup component, so the same
// template can ask different questions.
void BuildAreYouSure(Object& root)
{
    PopupBuilder ui(root, {680, 400});
    auto& popup = Popup<AreYouSurePopup>(root);
    BigIcon(ui, Icon::Warning, Palette::Gold);
    popup.mainText = ui.Body();
    popup.mainText->color = Palette::Text;
    PopupBuilder::Row row = ui.ButtonRow();
    popup.noText = row.Button("NoButton", Tone::Quiet);
    popup.yesText = row.Button("YesButton", Tone::Danger);
}

// The picture itself is the main button. The component receives only the image, while the caption
// under it is fixed here through its text key.
void BuildCrossPromo(Object& root)
{
    PopupBuilder ui(root, {760, 520});
    auto& popup = Popup<CrossPromoPopup>(root);
    ui::RectTransform* area = FixedRow(ui, "Picture", 404);
    Object* picture = root.world().CreateObject("BG", &area->transform());
    // The side margins are one icon button wide, which keeps the picture out of the strip where
    // the corner close button sits.
    picture->AddComponent<ui::RectTransform>()->Stretch(Metrics::IconButtonSize, 0, Metrics::IconButtonSize,
                                                        0);
    auto* image = picture->AddComponent<ui::Image>();
    // The area is a fixed 404 units high, so a picture of other proportions is fitted inside it
    // instead of being distorted.
    image->preserveAspect = true;
    auto* button = picture->AddComponent<MyButton>();
    button->targetGraphic = image;
    popup.bg = image;
    // This button hangs on the panel and not on the column, so it takes up no row of its own.
    CornerClose(ui);
    ui::Text* play =
        Label(ui.column(), "Play", "", TextRole::Heading, ui::TextAnchor::MiddleCenter, Palette::Accent);
    // A preferred width of -1 states no wish, leaving the width to the column; only the height of
    // 44 is fixed.
    Prefer(*play->GetComponent<ui::RectTransform>(), -1, 44);
    Localise(play, TextIds::Play, Icon::Text(Icon::Play) + " ");
}

// There is no close button here, so the popup is answered with Yes or No. The title and the body
// are filled through the component, while the question and the two answers follow their text keys.
void BuildExit(Object& root)
{
    PopupBuilder ui(root, {720, 470});
    auto& popup = Popup<ExitPopup>(root);
    popup.titleText = TitleRow(ui, false);
    popup.takeALookText = ui.Body();
    ButtonParts more = MakeButton(ui.column(), "MoreGamesButton", "", Tone::Quiet, Icon::Public);
    Prefer(*more.button->GetComponent<ui::RectTransform>(), -1, Metrics::ButtonHeight);
    // Replaces the empty caption that MakeButton was given. The text is set directly and has no
    // key, so it is not tied to the language table as the question below is.
    more.label->SetText(Icon::Text(Icon::Public) + "  KELMAR");
    ui::Text* question = Label(ui.column(), "Question", "", TextRole::Heading, ui::TextAnchor::MiddleCenter);
    Prefer(*question->GetComponent<ui::RectTransform>(), -1, 44);
    Localise(question, TextIds::QuitGame);
    PopupBuilder::Row row = ui.ButtonRow();
    LocalisedButton(row, "NoButton", TextIds::No, Tone::Quiet);
    LocalisedButton(row, "YesButton", TextIds::Yes, Tone::Danger);
}

// The stars are only decoration; the two buttons carry the choice, and their captions are filled
// through the component.
void BuildRate(Object& root)
{
    PopupBuilder ui(root, {680, 400});
    auto& popup = Popup<RatePopup>(root);
    popup.rateText = TitleRow(ui, false);
    ui::RectTransform* stars = FixedRow(ui, "Stars", 72);
    std::string five;
    // All five stars go into one string and one label, so they are spaced as text and cannot be
    // pressed one by one.
    for (int i = 0; i < 5; ++i)
        five += Icon::Text(Icon::Star);
    ui::Text* glyphs = Label(stars->transform(), "Icons", five, TextRole::Title, ui::TextAnchor::MiddleCenter,
                             Palette::Gold);
    glyphs->settings.style = ui::FontStyle::Icons;
    glyphs->settings.bold = false;
    glyphs->settings.fontSize = glyphs->settings.maxSize = 60;
    // An empty row that only adds 8 units of height between the stars and the buttons. The pointer
    // is not needed once the row is in the column.
    ui::RectTransform* gap = FixedRow(ui, "Gap", 8);
    (void)gap;
    PopupBuilder::Row row = ui.ButtonRow();
    popup.needsWorkText = row.Button("SoAndSo", Tone::Quiet);
    popup.awesomeText = row.Button("Great", Tone::Primary);
}

// Each wide button gets a ButtonRow of its own and so stands on a separate line; the three round
// ones share a single row. Only the wide buttons have captions to hand to the component.
void BuildAbout(Object& root)
{
    PopupBuilder ui(root, {760, 560});
    auto& popup = Popup<AboutPopup>(root);
    Localise(TitleRow(ui), TextIds::About);
    PopupBuilder::Row maker = ui.ButtonRow();
    popup.kelmarTextText = maker.Button("KelmarButton", Tone::Quiet);
    PopupBuilder::Row video = ui.ButtonRow();
    popup.youtubeText = video.Button("YoutubeButton", Tone::Quiet);
    ui::RectTransform* social = FixedRow(ui, "Social", Metrics::IconButtonSize);
    auto* h = social->object().AddComponent<ui::HorizontalLayoutGroup>();
    h->spacing = Metrics::Gap * 2;
    h->childAlignment = ui::TextAnchor::MiddleCenter;
    // Without this the group would share out the spare width among the buttons; now they keep
    // their preferred size and stay together in the middle.
    h->childForceExpandWidth = false;
    const std::pair<const char*, uint32_t> buttons[] = {{"FacebookButton", Icon::Group},
                                                        {"InstagramButton", Icon::Palette},
                                                        {"GooglePlusButton", Icon::Public}};
    for (auto& [name, icon] : buttons) {
        ButtonParts b = IconButton(social->transform(), name, icon);
        // The layout group sizes its children by their preferred size, so both sides are given to
        // keep the buttons square.
        Prefer(*b.button->GetComponent<ui::RectTransform>(), Metrics::IconButtonSize,
               Metrics::IconButtonSize);
    }
    PopupBuilder::Row privacy = ui.ButtonRow();
    popup.privacyPolicyText = privacy.Button("PrivacyPolicyButton", Tone::Quiet);
}

// The component is added but its reference is not kept, because both texts are fixed by key and
// nothing has to be handed over. Resume is the one button, in the default Primary tone.
void BuildTutorialPause(Object& root)
{
    PopupBuilder ui(root, {560, 340});
    Popup<TutorialPausePopup>(root);
    BigIcon(ui, Icon::Pause, Palette::Accent);
    Localise(TitleRow(ui, false), TextIds::Pause);
    PopupBuilder::Row row = ui.ButtonRow();
    LocalisedButton(row, "ResumeButton", TextIds::Continue);
}

} // namespace

// The keys are the names under which the popups are looked up, so a key changed here must change
// wherever the popup is asked for.
void RegisterMenuPopups()
{
    Resources::RegisterTemplate("Popups/AreYouSurePopup", BuildAreYouSure);
    Resources::RegisterTemplate("Popups/CrossPromoPopup", BuildCrossPromo);
    Resources::RegisterTemplate("Popups/ExitPopup", BuildExit);
    Resources::RegisterTemplate("Popups/RatePopup", BuildRate);
    Resources::RegisterTemplate("Popups/AboutPopup", BuildAbout);
    Resources::RegisterTemplate("Popups/TutorialPausePopup", BuildTutorialPause);
}

} // namespace vt::content
