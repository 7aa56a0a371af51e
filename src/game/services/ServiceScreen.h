#pragma once
// What the achievements and leaderboards screens share: each opens as a fresh copy of its
// template, and while its list has no rows a note in the list's place says why (the service is
// being asked, it failed, or it has nothing to show). A screen has `statusText`, `noteText` and
// `list` handles.
#include <string>
#include <vector>

#include "engine/scene/Object.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "game/core/TextLoaderManager.h"

namespace vt::service_screen {

/// A new copy of the screen's template in place of one already open; null when the template
/// is missing or lacks the screen.
template <class Screen> Screen* OpenFresh(World& world)
{
    if (auto* open = world.FindObjectOfType<Screen>())
        world.DestroyImmediate(&open->object());
    Object* o = Resources::Instantiate(Screen::kTemplate);
    auto* screen = o ? o->GetComponent<Screen>() : nullptr;
    if (!screen && o)
        world.Destroy(o);
    return screen;
}

inline void Say(Handle<ui::Text>& label, const std::string& words)
{
    if (auto* t = label.Get())
        t->SetLiteral(words);
}

/// Empties the list and says that the service is being asked.
template <class Screen> void ShowAsking(Screen& s)
{
    if (auto* l = s.list.Get()) {
        std::vector<Transform*> rows = l->transform().Children();
        for (Transform* row : rows)
            s.world().DestroyImmediate(&row->object());
    }
    Say(s.statusText, "");
    Say(s.noteText, TextLoaderManager::GetText(TextIds::Waiting) + "...");
}

/// Takes the service's answer; a failure puts its error in the list's place. True when the
/// answer has rows to show.
template <class Screen> bool TakeAnswer(Screen& s, bool ok, const std::string& error)
{
    if (ok)
        return true;
    Say(s.statusText, TextLoaderManager::GetText(TextIds::Failed));
    Say(s.noteText, TextLoaderManager::ToUpper(error));
    return false;
}

/// The rows have come: the note says `none` when there are none and goes away otherwise.
template <class Screen> void ShowRowsCame(Screen& s, bool empty, const std::string& none)
{
    Say(s.noteText, empty ? none : std::string());
}

} // namespace vt::service_screen
