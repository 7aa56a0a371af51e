#pragma once
// Everything the online services keep, in one SQLite file in WAL mode: accounts with their
// password hashes, sessions (by the hash of their token, never the token), cloud data, friends,
// shares, game-services players with their achievements and scores, and analytics events.
// Every statement takes bound parameters. One connection serves all threads, one call at a time;
// callers hash passwords before they call, so the lock is never held for that.
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace vt::server {

/// What a session token opens.
enum class SessionKind { Account = 0, Cloud = 1, Games = 2 };

struct AccountRow {
    int64_t id = 0;
    std::string name;
    std::string passwordHash;
};

struct AchievementRow {
    std::string id;
    double progress = 0;
    int64_t unlocked = 0; // seconds since 1970; 0 while locked
};

struct ScoreRow {
    int64_t rank = 0;
    int64_t player = 0;
    std::string name;
    int64_t score = 0;
};

enum class PutResult { Stored, TooManyKeys, Failed };

struct EventRow {
    std::string installation;
    std::string kind; // "design" or "app"
    std::string text;
    std::optional<double> value;
    int64_t time = 0;
};

class ServiceStore {
public:
    ServiceStore() = default;
    ~ServiceStore();
    ServiceStore(const ServiceStore&) = delete;
    ServiceStore& operator=(const ServiceStore&) = delete;

    /// Opens or creates the file; false with `error` set when it cannot be used.
    bool Open(const std::string& path, std::string* error);

    // Accounts.
    /// The new account's id; 0 when the name is taken.
    int64_t CreateAccount(const std::string& name, const std::string& passwordHash, int64_t now);
    std::optional<AccountRow> FindAccount(const std::string& name);
    std::optional<AccountRow> Account(int64_t id);

    // Sessions.
    void AddSession(const std::string& tokenHash, SessionKind kind, int64_t owner, int64_t expires);
    /// The owner of a live session of that kind.
    std::optional<int64_t> SessionOwner(const std::string& tokenHash, SessionKind kind, int64_t now);
    void RemoveSession(const std::string& tokenHash);
    void RemoveExpiredSessions(int64_t now);

    // Cloud data.
    bool CloudAccountExists(int64_t account);
    void CreateCloudAccount(int64_t account, const std::string& title, int64_t now);
    std::map<std::string, std::string> UserData(int64_t account);
    /// Stores all values or none; refused when the account would hold more keys than allowed.
    PutResult PutUserData(int64_t account, const std::map<std::string, std::string>& values, size_t maxKeys,
                          int64_t now);

    // Friends and shares.
    std::vector<AccountRow> Friends(int64_t account);
    void AddFriend(int64_t account, int64_t other);
    void AddShare(std::optional<int64_t> account, const std::string& link, const std::string& title,
                  int64_t now);
    int64_t ShareCount(int64_t account);

    // Game-services players.
    /// The player of that key, made on first sign-in.
    int64_t PlayerForKey(const std::string& keyHash, int64_t now);
    std::string PlayerName(int64_t player);
    /// True when this report unlocked it (it was locked before).
    bool ReportAchievement(int64_t player, const std::string& id, double progress, int64_t now);
    std::vector<AchievementRow> Achievements(int64_t player);
    void IncrementGameEvent(int64_t player, const std::string& id, int64_t by);
    /// Keeps the better of the stored and the new score.
    void SubmitScore(const std::string& board, int64_t player, int64_t score, int64_t now);
    std::vector<ScoreRow> TopScores(const std::string& board, size_t count);
    std::optional<ScoreRow> PlayerScore(const std::string& board, int64_t player);

    // Analytics.
    void AddEvents(const std::vector<EventRow>& events, int64_t now);
    std::vector<EventRow> Events(); // oldest first, for the operator and tests

private:
    struct Statement;
    bool Exec(const char* sql);
    sqlite3* db = nullptr;
    std::recursive_mutex lock;
    bool storageFailed = false;
};

} // namespace vt::server
