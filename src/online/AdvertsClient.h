#pragma once
// The game's own advertising layer: house adverts for the game's aircraft. It offers a slim banner
// along the bottom edge that takes no touch and covers no control, a full-screen interstitial
// that the player can close at once, and a rewarded clip of a few seconds that can be skipped and
// reports whether it was watched to the end. A setting turns the whole layer off; then nothing
// is shown and no rewarded clip is available.
//
// The look of the three views is content ("Adverts/Layer", an AdvertLayer with its views); the
// client creates it once, on the first call that needs it, and keeps it across scene loads.
// Without that content the layer shows nothing and offers no clip.
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace vt {
class World;
}

namespace vt::online {

/// One house advert: an aircraft of the game and a line about it.
struct HouseAdvert {
    std::string headline;
    std::string line;
    std::string picture; // a sprite's resource path, or empty for the view's own glyph
};

/// One of the layer's views, as its content made it.
struct AdvertView {
    Handle<Object> root;
    Handle<ui::Text> headline, line, countdown;
    Handle<ui::Image> progress; // a horizontal fill: the part of the clip played
    Handle<ui::Image> picture;  // shows the advert's picture, when it has one
    Handle<Object> glyph;       // stands in for a missing picture
    Handle<ui::Button> closeButton;
};

/// The layer's scene object: the three views, and the clip's clock.
class AdvertLayer : public Component {
public:
    AdvertView banner, interstitial, clip;
    /// Puts the banner along the bottom edge, or where the flight keeps room for it.
    std::function<void(bool atBottom)> placeBanner;
    void Update() override;
    void OnDestroy() override;
};

class AdvertsClient {
public:
    /// The clip's length, seconds of real time.
    static constexpr double kClipSeconds = 5;
    /// How long a banner shows one advert before the next, seconds.
    static constexpr double kBannerRotation = 12;

    static AdvertsClient& Instance();

    /// Sets the layer up at start-up; until then nothing is shown.
    void Initialize() { ready = true; }
    bool initialised() const { return ready; }
    /// The setting: off hides everything and makes no clip available.
    void SetEnabled(bool on);
    bool Enabled() const { return enabled; }
    /// The adverts to show in turn, asked for each time one is shown (their words follow the
    /// player's language).
    void SetHouseAdverts(std::function<std::vector<HouseAdvert>()> adverts)
    {
        houseAdverts = std::move(adverts);
    }

    void ShowBanner(bool atBottom);
    void HideBanner();
    /// A banner on screen shows its next advert at once, in the language now set.
    void Reword();
    /// The banner is wanted and the layer is on.
    bool BannerShown() const { return bannerWanted && enabled && ready; }

    bool InterstitialAvailable() const;
    /// Shows a full-screen advert; `closed` runs when it is gone (at once when none is available).
    void ShowInterstitial(std::function<void()> closed);

    bool RewardedVideoAvailable() const;
    /// Plays clips from another source in place of the house clip: it answers at once whether
    /// the clip was watched to the end. Null goes back to the house clip.
    void SetRewardedVideoSource(std::function<bool()> source) { clipSource = std::move(source); }
    /// Plays the rewarded clip; `done` runs once with true when it played to the end, false when it
    /// was skipped or could not be shown.
    void ShowRewardedVideo(std::function<void(bool watched)> done);

    /// An interstitial or a clip covers the screen.
    bool Covering() const { return interstitialOpen || clipOpen; }

    /// Called by the layer's close and skip buttons and its clock.
    void CloseInterstitial();
    void EndClip(bool watched);
    void Tick(AdvertLayer& layer, double realSeconds);
    void LayerGone(AdvertLayer& layer);

    /// Forgets every state (between tests).
    void Reset();

private:
    std::function<bool()> clipSource;
    AdvertLayer* Layer() const;
    AdvertLayer* EnsureLayer();
    void Refresh();
    HouseAdvert NextAdvert();
    void Fill(const AdvertView& view, const HouseAdvert& advert) const;

    bool ready = false;
    bool enabled = true;
    bool bannerWanted = false;
    bool bannerAtBottom = true;
    bool interstitialOpen = false;
    bool clipOpen = false;
    double clipPlayed = 0;
    double bannerShownFor = 0;
    size_t nextAdvert = 0;
    std::function<std::vector<HouseAdvert>()> houseAdverts;
    std::function<void()> interstitialClosed;
    std::function<void(bool)> clipDone;
    Handle<AdvertLayer> layer;
    World* layerWorld = nullptr;
};

} // namespace vt::online
