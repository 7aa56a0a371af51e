/*
 * Builds the object trees of the sign-in and share sheets, the achievements and leaderboards
 * screens and the achievement toast. Each builder receives a root object, gives it a canvas and a
 * component from game/services, and stores pointers to the texts, fields and buttons in that
 * component. What happens on a press is left to the component, as no handler is set here. The two
 * list screens also receive functions that make a row or colour a tab, so the look of their lists
 * stays in this code. RegisterServiceScreens binds the builders to their template names and has to
 * run before one of them is instantiated.
 */
#include "content/services/ServiceScreens.h"

#include <ctime>

#include "content/kit/Kit.h"
#include "engine/scene/Object.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/core/TextLoaderManager.h"
#include "game/services/AchievementToast.h"
#include "game/services/AchievementsScreen.h"
#include "game/services/LeaderboardManager.h"
#include "game/services/LeaderboardsScreen.h"
#include "game/services/ShareSheet.h"
#include "game/services/SignInSheet.h"

namespace vt::content {

namespace {

using namespace kit;

// The services' sheets and screens lie over every screen and popup of the game.
constexpr int kSheetOrder = 200;
// Above kSheetOrder, so a toast still shows while a sheet or service screen is open.
constexpr int kToastOrder = 210;
// ListRow's offsets are fitted to this height. Its detail line is 26 high and centred 16 below the
// middle, so it ends 29 below it, within the half height of 36.
constexpr float kRowHeight = 72;
constexpr float kFieldHeight = 72;
const Color kScrim = Color(0.02f, 0.04f, 0.09f, 0.72f);

/// The sheet's own canvas, with a scrim that takes every touch meant for what lies beneath.
void SheetCanvas(Object& root, int order = kSheetOrder)
{
    // Every sheet is laid out against the same 1280 by 720 reference, which the fixed sizes in the
    // builders assume.
    auto* canvas = root.AddComponent<ui::Canvas>();
    canvas->sortingOrder = order;
    canvas->screenMatch = ui::ScreenMatch::Expand;
    canvas->referenceResolution = {1280, 720};
    // Made before the sheet's own panel so that it lies behind it. Its raycastTarget must stay on,
    // unlike that of the toast's card, or touches would reach the game beneath.
    auto* scrim = Node(root.transform, "Scrim");
    scrim->Stretch();
    scrim->object().AddComponent<ui::Image>()->color = kScrim;
}

// Looks the text up at the moment of the call and uses the fallback when the result is empty, so a
// button or title is not left blank. The fallbacks are English whatever the language of the game.
std::string Key(TextIds id, const char* fallback)
{
    std::string text = TextLoaderManager::GetText(id);
    return text.empty() ? fallback : text;
}

// Finds a button by the path "Buttons/" + name below the popup's column. A name that differs from
// the one given to the row yields null, which ends up in the sheet's field without any message, so
// both spellings must be changed together.
ui::Button* ButtonOf(Transform& column, const std::string& name)
{
    Transform* t = column.Find("Buttons/" + name);
    return t ? t->object().GetComponent<ui::Button>() : nullptr;
}

void BuildSignInSheet(Object& root)
{
    SheetCanvas(root);
    // The component is attached before its fields are filled, so anything it runs on being
    // attached cannot count on them yet.
    auto* sheet = root.AddComponent<SignInSheet>();
    // Wide enough for three buttons whose labels run long in German and French.
    PopupBuilder ui(root.transform, "Sheet", {780, 470});
    sheet->titleText = ui.Title(Key(TextIds::Login, "LOGIN") + " / " + Key(TextIds::Register, "REGISTER"));
    InputParts name = MakeInputField(ui.column(), "NameField", Key(TextIds::Name, "NAME"), 24);
    Prefer(*name.field->GetComponent<ui::RectTransform>(), -1, kFieldHeight);
    InputParts password =
        MakeInputField(ui.column(), "PasswordField", Key(TextIds::Password, "PASSWORD"), 128);
    Prefer(*password.field->GetComponent<ui::RectTransform>(), -1, kFieldHeight);
    password.field->masked = true;
    sheet->nameField = name.field;
    sheet->passwordField = password.field;
    // Created without words to hold its place between the fields and the buttons, because the
    // column follows the order of these calls.
    sheet->statusText = ui.Body("");
    auto row = ui.ButtonRow();
    row.Button("SignInCancelButton", Tone::Quiet, Key(TextIds::Cancel, "CANCEL"));
    row.Button("RegisterButton", Tone::Quiet, Key(TextIds::Register, "REGISTER"));
    row.Button("SignInButton", Tone::Primary, Key(TextIds::Login, "LOGIN"));
    // These lookups must come after the row's buttons have been made, as they search the finished
    // tree.
    sheet->cancelButton = ButtonOf(ui.column(), "SignInCancelButton");
    sheet->registerButton = ButtonOf(ui.column(), "RegisterButton");
    sheet->signInButton = ButtonOf(ui.column(), "SignInButton");
}

void BuildShareSheet(Object& root)
{
    SheetCanvas(root);
    auto* sheet = root.AddComponent<ShareSheet>();
    PopupBuilder ui(root.transform, "Sheet", {620, 400});
    sheet->titleText = ui.Title(Key(TextIds::Share, "SHARE"));
    sheet->bodyText = ui.Body("");
    // A caption in its own colour instead of a second body text, which sets the status apart from
    // what is being shared.
    sheet->statusText =
        Label(ui.column(), "Status", "", TextRole::Caption, ui::TextAnchor::MiddleCenter, Palette::Sky);
    Prefer(*sheet->statusText.Get()->GetComponent<ui::RectTransform>(), -1, 36);
    auto row = ui.ButtonRow();
    row.Button("ShareCancelButton", Tone::Quiet, Key(TextIds::Cancel, "CANCEL"));
    row.Button("ShareConfirmButton", Tone::Primary, Key(TextIds::Share, "SHARE"));
    sheet->cancelButton = ButtonOf(ui.column(), "ShareCancelButton");
    sheet->shareButton = ButtonOf(ui.column(), "ShareConfirmButton");
}

// Turns seconds since the start of 1970 into a UTC date, so 86400 gives "1970-01-02". The player's
// time zone plays no part, and near midnight the result can differ from the local date.
std::string DateOf(int64_t seconds)
{
    std::time_t t = static_cast<std::time_t>(seconds);
    std::tm day{};
    // The variant that writes into the caller's struct, not into a buffer shared by the whole
    // process.
    gmtime_r(&t, &day);
    // A date with a four-digit year takes ten characters and the closing zero, 11 of the 16 bytes.
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &day);
    return text;
}

/// A row of a list: an icon, a title with a line under it, and a value at the right end.
void ListRow(Transform& list, const std::string& name, uint32_t icon, Color iconColor,
             const std::string& title, const std::string& detail, const std::string& value, bool highlight)
{
    // The highlight changes only the panel's style; callers choose the icon and its colour to
    // match.
    ui::Image* panel =
        Panel(list, name, highlight ? PanelStyle::Raised : PanelStyle::Sunken, Metrics::CardRadius, false);
    Prefer(*panel->GetComponent<ui::RectTransform>(), -1, kRowHeight);
    Transform& p = panel->transform();
    ui::Text* mark =
        Label(p, "Icon", Icon::Text(icon), TextRole::Heading, ui::TextAnchor::MiddleCenter, iconColor);
    mark->GetComponent<ui::RectTransform>()->Place({0, 0.5f}, {56, 56}, {20, 0});
    ui::Text* t = Label(p, "Title", title, TextRole::Body);
    // A title without a line under it sits in the middle of its row.
    t->GetComponent<ui::RectTransform>()->Place({0, 0.5f}, {600, 32}, {96, detail.empty() ? 0.f : 12.f});
    ui::Text* d =
        Label(p, "Detail", detail, TextRole::Caption, ui::TextAnchor::MiddleLeft, Palette::TextMuted);
    d->GetComponent<ui::RectTransform>()->Place({0, 0.5f}, {600, 26}, {96, -16});
    ui::Text* v = Label(p, "Value", value, TextRole::Number, ui::TextAnchor::MiddleRight, Palette::Gold);
    v->GetComponent<ui::RectTransform>()->Place({1, 0.5f}, {260, 40}, {-24, 0});
}

/// The frame both service screens share: a title, a status line, a list and a close button.
struct ScreenFrame {
    ui::Text* title = nullptr;
    ui::Text* status = nullptr;
    ui::RectTransform* list = nullptr;
    ui::Text* note = nullptr;
    ui::Button* close = nullptr;
    // Stays null unless Frame was asked for tabs. The leaderboards builder uses it unchecked and
    // so must pass true.
    ui::RectTransform* tabs = nullptr;
};

// Builds the parts from top to bottom and returns plain pointers to them; the objects belong to
// the tree under root.
ScreenFrame Frame(Object& root, const std::string& title, bool withTabs)
{
    SheetCanvas(root);
    ScreenFrame f;
    ui::Image* panel = Panel(root.transform, "Panel", PanelStyle::Surface);
    panel->color = Palette::Surface.WithAlpha(1); // a screen of its own: what it covers stays hidden
    panel->GetComponent<ui::RectTransform>()->Place({0.5f, 0.5f}, {1000, 640});
    Transform& p = panel->transform();
    f.title = Label(p, "Title", title, TextRole::Title, ui::TextAnchor::MiddleLeft);
    f.title->GetComponent<ui::RectTransform>()->Place({0, 1}, {760, 60}, {40, -28});
    ButtonParts close = IconButton(p, "ServicesCloseButton", Icon::Close);
    close.button->GetComponent<ui::RectTransform>()->Place(
        {1, 1}, {Metrics::IconButtonSize, Metrics::IconButtonSize}, {-24, -24});
    f.close = close.button;
    f.status = Label(p, "Status", "", TextRole::Caption, ui::TextAnchor::MiddleLeft, Palette::Sky);
    f.status->GetComponent<ui::RectTransform>()->Place({0, 1}, {760, 30}, {40, -90});
    // Distance from the panel's top to the list. The status line ends at 90 + 30 = 120, and 16
    // more gives 136. With tabs, the row fills 136 to 208, and the same gap puts the list at 224.
    // Moving the status line or the tabs means working out both values again.
    float listTop = 136;
    if (withTabs) {
        f.tabs = Node(p, "Tabs");
        // 920 is the panel's 1000 less 40 on each side, which lines the tabs up with the list.
        f.tabs->Place({0.5f, 1}, {920, 72}, {0, -136});
        auto* h = f.tabs->object().AddComponent<ui::HorizontalLayoutGroup>();
        h->spacing = Metrics::Gap / 2;
        // The tabs share the row's width among themselves, so another board needs no new sizes
        // here.
        h->childForceExpandWidth = true;
        h->childForceExpandHeight = true;
        listTop = 224;
    }
    ListParts list = ScrollList(p, "List", Metrics::Gap / 2);
    list.scroll->GetComponent<ui::RectTransform>()->Stretch(40, Metrics::Padding, 40, listTop);
    f.list = list.content;
    f.note = Label(p, "ListNote", "", TextRole::Heading, ui::TextAnchor::MiddleCenter, Palette::TextMuted);
    f.note->GetComponent<ui::RectTransform>()->Stretch(80, Metrics::Padding + 40, 80, listTop + 40);
    // The note lies over the list, and without this it would catch the drags and touches meant for
    // the rows.
    f.note->raycastTarget = false;
    return f;
}

void BuildAchievementsScreen(Object& root)
{
    ScreenFrame f = Frame(root, Key(TextIds::Achievements, "ACHIEVEMENTS"), false);
    auto* screen = root.AddComponent<AchievementsScreen>();
    screen->statusText = f.status;
    screen->noteText = f.note;
    screen->list = f.list;
    screen->closeButton = f.close;
    // Handed to the screen, which can then make rows without knowing how they look. The time of
    // unlocking is read only for an unlocked achievement; a locked one gets a lock, muted colours
    // and no date.
    screen->makeRow = [](Transform& list, const AchievementRowInfo& row) {
        ListRow(list, "Achievement_" + ToString(row.name), row.unlocked ? Icon::Trophy : Icon::Lock,
                row.unlocked ? Palette::Gold : Palette::TextMuted, TextLoaderManager::ToUpper(row.title),
                row.description, row.unlocked ? DateOf(row.unlockedAt) : "", row.unlocked);
    };
}

void BuildLeaderboardsScreen(Object& root)
{
    ScreenFrame f = Frame(root, Key(TextIds::ViewScore, "LEADERBOARDS"), true);
    auto* screen = root.AddComponent<LeaderboardsScreen>();
    screen->statusText = f.status;
    screen->noteText = f.note;
    // The heading is passed on as boardTitle, so the general word set above is only its first
    // text.
    screen->boardTitle = f.title;
    screen->list = f.list;
    screen->closeButton = f.close;
    int i = 0;
    // Tabs are added in the order of Leaderboards(), so the index of a tab is also the index of
    // its board. Skipping a board here would break that match.
    for (auto& board : Leaderboards()) {
        ButtonParts tab = MakeButton(f.tabs->transform(), "Board" + std::to_string(i++),
                                     TextLoaderManager::GetText(board.tab), Tone::Quiet);
        screen->tabs.push_back(tab.button);
    }
    // The board on show is a lit tab; the others wait quietly to be picked.
    screen->markTab = [](ui::Button& tab, bool current) {
        if (auto* back = dynamic_cast<ui::Image*>(tab.targetGraphic.Get()))
            back->color = current ? Palette::Accent : Palette::SurfaceRaised;
        if (Transform* label = tab.transform().Find("Label"))
            if (auto* t = label->object().GetComponent<ui::Text>())
                t->color = current ? Palette::TextOnAccent : Palette::Text;
    };
    // Captures the screen, not a board, so each row's score is formatted for the board on show
    // when the row is made. An entry of rank 2 by someone else becomes "Rank_2" with a gold star
    // and "#2" before the name; from rank 4 on the icon is sky blue. The player's own entry gets a
    // person icon, a raised panel and the word for "you" below the name.
    screen->makeRow = [screen](Transform& list, const online::LeaderboardEntry& e) {
        ListRow(list, "Rank_" + std::to_string(e.rank), e.mine ? Icon::Person : Icon::Star,
                e.rank <= 3 ? Palette::Gold : Palette::Sky, "#" + std::to_string(e.rank) + "  " + e.name,
                e.mine ? Key(TextIds::You, "YOU") : std::string(),
                LeaderboardsScreen::ScoreText(screen->board(), e.score), e.mine);
    };
}

void BuildAchievementToast(Object& root)
{
    // Sets up its canvas directly instead of through SheetCanvas, because a scrim would dim the
    // game and block it while the toast is up.
    auto* canvas = root.AddComponent<ui::Canvas>();
    canvas->sortingOrder = kToastOrder;
    canvas->screenMatch = ui::ScreenMatch::Expand;
    canvas->referenceResolution = {1280, 720};
    auto* toast = root.AddComponent<AchievementToast>();
    ui::Image* card = Panel(root.transform, "Card", PanelStyle::Raised, Metrics::CardRadius);
    card->raycastTarget = false;
    auto* rt = card->GetComponent<ui::RectTransform>();
    // Starts at the component's own hidden position, which is why the toast is added before the
    // card is placed.
    rt->Place({0.5f, 1}, {560, 96}, {0, toast->hiddenY});
    ui::Text* icon = Label(card->transform(), "Icon", Icon::Text(Icon::Trophy), TextRole::Title,
                           ui::TextAnchor::MiddleCenter, Palette::Gold);
    icon->GetComponent<ui::RectTransform>()->Place({0, 0.5f}, {72, 72}, {20, 0});
    ui::Text* caption =
        Label(card->transform(), "Caption", Key(TextIds::AchievementUnlocked, "ACHIEVEMENT UNLOCKED"),
              TextRole::Caption, ui::TextAnchor::MiddleLeft, Palette::TextMuted);
    caption->GetComponent<ui::RectTransform>()->Place({0, 0.5f}, {440, 28}, {104, 18});
    ui::Text* title = Label(card->transform(), "Title", "", TextRole::Heading);
    title->GetComponent<ui::RectTransform>()->Place({0, 0.5f}, {440, 40}, {104, -14});
    // Together with the card above, this leaves nothing in the toast that takes touches. A part
    // added later needs the same setting, or it would block the buttons beneath it.
    for (auto* t : {icon, caption, title})
        t->raycastTarget = false;
    toast->card = rt;
    toast->titleText = title;
    // Only the card is switched off. The root stays active, so the component on it can still run
    // and bring the card back.
    card->object().SetActive(false);
}

} // namespace

// Only records the builders; no screen is made here. The names come from the components' own
// kTemplate constants, so code that opens a screen by the same constant cannot drift from this
// list.
void RegisterServiceScreens()
{
    Resources::RegisterTemplate(SignInSheet::kTemplate, BuildSignInSheet);
    Resources::RegisterTemplate(ShareSheet::kTemplate, BuildShareSheet);
    Resources::RegisterTemplate(AchievementsScreen::kTemplate, BuildAchievementsScreen);
    Resources::RegisterTemplate(LeaderboardsScreen::kTemplate, BuildLeaderboardsScreen);
    Resources::RegisterTemplate(AchievementToast::kTemplate, BuildAchievementToast);
}

} // namespace vt::content
