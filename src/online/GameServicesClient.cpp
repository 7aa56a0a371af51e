/*
 * Talks to the game services for one signed-in player: achievements, events and leaderboards.
 * SignIn exchanges the installation's key for a token, and the other calls pass through
 * Authorised, which attaches it and drops it once the server asks for a new sign-in. Ids are
 * checked before they become part of a path. The two reading calls turn the JSON answer into plain
 * structures, taking missing fields as empty or zero.
 */
#include "online/GameServicesClient.h"

#include "online/AnswerFields.h"
#include "protocol/ServicesApi.h"

namespace vt::online {

namespace api = protocol::services;

namespace {
std::string P(std::string_view path)
{
    return std::string(path);
}

// Builds the result for a call that is refused here, so callers get local and server failures
// through the same callback.
ServiceResult Failure(const std::string& why)
{
    ServiceResult r;
    r.error = why;
    return r;
}
} // namespace

// Signs in with the installation's own key, so the player types nothing. An answer without a token
// counts as a failure even when the server reported success; a missing name is accepted and stays
// empty. Token and name are set before `done` runs, so it can make further calls at once.
void GameServicesClient::SignIn(ServiceCallback done)
{
    Json body{{"key", ServicesHost::Instance().InstallationKey()},
              {"title", ServicesHost::Instance().address().title}};
    ServicesHost::Instance().Call(*http, "POST", P(api::kGamesSignIn), &body, {}, this,
                                  [this, done](ServiceResult r) {
                                      if (r.ok) {
                                          token = TextField(r.body, "token");
                                          name = TextField(r.body, "name");
                                          if (token.empty()) {
                                              r.ok = false;
                                              r.error = "the server's answer could not be read";
                                          }
                                      }
                                      if (done)
                                          done(r);
                                  });
}

void GameServicesClient::Authorised(const std::string& method, const std::string& path, const Json* body,
                                    ServiceCallback done)
{
    // Nothing is sent without a sign-in; `done` then runs before this returns.
    if (!signedIn()) {
        if (done)
            done(Failure("not signed in to the game services"));
        return;
    }
    // A late refusal may clear only the token it was sent with. If SignIn has brought a new one in
    // the meantime, the two differ and the new one stays.
    std::string held = token;
    ServicesHost::Instance().Call(*http, method, path, body, held, this,
                                  [this, held, done](const ServiceResult& r) {
                                      if (r.signInAgain() && token == held)
                                          token.clear();
                                      if (done)
                                          done(r);
                                  });
}

void GameServicesClient::ReportAchievement(const std::string& id, double percent, ServiceCallback done)
{
    // The id goes straight into the path, so a bad one must stop here. Both branches are void,
    // which lets one statement cover an empty `done` as well.
    if (!api::ValidId(id))
        return done ? done(Failure("not an achievement id: " + id)) : void();
    Json body{{"progress", percent}};
    // The bare path serves the list in Achievements, so the slash before the id is added here.
    Authorised("POST", P(api::kAchievements) + "/" + id, &body, std::move(done));
}

void GameServicesClient::IncrementEvent(const std::string& id, uint64_t by, ServiceCallback done)
{
    if (!api::ValidId(id))
        return done ? done(Failure("not an event id: " + id)) : void();
    // The amount is added to the event's count rather than replacing it, so repeating a call that
    // did arrive counts twice.
    Json body{{"increment", by}};
    Authorised("POST", P(api::kGameEvents) + id, &body, std::move(done));
}

void GameServicesClient::SubmitScore(const std::string& board, int64_t score, ServiceCallback done)
{
    if (!api::ValidId(board))
        return done ? done(Failure("not a leaderboard id: " + board)) : void();
    // The score is sent as given, negative values included.
    Json body{{"score", score}};
    Authorised("POST", P(api::kLeaderboards) + board + "/scores", &body, std::move(done));
}

void GameServicesClient::Achievements(
    std::function<void(bool, std::vector<AchievementState>, std::string)> done)
{
    // A missing sign-in also ends in this callback, with an empty list and the reason as its text.
    Authorised("GET", P(api::kAchievements), nullptr, [done](const ServiceResult& r) {
        std::vector<AchievementState> list;
        // The body is const, so indexing cannot add a missing key; it has to be looked for first.
        // A successful answer without the list still reports true, with no achievements. Entries
        // that are not objects are skipped.
        if (r.ok && r.body.contains("achievements") && r.body["achievements"].is_array())
            for (auto& a : r.body["achievements"])
                if (a.is_object())
                    list.push_back(
                        {TextField(a, "id"), NumberField(a, "progress"), WholeField(a, "unlocked")});
        if (done)
            done(r.ok, std::move(list), r.error);
    });
}

void GameServicesClient::Leaderboard(const std::string& board,
                                     std::function<void(bool, LeaderboardPage, std::string)> done)
{
    // Checked before Authorised, because the caller expects a page and not a ServiceResult; it
    // gets an empty one with the reason.
    if (!api::ValidId(board)) {
        if (done)
            done(false, {}, "not a leaderboard id: " + board);
        return;
    }
    Authorised("GET", P(api::kLeaderboards) + board, nullptr, [done](const ServiceResult& r) {
        LeaderboardPage page;
        // Shared by the list and the player's own entry, so both read their fields alike.
        auto entry = [](const Json& e) {
            return LeaderboardEntry{WholeField(e, "rank"), TextField(e, "name"), WholeField(e, "score"),
                                    FlagField(e, "mine")};
        };
        if (r.ok && r.body.contains("entries") && r.body["entries"].is_array())
            for (auto& e : r.body["entries"])
                if (e.is_object())
                    page.entries.push_back(entry(e));
        // The player's own entry comes apart from the list and is left unset when the answer has
        // none, which callers must check for.
        if (r.ok && r.body.contains("mine") && r.body["mine"].is_object()) {
            page.mine = entry(r.body["mine"]);
            // Set whatever the answer's own flag says, since this entry is the player's by its
            // place in the answer.
            page.mine->mine = true;
        }
        if (done)
            done(r.ok, std::move(page), r.error);
    });
}

} // namespace vt::online
