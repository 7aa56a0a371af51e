/*
 * Keeps a queue of failure times per name and per address in one map, oldest first, under one
 * mutex. A caller asks WaitFor before a sign-in, then reports the outcome through Failed or
 * Succeeded; asking records nothing. Wait relies on times arriving in order.
 */
#include "server/http/SignInLimiter.h"

#include <algorithm>
#include <cctype>

namespace vt::server {

namespace {
// Beyond this many tracked names and addresses the oldest quiet ones are forgotten, so a flood of
// made-up names cannot fill the memory.
constexpr size_t kMaxTracked = 100000;
} // namespace

std::string SignInLimiter::NameKey(const std::string& name)
{
    // The prefix keeps a name from sharing a key with an address; lower case makes "Bob" and "bob"
    // share one count.
    std::string key = "n:";
    for (char c : name)
        key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return key;
}

int64_t SignInLimiter::Wait(std::deque<int64_t>& times, int attempts, int64_t now)
{
    while (!times.empty() && times.front() <= now - window)
        times.pop_front();
    if (static_cast<int>(times.size()) < attempts)
        return 0;
    // With 3 attempts, a window of 60 and failures at 100, 110 and 120, a call at 130 gives 100 +
    // 60 - 130 = 30.
    return std::max<int64_t>(1, times.front() + window - now);
}

int64_t SignInLimiter::WaitFor(const std::string& name, const std::string& address, int64_t now)
{
    std::lock_guard guard(lock);
    int64_t wait = 0;
    if (auto it = failures.find(NameKey(name)); it != failures.end())
        wait = std::max(wait, Wait(it->second, nameAttempts, now));
    if (auto it = failures.find("a:" + address); it != failures.end())
        wait = std::max(wait, Wait(it->second, addressAttempts, now));
    return wait;
}

void SignInLimiter::Failed(const std::string& name, const std::string& address, int64_t now)
{
    std::lock_guard guard(lock);
    if (failures.size() > kMaxTracked)
        std::erase_if(failures, [&](auto& entry) {
            return entry.second.empty() || entry.second.back() <= now - window;
        });
    auto add = [&](const std::string& key, int attempts) {
        auto& times = failures[key];
        times.push_back(now);
        // The newest times suffice: once the front one expires, fewer than the allowance remain.
        while (static_cast<int>(times.size()) > attempts)
            times.pop_front();
    };
    add(NameKey(name), nameAttempts);
    add("a:" + address, addressAttempts);
}

void SignInLimiter::Succeeded(const std::string& name)
{
    std::lock_guard guard(lock);
    // The address keeps its count.
    failures.erase(NameKey(name));
}

} // namespace vt::server
