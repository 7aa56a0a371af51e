#pragma once
// The cloud copy of the player's progress. Saving and loading report their progress through
// onCloudOperation: Waiting when a request leaves, then Success or Fail.
#include "engine/io/Enum.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "game/core/GameStatusTracker.h"

namespace vt {

VT_ENUM(ResultOperation, Waiting, Success, Fail)

class CloudSaveManager : public Component {
public:
    static inline Event<Operation, ResultOperation> onCloudOperation;
    static void TriggerCloudOperationEvent(Operation operation, ResultOperation result)
    {
        if (onCloudOperation.HasHandlers())
            onCloudOperation.Invoke(operation, result);
    }
    /// The manager on the game manager's object, made on first use; null with no game manager.
    static CloudSaveManager* Get(World& world);

    void SaveDataOnCloud();
    void LoadDataFromCloud();
};

} // namespace vt
