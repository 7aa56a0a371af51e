/*
 * Chooses, meshes and gives colliders to the ground chunks of a tile, working from samples kept in
 * one process-wide cache. Every frame LateUpdate passes the camera's position through Refresh to
 * Select, which walks the quadtree from the root and either descends into four children or shows
 * the node itself. EnsureChildren fetches the children's samples from the Workshop, whose single
 * thread fills the cache under a mutex; scene objects are touched only by the tile's own methods,
 * never by that thread. Awake has to make the root before Refresh does anything, and a node needs
 * its samples before Show can build it.
 */
#include "content/world/TerrainTile.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "content/world/CareerTerrain.h"
#include "content/world/MercatorMap.h"
#include "content/world/TerrainLook.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"

namespace vt {

namespace {

namespace Map = MercatorMap;

constexpr int Samples = TerrainTile::Cells + 1;
// 17 samples a side for 16 cells, and 19 with one more on each side for the normals at the edges.
constexpr int Ringed = Samples + 2;
// Chunk samples kept in memory (about 3.8 kB each, near 6 kB with what the heap adds), about
// 24 MB: more than one flight samples (a career's first two, 1,300 km, sample about 5,500).
// The workshop samples a place again ahead of a return to it, so keeping more only holds memory
// that a session seldom reads again.
constexpr size_t CacheLimit = 4000;
// Skirts hang this many sample spacings (plus a little) below a chunk's edges.
constexpr double SkirtSpacings = 0.6;
constexpr double SkirtMin = 2.0;
// Finer chunks are prepared once the viewer is within this many widths of a chunk.
constexpr double PrefetchDistance = 2.4;

// Packs a chunk's place into one number, unique while i, j and level stay below 256 and ix and iz
// below 2^20. At MaxLevel 8 ix and iz reach 255, so there is ample room; a negative index would
// spill ones into the higher fields and must be wrapped first.
uint64_t Key(int i, int j, int level, int ix, int iz)
{
    return (uint64_t(i) << 56) | (uint64_t(j) << 48) | (uint64_t(level) << 40) | (uint64_t(ix) << 20) |
           uint64_t(iz);
}

// Converts a linear channel to an sRGB byte, clamping first so that the cast cannot overflow. For
// example 0.5 becomes about 0.735, which rounds to 188.
uint8_t ToSrgb(float linear)
{
    const double c = std::clamp(double(linear), 0.0, 1.0);
    const double s = c <= 0.0031308 ? c * 12.92 : 1.055 * std::pow(c, 1 / 2.4) - 0.055;
    return uint8_t(std::lround(s * 255));
}

// Samples one chunk from the terrain alone, touching no shared state of this code. Both the worker
// and a caller of SampleNow may be in here at the same moment, so the terrain's const methods have
// to bear concurrent calls.
std::shared_ptr<const TerrainChunkSamples> Sample(const EarthTerrain& terrain, int i, int j, int level,
                                                  int ix, int iz)
{
    auto out = std::make_shared<TerrainChunkSamples>();
    const double size = Map::TileSize / double(1 << level);
    out->step = size / TerrainTile::Cells;
    out->x0 = ix * size;
    out->z0 = iz * size;
    // Corner in map units, for asking the terrain; x0 and z0 stay local to the tile. In tile i = 2
    // at level 1, ix = 1 gives x0 = half a tile and ax = two and a half tiles.
    const double ax = i * Map::TileSize + out->x0, az = j * Map::TileSize + out->z0;
    std::vector<double> ring(size_t(Ringed) * Ringed);
    // The grid starts one step before the corner, so sample (u, v) of the chunk lies at (u + 1, v
    // + 1) in the ring.
    terrain.Heights(ax - out->step, az - out->step, out->step, Ringed, Ringed, ring.data());
    out->ringed.resize(ring.size());
    // Only the stored copy is raised to sea level. The ring itself keeps the sea bed, because the
    // colour and the shore code below need the true ground.
    for (size_t k = 0; k < ring.size(); ++k)
        out->ringed[k] = float(std::max(ring[k], EarthTerrain::SeaLevel));
    std::vector<double> h(size_t(Samples) * Samples);
    for (int v = 0; v < Samples; ++v)
        for (int u = 0; u < Samples; ++u)
            h[size_t(v) * Samples + u] = ring[size_t(v + 1) * Ringed + u + 1];
    out->heights.resize(h.size());
    out->rgb.resize(h.size() * 3);
    out->shore.resize(h.size());
    float lo = 1e9f, hi = -1e9f;
    for (int v = 0; v < Samples; ++v)
        for (int u = 0; u < Samples; ++u) {
            const size_t k = size_t(v) * Samples + u;
            const double ground = h[k];
            const bool sea = ground < EarthTerrain::SeaLevel;
            const Color c = terrain.ColourAt(ax + u * out->step, az + v * out->step, ground);
            const float surface = float(sea ? EarthTerrain::SeaLevel : ground);
            out->heights[k] = surface;
            // Uses the unclamped ground, so it goes negative under water; from the clamped surface
            // all sea would code as exactly sea level and its depth would be lost.
            out->shore[k] = TerrainLook::ShoreCode(ground - EarthTerrain::SeaLevel);
            out->rgb[k * 3 + 0] = ToSrgb(c.r);
            out->rgb[k * 3 + 1] = ToSrgb(c.g);
            out->rgb[k * 3 + 2] = ToSrgb(c.b);
            lo = std::min(lo, surface);
            hi = std::max(hi, surface);
        }
    out->minHeight = lo;
    out->maxHeight = hi;
    return out;
}

/// Samples chunks on a thread of its own, by priority (lower first), and keeps what it made.
class Workshop {
public:
    // Created at the first call from any tile and shared by them all, so a chunk sampled for one
    // tile object is found again by a later one with the same indexes.
    static Workshop& Get()
    {
        static Workshop w;
        return w;
    }

    // The returned pointer shares ownership, so the samples outlive their eviction from the cache
    // for as long as a node holds them.
    std::shared_ptr<const TerrainChunkSamples> Find(uint64_t key)
    {
        std::lock_guard lock(mutex);
        auto it = cache.find(key);
        return it == cache.end() ? nullptr : it->second;
    }

    void Put(uint64_t key, std::shared_ptr<const TerrainChunkSamples> s)
    {
        std::lock_guard lock(mutex);
        PutLocked(key, std::move(s));
    }

    // Queues a chunk unless it is cached, waiting or being sampled. A repeated request does not
    // change the priority of the first, so callers may ask again every frame at little cost.
    void Request(uint64_t key, int i, int j, int level, int ix, int iz, int priority)
    {
        if (!terrain)
            return;
        std::lock_guard lock(mutex);
        if (cache.count(key) || queued.count(key))
            return;
        queued.insert(key);
        // The serial number keeps equal priorities in the order they were asked for and makes each
        // map key unique, so no job displaces another.
        jobs.insert({{priority, serial++}, Job{key, i, j, level, ix, iz}});
        wake.notify_one();
    }

    // Needs no lock: the pointer is set in the constructor before the thread starts and is not
    // changed afterwards.
    const EarthTerrain* Terrain() const { return terrain.get(); }

    size_t Kept()
    {
        std::lock_guard lock(mutex);
        return cache.size();
    }

    // Jobs still waiting are dropped, but one being sampled is finished before the join returns.
    ~Workshop()
    {
        {
            // Set under the mutex so that the worker cannot test the flag, miss the notification
            // and then sleep for good.
            std::lock_guard lock(mutex);
            stop = true;
        }
        wake.notify_all();
        if (worker.joinable())
            worker.join();
    }

private:
    struct Job {
        uint64_t key;
        int i, j, level, ix, iz;
    };

    Workshop() : terrain(CareerTerrain())
    {
        if (terrain)
            worker = std::thread([this] { Run(); });
    }

    // The caller must hold the mutex. The first samples stored under a key stay, and the key
    // enters the order once, which keeps the two containers in step. Eviction goes by age of
    // insertion; a Find does not renew an entry.
    void PutLocked(uint64_t key, std::shared_ptr<const TerrainChunkSamples> s)
    {
        if (cache.emplace(key, std::move(s)).second)
            order.push_back(key);
        while (order.size() > CacheLimit) {
            cache.erase(order.front());
            order.pop_front();
        }
    }

    void Run()
    {
        std::unique_lock lock(mutex);
        for (;;) {
            wake.wait(lock, [&] { return stop || !jobs.empty(); });
            if (stop)
                return;
            const Job job = jobs.begin()->second;
            jobs.erase(jobs.begin());
            // SampleNow may have stored this chunk while the job was waiting.
            if (cache.count(job.key)) {
                queued.erase(job.key);
                continue;
            }
            // Sampling is slow, so the mutex is let go meanwhile and Find and Request do not wait
            // for it. The key stays in queued until the result is stored under the same lock,
            // which stops the chunk from being queued twice.
            lock.unlock();
            auto s = Sample(*terrain, job.i, job.j, job.level, job.ix, job.iz);
            lock.lock();
            queued.erase(job.key);
            PutLocked(job.key, std::move(s));
        }
    }

    std::shared_ptr<const EarthTerrain> terrain;
    std::mutex mutex;
    std::condition_variable wake;
    std::unordered_map<uint64_t, std::shared_ptr<const TerrainChunkSamples>> cache;
    std::deque<uint64_t> order;
    std::map<std::pair<int, uint64_t>, Job> jobs;
    struct KeySet {
        std::unordered_map<uint64_t, char> m;
        size_t count(uint64_t k) const { return m.count(k); }
        void insert(uint64_t k) { m[k] = 1; }
        void erase(uint64_t k) { m.erase(k); }
    } queued;
    uint64_t serial = 0;
    bool stop = false;
    std::thread worker;
};

// Builds the grid first and the four skirts after it, since the skirts copy finished edge
// vertices. That makes 289 + 68 = 357 vertices and 1536 + 384 = 1920 indices, as reserved.
std::shared_ptr<Mesh> BuildMesh(const TerrainChunkSamples& s)
{
    auto mesh = std::make_shared<Mesh>("TerrainChunk");
    const int n = TerrainTile::Cells;
    const float step = float(s.step);
    mesh->vertices.reserve(size_t(Samples) * Samples + 4 * Samples);
    auto height = [&](int u, int v) { return s.heights[size_t(v) * Samples + u]; };
    // Takes chunk coordinates from -1 to Samples, one step past the edge on either side.
    auto ringed = [&](int u, int v) { return s.ringed[size_t(v + 1) * Ringed + u + 1]; };
    for (int v = 0; v < Samples; ++v)
        for (int u = 0; u < Samples; ++u) {
            MeshVertex mv;
            mv.position = Vec3f(u * step, height(u, v), v * step);
            // Normals from the neighbouring samples, the ring's outside the chunk at its edges.
            const float dx = (ringed(u + 1, v) - ringed(u - 1, v)) / (2 * step);
            const float dz = (ringed(u, v + 1) - ringed(u, v - 1)) / (2 * step);
            mv.normal = glm::normalize(Vec3f(-dx, 1, -dz));
            // Counted from the tile's corner rather than the chunk's, so the detail pattern runs
            // on across chunk edges and does not shift when a chunk splits. The division is done
            // in double before narrowing.
            mv.uv = Vec2f(float((s.x0 + u * s.step) / TerrainLook::DetailRepeat),
                          float((s.z0 + v * s.step) / TerrainLook::DetailRepeat));
            const size_t k = (size_t(v) * Samples + u) * 3;
            mv.r = s.rgb[k];
            mv.g = s.rgb[k + 1];
            mv.b = s.rgb[k + 2];
            mv.a = s.shore[size_t(v) * Samples + u];
            mesh->vertices.push_back(mv);
        }
    std::vector<uint32_t> land;
    land.reserve(size_t(n) * n * 6 + 4 * size_t(n) * 6);
    auto idx = [&](int u, int v) { return uint32_t(v * Samples + u); };
    for (int v = 0; v < n; ++v)
        for (int u = 0; u < n; ++u) {
            // Clockwise seen from above (+y), as the builder winds its faces.
            const uint32_t a = idx(u, v), b = idx(u + 1, v), c = idx(u, v + 1), d = idx(u + 1, v + 1);
            land.insert(land.end(), {a, c, b, b, c, d});
        }
    // Skirts: a copy of each edge, lowered, joined to the edge.
    const float drop = float(std::max(SkirtMin, s.step * SkirtSpacings + (s.maxHeight - s.minHeight) * 0.02));
    auto skirt = [&](auto edge, bool flip) {
        const uint32_t base = uint32_t(mesh->vertices.size());
        for (int t = 0; t < Samples; ++t) {
            // The copy keeps the edge's normal, colour and shore code, so the skirt is shaded like
            // the ground above it.
            MeshVertex mv = mesh->vertices[edge(t)];
            mv.position.y -= drop;
            mesh->vertices.push_back(mv);
        }
        for (int t = 0; t < n; ++t) {
            const uint32_t a = edge(t), b = edge(t + 1), c = base + t, d = base + t + 1;
            if (flip)
                land.insert(land.end(), {a, c, b, b, c, d});
            else
                land.insert(land.end(), {a, b, c, b, d, c});
        }
    };
    // The flip follows from the direction each edge runs in: opposite edges need opposite windings
    // for all four skirts to face outwards.
    skirt([&](int t) { return idx(t, 0); }, false);
    skirt([&](int t) { return idx(t, n); }, true);
    skirt([&](int t) { return idx(0, t); }, true);
    skirt([&](int t) { return idx(n, t); }, false);
    mesh->indices = std::move(land);
    mesh->MarkChanged();
    return mesh;
}

} // namespace

// A square of the quadtree, owned by its parent. It holds only handles to its scene objects, so
// dropping a node does not destroy them; Free has to run first. While split is true the children
// are drawn and this node's own chunk is hidden.
struct TerrainTile::Node {
    int level = 0, ix = 0, iz = 0;
    std::shared_ptr<const TerrainChunkSamples> samples;
    Handle<Object> chunk;
    Handle<MeshRenderer> renderer;
    Handle<TerrainCollider> collider;
    bool split = false;
    std::array<std::unique_ptr<Node>, 4> children;
    double Size() const { return Map::TileSize / double(1 << level); }
};

// Looks in the cache first, then samples on the calling thread. Returns null only when there is no
// career terrain.
std::shared_ptr<const TerrainChunkSamples> TerrainTile::SampleNow(int i, int j, int level, int ix, int iz)
{
    Workshop& w = Workshop::Get();
    const uint64_t key = Key(i, j, level, ix, iz);
    if (auto s = w.Find(key))
        return s;
    if (!w.Terrain())
        return nullptr;
    auto s = Sample(*w.Terrain(), i, j, level, ix, iz);
    w.Put(key, s);
    return s;
}

size_t TerrainTile::KeptChunks()
{
    return Workshop::Get().Kept();
}

void TerrainTile::Request(int level, int ix, int iz, int priority) const
{
    Workshop::Get().Request(Key(tileI, tileJ, level, ix, iz), tileI, tileJ, level, ix, iz, priority);
}

TerrainTile::TerrainTile() = default;
TerrainTile::~TerrainTile() = default;

// Reads tileI and tileJ, so they must be set before this runs.
void TerrainTile::Awake()
{
    root = std::make_unique<Node>();
    root->samples = SampleNow(tileI, tileJ, 0, 0, 0);
    // The tiles round this one come next: their first chunks are prepared now.
    for (int dj = -1; dj <= 1; ++dj)
        for (int di = -1; di <= 1; ++di) {
            // Wraps round the map's edge: with 15 tiles, i = 0 and di = -1 give 14. Priority 0
            // puts these ahead of finer chunks, which are queued with their level, 1 or more.
            const int i = (tileI + di + Map::Tiles) % Map::Tiles, j = (tileJ + dj + Map::Tiles) % Map::Tiles;
            Workshop::Get().Request(Key(i, j, 0, 0, 0), i, j, 0, 0, 0, 0);
        }
}

void TerrainTile::OnDestroy()
{
    root.reset();
}

void TerrainTile::LateUpdate()
{
    Camera* cam = Camera::Main(world());
    Refresh(cam ? cam->transform().position() : Vec3(0));
}

// Takes off only the tile's position, so the distances are right as long as the tile is neither
// rotated nor scaled.
void TerrainTile::Refresh(const Vec3& viewerWorld)
{
    if (!root || !root->samples)
        return;
    const Vec3 local = viewerWorld - transform().position();
    Select(*root, local);
}

// Measures from the viewer to the chunk's box, zero inside it, then splits, joins or shows. For a
// chunk 1000 wide, children are prepared below 2400, replace it below 1300, and give way to it
// again from 1500 on.
void TerrainTile::Select(Node& node, const Vec3& viewer)
{
    const double size = node.Size();
    const double x0 = node.ix * size, z0 = node.iz * size;
    const double dx = std::max({x0 - viewer.x, 0.0, viewer.x - (x0 + size)});
    const double dz = std::max({z0 - viewer.z, 0.0, viewer.z - (z0 + size)});
    const double horizontal = std::sqrt(dx * dx + dz * dz);
    double dy = 0;
    if (node.samples)
        dy = std::max({double(node.samples->minHeight) - viewer.y, 0.0, viewer.y - node.samples->maxHeight});
    const double d = std::sqrt(horizontal * horizontal + dy * dy);
    const bool near = horizontal < ColliderRadius;
    const bool wantSplit = node.level < MaxLevel && d < (node.split ? JoinDistance : SplitDistance) * size;

    // Splits only when all four children have samples; until then the coarse chunk stays up, so no
    // hole appears. Near the viewer the missing ones are sampled on the spot, so this succeeds at
    // once.
    if (wantSplit && EnsureChildren(node, near)) {
        Hide(node);
        node.split = true;
        for (auto& c : node.children)
            Select(*c, viewer);
        return;
    }
    if (node.level < MaxLevel && d < PrefetchDistance * size)
        EnsureChildren(node, false);
    // Free destroys the chunks of the whole subtree before the nodes holding their handles go.
    // Both this and the Show below happen in one call, so the ground is not left open between
    // frames.
    if (node.split) {
        for (auto& c : node.children)
            if (c)
                Free(*c);
        for (auto& c : node.children)
            c.reset();
        node.split = false;
    }
    Show(node, near);
}

// Makes any missing child nodes and looks for their samples, returning true once all four have
// them. With now set, misses are sampled here; otherwise they are queued, coarser levels first.
bool TerrainTile::EnsureChildren(Node& node, bool now)
{
    bool ready = true;
    for (int k = 0; k < 4; ++k) {
        auto& c = node.children[size_t(k)];
        if (!c) {
            c = std::make_unique<Node>();
            c->level = node.level + 1;
            // Bit 0 of k picks the x half and bit 1 the z half: k = 2 under (3, 5) is (6, 11).
            c->ix = node.ix * 2 + (k & 1);
            c->iz = node.iz * 2 + (k >> 1);
        }
        if (c->samples)
            continue;
        c->samples = Workshop::Get().Find(Key(tileI, tileJ, c->level, c->ix, c->iz));
        if (!c->samples && now)
            c->samples = SampleNow(tileI, tileJ, c->level, c->ix, c->iz);
        if (!c->samples) {
            Request(c->level, c->ix, c->iz, c->level);
            ready = false;
        }
    }
    return ready;
}

// Builds the object on first use and afterwards only switches it on. The collider is likewise
// added once, when the viewer first comes near, and then enabled or disabled.
void TerrainTile::Show(Node& node, bool collider)
{
    if (!node.chunk) {
        Object* o = world().CreateObject("TerrainChunk", &transform());
        o->SetTag("Ground");
        // The height is 0 because the mesh vertices already carry absolute heights.
        o->transform.SetLocalPosition(Vec3(node.samples->x0, 0, node.samples->z0));
        o->transform.SnapInterpolation();
        auto* r = o->AddComponent<MeshRenderer>(BuildMesh(*node.samples), TerrainLook::GroundMaterial());
        node.chunk = o;
        node.renderer = r;
    }
    if (!node.chunk->activeSelf())
        node.chunk->SetActive(true);
    if (collider && !node.collider) {
        auto* c = node.chunk->AddComponent<TerrainCollider>();
        std::vector<double> heights(node.samples->heights.begin(), node.samples->heights.end());
        c->SetHeights(Samples, Samples, std::move(heights), node.samples->step, node.samples->step);
        node.collider = c;
    } else if (node.collider && node.collider->enabled() != collider) {
        node.collider->SetEnabled(collider);
    }
}

// The object and its mesh are kept, so joining again later needs no rebuilding.
void TerrainTile::Hide(Node& node)
{
    if (node.chunk && node.chunk->activeSelf())
        node.chunk->SetActive(false);
}

// Leaves the nodes themselves in place; the caller resets them.
void TerrainTile::Free(Node& node)
{
    if (Object* o = node.chunk.Get())
        world().DestroyImmediate(o);
    for (auto& c : node.children)
        if (c)
            Free(*c);
}

// Recognises chunks by the name Show gives them, so the two must be changed together.
int TerrainTile::ColliderCount() const
{
    int n = 0;
    for (Transform* c : transform().Children())
        if (c->object().name() == "TerrainChunk" && c->object().activeSelf())
            if (auto* col = c->object().GetComponent<TerrainCollider>())
                n += col->enabled();
    return n;
}

} // namespace vt
