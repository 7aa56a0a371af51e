/*
 * Attaches a LanguageComponent to the label's object and fills its fields before Refresh, so the
 * first text uses them.
 */
#include "content/kit/Localise.h"

#include "engine/scene/Object.h"

namespace vt::kit {

ui::Text* Localise(ui::Text* label, TextIds key, const std::string& prefix, const std::string& suffix)
{
    auto* l = label->object().AddComponent<LanguageComponent>();
    l->textId = key;
    l->prefix = prefix;
    l->suffix = suffix;
    l->Refresh();
    return label;
}

} // namespace vt::kit
