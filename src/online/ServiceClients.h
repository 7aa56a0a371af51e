#pragma once
// The clients of the outside services that screens and popups call: the social network (share,
// login), the cloud store of saved progress, the game services (leaderboards, achievements); the adverts are
// AdvertsClient.h. Each answers through its callback and never throws; until the server's side of a
// service is built, every call answers "unavailable" at once.
#include <functional>
#include <string>

#include "online/AdvertsClient.h"

namespace vt::online {

/// What a call to a service came to.
struct ServiceAnswer {
    bool ok = false;
    std::string error; // "unavailable" while the service is not there
};
using ServiceCallback = std::function<void(const ServiceAnswer&)>;

/// The answer of a service that is not there.
inline ServiceAnswer Unavailable()
{
    return {false, "unavailable"};
}

class SocialClient {
public:
    static SocialClient& Instance();
    bool LoggedIn() const { return false; }
    void Login(ServiceCallback done);
    /// Shares a link with a title, a description and a picture link.
    void ShareLink(const std::string& link, const std::string& title, const std::string& description,
                   const std::string& picture, ServiceCallback done);
};

class CloudClient {
public:
    static CloudClient& Instance();
    /// Writes a text under a key of the player's account.
    void Write(const std::string& key, const std::string& text, ServiceCallback done);
    /// Reads the text under a key; `text` is empty unless the answer is ok.
    void Read(const std::string& key,
              std::function<void(const ServiceAnswer&, const std::string& text)> done);
};

class GameServicesClient {
public:
    static GameServicesClient& Instance();
    void SubmitScore(const std::string& leaderboard, long long score, ServiceCallback done);
    /// The service's own screens; false when they cannot be shown.
    bool ShowLeaderboards();
    bool ShowAchievements();
};

} // namespace vt::online
