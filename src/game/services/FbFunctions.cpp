/*
 * Offers the social features on top of the account service's client. CallFBInit settles a kept
 * sign-in, CallFBLogin waits for that and opens the sign-in sheet, and the sheet answers through
 * LoginResultHandler, which runs the stored login action. Sharing, profile, friends and scores
 * first check for a sign-in and, without one, pass a login action that takes the request up again.
 * There is one stored action of each kind, so a newer call replaces the action of one still under
 * way.
 */
#include "game/services/FbFunctions.h"

#include <algorithm>

#include "engine/io/Log.h"
#include "engine/render/Texture.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "game/core/GameConfig.h"
#include "game/core/TextLoaderManager.h"
#include "game/services/OnlineServices.h"
#include "game/services/ShareSheet.h"
#include "game/services/SignInSheet.h"
#include "online/AccountClient.h"

namespace vt {

namespace {
constexpr const char* kPublishPermission = "publish_actions";
// An account of the game's service may do all that the game asks of a social network.
const std::vector<std::string> kAccountPermissions{"email", "public_profile", kPublishPermission};
} // namespace

void FbEvents::errorMessage(const std::string& message)
{
    // The log line is written even when nobody listens to the event.
    Log::Warn("{}", message);
    if (onErrorMessage.HasHandlers())
        onErrorMessage.Invoke(message);
}

FbFunctions* FbFunctions::Instance(World& world)
{
    if (auto* existing = world.FindObjectOfType<FbFunctions>(true))
        return existing;
    Object* o = world.CreateObject("FacebookObject");
    world.DontDestroyOnLoad(o);
    return o->AddComponent<FbFunctions>();
}

online::AccountClient& FbFunctions::Accounts()
{
    if (!accounts)
        accounts = std::make_unique<online::AccountClient>(ServicesHttp(world()));
    return *accounts;
}

FbFunctions::FbFunctions() = default;
// Defined here, where AccountClient is a complete type, as the unique_ptr in the header needs it
// to delete the client.
FbFunctions::~FbFunctions() = default;

void FbFunctions::OnDestroy()
{
    accounts.reset();
}

bool FbFunctions::IsLoggedIn() const
{
    // A client that was never built counts as signed out; asking does not build one.
    return accounts && accounts->signedIn();
}

std::string FbFunctions::AccessToken() const
{
    return IsLoggedIn() ? accounts->session().token : std::string();
}

std::vector<std::string> FbFunctions::Permissions() const
{
    return IsLoggedIn() ? kAccountPermissions : std::vector<std::string>();
}

// ---- initialisation and activation ----

void FbFunctions::CallFBInit(std::function<void()> onInitComplete)
{
    // There are three cases: initialised already, where the action runs at once; under way, where
    // it joins the waiting list; and not begun, where it joins the list and this call starts the
    // work.
    if (fbIsInit) {
        if (onInitComplete)
            onInitComplete();
        return;
    }
    if (onInitComplete)
        initWaiters.push_back(std::move(onInitComplete));
    if (initStarted)
        return;
    initStarted = true;
    Handle<FbFunctions> self = this;
    auto complete = [self] {
        FbFunctions* fb = self.Get();
        if (!fb)
            return;
        // Set before the waiters run, because a waiter may call CallFBLogin, which would otherwise
        // queue itself for an initialisation that is already over.
        fb->fbIsInit = true;
        // The list is moved to a local, so the loop does not depend on the member while the
        // waiters run code of their own.
        auto waiters = std::move(fb->initWaiters);
        for (auto& w : waiters)
            w();
    };
    online::AccountClient& client = Accounts();
    client.Restore();
    // With no kept sign-in there is nothing to ask the service, and the waiters run before
    // CallFBInit returns.
    if (!client.signedIn()) {
        complete();
        return;
    }
    // A kept sign-in counts once the service still knows it; a refusal forgets it, and an
    // unreachable service keeps it for later.
    client.Profile([self, complete](const online::ServiceResult& r) {
        if (FbFunctions* fb = self.Get(); fb && r.ok) {
            fb->userInfo.name = r.body.value("name", "");
            fb->userInfo.id = r.body.value("id", "");
        }
        // Runs after a failed answer too: fbIsInit means that the question is settled, not that a
        // player is signed in.
        complete();
    });
}

void FbFunctions::ActivateApp()
{
    // Counts the call itself, while the event follows once initialisation is settled. Two
    // activations during initialisation make two waiters and so two events.
    ++activationCount;
    Handle<FbFunctions> self = this;
    CallFBInit([self] {
        if (FbFunctions* fb = self.Get())
            fb->Accounts().AppEvent("App:Activated", std::nullopt);
    });
}

// ---- login ----

void FbFunctions::CallFBLogin(std::function<void()> completeMethod,
                              std::function<void()> completeMethodFailed)
{
    // The actions are kept in members because the answer arrives later through LoginResultHandler,
    // which gets just the result.
    CompleteMethodLogin = std::move(completeMethod);
    CompleteMethodLoginFailed = std::move(completeMethodFailed);
    if (!fbIsInit) {
        Handle<FbFunctions> self = this;
        CallFBInit([self] {
            // Handing the members to the method that overwrites them works because the parameters
            // are taken by value, so they are copies before the assignment begins.
            if (FbFunctions* fb = self.Get())
                fb->CallFBLogin(fb->CompleteMethodLogin, fb->CompleteMethodLoginFailed);
        });
        Log::Info("Is game showing? {}", true);
        return;
    }
    if (IsLoggedIn()) {
        // A copy is called, since the action may start another login and so replace the member
        // while it is still running.
        if (auto done = CompleteMethodLogin)
            done();
        return;
    }
    Login(readPermisions);
}

// The list of permissions has no effect: the read and the publish request open the same sheet, and
// what is granted comes from Permissions().
void FbFunctions::Login(const std::vector<std::string>&)
{
    // Reached when LoginResultHandler asks for the publish permission with the player signed in
    // already. The answer is made up on the spot, without a second sheet.
    if (IsLoggedIn()) {
        LoginResult result;
        result.rawResult = "signed in";
        result.grantedPermissions = Permissions();
        LoginResultHandler(result);
        return;
    }
    // A sheet that cannot be opened becomes an empty result, so the caller's failure action still
    // runs.
    if (!SignInSheet::Open(world(), *this))
        LoginResultHandler(std::nullopt);
}

// Sorts the sheet's answer: no result, an error, a cancelled sheet and an empty response fail in
// that order, each with an error report. What is left is a login, which succeeds at once or asks
// for the publish permission first.
void FbFunctions::LoginResultHandler(const std::optional<LoginResult>& result)
{
    // Copied before the call for the same reason as the success action: it may begin a new login.
    auto fail = [this] {
        if (auto failed = CompleteMethodLoginFailed)
            failed();
    };
    if (!result) {
        FbEvents::errorMessage("Login Error: Null Result");
        return fail();
    }
    if (!result->error.empty()) {
        FbEvents::errorMessage("Login Error:" + result->error);
        return fail();
    }
    if (result->cancelled) {
        FbEvents::errorMessage("Login Error:" + result->rawResult);
        return fail();
    }
    if (result->rawResult.empty()) {
        fail();
        FbEvents::errorMessage("Login Error: Empty Response");
        return;
    }
    const auto& granted = result->grantedPermissions;
    bool canPublish = std::find(granted.begin(), granted.end(), kPublishPermission) != granted.end();
    // If "publish_actions" is missing and requestPublish is still true, one more request is made.
    // For a signed-in player Login then answers with the full list, canPublish becomes true and
    // the success action runs. Once the flag is false, a login without the permission is accepted
    // as it is.
    if (canPublish || !requestPublish) {
        if (auto done = CompleteMethodLogin)
            done();
        return;
    }
    // Cleared before Login, which may call this handler again before it returns; otherwise a
    // repeated answer without the permission could go round for ever.
    requestPublish = false;
    Login(publishPermisions);
}

// ---- sharing ----

void FbFunctions::ShareOnFacebook(std::function<void()> completeMethod)
{
    CompleteMethodShare = std::move(completeMethod);
    Handle<FbFunctions> self = this;
    // Kept as one action so that it can run now or after a login; the text and the store link are
    // looked up when it runs.
    auto share = [self] {
        FbFunctions* fb = self.Get();
        if (!fb)
            return;
        const GameConfig& config = GameConfig::Current();
        ShareContent content{"Vantor", TextLoaderManager::GetText(TextIds::ShareDescription),
                             config.storePage, config.sharePicture};
        auto answer = [self](bool shared) {
            FbFunctions* f = self.Get();
            if (!f)
                return;
            // A share that did not go through ends in the log, and the caller's action is not run.
            if (!shared) {
                Log::Info("share: not shared");
                return;
            }
            if (auto done = f->CompleteMethodShare)
                done();
        };
        if (!ShareSheet::Open(fb->world(), *fb, content, answer))
            Log::Warn("share: the share sheet cannot be shown");
    };
    // Sharing goes out under the player's account: sign in first when needed.
    if (IsLoggedIn() && fbIsInit)
        share();
    else
        CallFBLogin(share, [] { Log::Info("share: not signed in"); });
}

// ---- profile, picture, friends, scores ----

void FbFunctions::GetUserInfo(std::function<void(const FbUser&)> completeMethod)
{
    CompleteMethodUserInfo = std::move(completeMethod);
    Handle<FbFunctions> self = this;
    if (!IsLoggedIn()) {
        // After the login the query starts again with the stored action. If the login fails, that
        // action does not run; the login's own error report is the sign of it.
        CallFBLogin(
            [self] {
                if (FbFunctions* fb = self.Get())
                    fb->GetUserInfo(fb->CompleteMethodUserInfo);
            },
            [] {});
        return;
    }
    // Each profile query gets a fresh count of picture attempts.
    pictureTries = 0;
    Accounts().Profile([self](const online::ServiceResult& r) {
        FbFunctions* fb = self.Get();
        if (!fb)
            return;
        if (!r.ok) {
            FbEvents::errorMessage("Error User Info Response:\n" + r.error);
            return;
        }
        // Name and id are stored before the picture is requested, so the completion action later
        // receives a filled-in user.
        fb->userInfo.name = r.body.value("name", "");
        fb->userInfo.id = r.body.value("id", "");
        fb->RequestPicture();
    });
}

void FbFunctions::RequestPicture()
{
    // With a limit of 3, failed pictures take pictureTries from 0 to 3, and the fourth call
    // reports the error and ends the query without running the completion action.
    if (pictureTries >= kMaxPictureAttempts) {
        FbEvents::errorMessage("Error User Info Response:\nthe profile picture did not arrive");
        return;
    }
    ++pictureTries;
    Handle<FbFunctions> self = this;
    Accounts().PictureLink([self](const online::ServiceResult& r) {
        FbFunctions* fb = self.Get();
        if (!fb)
            return;
        // A refused link ends the query at once; the repeats are for pictures that fail to load or
        // decode.
        if (!r.ok) {
            Log::Warn("profile picture: {}", r.error);
            return;
        }
        std::string url;
        if (r.body.contains("data") && r.body["data"].is_object())
            url = r.body["data"].value("url", "");
        const std::string id = fb->userInfo.id;
        fb->Accounts().FetchPicture(url, [self, id](const online::ServiceResult& picture) {
            FbFunctions* f = self.Get();
            if (!f)
                return;
            std::shared_ptr<Texture> texture;
            if (picture.ok) {
                std::string error;
                Image image = Image::Decode(picture.body.value("bytes", ""), &error);
                // Bytes that cannot be decoded leave the texture null, just as a failed download
                // does, and PictureStep treats both alike.
                if (!image.empty())
                    texture = Texture::FromImage(image);
            }
            f->PictureStep(id, texture);
        });
    });
}

void FbFunctions::PictureStep(const std::string&, std::shared_ptr<Texture> texture)
{
    // A null texture means another attempt, starting from a new link; RequestPicture keeps the
    // limit.
    if (!texture) {
        RequestPicture();
        return;
    }
    userInfo.texture = std::move(texture);
    if (auto done = CompleteMethodUserInfo)
        done(userInfo);
}

void FbFunctions::ReadFriendsInfo(std::function<void(const std::vector<FbUser>&)> completeMethod)
{
    CompleteMethodUserFriendsInfo = std::move(completeMethod);
    // Emptied at the start, so the former list is gone even if the login or the request then
    // fails.
    userFriends.clear();
    Handle<FbFunctions> self = this;
    if (!IsLoggedIn()) {
        CallFBLogin(
            [self] {
                if (FbFunctions* fb = self.Get())
                    fb->ReadFriendsInfo(fb->CompleteMethodUserFriendsInfo);
            },
            [] {});
        return;
    }
    Accounts().Friends([self](bool ok, std::vector<online::SocialUser> users, std::string error) {
        FbFunctions* fb = self.Get();
        if (!fb)
            return;
        if (!ok) {
            FbEvents::errorMessage("Error Callback Friends Info Response:\n" + error);
            return;
        }
        // Friends arrive with id and name; the picture stays null and the score 0.
        for (auto& u : users)
            fb->userFriends.push_back({u.id, u.name, nullptr, 0});
        if (auto done = fb->CompleteMethodUserFriendsInfo)
            done(fb->userFriends);
    });
}

void FbFunctions::LoadUserScore()
{
    Handle<FbFunctions> self = this;
    if (!IsLoggedIn()) {
        CallFBLogin(
            [self] {
                if (FbFunctions* fb = self.Get())
                    fb->LoadUserScore();
            },
            [] {});
        return;
    }
    Accounts().AppScores([](const online::ServiceResult& r) {
        if (!r.ok)
            FbEvents::errorMessage("\nError Callback Score Response:\n" + r.error);
    });
}

// ---- app events ----

void FbFunctions::LogRatedEvent()
{
    // The app events check neither sign-in nor initialisation; Accounts() builds the client if
    // this is its first use.
    Accounts().AppEvent("Rated:5", 5.0);
}
void FbFunctions::LogAchievedLevelEvent(float levelNumber, const std::string& levelName)
{
    // The level's name is part of the event's name and its number is the value: level 3 named
    // "Ice" sends "AchievedLevel:Ice" with 3.
    Accounts().AppEvent("AchievedLevel:" + levelName, levelNumber);
}
void FbFunctions::LogRewardLevelCompleteEvent()
{
    // An empty optional marks an event that carries no number, as in the reward events below.
    Accounts().AppEvent("RewardLevelComplete", std::nullopt);
}
void FbFunctions::LogRewardCreditsEvent()
{
    Accounts().AppEvent("RewardCredits", std::nullopt);
}
void FbFunctions::LogRewardCoinsEvent()
{
    Accounts().AppEvent("RewardCoins", std::nullopt);
}
void FbFunctions::LogRewardFuelEvent()
{
    Accounts().AppEvent("RewardFuel", std::nullopt);
}
void FbFunctions::LogRewardLevelFailedEvent()
{
    Accounts().AppEvent("RewardLevelFailed", std::nullopt);
}

} // namespace vt
