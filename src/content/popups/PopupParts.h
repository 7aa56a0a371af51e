#pragma once
// Pieces that the popups' content shares: the popup's own root, a title row with a close button,
// and fixed labels that follow the player's language.
#include <string>

#include "content/kit/Kit.h"
#include "content/kit/Localise.h"
#include "content/kit/Transitions.h"
#include "engine/scene/Object.h"

namespace vt::content {

/// Gives a popup template's root its animator and the popup's component.
template <class P> P& Popup(Object& root)
{
    kit::AddPopupAnimator(root);
    return *root.AddComponent<P>();
}

/// A title across the top of the popup, with the close button at its right end when asked.
ui::Text* TitleRow(kit::PopupBuilder& ui, bool closeButton = true);
/// A row of the column with a fixed height, to place things in by hand.
ui::RectTransform* FixedRow(kit::PopupBuilder& ui, const std::string& name, float height);
/// A button of a row whose label is a fixed text of the table.
ui::Text* LocalisedButton(kit::PopupBuilder::Row& row, const std::string& name, TextIds key,
                          kit::Tone tone = kit::Tone::Primary);
/// A round button that closes its popup, at the top right of its panel.
kit::ButtonParts CornerClose(kit::PopupBuilder& ui);

} // namespace vt::content
