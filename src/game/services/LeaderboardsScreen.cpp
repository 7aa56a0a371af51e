/*
 * Shows one online board at a time and asks the service anew whenever a tab is chosen. Open makes
 * the screen and shows board 0; ShowBoard then clears the old rows, sends a numbered request and
 * fills the list from its callback. The current board, the request number and the page are shared
 * between the two, so an answer is used only while its request is the latest.
 */
#include "game/services/LeaderboardsScreen.h"

#include "game/core/GeneralFunctions.h"
#include "game/core/TextLoaderManager.h"
#include "game/popups/StatisticsPopup.h"
#include "game/services/AchievementsManager.h"
#include "game/services/LeaderboardManager.h"
#include "game/services/ServiceScreen.h"

namespace vt {

LeaderboardsScreen* LeaderboardsScreen::Open(World& world, AchievementsManager& manager)
{
    auto* screen = service_screen::OpenFresh<LeaderboardsScreen>(world);
    if (!screen)
        return nullptr;
    // Has to be set before ShowBoard, which returns without asking when this handle is empty.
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
    // A bad index or a lost manager leaves the board on show, and any request for it, untouched.
    if (index < 0 || index >= static_cast<int>(boards.size()) || !am)
        return;
    current = index;
    answered = false;
    shown = {};
    // If one tab is asked for as request 5 and another as 6, answer 5 finds the counter at 6 and
    // is dropped, so a slow reply cannot fill the newer board's list.
    int asked = ++request;
    if (auto* t = boardTitle.Get())
        t->SetLiteral(TextLoaderManager::GetText(boards[index].title));
    service_screen::ShowAsking(*this);
    for (size_t i = 0; i < tabs.size(); ++i)
        if (auto* b = tabs[i].Get(); b && markTab)
            markTab(*b, static_cast<int>(i) == index);
    Handle<LeaderboardsScreen> self = this;
    am->Services().Leaderboard(
        boards[index].id, [self, asked](bool ok, online::LeaderboardPage page, std::string error) {
            LeaderboardsScreen* s = self.Get();
            if (!s || asked != s->request)
                return;
            // Set before the failure check: loaded() means that an answer came, good or bad. After
            // a failure page() is still the empty one set when asking.
            s->answered = true;
            if (!service_screen::TakeAnswer(*s, ok, error))
                return;
            s->shown = page;
            std::string status;
            // The player's own place comes first; with rows but no score of theirs the line says
            // so. On an empty board it stays blank, as the note in the list's place speaks
            // instead.
            if (page.mine)
                status = TextLoaderManager::GetText(TextIds::You) + ": #" + std::to_string(page.mine->rank) +
                         "   " + ScoreText(s->current, page.mine->score);
            else if (!page.entries.empty())
                status = TextLoaderManager::GetText(TextIds::NoScoreOfYoursYet);
            service_screen::Say(s->statusText, status);
            if (s->makeRow && s->list.Get())
                for (auto& e : page.entries)
                    s->makeRow(s->list.Get()->transform(), e);
            service_screen::ShowRowsCame(*s, page.entries.empty(),
                                         TextLoaderManager::GetText(TextIds::NoScoresYet));
        });
}

// The index is a position in Leaderboards(). A play time of 90500 becomes 90.5 seconds before it
// is formatted, and an index outside the four gives the bare number.
std::string LeaderboardsScreen::ScoreText(int board, int64_t score)
{
    // The board of play time counts whole milliseconds.
    switch (board) {
    case 0: return "$" + GeneralFunctions::FormatThousands(score);
    case 1:
        return GeneralFunctions::FormatThousands(GeneralFunctions::GetDistance(double(score))) +
               GeneralFunctions::GetDistanceUnit();
    case 2: return GeneralFunctions::FormatThousands(score) + " XP";
    case 3: return StatisticsPopup::PlayTime(double(score) / 1000);
    default: return std::to_string(score);
    }
}

void LeaderboardsScreen::Close()
{
    world().Destroy(&object());
}

} // namespace vt
