/*
 * Reads the default paint of a plane by instantiating its graphics model, asking the first
 * component that is a PaintableModel, and destroying the model again before returning.
 */
#include "game/aircraft/PaintableModel.h"

#include "engine/io/Log.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"

namespace vt {

UpgradeVisual DefaultUpgradeVisual(PlaneName plane)
{
    std::string path = "Airplanes/Graphics/" + ToString(plane) + "-Graphics";
    Object* model = Resources::Instantiate(path);
    if (!model) {
        Log::Warn("no model for {}: it starts unpainted", ToString(plane));
        return {};
    }
    // A model without a PaintableModel component also yields this empty record.
    UpgradeVisual visual;
    for (auto* c : model->GetComponentsInChildren<Component>(true))
        if (auto* p = dynamic_cast<PaintableModel*>(c)) {
            visual = p->CurrentVisual();
            break;
        }
    World::Current().DestroyImmediate(model);
    return visual;
}

} // namespace vt
