#pragma once
// The game services' word on an unlock: a small card that slides in at the top of the screen,
// names the achievement, and leaves again; unlocks that come together show one after another.
// While the achievements or leaderboards screen is open the toast waits for it to close, since
// it would come down over the screen's title.
#include <deque>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace vt {

class AchievementToast : public Component {
public:
    static constexpr const char* kTemplate = "Services/AchievementToast";
    static constexpr double kShowSeconds = 3.0;
    static constexpr double kSlideSeconds = 0.3;

    /// Shows the toast for an achievement (queued behind one on show).
    static void Show(World& world, const std::string& title);
    /// The titles shown so far in this run, for the driver and tests.
    static const std::vector<std::string>& Shown() { return shown; }

    Handle<ui::RectTransform> card;
    Handle<ui::Text> titleText;
    float hiddenY = 120; // the card's offset above its place while hidden, units
    float shownY = -24;

    void Update() override;

private:
    bool ServiceScreenOpen();
    static inline std::vector<std::string> shown;
    std::deque<std::string> waiting;
    double showing = -1; // seconds the current toast has been up; negative when none
};

} // namespace vt
