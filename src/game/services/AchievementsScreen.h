#pragma once
// The game services' achievements screen: the twelve achievements, unlocked ones first, each with
// what it asks and when it was won, read from the service when the screen opens. Content gives it
// its frame and the look of a row.
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/services/AchievementsManager.h"

namespace vt {

struct AchievementRowInfo {
    AchievementName name{};
    std::string title;
    std::string description;
    bool unlocked = false;
    int64_t unlockedAt = 0; // seconds since 1970
};

class AchievementsScreen : public Component {
public:
    static constexpr const char* kTemplate = "Services/AchievementsScreen";
    static AchievementsScreen* Open(World& world, AchievementsManager& manager);

    Handle<ui::Text> statusText;
    /// Stands in the list's place while it has no rows: asking, a failure, nothing to show.
    Handle<ui::Text> noteText;
    Handle<ui::RectTransform> list;
    Handle<ui::Button> closeButton;
    /// Builds one row under the list.
    std::function<void(Transform& list, const AchievementRowInfo& row)> makeRow;

    void Start() override;
    void Close();
    /// The rows on show, in their order; empty until the service answered.
    const std::vector<AchievementRowInfo>& rows() const { return shownRows; }
    bool loaded() const { return answered; }

private:
    Handle<AchievementsManager> manager;
    std::vector<AchievementRowInfo> shownRows;
    bool answered = false;
};

} // namespace vt
