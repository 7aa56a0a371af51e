#pragma once
// Real-time countdowns: a span of the device's clock that survives restarts by keeping its start
// moment in the player record, reports its expiry once and then removes itself. Each countdown is
// a component on an object of its own, named after it, under the game manager's object.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/scene/Component.h"

namespace vt {

class GameStatusTracker;

/// Moments as the save stores them: 100-nanosecond ticks since 0001-01-01, universal time.
namespace Ticks {
constexpr int64_t kPerSecond = 10000000;
constexpr int64_t kUnixEpoch = 621355968000000000LL;
int64_t FromUnixSeconds(double seconds);
double ToUnixSeconds(int64_t ticks);
/// The saved text of a moment: its ticks with bit 63 set (a local-time mark), as a signed number.
std::string ToSavedText(double unixSeconds);
/// The moment of a saved text, from its low 62 bits; false when the text is no such number.
bool FromSavedText(const std::string& text, double& unixSeconds);
/// A duration as [days.]hh:mm:ss.
std::string FormatSpan(double seconds);
} // namespace Ticks

class TimeManager : public Component {
public:
    using Completion = std::function<void(const std::string& name)>;

    void Init(const std::string& name, double expireSeconds, Completion onCompleteMethod, bool writeInSave);
    void InitWriteInSave();
    /// The stored start moment of the countdown, or now after storing it.
    double LoadTime(const std::string& name);
    void SaveTime(const std::string& name);
    void Reload();
    bool CheckIfExistInSave();
    void StopCounting();
    /// (now - start) - duration, in seconds; negative while the countdown runs.
    double GetRemainingTimeSpan() const;
    double GetRemainingHours() const;
    double GetRemainingMinutes() const;
    double GetRemainingSeconds() const;
    /// "hh:mm:ss" of the remaining span without whole days.
    std::string GetRemainingTime() const;
    void TimeExipre();

    const std::string& Name() const { return saveName; }

private:
    Routine Countdown();
    GameStatusTracker* Tracker();
    Completion OnCompleteMethod;
    double savedTime = 0;  // unix seconds
    double expireTime = 0; // seconds
    std::string saveName;
    bool checking = false;
};

class TimeManagerWrapper : public Component {
public:
    /// The running countdown of that name, or a new one under the game manager's object.
    TimeManager* CreateNewTimeManager(const std::string& name, double seconds, TimeManager::Completion method,
                                      bool writeInSave = true);
};

} // namespace vt
