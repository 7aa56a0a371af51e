#pragma once
// Counts failed sign-ins by name and by address over a sliding window; past either allowance a
// sign-in is refused before its password is even checked. An address gets more tries than a name,
// since players behind one router share it. A success clears the name's count.
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <string>

namespace vt::server {

class SignInLimiter {
public:
    SignInLimiter(int nameAttempts, int addressAttempts, int64_t windowSeconds)
        : nameAttempts(nameAttempts), addressAttempts(addressAttempts), window(windowSeconds)
    {
    }

    /// Seconds until a sign-in for this name from this address may be tried again; 0 when it may now.
    int64_t WaitFor(const std::string& name, const std::string& address, int64_t now);
    void Failed(const std::string& name, const std::string& address, int64_t now);
    void Succeeded(const std::string& name);

private:
    int64_t Wait(std::deque<int64_t>& times, int attempts, int64_t now);
    static std::string NameKey(const std::string& name);
    int nameAttempts;
    int addressAttempts;
    int64_t window;
    std::mutex lock;
    std::map<std::string, std::deque<int64_t>> failures; // "n:" + name or "a:" + address
};

} // namespace vt::server
