/*
 * Shows house adverts in three views of one layer object: a banner, an interstitial and a rewarded
 * clip. The client holds the state and makes the layer when first needed, while the layer's Update
 * drives Tick, which plays the clip and rotates the banner. State changes go through Refresh,
 * which decides whether the banner is visible. An accepted interstitial or clip keeps its callback
 * until CloseInterstitial or EndClip runs it.
 */
#include "online/AdvertsClient.h"

#include <algorithm>
#include <cmath>

#include "engine/io/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"

namespace vt::online {

namespace {
constexpr const char* kLayerTemplate = "Adverts/Layer";

void SetActive(const AdvertView& view, bool on)
{
    if (Object* o = view.root.Get())
        o->SetActive(on);
}
} // namespace

void AdvertLayer::Update()
{
    AdvertsClient::Instance().Tick(*this, world().time.unscaledDeltaTime);
}

void AdvertLayer::OnDestroy()
{
    AdvertsClient::Instance().LayerGone(*this);
}

AdvertsClient& AdvertsClient::Instance()
{
    static AdvertsClient client;
    return client;
}

// Drops waiting callbacks without running them and forgets the layer without destroying it. If
// that layer is destroyed later, LayerGone ignores it because the handle no longer matches.
void AdvertsClient::Reset()
{
    ready = false;
    enabled = true;
    bannerWanted = interstitialOpen = clipOpen = false;
    clipPlayed = bannerShownFor = 0;
    nextAdvert = 0;
    interstitialClosed = nullptr;
    clipDone = nullptr;
    layer.Reset();
    layerWorld = nullptr;
}

// The layer counts only in the world it was made in, so after a change of world this returns null
// and EnsureLayer makes another.
AdvertLayer* AdvertsClient::Layer() const
{
    if (!layerWorld || layerWorld != World::CurrentOrNull())
        return nullptr;
    return layer.Get();
}

AdvertLayer* AdvertsClient::EnsureLayer()
{
    if (AdvertLayer* l = Layer())
        return l;
    World* world = World::CurrentOrNull();
    if (!world || !Resources::HasTemplate(kLayerTemplate))
        return nullptr;
    Object* o = Resources::Instantiate(kLayerTemplate);
    AdvertLayer* l = o ? o->GetComponent<AdvertLayer>() : nullptr;
    if (!l) {
        Log::Error("the advert layer has no views");
        return nullptr;
    }
    // The layer must outlast scene changes, as the client keeps using it across them.
    world->DontDestroyOnLoad(o);
    layer = l;
    layerWorld = world;
    SetActive(l->banner, false);
    SetActive(l->interstitial, false);
    SetActive(l->clip, false);
    if (ui::Button* b = l->interstitial.closeButton.Get())
        b->onClick.Add(l, "close", [] { AdvertsClient::Instance().CloseInterstitial(); });
    if (ui::Button* b = l->clip.closeButton.Get())
        b->onClick.Add(l, "skip", [] { AdvertsClient::Instance().EndClip(false); });
    return l;
}

void AdvertsClient::LayerGone(AdvertLayer& gone)
{
    if (layer.Get() != &gone)
        return;
    // Forgotten before the closes below, so that they skip the dying layer's views and go on to
    // the callbacks.
    layer.Reset();
    layerWorld = nullptr;
    // Whatever was on show ends with the layer; its callers still hear of it.
    if (interstitialOpen)
        CloseInterstitial();
    if (clipOpen)
        EndClip(false);
}

void AdvertsClient::SetEnabled(bool on)
{
    // Set before the closes, so the Refresh inside them already sees the new value.
    enabled = on;
    if (!on) {
        if (interstitialOpen)
            CloseInterstitial();
        if (clipOpen)
            EndClip(false);
    }
    Refresh();
}

// Banner, interstitial and clip share one counter, so they take turns through the same list. With
// three adverts, a counter of 5 gives index 2. The list is fetched anew at each call and may
// change length; an empty one gives a plain headline.
HouseAdvert AdvertsClient::NextAdvert()
{
    std::vector<HouseAdvert> all = houseAdverts ? houseAdverts() : std::vector<HouseAdvert>();
    if (all.empty())
        return {"VANTOR", ""};
    return all[nextAdvert++ % all.size()];
}

void AdvertsClient::Fill(const AdvertView& view, const HouseAdvert& advert) const
{
    if (ui::Text* t = view.headline.Get())
        t->SetText(advert.headline);
    if (ui::Text* t = view.line.Get())
        t->SetText(advert.line);
    std::shared_ptr<ui::Sprite> sprite;
    if (!advert.picture.empty())
        sprite = Resources::Load<ui::Sprite>(advert.picture);
    if (ui::Image* image = view.picture.Get()) {
        image->sprite = sprite;
        image->object().SetActive(sprite != nullptr);
    }
    // The glyph stands in when there is no sprite, or no image view to show one.
    if (Object* glyph = view.glyph.Get())
        glyph->SetActive(!sprite || !view.picture);
}

// Brings the banner in line with the current state, and may be called repeatedly. The layer is
// made here only if a banner is due; otherwise an existing one is merely updated.
void AdvertsClient::Refresh()
{
    AdvertLayer* l = BannerShown() ? EnsureLayer() : Layer();
    if (!l)
        return;
    const bool banner = BannerShown() && !Covering();
    Object* root = l->banner.root.Get();
    if (banner && l->placeBanner)
        l->placeBanner(bannerAtBottom);
    // A new advert is chosen only as the banner goes from hidden to shown, so this test must come
    // before SetActive. Repeated calls leave the advert and its timer alone.
    if (banner && root && !root->activeSelf()) {
        Fill(l->banner, NextAdvert());
        bannerShownFor = 0;
    }
    SetActive(l->banner, banner);
}

void AdvertsClient::Reword()
{
    AdvertLayer* l = Layer();
    Object* banner = l ? l->banner.root.Get() : nullptr;
    if (!banner || !banner->activeSelf())
        return;
    // The new advert gets a full rotation period of its own.
    bannerShownFor = 0;
    Fill(l->banner, NextAdvert());
}

void AdvertsClient::ShowBanner(bool atBottom)
{
    bannerWanted = true;
    bannerAtBottom = atBottom;
    Refresh();
}

void AdvertsClient::HideBanner()
{
    bannerWanted = false;
    Refresh();
}

bool AdvertsClient::InterstitialAvailable() const
{
    return ready && enabled && !Covering() && Resources::HasTemplate(kLayerTemplate) &&
           World::CurrentOrNull();
}

void AdvertsClient::ShowInterstitial(std::function<void()> closed)
{
    AdvertLayer* l = InterstitialAvailable() ? EnsureLayer() : nullptr;
    if (!l) {
        // The callback runs even when nothing can be shown, so a caller may continue its flow from
        // there.
        if (closed)
            closed();
        return;
    }
    interstitialOpen = true;
    interstitialClosed = std::move(closed);
    Fill(l->interstitial, NextAdvert());
    SetActive(l->interstitial, true);
    Refresh();
}

void AdvertsClient::CloseInterstitial()
{
    if (!interstitialOpen)
        return;
    interstitialOpen = false;
    if (AdvertLayer* l = Layer())
        SetActive(l->interstitial, false);
    Refresh();
    // The callback is moved out and the member cleared before it runs, so it may open another
    // interstitial without its new callback being lost. The explicit null is needed because a
    // moved-from std::function has an unspecified state.
    if (auto closed = std::move(interstitialClosed)) {
        interstitialClosed = nullptr;
        closed();
    }
}

bool AdvertsClient::RewardedVideoAvailable() const
{
    // A clip source replaces the layer, so neither the ready flag nor the template matters then.
    if (clipSource)
        return enabled;
    return InterstitialAvailable();
}

void AdvertsClient::ShowRewardedVideo(std::function<void(bool watched)> done)
{
    // The source answers at once, so done runs before this returns and no clip state is touched.
    // With a source set but adverts disabled, the path below reports false.
    if (clipSource && enabled) {
        bool watched = clipSource();
        if (done)
            done(watched);
        return;
    }
    AdvertLayer* l = RewardedVideoAvailable() ? EnsureLayer() : nullptr;
    if (!l) {
        if (done)
            done(false);
        return;
    }
    clipOpen = true;
    clipPlayed = 0;
    clipDone = std::move(done);
    Fill(l->clip, NextAdvert());
    if (ui::Image* fill = l->clip.progress.Get())
        fill->fillAmount = 0;
    if (ui::Text* t = l->clip.countdown.Get())
        t->SetText(std::to_string(int(kClipSeconds)));
    SetActive(l->clip, true);
    Refresh();
}

// Tick passes true once the full time has played; the close button, disabling and loss of the
// layer pass false. The flag makes a second call harmless, so done runs once for a clip.
void AdvertsClient::EndClip(bool watched)
{
    if (!clipOpen)
        return;
    clipOpen = false;
    if (AdvertLayer* l = Layer())
        SetActive(l->clip, false);
    Refresh();
    if (auto done = std::move(clipDone)) {
        clipDone = nullptr;
        done(watched);
    }
}

void AdvertsClient::Tick(AdvertLayer& l, double realSeconds)
{
    // A layer that is no longer the current one must not advance the clock.
    if (&l != Layer())
        return;
    if (clipOpen) {
        clipPlayed += realSeconds;
        if (ui::Image* fill = l.clip.progress.Get())
            fill->fillAmount = float(std::clamp(clipPlayed / kClipSeconds, 0.0, 1.0));
        // Rounded up, so 2.3 seconds left reads 3 and 0 appears only when the clip is over.
        if (ui::Text* t = l.clip.countdown.Get())
            t->SetText(std::to_string(int(std::ceil(std::max(0.0, kClipSeconds - clipPlayed)))));
        if (clipPlayed >= kClipSeconds)
            EndClip(true);
        // The banner's timer stands still while a clip is open.
        return;
    }
    Object* banner = l.banner.root.Get();
    if (banner && banner->activeSelf()) {
        bannerShownFor += realSeconds;
        if (bannerShownFor >= kBannerRotation) {
            bannerShownFor = 0;
            Fill(l.banner, NextAdvert());
        }
    }
}

} // namespace vt::online
