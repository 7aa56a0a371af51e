#pragma once
// The social-network client as the game sees it: initialisation, app activation, login (the
// sign-in sheet, with registration), sharing the game's store link (the share sheet), the profile
// with its picture, friends, the app's scores and app events. It talks to the game's own account
// service; failures end in the login's failure action, FbEvents and a log line, never in an error
// to the caller.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Event.h"

namespace vt {

class World;
class Texture;
namespace online {
class AccountClient;
}

/// One user of the social network.
struct FbUser {
    std::string id;
    std::string name;
    std::shared_ptr<Texture> texture; // the profile picture
    int score = 0;
};

/// The client's error reports.
struct FbEvents {
    static inline Event<const std::string&> onErrorMessage;
    static void errorMessage(const std::string& message);
};

/// How the sign-in sheet ended.
struct LoginResult {
    bool cancelled = false;
    std::string error;     // the reason a login did not go through
    std::string rawResult; // what the sheet answered, as text ("signed in", "cancelled")
    std::vector<std::string> grantedPermissions;
};

/// What the game asks of a social network, in the order the game's code first needs it.
class ICustomFacebook {
public:
    virtual ~ICustomFacebook() = default;
    virtual void ActivateApp() = 0;
    virtual void CallFBInit(std::function<void()> onInitComplete) = 0;
    virtual void CallFBLogin(std::function<void()> completeMethod,
                             std::function<void()> completeMethodFailed) = 0;
    virtual void ShareOnFacebook(std::function<void()> completeMethod) = 0;
    virtual void GetUserInfo(std::function<void(const FbUser&)> completeMethod) = 0;
};

class FbFunctions : public Component, public ICustomFacebook {
public:
    /// The client on its own persistent object "FacebookObject", made on first use.
    static FbFunctions* Instance(World& world);

    std::vector<FbUser> userFriends;
    FbUser userInfo;
    std::vector<std::string> readPermisions{"email,public_profile"};
    std::vector<std::string> publishPermisions{"publish_actions"};
    bool fbIsInit = false;
    std::function<void()> CompleteMethodLogin;
    std::function<void()> CompleteMethodLoginFailed;
    std::function<void()> CompleteMethodShare;
    std::function<void(const FbUser&)> CompleteMethodUserInfo;
    std::function<void(const std::vector<FbUser>&)> CompleteMethodUserFriendsInfo;
    bool requestPublish = true;

    /// Initialises the client: takes up a kept sign-in and asks the service whether it still
    /// holds; `onInitComplete` runs once that is settled.
    void CallFBInit(std::function<void()> onInitComplete = nullptr) override;
    /// Reported on every resume from a pause; initialises first when needed.
    void ActivateApp() override;
    void CallFBLogin(std::function<void()> completeMethod,
                     std::function<void()> completeMethodFailed) override;
    bool IsLoggedIn() const;
    /// Shares the store link; `completeMethod` runs only when the share went through.
    void ShareOnFacebook(std::function<void()> completeMethod) override;
    void GetUserInfo(std::function<void(const FbUser&)> completeMethod) override;
    void ReadFriendsInfo(std::function<void(const std::vector<FbUser>&)> completeMethod);
    void LoadUserScore();

    // App events.
    void LogRatedEvent();
    void LogAchievedLevelEvent(float levelNumber, const std::string& levelName);
    void LogRewardLevelCompleteEvent();
    void LogRewardCreditsEvent();
    void LogRewardCoinsEvent();
    void LogRewardFuelEvent();
    void LogRewardLevelFailedEvent();

    /// The session token of the current login, for the cloud's backend login; empty when signed out.
    std::string AccessToken() const;
    /// The permissions the current login holds.
    std::vector<std::string> Permissions() const;
    /// The account service, for the sign-in sheet.
    online::AccountClient& Accounts();

    /// The sheet's answer: the login result handler.
    void LoginResultHandler(const std::optional<LoginResult>& result);

    /// Profile picture requests of one profile query, at most.
    static constexpr int kMaxPictureAttempts = 3;
    int activations() const { return activationCount; }
    int pictureAttempts() const { return pictureTries; }

    FbFunctions();
    ~FbFunctions() override;
    void OnDestroy() override;

private:
    void Login(const std::vector<std::string>& permissions);
    void RequestPicture();
    void PictureStep(const std::string& userId, std::shared_ptr<Texture> texture);
    std::unique_ptr<online::AccountClient> accounts;
    bool initStarted = false;
    std::vector<std::function<void()>> initWaiters;
    int activationCount = 0;
    int pictureTries = 0;
};

} // namespace vt
