#include "game/services/LeaderboardsScreen.h"

#include "engine/scene/Object.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "game/core/TextLoaderManager.h"
#include "game/services/AchievementsManager.h"
#include "game/services/LeaderboardManager.h"

namespace vt {

LeaderboardsScreen* LeaderboardsScreen::Open(World& world, AchievementsManager& manager)
{
    if (auto* open = world.FindObjectOfType<LeaderboardsScreen>())
        world.DestroyImmediate(&open->object());
    Object* o = Resources::Instantiate(kTemplate);
    auto* screen = o ? o->GetComponent<LeaderboardsScreen>() : nullptr;
    if (!screen) {
        if (o)
            world.Destroy(o);
        return nullptr;
    }
    screen->manager = &manager;
    screen->ShowBoard(0);
    return screen;
}

void LeaderboardsScreen::Start()
{
    if (auto* b = closeButton.Get())
        b->onClick.Add(this, "close", [this] { Close(); });
    for (size_t i = 0; i < tabs.size(); ++i)
        if (auto* b = tabs[i].Get())
            b->onClick.Add(this, "tab" + std::to_string(i), [this, i] { ShowBoard(static_cast<int>(i)); });
}

void LeaderboardsScreen::ShowBoard(int index)
{
    const auto& boards = Leaderboards();
    AchievementsManager* am = manager.Get();
    if (index < 0 || index >= static_cast<int>(boards.size()) || !am)
        return;
    current = index;
    answered = false;
    shown = {};
    int asked = ++request;
    if (auto* t = boardTitle.Get())
        t->SetLiteral(TextLoaderManager::GetText(boards[index].title));
    if (auto* t = statusText.Get())
        t->SetLiteral(TextLoaderManager::GetText(TextIds::Waiting) + "...");
    if (auto* l = list.Get()) {
        std::vector<Transform*> rows = l->transform().Children();
        for (Transform* row : rows)
            world().DestroyImmediate(&row->object());
    }
    for (size_t i = 0; i < tabs.size(); ++i)
        if (auto* b = tabs[i].Get())
            b->SetInteractable(static_cast<int>(i) != index);
    Handle<LeaderboardsScreen> self = this;
    am->Services().Leaderboard(boards[index].id, [self, asked](bool ok, online::LeaderboardPage page,
                                                               std::string error) {
        LeaderboardsScreen* s = self.Get();
        if (!s || asked != s->request)
            return;
        s->answered = true;
        if (!ok) {
            if (auto* t = s->statusText.Get())
                t->SetLiteral(TextLoaderManager::ToUpper(error));
            return;
        }
        s->shown = page;
        if (auto* t = s->statusText.Get()) {
            if (page.mine)
                t->SetLiteral("YOU: #" + std::to_string(page.mine->rank) + "  " +
                              std::to_string(page.mine->score));
            else
                t->SetLiteral(TextLoaderManager::GetText(page.entries.empty() ? TextIds::NoScoresYet
                                                                              : TextIds::NoScoreOfYoursYet));
        }
        if (s->makeRow && s->list.Get())
            for (auto& e : page.entries)
                s->makeRow(s->list.Get()->transform(), e);
    });
}

void LeaderboardsScreen::Close()
{
    world().Destroy(&object());
}

} // namespace vt
