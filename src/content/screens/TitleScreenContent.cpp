// The title screen: the name of the game at the top left, the career buttons below it, a row of
// round buttons along the bottom, and the hangar of the title scene behind, seen on the right.
#include "content/kit/Kit.h"
#include "content/kit/KitSprites.h"
#include "content/kit/Localise.h"
#include "content/kit/Transitions.h"
#include "content/screens/ScreenContent.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "engine/ui/LayoutGroup.h"
#include "game/screens/TitleScreenInterface.h"

namespace vt::content {

using namespace kit;

namespace {

constexpr float kMargin = 56;      // from the screen's edges, units
constexpr float kMenuWidth = 420;  // the career buttons
constexpr float kMenuButton = 96;  // their height
constexpr float kShadeWidth = 760; // the darkening behind the menu
constexpr float kLogoSize = 104;   // type size of the name
// The round buttons stand clear of the advert banner at the bottom edge, captions and all.
constexpr float kToolsBottom = 70;
constexpr float kToolsSpacing = kIconCaptionWidth - Metrics::IconButtonSize + 4;

/// An icon at the left end of a button whose words come from the screen.
void LeadingIcon(ButtonParts& b, uint32_t icon, Color color)
{
    ui::Text* glyph = Label(b.button->transform(), "Icon", Icon::Text(icon), TextRole::Button,
                            ui::TextAnchor::MiddleCenter, color);
    glyph->settings.style = ui::FontStyle::Icons;
    glyph->settings.bold = false;
    glyph->settings.fontSize = glyph->settings.maxSize = 40;
    glyph->GetComponent<ui::RectTransform>()->Place({0, 0.5f}, {56, 56}, {26, 0}, Vec2f{0, 0.5f});
    b.label->GetComponent<ui::RectTransform>()->Stretch(84, 8, 28, 8);
    if (auto* look = b.button->GetComponent<ButtonLook>())
        look->content.push_back(glyph);
}

ButtonParts MenuButton(Transform& column, const std::string& name, Tone tone, uint32_t icon)
{
    ButtonParts b = MakeButton(column, name, "", tone);
    Prefer(*b.button->GetComponent<ui::RectTransform>(), kMenuWidth, kMenuButton);
    LeadingIcon(b, icon, tone == Tone::Primary ? Palette::TextOnAccent : Palette::Accent);
    b.label->settings.fontSize = b.label->settings.maxSize = 30;
    return b;
}

void BuildTitleScreen(Object& root)
{
    World& world = root.world();
    auto* rt = root.AddComponent<ui::RectTransform>();
    rt->Stretch();
    AddScreenAnimator(root);

    // A darkening from the left edge, so that the words read over the bright hangar.
    ui::RectTransform* shade = Node(root.transform, "Shade");
    shade->SetAnchors({0, 0}, {0, 1});
    shade->SetPivot({0, 0.5f});
    shade->SetSizeDelta({kShadeWidth, 0});
    shade->SetAnchoredPosition({0, 0});
    ui::RectTransform* fadeHolder = Node(shade->transform(), "Fade");
    fadeHolder->Place({0.5f, 0.5f}, {2000, kShadeWidth});
    fadeHolder->transform().SetLocalEulerAngles({0, 0, 90}); // darkest at the left
    auto* fade = fadeHolder->object().AddComponent<ui::Image>();
    fade->sprite = KitSprites::Get().fadeDown;
    fade->color = Palette::Backdrop.WithAlpha(0.88f);
    fade->raycastTarget = false;

    // The name of the game.
    ui::RectTransform* logo = Node(root.transform, "Logo");
    logo->Place({0, 1}, {640, 150}, {kMargin, -kMargin + 12}, Vec2f{0, 1});
    ui::Text* name = Label(logo->transform(), "Name", "VANTOR", TextRole::Title, ui::TextAnchor::UpperLeft);
    name->settings.fontSize = name->settings.maxSize = kLogoSize;
    name->settings.wrap = false;
    name->shadowColor = Palette::Shadow;
    name->shadowOffset = {0, -4};
    name->GetComponent<ui::RectTransform>()->Stretch(0, 30, 0, 0);
    ui::RectTransform* bar = Node(logo->transform(), "Stripe");
    bar->Place({0, 0}, {150, 8}, {6, 14}, Vec2f{0, 0});
    bar->object().AddComponent<ui::Image>()->color = Palette::Accent;

    // The career buttons.
    ui::RectTransform* menu = Node(root.transform, "Menu");
    menu->Place({0, 0.5f}, {kMenuWidth, 3 * kMenuButton + 2 * Metrics::Gap}, {kMargin, -8}, Vec2f{0, 0.5f});
    auto* column = menu->object().AddComponent<ui::VerticalLayoutGroup>();
    column->spacing = Metrics::Gap;
    column->childForceExpandWidth = true;
    column->childAlignment = ui::TextAnchor::UpperLeft;
    auto& screen = *root.AddComponent<TitleScreenInterface>();
    ButtonParts career = MenuButton(menu->transform(), "CareerButton", Tone::Primary, Icon::Takeoff);
    screen.careerText = career.label;
    ButtonParts newGame = MenuButton(menu->transform(), "NewGameButton", Tone::Quiet, Icon::Add);
    newGame.label->settings.fontSize = newGame.label->settings.maxSize = 24;
    newGame.label->settings.lineSpacing = 0.9f;
    screen.newGameText = newGame.label;
    if (Resources::HasTemplate("Interfaces/MultiplayerInterface")) {
        ButtonParts race = MenuButton(menu->transform(), "MultiplayerButton", Tone::Quiet, Icon::Group);
        Localise(race.label, TextIds::Multiplayer);
    }

    // The round buttons along the bottom; some lead to parts of the game only when they exist.
    ui::RectTransform* tools = Node(root.transform, "Tools");
    tools->Place({0, 0}, {8 * Metrics::IconButtonSize + 7 * kToolsSpacing, Metrics::IconButtonSize},
                 {kMargin, kToolsBottom}, Vec2f{0, 0});
    auto* row = tools->object().AddComponent<ui::HorizontalLayoutGroup>();
    row->spacing = kToolsSpacing;
    row->childAlignment = ui::TextAnchor::MiddleLeft;
    row->childForceExpandWidth = false;
    struct Tool {
        const char* name;
        uint32_t icon;
        TextIds caption;
        bool shown;
    };
    const Tool toolButtons[] = {
        {"SettingsButton", Icon::Settings, TextIds::SettingsShort, true},
        {"CloudSaveButton", Icon::Cloud, TextIds::CloudShort, true},
        {"FacebookButton", Icon::Share, TextIds::Share, true},
        {"GooglePlusButton", Icon::Public, TextIds::Post, true},
        {"MoreGamesButton", Icon::Apps, TextIds::MoreGames, true},
        {"InstallGamesButton", Icon::Gift, TextIds::Install,
         Resources::HasTemplate("Popups/InstallGamesPopup")},
        {"ARButton", Icon::Rotate3D, TextIds::View3D, world.HasScene("ARScene")},
        {"AboutButton", Icon::Info, TextIds::About, true},
    };
    for (const Tool& t : toolButtons) {
        if (!t.shown)
            continue;
        ButtonParts b = IconButton(tools->transform(), t.name, t.icon);
        Prefer(*b.button->GetComponent<ui::RectTransform>(), Metrics::IconButtonSize,
               Metrics::IconButtonSize);
        CaptionUnder(b, t.caption);
    }
    ButtonParts exit = IconButton(root.transform, "ExitButton", Icon::Exit);
    exit.button->GetComponent<ui::RectTransform>()->Place(
        {1, 0}, {Metrics::IconButtonSize, Metrics::IconButtonSize}, {-kMargin, kToolsBottom}, Vec2f{1, 0});
    CaptionUnder(exit, TextIds::Exit);
}

} // namespace

void RegisterTitleScreen()
{
    Resources::RegisterTemplate("Interfaces/TitleScreenInterface", BuildTitleScreen);
}

} // namespace vt::content
