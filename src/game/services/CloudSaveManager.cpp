/*
 * Turns the player record into Base64 text for the cloud and back, and signs in on the way when
 * needed. A save or load first notes itself in currentOperation; without a cloud login it hands
 * over to LoginOnCloudWithFacebook, which passes the social login, then the cloud login, and calls
 * the noted operation again from its start. Answers to these steps come in callbacks that hold a
 * Handle to the component, so one that arrives after its destruction is dropped.
 */
#include "game/services/CloudSaveManager.h"

#include "engine/io/Log.h"
#include "engine/io/Text.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "game/core/GameConfig.h"
#include "game/core/GameManager.h"
#include "game/core/SaveManager.h"
#include "game/services/FbFunctions.h"
#include "game/services/OnlineServices.h"
#include "online/CloudClient.h"

namespace vt {

namespace BSU = BinarySerializationUtility;

void CloudSaveManager::TriggerCloudOperation(Operation operation, ResultOperation result)
{
    if (onCloudOperation.HasHandlers())
        onCloudOperation.Invoke(operation, result);
}

// The client is built at the first call, so a component that never goes online holds none.
online::CloudClient& CloudSaveManager::Cloud()
{
    if (!cloud)
        cloud = std::make_unique<online::CloudClient>(ServicesHttp(world()));
    return *cloud;
}

CloudSaveManager::CloudSaveManager() = default;
// The destructor is defined here because the header only declares CloudClient, and unique_ptr
// needs the full type to delete it.
CloudSaveManager::~CloudSaveManager() = default;

void CloudSaveManager::OnDestroy()
{
    cloud.reset();
}

// Looks on this component's own object first, then asks the game manager, then searches the world.
// The result may be null, so callers check it before use.
GameStatusTracker* CloudSaveManager::Tracker()
{
    if (auto* t = object().GetComponent<GameStatusTracker>())
        return t;
    if (auto* gm = GameManager::InstanceOrNull())
        return gm->GameStatus();
    return world().FindObjectOfType<GameStatusTracker>(true);
}

void CloudSaveManager::Fail(Operation operation, const std::string& why)
{
    // The reason is stored before the event goes out, so a handler of Fail can already read it
    // through lastError().
    error = why;
    Log::Warn("cloud {}: {}", ToString(operation), why);
    TriggerCloudOperation(operation, ResultOperation::Fail);
}

std::string CloudSaveManager::EncodeBlob(const SavedPlayerProperties& record)
{
    Json j = ToJson(record);
    // The JSON is written on one line with non-ASCII text kept as UTF-8. The replace handler puts
    // a substitute character where a name holds invalid UTF-8; the default handler would throw.
    Text::Bytes bytes = BSU::GetBytes(j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    if (GameStatusTracker::encrypted)
        BSU::EncryptData(bytes);
    return Text::Base64Encode(bytes);
}

// Undoes EncodeBlob's steps in reverse: Base64, decryption, bytes to text, JSON, record. The order
// and the encrypted flag must match on both sides, or copies already stored stop being readable.
// `why` may be null when the caller needs no reason.
std::optional<SavedPlayerProperties> CloudSaveManager::DecodeBlob(const std::string& blob, std::string* why)
{
    auto fail = [why](const std::string& text) {
        if (why)
            *why = text;
        return std::nullopt;
    };
    std::string e;
    auto bytes = Text::Base64Decode(blob, &e);
    if (!bytes)
        return fail("the cloud copy is not Base64: " + e);
    if (GameStatusTracker::encrypted)
        BSU::DecryptData(*bytes);
    auto text = BSU::GetString(*bytes, &e);
    if (!text)
        return fail("the cloud copy is not a save: " + e);
    // With exceptions turned off, bad JSON gives a discarded value, which is tested before
    // FromJson gets to see it.
    Json j = Json::parse(*text, nullptr, false);
    SavedPlayerProperties record;
    if (j.is_discarded() || !FromJson(j, record))
        return fail("the cloud copy is not a player record");
    return record;
}

void CloudSaveManager::SaveDataOnCloud()
{
    // Waiting goes out before the login check, so a save that has to sign in reports it again when
    // the login calls this method anew.
    TriggerCloudOperation(Operation::Save, ResultOperation::Waiting);
    // Must be set before the login starts: the login's callback reads it to decide what to resume.
    currentOperation = Operation::Save;
    if (cloudAccountID.empty() || !Cloud().loggedIn()) {
        LoginOnCloudWithFacebook();
        return;
    }
    GameStatusTracker* tracker = Tracker();
    if (!tracker)
        return Fail(Operation::Save, "no progress to save");
    Handle<CloudSaveManager> self = this;
    // The record is encoded at this point, so the upload holds the progress as of this call, not
    // as of the answer.
    Cloud().WriteUserData({{saveCloudFileName, EncodeBlob(tracker->GetUserSavedProperties())}},
                          [self](const online::ServiceResult& r) {
                              CloudSaveManager* cs = self.Get();
                              if (!cs)
                                  return;
                              if (!r.ok) {
                                  // Forgetting the account sends the next save or load through the
                                  // login again; the present one still ends as a failure.
                                  if (r.signInAgain())
                                      cs->cloudAccountID.clear();
                                  return cs->Fail(Operation::Save, r.error);
                              }
                              cs->error.clear();
                              TriggerCloudOperation(Operation::Save, ResultOperation::Success);
                          });
}

void CloudSaveManager::LoadDataFromCloud()
{
    TriggerCloudOperation(Operation::Load, ResultOperation::Waiting);
    currentOperation = Operation::Load;
    if (cloudAccountID.empty() || !Cloud().loggedIn()) {
        LoginOnCloudWithFacebook();
        return;
    }
    Handle<CloudSaveManager> self = this;
    Cloud().ReadUserData(cloudAccountID, [self](const online::ServiceResult& r) {
        CloudSaveManager* cs = self.Get();
        if (!cs)
            return;
        if (!r.ok) {
            if (r.signInAgain())
                cs->cloudAccountID.clear();
            return cs->Fail(Operation::Load, r.error);
        }
        // The key is tested before it is read, because operator[] on a const Json must not be
        // given a missing key.
        const Json* data = r.body.contains("data") && r.body["data"].is_object() ? &r.body["data"] : nullptr;
        auto entry = data ? data->find(cs->saveCloudFileName) : Json::const_iterator();
        // An account without a save counts as a successful load that changes nothing: the body
        // {"data":{}} finds no entry, reports Success and leaves the local progress as it is. The
        // test of `data` comes first, so the default iterator is never compared.
        if (!data || entry == data->end() || !entry->is_string()) {
            Log::Info("No user data available");
            cs->error.clear();
            TriggerCloudOperation(Operation::Load, ResultOperation::Success);
            return;
        }
        std::string why;
        // The whole copy is decoded before the tracker is touched, so a bad one cannot leave the
        // progress half replaced.
        auto record = DecodeBlob(entry->get<std::string>(), &why);
        if (!record)
            return cs->Fail(Operation::Load, why);
        GameStatusTracker* tracker = cs->Tracker();
        if (!tracker)
            return cs->Fail(Operation::Load, "no progress to replace");
        tracker->SetUserSavedProperties(*record);
        cs->error.clear();
        TriggerCloudOperation(Operation::Load, ResultOperation::Success);
    });
}

void CloudSaveManager::LoginOnCloudWithFacebook()
{
    FbFunctions* fb = FbFunctions::Instance(world());
    Handle<CloudSaveManager> self = this;
    if (!fb->IsLoggedIn()) {
        // After the social login this method runs again, now gets past the check above and goes on
        // to the cloud login.
        fb->CallFBLogin(
            [self] {
                if (CloudSaveManager* cs = self.Get())
                    cs->LoginOnCloudWithFacebook();
            },
            [self] {
                // The failure is reported as Login, not as the save or load that led here, so a
                // listener waiting for the end of either must also watch for Login.
                if (CloudSaveManager* cs = self.Get())
                    cs->Fail(Operation::Login, "the player did not sign in");
            });
        return;
    }
    Cloud().Login(fb->AccessToken(), GameConfig::Current().servicesTitle, true,
                  [self](const online::ServiceResult& r) {
                      CloudSaveManager* cs = self.Get();
                      if (!cs)
                          return;
                      if (!r.ok)
                          return cs->Fail(Operation::Login, r.error);
                      cs->cloudAccountID = cs->Cloud().account();
                      // Everything but Load resumes as a save. As currentOperation starts out as
                      // Save, calling this method directly on a new component ends in a save too.
                      if (cs->currentOperation == Operation::Load)
                          cs->LoadDataFromCloud();
                      else
                          cs->SaveDataOnCloud();
                  });
}

void CloudSaveManager::GetServerTime(std::function<void(const std::string&)> onServerTimeFailed,
                                     std::function<void(int64_t)> onServerTimeSuccess)
{
    Cloud().ServerTime([onServerTimeFailed, onServerTimeSuccess](const online::ServiceResult& r) {
        // An answer without a whole-number time counts as a failure even when the request went
        // through: 12.5 or "12" is refused. Either callback may be empty, and no cloud event is
        // sent.
        if (r.ok && r.body.contains("time") && r.body["time"].is_number_integer()) {
            if (onServerTimeSuccess)
                onServerTimeSuccess(r.body["time"].get<int64_t>());
        } else if (onServerTimeFailed) {
            onServerTimeFailed(r.ok ? "the server's time could not be read" : r.error);
        }
    });
}

void CloudSaveManager::LinkFacebookAccount(const std::string& token)
{
    Cloud().Link(token, nullptr);
}

} // namespace vt
