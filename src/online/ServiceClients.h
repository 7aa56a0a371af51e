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

private:
    bool bannerWanted = false;
    bool ready = false;
};

} // namespace vt::online
