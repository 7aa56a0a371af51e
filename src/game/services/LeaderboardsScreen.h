#pragma once
// The game services' leaderboards screen: one tab for each of the four boards, the best scores
// and the player's own place, read from the service when a tab opens. Content gives it its frame
// and the look of a row.
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "online/GameServicesClient.h"

namespace vt {

class AchievementsManager;

class LeaderboardsScreen : public Component {
public:
    static constexpr const char* kTemplate = "Services/LeaderboardsScreen";
    static LeaderboardsScreen* Open(World& world, AchievementsManager& manager);

    Handle<ui::Text> statusText;
    /// Stands in the list's place while it has no rows: asking, a failure, nothing to show.
    Handle<ui::Text> noteText;
    Handle<ui::Text> boardTitle;
    Handle<ui::RectTransform> list;
    Handle<ui::Button> closeButton;
    std::vector<Handle<ui::Button>> tabs; // one a board, in the boards' order
    std::function<void(Transform& list, const online::LeaderboardEntry& row)> makeRow;
    /// Gives a tab its look: the board on show, or one to switch to.
    std::function<void(ui::Button& tab, bool current)> markTab;
    /// A score as its board counts it: dollars, distance in the player's unit, experience, play time.
    static std::string ScoreText(int board, int64_t score);

    void Start() override;
    void ShowBoard(int index);
    void Close();
    int board() const { return current; }
    const online::LeaderboardPage& page() const { return shown; }
    bool loaded() const { return answered; }

private:
    Handle<AchievementsManager> manager;
    online::LeaderboardPage shown;
    int current = 0;
    int request = 0; // an answer for a tab left since is dropped
    bool answered = false;
};

} // namespace vt
