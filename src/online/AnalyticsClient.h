#pragma once
// The analytics client: design events ("Category:Detail") queued in order and sent to the
// services in batches, off the frame: Pump, once a frame, starts at most one batch and returns at
// once. A batch that fails stays queued and is tried again later, each time after a longer wait.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Handle.h"

namespace vt {
class HttpClient;
}

namespace vt::online {

struct DesignEvent {
    std::string text;
    std::optional<float> value;
    int64_t time = 0; // seconds since 1970, when it happened
};

class AnalyticsClient : public Lifetime {
public:
    static AnalyticsClient& Instance();
    void Initialize();
    bool initialised() const { return ready; }
    void SendDesignEvent(const std::string& text, std::optional<float> value = std::nullopt);
    /// Events not yet delivered, oldest first.
    const std::vector<DesignEvent>& Pending() const { return pending; }
    /// Events the services took in this run.
    size_t delivered() const { return deliveredCount; }

    /// Sends the next batch when one is due; `now` in seconds of any steady clock.
    void Pump(HttpClient& http, double now);
    bool sending() const { return inFlight > 0; }

    /// Forgets everything (between tests).
    void Reset();

    /// The longest queue kept; the oldest events are dropped beyond it.
    static constexpr size_t kMaxPending = 10000;
    /// A batch goes once this many events wait, or once the oldest has waited this long.
    static constexpr size_t kBatchSize = 50;
    static constexpr double kBatchWaitSeconds = 2;
    /// After a failure: the first wait, and the longest.
    static constexpr double kRetrySeconds = 5;
    static constexpr double kMaxRetrySeconds = 120;
    static constexpr double kLostAnswerSeconds = 5;

private:
    bool ready = false;
    std::vector<DesignEvent> pending;
    size_t inFlight = 0; // events of the batch on its way (the oldest pending)
    size_t deliveredCount = 0;
    double firstQueued = -1; // when the oldest waiting event was seen by Pump
    double nextTry = 0;
    double retryWait = kRetrySeconds;
    double sentAt = 0;
    double lastNow = 0;
    uint64_t generation = 0; // a Reset makes answers to older batches void
};

} // namespace vt::online
