/*
 * Runs countdowns by comparing the wall clock with a stored start moment, so time spent with the
 * game closed counts too. CreateNewTimeManager makes the holder object and calls Init, which loads
 * or stores the start through GameStatusTracker and launches the Countdown routine. That routine
 * polls until the duration has passed, calls the completion callback, then lets TimeExipre delete
 * the record entry and the object. The Ticks functions convert between Unix seconds and the text
 * kept in the record.
 */
#include "game/core/TimeManager.h"

#include <cmath>
#include <cstdio>

#include "engine/io/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "game/core/GameStatusTracker.h"

namespace vt {

namespace Ticks {

int64_t FromUnixSeconds(double seconds)
{
    return kUnixEpoch + int64_t(std::llround(seconds * kPerSecond));
}

double ToUnixSeconds(int64_t ticks)
{
    return double(ticks - kUnixEpoch) / kPerSecond;
}

std::string ToSavedText(double unixSeconds)
{
    // Bit 63 makes the signed number negative: Unix second 0 is 621355968000000000 ticks and is
    // saved as "-8602016068854775808".
    uint64_t raw = uint64_t(FromUnixSeconds(unixSeconds)) | (uint64_t(1) << 63);
    return std::to_string(int64_t(raw));
}

bool FromSavedText(const std::string& text, double& unixSeconds)
{
    try {
        size_t used = 0;
        long long v = std::stoll(text, &used);
        // stoll stops at the first character that is not a digit, so "12ab" would otherwise pass
        // as 12.
        if (used != text.size())
            return false;
        // Keeping the low 62 bits drops the mark in bit 63, so texts with and without it give the
        // same moment.
        uint64_t low = uint64_t(v) & ((uint64_t(1) << 62) - 1);
        unixSeconds = ToUnixSeconds(int64_t(low));
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

std::string FormatSpan(double seconds)
{
    long long total = (long long)std::llabs((long long)seconds);
    long long days = total / 86400, h = (total / 3600) % 24, m = (total / 60) % 60, s = total % 60;
    char buf[64];
    // The day part appears only when needed: 90061 seconds gives "1.01:01:01", 3661 gives
    // "01:01:01".
    if (days > 0)
        std::snprintf(buf, sizeof buf, "%lld.%02lld:%02lld:%02lld", days, h, m, s);
    else
        std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", h, m, s);
    return buf;
}

} // namespace Ticks

GameStatusTracker* TimeManager::Tracker()
{
    return world().FindObjectOfType<GameStatusTracker>(true);
}

void TimeManager::Init(const std::string& name, double expireSeconds, Completion onCompleteMethod,
                       bool writeInSave)
{
    // Name and duration must be set before InitWriteInSave, because LoadTime looks the name up and
    // SaveTime writes both.
    saveName = name;
    expireTime = expireSeconds;
    OnCompleteMethod = std::move(onCompleteMethod);
    if (writeInSave)
        InitWriteInSave();
}

void TimeManager::InitWriteInSave()
{
    savedTime = LoadTime(saveName);
    // The flag keeps a second call from starting another Countdown; the start moment is still
    // reloaded.
    if (!checking) {
        checking = true;
        StartRoutine("Countdown", Countdown());
    }
}

double TimeManager::LoadTime(const std::string& name)
{
    if (GameStatusTracker* t = Tracker(); t && t->CheckIfExistInTimeHolder(name)) {
        double moment = 0;
        if (Ticks::FromSavedText(t->GetValueFromKeyTimeHodler(name), moment))
            return moment;
        Log::Warn("the countdown {} had an unreadable start; it starts again now", name);
        // The unreadable entry is removed first, then the code below stores a fresh start under
        // the same name.
        t->DeleteTimeFromTimeHolder(name);
    }
    SaveTime(name);
    return WallClock::Now();
}

void TimeManager::SaveTime(const std::string& name)
{
    if (GameStatusTracker* t = Tracker()) {
        t->AddTimeToTimeHolder(name, Ticks::ToSavedText(WallClock::Now()), Ticks::FormatSpan(expireTime));
        t->SaveGameStatus(false);
    }
}

void TimeManager::Reload()
{
    // Countdown reads savedTime on each pass, so a running routine follows the reloaded start at
    // its next check.
    savedTime = LoadTime(saveName);
    Log::Debug("countdown {} starts at {}", saveName, savedTime);
}

bool TimeManager::CheckIfExistInSave()
{
    GameStatusTracker* t = Tracker();
    return t && t->CheckIfExistInTimeHolder(saveName);
}

void TimeManager::StopCounting()
{
    // The record entry stays, so the span goes on elapsing; a later InitWriteInSave resumes from
    // the same start.
    StopRoutine("Countdown");
    checking = false;
}

double TimeManager::GetRemainingTimeSpan() const
{
    // With start 1000, duration 300 and now 1100 this is 100 - 300 = -200; the getters below
    // return its absolute value, 200 seconds left.
    return (WallClock::Now() - savedTime) - expireTime;
}
double TimeManager::GetRemainingHours() const
{
    return std::abs(GetRemainingTimeSpan()) / 3600.0;
}
double TimeManager::GetRemainingMinutes() const
{
    return std::abs(GetRemainingTimeSpan()) / 60.0;
}
double TimeManager::GetRemainingSeconds() const
{
    return std::abs(GetRemainingTimeSpan());
}

std::string TimeManager::GetRemainingTime() const
{
    long long total = (long long)std::abs(GetRemainingTimeSpan());
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", (total / 3600) % 24, (total / 60) % 60,
                  total % 60);
    return buf;
}

Routine TimeManager::Countdown()
{
    for (;;) {
        long long elapsed = (long long)(WallClock::Now() - savedTime);
        long long span = (long long)expireTime;
        // The span test comes first to avoid dividing by zero. For a span of 60, 59 elapsed
        // seconds divide to 0 and 60 to 1, which ends the countdown.
        if (span > 0 && elapsed / span >= 1) {
            // The callback may destroy this component, so the handle is checked before any member
            // is touched again.
            Handle<TimeManager> self = this;
            if (OnCompleteMethod)
                OnCompleteMethod(saveName);
            if (self)
                TimeExipre();
            co_return;
        }
        co_await Seconds(0.5);
    }
}

void TimeManager::TimeExipre()
{
    if (GameStatusTracker* t = Tracker()) {
        // If the old start stayed in the record, a new countdown of this name would load it and
        // could expire at once.
        t->DeleteTimeFromTimeHolder(saveName);
        t->SaveGameStatus(false);
    }
    checking = false;
    StopRoutine("Countdown");
    // At once, so that a new countdown of the same name can start in the expiry call's frame.
    world().DestroyImmediate(&object());
}

TimeManager* TimeManagerWrapper::CreateNewTimeManager(const std::string& name, double seconds,
                                                      TimeManager::Completion method, bool writeInSave)
{
    // An existing countdown is returned as it is; the seconds, method and writeInSave passed here
    // are then ignored.
    if (Object* existing = object().FindChild(name))
        if (!existing->destroyed())
            if (auto* tm = existing->GetComponent<TimeManager>())
                return tm;
    Object* holder = world().CreateObject(name, &object().transform);
    auto* tm = holder->AddComponent<TimeManager>();
    tm->Init(name, seconds, std::move(method), writeInSave);
    return tm;
}

} // namespace vt
