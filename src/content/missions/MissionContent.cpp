#include "content/missions/MissionContent.h"

#include "content/missions/UfoContent.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Resources.h"

namespace vt::content {

namespace {
// The guide line: a bright ribbon a little narrower than the taxiway's centre marking, fading
// towards its end so the next turn reads first.
constexpr float kGuideWidth = 0.12f; // scene units
const Color kGuideNear = Color::Hex(0x36f5c8);
const Color kGuideFar(0.21f, 0.96f, 0.78f, 0.55f);
} // namespace

void RegisterMissionContent()
{
    Resources::RegisterTemplate("LineRendererGuidance", [](Object& root) {
        auto* line = root.AddComponent<LineRenderer>();
        line->useWorldSpace = true;
        line->startWidth = line->endWidth = kGuideWidth;
        line->startColor = kGuideNear;
        line->endColor = kGuideFar;
    });
    RegisterUfo();
}

} // namespace vt::content
