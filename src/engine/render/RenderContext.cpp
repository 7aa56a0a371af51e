/*
 * Keeps the context count, the current flag and the upload totals as process-wide state; Destroyed
 * leaves the count as it stands.
 */
#include "engine/render/RenderContext.h"

namespace vt::RenderContext {
namespace {
uint64_t generation = 0;
bool current = false;
Uploads uploads;
} // namespace

Uploads& Counted()
{
    return uploads;
}

bool Current()
{
    return current;
}

uint64_t Generation()
{
    return generation;
}

void Created()
{
    ++generation;
    current = true;
}

void Destroyed()
{
    current = false;
}

} // namespace vt::RenderContext
