#pragma once
// The two lines every screen and popup writes its labels with.
#include <string>

#include "engine/scene/Handle.h"
#include "engine/ui/Text.h"
#include "game/core/TextLoaderManager.h"

namespace vt {

/// A key's text in the current language.
inline std::string T(TextIds key)
{
    return TextLoaderManager::GetText(key);
}

/// Sets a label's text, when the label is still there.
inline void Show(const Handle<ui::Text>& label, const std::string& text)
{
    if (ui::Text* t = label.Get())
        t->SetText(text);
}
inline void Show(const Handle<ui::Text>& label, TextIds key)
{
    Show(label, T(key));
}

} // namespace vt
