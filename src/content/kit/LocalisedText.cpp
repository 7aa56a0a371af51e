/*
 * Rebuilds a label's text when the current language differs from the one last shown, which Update
 * checks on each call.
 */
#include "content/kit/LocalisedText.h"

#include "engine/scene/Object.h"
#include "game/core/TextLoaderManager.h"

namespace vt::kit {

void LocalisedText::Update()
{
    if (shownLanguage != int(TextLoaderManager::GetCurrentLanguage()))
        Refresh();
}

void LocalisedText::Refresh()
{
    // Recorded before the label is looked up, so an object without a Text is tried once per
    // language.
    shownLanguage = int(TextLoaderManager::GetCurrentLanguage());
    if (auto* label = GetComponent<ui::Text>())
        label->SetText(prefix + TextLoaderManager::GetText(key) + suffix);
}

ui::Text* Localise(ui::Text* label, TextIds key, const std::string& prefix, const std::string& suffix)
{
    auto* l = label->object().AddComponent<LocalisedText>();
    l->key = key;
    l->prefix = prefix;
    l->suffix = suffix;
    l->Refresh();
    return label;
}

} // namespace vt::kit
