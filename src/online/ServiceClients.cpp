#include "online/ServiceClients.h"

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

} // namespace vt::online
