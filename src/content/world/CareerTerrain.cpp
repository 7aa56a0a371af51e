/*
 * Runs one load under call_once, so concurrent first callers wait for it; a load that returns null
 * is kept and not retried.
 */
#include "content/world/CareerTerrain.h"

#include <mutex>

#include "engine/io/Log.h"

namespace vt {

std::shared_ptr<const EarthTerrain> CareerTerrain()
{
    static std::once_flag once;
    static std::shared_ptr<const EarthTerrain> terrain;
    std::call_once(once, [] {
        std::string error;
        terrain = EarthTerrain::LoadCareer(error);
        if (!terrain)
            Log::Error("The Earth cannot be read: {}", error);
    });
    return terrain;
}

} // namespace vt
