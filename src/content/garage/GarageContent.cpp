/*
 * Builds the small widgets that the garage's screens share and runs the registration of the whole
 * garage family. The widget functions create their objects under a given parent and hand back the
 * parts, or write them into the caller's readout, so that a screen can fill in the texts later.
 * RegisterGarageContent builds nothing itself; it calls each family's own registration in turn.
 */
#include "content/garage/GarageContent.h"

#include "content/garage/GarageParts.h"
#include "content/kit/Localise.h"
#include "engine/host/App.h"
#include "engine/scene/World.h"
#include "engine/ui/LayoutGroup.h"
#include "game/controls/UserInputManager.h"

namespace vt::content {

using namespace kit;

void MoneyChips(TopBarParts& bar, MoneyReadout& readout)
{
    readout.xpValueText = bar.AddChip("XPChip", Icon::Star, "", Palette::Sky);
    readout.xpValueText->settings.richText = true;
    // The value label's parent is the chip itself, so the button covers icon and number alike. The
    // experience chip is not passed through here and gets no button.
    auto chipButton = [](ui::Text* value) {
        Object& chip = value->transform().parent()->object();
        auto* button = chip.AddComponent<MyButton>();
        button->targetGraphic = chip.GetComponent<ui::Image>();
        return value;
    };
    readout.coinsValueText = chipButton(bar.AddChip("CoinsButton", Icon::Dollars, "", Palette::Success));
    readout.creditsValueText = chipButton(bar.AddChip("CreditsButton", Icon::Coins, "", Palette::Gold));
}

ButtonParts SizedButton(Transform& parent, const std::string& name, uint32_t icon, Tone tone, Vec2f size)
{
    ButtonParts b = MakeButton(parent, name, "", tone, 0);
    b.button->GetComponent<ui::RectTransform>()->SetSizeDelta(size);
    // The size is set directly and again as a preference, so it holds both for a button placed by
    // hand and for one inside a layout group.
    Prefer(*b.button->GetComponent<ui::RectTransform>(), size.x, size.y);
    if (icon) {
        Color c = tone == Tone::Quiet ? Palette::Accent : Palette::TextOnAccent;
        ui::Text* g = Glyph(b.button->transform(), "Icon", icon, 36, c);
        // The icon spans 22 to 70 from the left edge, and the label below starts at 72.
        g->GetComponent<ui::RectTransform>()->Place({0, 0.5f}, {48, 48}, {22, 0}, Vec2f{0, 0.5f});
        b.label->GetComponent<ui::RectTransform>()->Stretch(72, 8, 20, 8);
        if (auto* look = b.button->GetComponent<ButtonLook>())
            look->content.push_back(g);
    }
    return b;
}

Object* NewBadge(Transform& button)
{
    ui::Image* badge = Panel(button, "NewPlaneBadge", PanelStyle::Raised, 14, false);
    badge->color = Palette::Danger;
    badge->raycastTarget = false;
    // The pivot is at mid-height and 10 above the button's top edge, so the 30 high badge runs
    // from 25 above that edge to 5 below it.
    badge->GetComponent<ui::RectTransform>()->Place({1, 1}, {100, 30}, {-6, 10},
                                                    Vec2f{1, 0.5f}); // above the label's lines
    ui::Text* t = Label(badge->transform(), "Label", "", TextRole::Caption, ui::TextAnchor::MiddleCenter);
    t->raycastTarget = false;
    t->settings.wrap = false;
    t->GetComponent<ui::RectTransform>()->Stretch(8, 0, 8, 0);
    Localise(t, TextIds::NewBadge);
    return &badge->object();
}

void RegisterGarageContent(App& app)
{
    RegisterGarageSet();
    RegisterGarageScreens();
    RegisterRewardPopups();
    RegisterARScene(app.world());
    RegisterPhotoViews(app);
    RegisterAdverts();
}

} // namespace vt::content
