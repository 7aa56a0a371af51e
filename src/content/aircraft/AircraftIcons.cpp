/*
 * Draws an aircraft's icon by building its whole model in a temporary world, choosing the
 * renderers to show and rendering them to an image. Registration draws nothing: it installs a
 * sprite loader that reads the plane's name back out of the requested path and draws then. The
 * path function and the loader share the same folder and suffix, so they have to change together.
 */
#include "content/aircraft/AircraftIcons.h"

#include "content/aircraft/AircraftBuilder.h"
#include "content/aircraft/AircraftDesigns.h"
#include "engine/render/LodGroup.h"
#include "engine/render/MeshPicture.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "game/aircraft/PlaneVisuals.h"

namespace vt::content {

namespace {

const std::string kFolder = "PlaneImages/";
const std::string kSuffix = "_Icon";

/// The renderers an icon shows: the outside model at its middle level of detail, with its
/// moving parts, but not the lights, the lettering or the effects.
std::vector<const MeshRenderer*> IconRenderers(Object& root)
{
    std::vector<const MeshRenderer*> out;
    auto* visuals = root.GetComponent<PlaneVisuals>();
    auto* lod = root.GetComponent<LodGroup>();
    // Level 1 is read below, so a model with fewer than two levels yields an empty list.
    if (!visuals || !visuals->exterior || !lod || lod->levels.size() < 2)
        return out;
    auto inLevel = [&](size_t level, const MeshRenderer* r) {
        for (auto& h : lod->levels[level].renderers)
            if (h.Get() == r)
                return true;
        return false;
    };
    for (MeshRenderer* r : visuals->exterior->GetComponentsInChildren<MeshRenderer>(false)) {
        const Material* m = r->material();
        if (!m || m->shader()->name() != "Standard")
            continue;
        // Moving parts may belong to no level and are kept. A part listed in level 0 or 2 but not
        // in 1 is dropped, otherwise several versions of the body would be drawn over each other.
        bool anyLevel = inLevel(0, r) || inLevel(1, r) || (lod->levels.size() > 2 && inLevel(2, r));
        if (anyLevel && !inLevel(1, r))
            continue;
        out.push_back(r);
    }
    return out;
}

} // namespace

std::string AircraftIconPath(PlaneName plane)
{
    return kFolder + ToString(plane) + kSuffix;
}

Image DrawAircraftIcon(PlaneName plane)
{
    // The chosen renderers are raw pointers into this world's objects, so it has to live until the
    // picture is drawn.
    World world;
    Object* root = world.CreateObject("Icon");
    BuildAircraft(*root, AircraftDesigns::Get(plane));
    // The model is put into its showing state before its renderers are collected, because that
    // state can affect which are active and where they stand.
    if (auto* visuals = root->GetComponent<PlaneVisuals>())
        visuals->PreparePlaneToShow();
    MeshPictureView view;
    view.width = kAircraftIconWidth;
    view.height = kAircraftIconHeight;
    // From ahead, to the left and above, as a player first meets it on the stand.
    view.forward = Vec3(0.62, -0.42, -0.66);
    view.toLight = Vec3(-0.35, 0.85, 0.4);
    return DrawMeshPicture(IconRenderers(*root), view);
}

void RegisterAircraftIcons()
{
    Resources::RegisterLoader<ui::Sprite>(
        kFolder, [](const std::string& path) -> std::shared_ptr<ui::Sprite> {
            // The length test comes first: it demands at least one character of name and keeps the
            // subtractions below from wrapping around. "PlaneImages/Ev55_Icon" has 21 characters,
            // 12 of folder and 5 of suffix, which leaves the 4 of "Ev55".
            if (path.size() <= kFolder.size() + kSuffix.size() ||
                path.compare(path.size() - kSuffix.size(), kSuffix.size(), kSuffix) != 0)
                return nullptr;
            PlaneName plane;
            // A name that is no PlaneName gives a null sprite, the same as a path of the wrong
            // form.
            if (!Parse(path.substr(kFolder.size(), path.size() - kFolder.size() - kSuffix.size()), plane))
                return nullptr;
            Image image = DrawAircraftIcon(plane);
            return ui::Sprite::Create(Texture::FromImage(image, TextureFilter::Linear, TextureWrap::Clamp));
        });
}

} // namespace vt::content
