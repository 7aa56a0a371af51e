/*
 * Registers a model template for each PlaneName value, then the icons and the garage cameras.
 */
#include "content/aircraft/AircraftGraphics.h"

#include "content/aircraft/AircraftBuilder.h"
#include "content/aircraft/AircraftDesigns.h"
#include "content/aircraft/AircraftIcons.h"
#include "content/aircraft/GarageCameraPresets.h"
#include "engine/scene/Resources.h"

namespace vt::content {

std::string AircraftGraphicsPath(PlaneName plane)
{
    return "Airplanes/Graphics/" + ToString(plane) + "-Graphics";
}

void RegisterAircraftGraphics()
{
    for (int i = 0; i < EnumCount<PlaneName>(); ++i) {
        PlaneName plane = PlaneName(i);
        // The plane is captured by value because the callback can outlive this pass of the loop;
        // the design row is looked up when it runs.
        Resources::RegisterTemplate(AircraftGraphicsPath(plane), [plane](Object& root) {
            BuildAircraft(root, AircraftDesigns::Get(plane));
        });
    }
    RegisterAircraftIcons();
    RegisterGarageCameraPresets();
}

} // namespace vt::content
