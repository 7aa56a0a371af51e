#pragma once
// The social side of the online services: an account with a name and a password, its session,
// the profile with its picture, friends, the app's scores and events, and sharing. The session
// token is kept in the private folder where only the user can read it, and never logged.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "online/ServicesHost.h"

namespace vt::online {

struct AccountSession {
    std::string account; // the account's id
    std::string name;
    std::string token;
    int64_t expires = 0; // seconds since 1970
    bool valid() const { return !token.empty(); }
};

struct SocialUser {
    std::string id;
    std::string name;
    int64_t score = 0;
};

/// Its calls end with it: a callback never runs once the client is gone.
class AccountClient : public Lifetime {
public:
    explicit AccountClient(HttpClient& http) : http(&http) {}

    /// Reads the kept session, if any; a session past its expiry is dropped.
    void Restore();
    const AccountSession& session() const { return current; }
    bool signedIn() const { return current.valid(); }

    void Register(const std::string& name, const std::string& password, ServiceCallback done);
    void SignIn(const std::string& name, const std::string& password, ServiceCallback done);
    /// Ends the session here at once, and on the server when it answers.
    void SignOut();

    /// {id, name} of the signed-in player.
    void Profile(ServiceCallback done);
    /// {data: {url}} of the profile picture.
    void PictureLink(ServiceCallback done);
    void FetchPicture(const std::string& url, ServiceCallback done);
    void Friends(std::function<void(bool ok, std::vector<SocialUser>, std::string)> done);
    void AddFriend(const std::string& name, ServiceCallback done);
    void AppScores(ServiceCallback done);
    /// An app event (rating, level reached, reward taken); delivery is not reported.
    void AppEvent(const std::string& text, std::optional<double> value);
    void Share(const std::string& link, const std::string& title, const std::string& description,
               const std::string& picture, ServiceCallback done);

    /// The private-folder file that holds the session.
    static constexpr const char* kSessionFile = "/Account";

private:
    void Authorised(const std::string& method, const std::string& path, const Json* body,
                    ServiceCallback done);
    void TakeSession(const ServiceResult& r, const ServiceCallback& done);
    void Keep();
    HttpClient* http;
    AccountSession current;
};

} // namespace vt::online
