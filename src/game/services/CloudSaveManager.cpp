#include "game/services/CloudSaveManager.h"

#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "game/core/GameManager.h"
#include "online/ServiceClients.h"

namespace vt {

namespace {
constexpr const char* kSaveKey = "GameSave";
}

CloudSaveManager* CloudSaveManager::Get(World& world)
{
    if (auto* gm = GameManager::InstanceOrNull()) {
        auto* m = gm->object().GetComponent<CloudSaveManager>();
        return m ? m : gm->object().AddComponent<CloudSaveManager>();
    }
    return world.FindObjectOfType<CloudSaveManager>(true);
}

void CloudSaveManager::SaveDataOnCloud()
{
    TriggerCloudOperationEvent(Operation::Save, ResultOperation::Waiting);
    Handle<CloudSaveManager> self = this;
    online::CloudClient::Instance().Write(kSaveKey, "", [self](const online::ServiceAnswer& a) {
        if (self)
            TriggerCloudOperationEvent(Operation::Save,
                                       a.ok ? ResultOperation::Success : ResultOperation::Fail);
    });
}

void CloudSaveManager::LoadDataFromCloud()
{
    TriggerCloudOperationEvent(Operation::Load, ResultOperation::Waiting);
    Handle<CloudSaveManager> self = this;
    online::CloudClient::Instance().Read(
        kSaveKey, [self](const online::ServiceAnswer& a, const std::string&) {
            if (self)
                TriggerCloudOperationEvent(Operation::Load,
                                           a.ok ? ResultOperation::Success : ResultOperation::Fail);
        });
}

} // namespace vt
