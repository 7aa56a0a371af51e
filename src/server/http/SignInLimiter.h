#pragma once
// Counts failed sign-ins by name and by address over a sliding window; past the allowance a
// sign-in is refused before its password is even checked. A success clears the name's count.
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <string>

namespace vt::server {

class SignInLimiter {
public:
    SignInLimiter(int attempts, int64_t windowSeconds) : attempts(attempts), window(windowSeconds) {}

    /// Seconds until a sign-in for this name from this address may be tried again; 0 when it may now.
    int64_t WaitFor(const std::string& name, const std::string& address, int64_t now);
    void Failed(const std::string& name, const std::string& address, int64_t now);
    void Succeeded(const std::string& name);

private:
    int64_t Wait(std::deque<int64_t>& times, int64_t now);
    static std::string NameKey(const std::string& name);
    int attempts;
    int64_t window;
    std::mutex lock;
    std::map<std::string, std::deque<int64_t>> failures; // "n:" + name or "a:" + address
};

} // namespace vt::server
