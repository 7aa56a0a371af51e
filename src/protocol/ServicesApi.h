#pragma once
// The online services over HTTP: accounts, cloud data, game services, analytics and the promoted
// game. Bodies are JSON objects; every refusal carries {"error": reason} and a status (400 a bad
// request, 401 no or a bad credential, 403 someone else's data, 404 nothing there, 409 a name
// taken, 413 too large, 429 too many sign-in attempts, 503 storage trouble). Credentials travel as
// "Authorization: Bearer TOKEN". The bounds below are checked by both ends.
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vt::protocol::services {

// ---- paths ----
inline constexpr std::string_view kHealth = "/v1/health"; // GET -> {service, time}
inline constexpr std::string_view kTime = "/v1/time";     // GET -> {time} (seconds since 1970)

// Accounts of the social side: name and password, a session token, the profile.
inline constexpr std::string_view kRegister = "/v1/accounts/register"; // POST {name, password}
inline constexpr std::string_view kSignIn = "/v1/accounts/signin";     // POST {name, password}
// Both answer {account, name, token, expires}.
inline constexpr std::string_view kSignOut = "/v1/accounts/signout"; // POST (bearer)
inline constexpr std::string_view kMe = "/v1/me";                    // GET -> {id, name}
// GET (bearer) -> {data: {url}}; the url answers a PNG.
inline constexpr std::string_view kMyPicture = "/v1/me/picture";
inline constexpr std::string_view kPictures = "/v1/pictures/"; // + account id + ".png"
// GET -> {data: [{id, name}]}; POST {name} adds a friend.
inline constexpr std::string_view kMyFriends = "/v1/me/friends";
inline constexpr std::string_view kAppScores = "/v1/app/scores"; // GET -> {data: [{user: {id, name}, score}]}
inline constexpr std::string_view kAppEvents = "/v1/app/events"; // POST {name, value, level}
inline constexpr std::string_view kShares = "/v1/shares";        // POST {link, title, description, picture}

// Cloud data: a session of its own, opened with the account's token.
// POST {token, title, create} -> {account, token, expires}
inline constexpr std::string_view kCloudLogin = "/v1/cloud/login";
inline constexpr std::string_view kCloudLink = "/v1/cloud/link"; // POST (cloud bearer) {token}
// GET and PUT (cloud bearer) kCloudData + account id + "/data": {data: {key: text}}.
inline constexpr std::string_view kCloudData = "/v1/cloud/accounts/";

// Game services: a player known by a key made for the installation.
// POST {key, title} -> {player, name, token, expires}
inline constexpr std::string_view kGamesSignIn = "/v1/games/signin";
// GET -> {achievements: [{id, progress, unlocked}]}; POST kAchievements + "/" + id {progress}
// -> {id, progress, new} ("new": this report unlocked it).
inline constexpr std::string_view kAchievements = "/v1/games/achievements";
inline constexpr std::string_view kGameEvents = "/v1/games/events/"; // + id, POST {increment}
// GET kLeaderboards + id -> {entries: [{rank, name, score, mine}], mine: {rank, score} or null};
// POST kLeaderboards + id + "/scores" {score}.
inline constexpr std::string_view kLeaderboards = "/v1/games/leaderboards/";

// Analytics: POST {installation, events: [{text, value, time}]} -> {accepted}.
inline constexpr std::string_view kAnalytics = "/v1/analytics/events";

// The promoted game's descriptor, and the files beside it.
inline constexpr std::string_view kPromoDescriptor = "/adandroid2.txt";
inline constexpr std::string_view kPromoFiles = "/promo/";

// ---- bounds ----
inline constexpr size_t kMinNameLength = 3;
inline constexpr size_t kMaxNameLength = 24; // bytes of UTF-8
inline constexpr size_t kMinPasswordLength = 8;
inline constexpr size_t kMaxPasswordLength = 128;
inline constexpr size_t kTokenBytes = 32; // random bytes; sent as 64 hex digits
inline constexpr size_t kInstallationKeyBytes = 32;
inline constexpr size_t kMaxKeyLength = 64;         // cloud data keys, achievement and board ids
inline constexpr size_t kMaxDataValue = 512 * 1024; // one cloud value, bytes
inline constexpr size_t kMaxDataKeys = 16;          // keys per account
inline constexpr size_t kMaxBody = 768 * 1024;      // any request body, bytes
inline constexpr size_t kMaxEventsPerBatch = 100;
inline constexpr size_t kMaxEventText = 160;
inline constexpr size_t kMaxShareText = 512;
inline constexpr size_t kMaxFriends = 200;
inline constexpr size_t kLeaderboardPage = 10; // entries around the top

/// An id of an achievement, board, event or data key: letters, digits, "_", "-" and ".". Ids
/// travel in paths, so the game sends only what the server's routes take.
inline bool ValidId(const std::string& id)
{
    if (id.empty() || id.size() > kMaxKeyLength)
        return false;
    for (char c : id)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-' && c != '.')
            return false;
    return true;
}

// Failed sign-ins allowed per name and per address within the window, then 429.
inline constexpr int kSignInAttempts = 5;
inline constexpr int kSignInAttemptsPerAddress = 20;
inline constexpr int kSignInWindowSeconds = 300;

// Session lengths.
inline constexpr int64_t kAccountSessionSeconds = 30 * 24 * 3600;
inline constexpr int64_t kCloudSessionSeconds = 24 * 3600;
inline constexpr int64_t kGamesSessionSeconds = 30 * 24 * 3600;

} // namespace vt::protocol::services
