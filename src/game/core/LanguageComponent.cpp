#include "game/core/LanguageComponent.h"

#include "engine/scene/Object.h"
#include "engine/ui/Text.h"
#include "game/core/TextLoaderManager.h"

namespace vt {

void LanguageComponent::Update()
{
    if (shownLanguage != int(TextLoaderManager::GetCurrentLanguage()))
        Refresh();
}

void LanguageComponent::Refresh()
{
    shownLanguage = int(TextLoaderManager::GetCurrentLanguage());
    if (auto* label = GetComponent<ui::Text>())
        label->SetText(prefix + TextLoaderManager::GetText(textId) + suffix);
}

} // namespace vt
