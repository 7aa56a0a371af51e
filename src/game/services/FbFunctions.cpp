#include "game/services/FbFunctions.h"

#include "game/core/GameConfig.h"
#include "online/ServiceClients.h"

namespace vt {

namespace {
online::ServiceCallback Ending(std::function<void()> success, std::function<void()> failure)
{
    return [success, failure](const online::ServiceAnswer& a) {
        if (a.ok && success)
            success();
        else if (!a.ok && failure)
            failure();
    };
}
} // namespace

void FbFunctions::ShareOnFacebook(std::function<void()> success, std::function<void()> failure)
{
    online::SocialClient::Instance().ShareLink(GameConfig::Current().storePage, "Vantor",
                                               "Fly 31 aircraft between 51 real airports.", "",
                                               Ending(std::move(success), std::move(failure)));
}

void FbFunctions::CallFBLogin(std::function<void()> success, std::function<void()> failure)
{
    online::SocialClient::Instance().Login(Ending(std::move(success), std::move(failure)));
}

} // namespace vt
