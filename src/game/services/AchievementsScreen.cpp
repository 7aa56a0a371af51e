/*
 * Opens a fresh screen in its asking state and fills it when the service answers. Every known
 * achievement becomes a row, whether or not the answer names it, and the unlocked ones move to the
 * front. The callback reaches the screen through a handle, because the player may have closed it
 * meanwhile.
 */
#include "game/services/AchievementsScreen.h"

#include <algorithm>

#include "game/core/TextLoaderManager.h"
#include "game/services/ServiceScreen.h"
#include "online/GameServicesClient.h"

namespace vt {

AchievementsScreen* AchievementsScreen::Open(World& world, AchievementsManager& manager)
{
    auto* screen = service_screen::OpenFresh<AchievementsScreen>(world);
    if (!screen)
        return nullptr;
    screen->manager = &manager;
    service_screen::ShowAsking(*screen);
    Handle<AchievementsScreen> self = screen;
    manager.Services().Achievements([self](bool ok, std::vector<online::AchievementState> states,
                                           std::string error) {
        AchievementsScreen* s = self.Get();
        if (!s)
            return;
        // Set before the check, so a failed request counts as answered too.
        s->answered = true;
        if (!service_screen::TakeAnswer(*s, ok, error))
            return;
        std::vector<AchievementRowInfo> rows;
        for (int i = 0; i < EnumCount<AchievementName>(); ++i) {
            auto name = static_cast<AchievementName>(i);
            AchievementRowInfo row{name, TextLoaderManager::GetText(TextOf(name).title),
                                   TextLoaderManager::GetText(TextOf(name).description), false, 0};
            // States are matched by the enum name's text. An entry whose unlocked value is 0
            // leaves its row locked, and unknown ids are passed over.
            for (auto& a : states)
                if (a.id == ToString(name) && a.unlocked > 0) {
                    row.unlocked = true;
                    row.unlockedAt = a.unlocked;
                }
            rows.push_back(row);
        }
        // True sorts before false, and the stable sort keeps the enum's order within both groups:
        // if only the third is unlocked, the order becomes 3, 1, 2, 4.
        std::stable_sort(rows.begin(), rows.end(), [](auto& a, auto& b) { return a.unlocked > b.unlocked; });
        s->shownRows = rows;
        int won =
            static_cast<int>(std::count_if(rows.begin(), rows.end(), [](auto& r) { return r.unlocked; }));
        if (auto* t = s->statusText.Get())
            t->SetLiteral(std::to_string(won) + " / " + std::to_string(rows.size()));
        if (s->makeRow && s->list.Get())
            for (auto& row : rows)
                s->makeRow(s->list.Get()->transform(), row);
        service_screen::ShowRowsCame(*s, rows.empty(), "");
    });
    return screen;
}

void AchievementsScreen::Start()
{
    if (auto* b = closeButton.Get())
        b->onClick.Add(this, "close", [this] { Close(); });
}

void AchievementsScreen::Close()
{
    world().Destroy(&object());
}

} // namespace vt
