/*
 * Puts translated texts on labels and 3D texts, and drives the current language for checking.
 * LanguageChecker sets the language held by TextLoaderManager; LanguageComponent polls that value
 * in Update and rewrites its label when it differs from the one shown.
 */
#include "game/core/LanguageComponent.h"

#include "engine/io/Enum.h"
#include "engine/render/TextMesh.h"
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
    // Noted even when there is no label, so Update does not call Refresh again every frame.
    shownLanguage = int(TextLoaderManager::GetCurrentLanguage());
    if (auto* label = GetComponent<ui::Text>())
        label->SetText(prefix + TextLoaderManager::GetText(textId) + suffix);
}

void SetTextMeshLanguage::Start()
{
    if (auto* text = GetComponent<TextMesh>())
        text->SetText(TextLoaderManager::GetText(textId));
}

void LanguageChecker::Update()
{
    if (!autoChangeLanguage) {
        // Switched off, the chosen language holds: the cycle stops with it.
        if (cycling)
            CancelInvoke("ChangeLanguage");
        cycling = false;
        TextLoaderManager::SetCurrentLanguage(currentLanguage);
        return;
    }
    // One repeating call is enough; without this test every frame would add another.
    if (cycling)
        return;
    cycling = true;
    InvokeRepeating("ChangeLanguage", speed, speed, [this] { ChangeLanguage(); });
}

void LanguageChecker::ChangeLanguage()
{
    // Wraps round: with six languages, 5 is followed by 0.
    nr = (nr + 1) % EnumCount<SuportedLanguages>();
    currentLanguage = static_cast<SuportedLanguages>(nr);
    TextLoaderManager::SetCurrentLanguage(currentLanguage);
}

} // namespace vt
