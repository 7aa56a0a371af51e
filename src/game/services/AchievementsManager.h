#pragma once
// Game-services sign-in, achievements and their screen. Until the game's own service answers,
// sign-in ends as "unavailable" and reports are dropped with a log line; callers never wait.
#include <string>

#include "engine/scene/Component.h"

namespace vt {

class AchievementsManager : public Component {
public:
    void Initialize();
    bool signedIn() const { return authenticated; }
    void ReportProgress(const std::string& achievementId, double progress);
    void ShowAchievements();
    /// The game services' achievements screen.
    static void ShowAchievementsUI();

private:
    bool authenticated = false;
};

} // namespace vt
