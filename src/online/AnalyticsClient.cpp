/*
 * Queues design events and posts them to the services as JSON batches. SendDesignEvent only
 * appends to the queue; Pump decides when a batch is due, sends the oldest events and leaves them
 * at the front until the answer arrives. The answer then removes them or sets a longer wait before
 * the next try. One batch is on its way at a time, and a generation number tells its answer apart
 * from one that Pump or Reset has given up on.
 */
#include "online/AnalyticsClient.h"

#include <algorithm>

#include "engine/io/Http.h"
#include "engine/io/Log.h"
#include "engine/scene/Time.h"
#include "online/ServicesHost.h"
#include "protocol/ServicesApi.h"

namespace vt::online {

namespace api = protocol::services;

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
    // The first inFlight entries must stay in place, because the answer erases them by count. With
    // 10000 queued and 50 on their way, the entry at index 50 goes; when the whole queue is on its
    // way, the new event is dropped instead.
    if (pending.size() >= kMaxPending) {
        // The oldest event not on its way gives way.
        if (inFlight < pending.size())
            pending.erase(pending.begin() + static_cast<std::ptrdiff_t>(inFlight));
        else
            return;
    }
    std::string bounded = text.substr(0, api::kMaxEventText);
    pending.push_back({bounded, value, static_cast<int64_t>(WallClock::Now())});
}

void AnalyticsClient::Pump(HttpClient& http, double now)
{
    lastNow = now;
    // An answer that never comes (its client went with its world) frees the batch after the
    // longest a call can take.
    if (inFlight > 0 && now - sentAt > ServicesHost::Instance().address().callSeconds + kLostAnswerSeconds) {
        // The events stay queued and go out again; raising the generation makes a late answer to
        // the old call do nothing, so it cannot erase events it doesn't stand for.
        inFlight = 0;
        ++generation;
    }
    if (inFlight > 0 || pending.empty()) {
        if (pending.empty())
            firstQueued = -1;
        return;
    }
    // The wait counts from the first Pump that sees the event with no batch on its way, not from
    // its own time, which comes from another clock.
    if (firstQueued < 0)
        firstQueued = now;
    bool due = pending.size() >= kBatchSize || now - firstQueued >= kBatchWaitSeconds;
    if (!due || now < nextTry)
        return;

    inFlight = std::min(pending.size(), api::kMaxEventsPerBatch);
    sentAt = now;
    Json events = Json::array();
    for (size_t i = 0; i < inFlight; ++i) {
        Json e{{"text", pending[i].text}, {"time", pending[i].time}};
        if (pending[i].value)
            e["value"] = *pending[i].value;
        events.push_back(std::move(e));
    }
    Json body{{"installation", ServicesHost::Instance().InstallationId()}, {"events", events}};
    uint64_t batch = generation;
    ServicesHost::Instance().Call(
        http, "POST", std::string(api::kAnalytics), &body, {}, this, [this, batch](const ServiceResult& r) {
            if (batch != generation)
                return;
            // Events queued since the send lie behind these, so erasing from the front removes
            // exactly the batch.
            size_t sent = inFlight;
            inFlight = 0;
            if (r.ok) {
                pending.erase(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(sent));
                deliveredCount += sent;
                retryWait = kRetrySeconds;
                nextTry = 0;
                firstQueued = -1;
            } else if (r.status == 400) {
                // The server will never take this batch: drop it.
                Log::Warn("analytics: {} events refused: {}", sent, r.error);
                pending.erase(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(sent));
            } else {
                Log::Debug("analytics: {} events wait: {}", sent, r.error);
                nextTry = lastNow + retryWait;
                // Repeated failures wait 5, 10, 20, 40, 80 and then 120 seconds; a delivery goes
                // back to 5.
                retryWait = std::min(retryWait * 2, kMaxRetrySeconds);
            }
        });
}

void AnalyticsClient::Reset()
{
    pending.clear();
    ready = false;
    inFlight = 0;
    deliveredCount = 0;
    firstQueued = -1;
    nextTry = 0;
    retryWait = kRetrySeconds;
    ++generation;
}

} // namespace vt::online
