#pragma once
// The analytics client: design events ("Category:Detail") queued in order and handed to the
// server in batches, off the frame. Until a server answers, events wait in the queue.
#include <optional>
#include <string>
#include <vector>

namespace vt::online {

struct DesignEvent {
    std::string text;
    std::optional<float> value;
};

class AnalyticsClient {
public:
    static AnalyticsClient& Instance();
    void Initialize();
    bool initialised() const { return ready; }
    void SendDesignEvent(const std::string& text, std::optional<float> value = std::nullopt);
    /// Events not yet delivered, oldest first.
    const std::vector<DesignEvent>& Pending() const { return pending; }
    /// Forgets everything (between tests).
    void Reset();

    /// The longest queue kept; the oldest events are dropped beyond it.
    static constexpr size_t kMaxPending = 10000;

private:
    bool ready = false;
    std::vector<DesignEvent> pending;
};

} // namespace vt::online
