#pragma once
// The advert layer as the screens call it: the banner, and the full-screen advert between
// screens. Every call answers at once and never throws.
#include <functional>

namespace vt::online {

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
