#include "online/AnalyticsClient.h"

namespace vt::online {

AnalyticsClient& AnalyticsClient::Instance()
{
    static AnalyticsClient client;
    return client;
}

void AnalyticsClient::Initialize()
{
    ready = true;
}

void AnalyticsClient::SendDesignEvent(const std::string& text, std::optional<float> value)
{
    if (pending.size() >= kMaxPending)
        pending.erase(pending.begin());
    pending.push_back({text, value});
}

void AnalyticsClient::Reset()
{
    pending.clear();
    ready = false;
}

} // namespace vt::online
