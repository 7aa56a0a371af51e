#pragma once
// The social network as the screens use it: link sharing and login. Every outcome ends in one of
// the two callbacks, never in the caller.
#include <functional>

namespace vt {

class FbFunctions {
public:
    /// Shares the game's store page.
    static void ShareOnFacebook(std::function<void()> success, std::function<void()> failure);
    static void CallFBLogin(std::function<void()> success, std::function<void()> failure);
};

} // namespace vt
