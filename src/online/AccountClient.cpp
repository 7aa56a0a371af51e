/*
 * Keeps one session in memory, mirrors it to a file, and sends the account calls through
 * ServicesHost. Register and SignIn end in TakeSession, which fills the session and stores it
 * through Keep. Calls that need a signed-in player pass through Authorised, which adds the token
 * and drops the session when the server refuses it. Restore is the way back from the file at a
 * later run.
 */
#include "online/AccountClient.h"

#include "engine/io/Files.h"
#include "engine/io/Log.h"
#include "engine/scene/Time.h"
#include "online/AnswerFields.h"
#include "protocol/ServicesApi.h"

namespace vt::online {

namespace api = protocol::services;

namespace {
std::string P(std::string_view path)
{
    return std::string(path);
}
} // namespace

void AccountClient::Restore()
{
    // Cleared first, so a missing or unreadable file leaves the client signed out.
    current = AccountSession();
    auto text = Files::ReadFile(Files::InData(kSessionFile));
    if (!text)
        return;
    // With exceptions turned off, bad JSON gives a discarded value, which fails the object test
    // below.
    Json j = Json::parse(*text, nullptr, false);
    if (!j.is_object())
        return;
    AccountSession s;
    s.account = TextField(j, "account");
    s.name = TextField(j, "name");
    s.token = TextField(j, "token");
    s.expires = WholeField(j, "expires");
    // An expiry equal to the present second already counts as past. A missing token is treated the
    // same way, and the file goes with it.
    if (s.token.empty() || s.expires <= static_cast<int64_t>(WallClock::Now())) {
        Files::Remove(Files::InData(kSessionFile));
        return;
    }
    current = s;
}

// Makes the file match the session in memory: an invalid session removes it, a valid one replaces
// it. A failed write is only logged, so the player stays signed in for this run.
void AccountClient::Keep()
{
    const std::string path = Files::InData(kSessionFile);
    if (!current.valid()) {
        Files::Remove(path);
        return;
    }
    Json j{{"account", current.account},
           {"name", current.name},
           {"token", current.token},
           {"expires", current.expires}};
    if (auto r = Files::AtomicWrite(path, j.dump(), Files::FileAccess::OwnerOnly); !r)
        Log::Warn("the sign-in could not be kept for the next run: {}", r.error);
}

void AccountClient::TakeSession(const ServiceResult& r, const ServiceCallback& done)
{
    // The result is copied because an ok answer may still have to be reported as a failure.
    ServiceResult answer = r;
    // A failed call leaves the present session and its file as they were.
    if (r.ok) {
        current.account = TextField(r.body, "account");
        current.name = TextField(r.body, "name");
        current.token = TextField(r.body, "token");
        current.expires = WholeField(r.body, "expires");
        if (!current.valid()) {
            // An answer without a session is no sign-in.
            answer.ok = false;
            answer.error = "the server's answer could not be read";
        }
        // Runs before the callback, so the caller finds the session settled. Without a token in
        // the answer it removes the file.
        Keep();
    }
    if (done)
        done(answer);
}

void AccountClient::Register(const std::string& name, const std::string& password, ServiceCallback done)
{
    Json body{{"name", name}, {"password", password}};
    ServicesHost::Instance().Call(*http, "POST", P(api::kRegister), &body, {}, this,
                                  [this, done](const ServiceResult& r) { TakeSession(r, done); });
}

void AccountClient::SignIn(const std::string& name, const std::string& password, ServiceCallback done)
{
    Json body{{"name", name}, {"password", password}};
    ServicesHost::Instance().Call(*http, "POST", P(api::kSignIn), &body, {}, this,
                                  [this, done](const ServiceResult& r) { TakeSession(r, done); });
}

void AccountClient::SignOut()
{
    if (!current.valid())
        return;
    // The token is copied before the session is cleared, since the server call still needs it.
    // That call has no callback, so the local sign-out doesn't depend on its outcome.
    std::string token = current.token;
    current = AccountSession();
    Keep();
    ServicesHost::Instance().Call(*http, "POST", P(api::kSignOut), nullptr, token, nullptr, nullptr);
}

// Without a session, done gets its failure before this function returns, so callers must be ready
// for that. The body pointer refers to a caller's local and isn't captured; the token and done are
// captured by value.
void AccountClient::Authorised(const std::string& method, const std::string& path, const Json* body,
                               ServiceCallback done)
{
    if (!current.valid()) {
        ServiceResult r;
        r.error = "sign in first";
        if (done)
            done(r);
        return;
    }
    std::string token = current.token;
    ServicesHost::Instance().Call(*http, method, path, body, token, this,
                                  [this, token, done](const ServiceResult& r) {
                                      // The server no longer knows the session: forget it here too.
                                      if (r.signInAgain() && current.token == token) {
                                          current = AccountSession();
                                          Keep();
                                      }
                                      if (done)
                                          done(r);
                                  });
}

void AccountClient::Profile(ServiceCallback done)
{
    Authorised("GET", P(api::kMe), nullptr, std::move(done));
}

void AccountClient::PictureLink(ServiceCallback done)
{
    Authorised("GET", P(api::kMyPicture), nullptr, std::move(done));
}

// The session is neither required nor passed on here, unlike in the calls through Authorised.
void AccountClient::FetchPicture(const std::string& url, ServiceCallback done)
{
    ServicesHost::Instance().Fetch(*http, url, this, std::move(done));
}

void AccountClient::Friends(std::function<void(bool, std::vector<SocialUser>, std::string)> done)
{
    Authorised("GET", P(api::kMyFriends), nullptr, [done](const ServiceResult& r) {
        std::vector<SocialUser> users;
        // An ok answer without a data array yields an empty list, still reported as ok. Entries
        // that aren't objects are skipped, and the score stays 0.
        if (r.ok && r.body.contains("data") && r.body["data"].is_array())
            for (auto& f : r.body["data"])
                if (f.is_object())
                    users.push_back({TextField(f, "id"), TextField(f, "name"), 0});
        if (done)
            done(r.ok, std::move(users), r.error);
    });
}

void AccountClient::AddFriend(const std::string& name, ServiceCallback done)
{
    Json body{{"name", name}};
    Authorised("POST", P(api::kMyFriends), &body, std::move(done));
}

void AccountClient::AppScores(ServiceCallback done)
{
    Authorised("GET", P(api::kAppScores), nullptr, std::move(done));
}

// Goes out under the installation's id, not the account's, so it works signed out too. The single
// event is wrapped in an array, and value is left out when there is none.
void AccountClient::AppEvent(const std::string& text, std::optional<double> value)
{
    Json event{{"text", text}, {"time", static_cast<int64_t>(WallClock::Now())}};
    if (value)
        event["value"] = *value;
    Json body{{"installation", ServicesHost::Instance().InstallationId()}, {"events", Json::array({event})}};
    ServicesHost::Instance().Call(*http, "POST", P(api::kAppEvents), &body, {}, nullptr, nullptr);
}

void AccountClient::Share(const std::string& link, const std::string& title, const std::string& description,
                          const std::string& picture, ServiceCallback done)
{
    Json body{{"link", link}, {"title", title}, {"description", description}, {"picture", picture}};
    Authorised("POST", P(api::kShares), &body, std::move(done));
}

} // namespace vt::online
