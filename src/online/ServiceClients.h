#pragma once
// The clients of the outside services that screens and popups call: the social network (share,
// login), the cloud store of saved progress, the game services (leaderboards, achievements) and
// the adverts. Each answers through its callback and never throws; until the server's side of a
// service is built, every call answers "unavailable" at once.
#include <functional>
#include <string>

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

class AdvertsClient {
public:
    static AdvertsClient& Instance();
    /// Sets the layer up at start-up; until then nothing is shown.
    void Initialize() { ready = true; }
    bool initialised() const { return ready; }
    void ShowBanner(bool atBottom);
    void HideBanner();
    bool BannerShown() const { return bannerWanted; }
    bool InterstitialAvailable() const { return false; }
    /// Shows a full-screen advert; `closed` runs when it is gone (at once when none is available).
    void ShowInterstitial(std::function<void()> closed);
    /// Rewarded videos: whether one can be shown now, and showing one; `done` learns whether it
    /// was watched to the end. With no video source every request ends at once, unwatched.
    bool IsRewardedVideoAvailable() const { return bool(videoSource); }
    void ShowRewardedVideo(std::function<void(bool watchedToEnd)> done);
    /// Where rewarded videos come from: a call that plays one and tells whether it was watched
    /// to the end. Empty: none is available.
    void SetRewardedVideoSource(std::function<bool()> source) { videoSource = std::move(source); }

private:
    bool bannerWanted = false;
    bool ready = false;
    std::function<bool()> videoSource;
};

} // namespace vt::online
