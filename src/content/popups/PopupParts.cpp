/*
 * Builds the rows and buttons that the popup templates have in common. Rows go into the builder's
 * column, which stacks them, while the corner close button is placed on the panel itself.
 */
#include "content/popups/PopupParts.h"

namespace vt::content {

using namespace kit;

ui::Text* TitleRow(PopupBuilder& ui, bool closeButton)
{
    ui::RectTransform* row = FixedRow(ui, "TitleRow", Metrics::IconButtonSize);
    // The margin is kept on both sides although the button is only on the right; otherwise the
    // centred title would sit off the middle of the popup.
    float margin = closeButton ? Metrics::IconButtonSize + Metrics::Gap : 0;
    ui::Text* title = Label(row->transform(), "Title", "", TextRole::Title, ui::TextAnchor::MiddleCenter);
    title->GetComponent<ui::RectTransform>()->Stretch(margin, 0, margin, 0);
    if (closeButton) {
        ButtonParts close = IconButton(row->transform(), "CloseButton", Icon::Close);
        close.button->GetComponent<ui::RectTransform>()->Place(
            {1, 0.5f}, {Metrics::IconButtonSize, Metrics::IconButtonSize}, {0, 0}, Vec2f{1, 0.5f});
    }
    return title;
}

ui::RectTransform* FixedRow(PopupBuilder& ui, const std::string& name, float height)
{
    ui::RectTransform* row = Node(ui.column(), name);
    // -1 leaves the width to the column.
    Prefer(*row, -1, height);
    return row;
}

ui::Text* LocalisedButton(PopupBuilder::Row& row, const std::string& name, TextIds key, Tone tone)
{
    return Localise(row.Button(name, tone), key);
}

ButtonParts CornerClose(PopupBuilder& ui)
{
    ButtonParts close = IconButton(ui.panel().transform(), "CloseButton", Icon::Close);
    // Anchor and pivot are the panel's top right corner, so the negative offsets move the button
    // inwards by one gap.
    close.button->GetComponent<ui::RectTransform>()->Place({1, 1},
                                                           {Metrics::IconButtonSize, Metrics::IconButtonSize},
                                                           {-Metrics::Gap, -Metrics::Gap}, Vec2f{1, 1});
    return close;
}

} // namespace vt::content
