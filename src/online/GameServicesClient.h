#pragma once
// The game services: a player known by this installation's key, signed in without a word from
// the player; achievements with their progress, event counters and leaderboards.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "online/ServicesHost.h"

namespace vt::online {

struct AchievementState {
    std::string id;
    double progress = 0;  // percent
    int64_t unlocked = 0; // seconds since 1970; 0 while locked
};

struct LeaderboardEntry {
    int64_t rank = 0;
    std::string name;
    int64_t score = 0;
    bool mine = false;
};

struct LeaderboardPage {
    std::vector<LeaderboardEntry> entries; // the best, best first
    std::optional<LeaderboardEntry> mine;  // the player's own place, when they have a score
};

/// Its calls end with it: a callback never runs once the client is gone.
class GameServicesClient : public Lifetime {
public:
    explicit GameServicesClient(HttpClient& http) : http(&http) {}

    void SignIn(ServiceCallback done);
    bool signedIn() const { return !token.empty(); }
    const std::string& playerName() const { return name; }

    void ReportAchievement(const std::string& id, double percent, ServiceCallback done);
    void IncrementEvent(const std::string& id, uint64_t by, ServiceCallback done);
    void SubmitScore(const std::string& board, int64_t score, ServiceCallback done);
    void Achievements(std::function<void(bool ok, std::vector<AchievementState>, std::string error)> done);
    void Leaderboard(const std::string& board,
                     std::function<void(bool ok, LeaderboardPage, std::string error)> done);

private:
    void Authorised(const std::string& method, const std::string& path, const Json* body,
                    ServiceCallback done);
    HttpClient* http;
    std::string token;
    std::string name;
};

} // namespace vt::online
