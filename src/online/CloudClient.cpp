/*
 * Keeps one cloud session and makes the calls that need it. Login trades an account's token for a
 * cloud account id and a cloud token; WriteUserData, ReadUserData and Link then go through
 * Authorised, which adds that token and forgets the session when the server asks for a new
 * sign-in. ServerTime needs no session. Results reach the caller through its callback, which may
 * be empty.
 */
#include "online/CloudClient.h"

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

void CloudClient::Login(const std::string& accountToken, const std::string& titleId, bool create,
                        ServiceCallback done)
{
    // Needs no cloud session. A failed call leaves an earlier session as it was; a successful one
    // replaces it.
    Json body{{"token", accountToken}, {"title", titleId}, {"create", create}};
    ServicesHost::Instance().Call(*http, "POST", P(api::kCloudLogin), &body, {}, this,
                                  [this, done](ServiceResult r) {
                                      if (r.ok) {
                                          cloudAccount = TextField(r.body, "account");
                                          cloudToken = TextField(r.body, "token");
                                          // An account without a token, or the reverse, is
                                          // useless, so the success is turned into a failure and
                                          // both are cleared. The result is taken by value to
                                          // allow this.
                                          if (cloudAccount.empty() || cloudToken.empty()) {
                                              r.ok = false;
                                              r.error = "the server's answer could not be read";
                                              Forget();
                                          }
                                      }
                                      if (done)
                                          done(r);
                                  });
}

void CloudClient::Forget()
{
    cloudAccount.clear();
    cloudToken.clear();
}

// Sends a call with the cloud token. When not logged in, nothing is sent and `done` runs before
// this returns, so callers must be ready for an immediate answer.
void CloudClient::Authorised(const std::string& method, const std::string& path, const Json* body,
                             ServiceCallback done)
{
    if (!loggedIn()) {
        ServiceResult r;
        r.error = "log in to the cloud first";
        if (done)
            done(r);
        return;
    }
    // The token used is kept for comparison. If a call goes out with token A and a new Login
    // brings B before A is refused, the refusal leaves B alone.
    std::string token = cloudToken;
    ServicesHost::Instance().Call(*http, method, path, body, token, this,
                                  [this, token, done](const ServiceResult& r) {
                                      if (r.signInAgain() && cloudToken == token)
                                          Forget();
                                      if (done)
                                          done(r);
                                  });
}

void CloudClient::WriteUserData(const std::map<std::string, std::string>& values, ServiceCallback done)
{
    // Starts as an object, so an empty map is sent as {} and not as null.
    Json data = Json::object();
    for (auto& [k, v] : values)
        data[k] = v;
    Json body{{"data", data}};
    Authorised("PUT", P(api::kCloudData) + cloudAccount + "/data", &body, std::move(done));
}

void CloudClient::ReadUserData(const std::string& account, ServiceCallback done)
{
    // The account comes from the caller, while WriteUserData always uses the logged-in one.
    Authorised("GET", P(api::kCloudData) + account + "/data", nullptr, std::move(done));
}

void CloudClient::ServerTime(ServiceCallback done)
{
    ServicesHost::Instance().Call(*http, "GET", P(api::kTime), nullptr, {}, this, std::move(done));
}

void CloudClient::Link(const std::string& accountToken, ServiceCallback done)
{
    Json body{{"token", accountToken}};
    Authorised("POST", P(api::kCloudLink), &body, std::move(done));
}

} // namespace vt::online
