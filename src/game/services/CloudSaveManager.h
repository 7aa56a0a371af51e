#pragma once
// Keeps one copy of the player record in the cloud, under the key "GameSave" of the account that
// the player's social login opens. The copy is the Base64 of exactly the bytes the file "/Player"
// holds for the same record. Every step reports through onCloudOperation: Waiting first, then
// Success or Fail of its operation, or Fail of Login when it never got past the login; nothing
// reaches the caller as an error. A copy that cannot be read fails the load and leaves the local
// progress alone; a readable one passes the same checks as the save file.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "game/core/GameStatusTracker.h"

namespace vt {

namespace online {
class CloudClient;
}

VT_ENUM(ResultOperation, Waiting, Success, Fail)

class CloudSaveManager : public Component {
public:
    static inline Event<Operation, ResultOperation> onCloudOperation;
    static void TriggerCloudOperation(Operation operation, ResultOperation result);

    std::string saveCloudFileName = "GameSave";
    std::string cloudAccountID;
    Operation currentOperation = Operation::Save;

    void SaveDataOnCloud();
    void LoadDataFromCloud();
    void LoginOnCloudWithFacebook();
    void GetServerTime(std::function<void(const std::string& error)> onServerTimeFailed,
                       std::function<void(int64_t seconds)> onServerTimeSuccess);
    void LinkFacebookAccount(const std::string& token);

    /// The cloud form of a player record, and back (nothing, with `error` set, when the copy
    /// cannot be read as a record).
    static std::string EncodeBlob(const SavedPlayerProperties& record);
    static std::optional<SavedPlayerProperties> DecodeBlob(const std::string& blob, std::string* error);

    /// Why the last step failed, for a popup that wants to say more than "Failed".
    const std::string& lastError() const { return error; }

    CloudSaveManager();
    ~CloudSaveManager() override;
    void OnDestroy() override;

private:
    online::CloudClient& Cloud();
    GameStatusTracker* Tracker();
    void Fail(Operation operation, const std::string& why);
    std::unique_ptr<online::CloudClient> cloud;
    std::string error;
};

} // namespace vt
