#include "online/ServiceClients.h"

#include "engine/io/Log.h"

namespace vt::online {

AdvertsClient& AdvertsClient::Instance()
{
    static AdvertsClient client;
    return client;
}

void AdvertsClient::ShowBanner(bool)
{
    bannerWanted = true;
}

void AdvertsClient::HideBanner()
{
    bannerWanted = false;
}

void AdvertsClient::ShowInterstitial(std::function<void()> closed)
{
    if (closed)
        closed();
}

void AdvertsClient::ShowRewardedVideo(std::function<void(bool)> done)
{
    bool watched = false;
    if (videoSource)
        watched = videoSource();
    else
        Log::Info("rewarded video unavailable");
    if (done)
        done(watched);
}

} // namespace vt::online
