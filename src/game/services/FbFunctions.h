#pragma once
// The social-network client as the game sees it: initialisation, app activation, login and
// sharing. Until the game's own account service answers, every request ends as "unavailable":
// login runs its failure action, sharing never runs its success action, and nothing reaches the
// caller as an error.
#include <functional>
#include <string>

#include "engine/scene/Component.h"

namespace vt {

class World;

class FbFunctions : public Component {
public:
    /// The client on its own persistent object "FacebookObject", made on first use.
    static FbFunctions* Instance(World& world);

    bool fbIsInit = false;

    void CallFBInit();
    /// Reported on every resume from a pause; initialises first when needed.
    void ActivateApp();
    void CallFBLogin(std::function<void()> completeMethod, std::function<void()> completeMethodFailed);
    bool IsLoggedIn() const { return loggedIn; }
    /// Shares the store link; `completeMethod` runs only when the share went through.
    void ShareOnFacebook(std::function<void()> completeMethod);

    /// Why the last request did not go through, for the popups that say so.
    const std::string& lastError() const { return error; }
    int activations() const { return activationCount; }

private:
    bool loggedIn = false;
    int activationCount = 0;
    std::string error;
};

} // namespace vt
