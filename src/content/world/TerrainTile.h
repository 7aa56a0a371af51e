#pragma once
// The ground of one map tile: the career terrain meshed in square chunks by distance from the
// viewer, each chunk a grid of the same size, so a near chunk is small and fine and a far one
// large and coarse (a quadtree over the tile). Chunks hang under the tile, so they move with the
// tile holder. Edges between chunks of different sizes are closed by skirts hanging below them.
//
// The chunks near the viewer carry a terrain collider built from exactly the samples their mesh
// is drawn from, tagged "Ground" like the sea (the drawn surface never lies below the sea, at
// y = 370.4). Where the terrain is flattened for an airport, its samples equal the pad height.
//
// Sampling the terrain is the slow part. A background workshop samples chunks ahead: the tile's
// first chunk and those of the tiles round it before they are placed, and finer chunks before
// the viewer comes close enough to need them. The tile change itself only builds a few small
// meshes from samples that are ready. Chunks near the viewer are sampled at once when they are
// not ready, so the ground under the aircraft never waits, and its colliders do not depend on
// the workshop's timing.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace vt {

class EarthTerrain;
class Object;
class Material;

/// Samples of one chunk, ready to be meshed.
struct TerrainChunkSamples {
    double x0 = 0, z0 = 0;      // tile-local corner
    double step = 0;            // sample spacing
    std::vector<float> heights; // (Cells + 1)^2, the surface: ground, or the sea where lower
    // (Cells + 3)^2: the same surface with a ring of samples one spacing outside the chunk, so
    // that its normals are central differences everywhere and neighbours' edges shade alike.
    std::vector<float> ringed;
    std::vector<uint8_t> rgb;   // sRGB colour per sample
    std::vector<uint8_t> shore; // the ground's height above the sea, as TerrainLook::ShoreCode
    float minHeight = 0, maxHeight = 0;
};

class TerrainTile : public Component {
public:
    /// Cells along each side of a chunk.
    static constexpr int Cells = 16;
    /// Finest level: chunks of TileSize / 2^MaxLevel (291 units, samples 18 units apart).
    static constexpr int MaxLevel = 8;
    /// A chunk splits while the viewer is nearer than this many of its widths.
    static constexpr double SplitDistance = 1.3;
    /// It joins again only beyond this larger factor, so it does not flicker at the boundary.
    static constexpr double JoinDistance = 1.5;
    /// Chunks within this horizontal distance of the viewer carry colliders.
    static constexpr double ColliderRadius = 1500;

    /// The tile template's indexes, 0..14.
    int tileI = 0, tileJ = 0;

    TerrainTile();
    ~TerrainTile() override;
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

    /// Chooses the chunks for a viewer at this world position, building what is missing; the
    /// tile also does this itself after every frame, from the main camera (or the origin).
    void Refresh(const Vec3& viewerWorld);
    /// Chunks drawn now that carry colliders.
    int ColliderCount() const;

    /// The samples of a chunk of template tile (i, j), sampled now; shared with the workshop's.
    static std::shared_ptr<const TerrainChunkSamples> SampleNow(int i, int j, int level, int ix, int iz);
    /// Chunks whose samples are kept for later, of every tile.
    static size_t KeptChunks();

private:
    struct Node;
    void Select(Node& node, const Vec3& viewer);
    bool EnsureChildren(Node& node, bool now);
    void Show(Node& node, bool collider);
    void Hide(Node& node);
    void Free(Node& node);
    void Request(int level, int ix, int iz, int priority) const;
    std::unique_ptr<Node> root;
};

} // namespace vt
