#pragma once
// The cloud data of the online services: a login that turns the account's session into a cloud
// account and a session of its own, then the account's texts by key. One account's data is
// reachable only with that account's session.
#include <functional>
#include <map>
#include <string>

#include "online/ServicesHost.h"

namespace vt::online {

/// Its calls end with it: a callback never runs once the client is gone.
class CloudClient : public Lifetime {
public:
    explicit CloudClient(HttpClient& http) : http(&http) {}

    /// Opens the cloud account of the account whose session token is given, making it when
    /// `create`; the answer's "account" is the cloud account id.
    void Login(const std::string& accountToken, const std::string& titleId, bool create,
               ServiceCallback done);
    const std::string& account() const { return cloudAccount; }
    bool loggedIn() const { return !cloudToken.empty(); }
    void Forget();

    void WriteUserData(const std::map<std::string, std::string>& values, ServiceCallback done);
    /// All texts of an account, as the answer's "data" object.
    void ReadUserData(const std::string& account, ServiceCallback done);
    /// The server's time, as the answer's "time" (seconds since 1970).
    void ServerTime(ServiceCallback done);
    /// Ties another session's account to this cloud account; refused when they differ.
    void Link(const std::string& accountToken, ServiceCallback done);

private:
    void Authorised(const std::string& method, const std::string& path, const Json* body,
                    ServiceCallback done);
    HttpClient* http;
    std::string cloudAccount;
    std::string cloudToken;
};

} // namespace vt::online
