// Every camera of every aircraft, measured against the aircraft's own triangles: nothing of it
// may be cut open by a near plane, and the chase camera must show all of it at a good size.
#include <algorithm>
#include <cmath>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/aircraft/AircraftDesigns.h"
#include "content/aircraft/AircraftGraphics.h"
#include "content/aircraft/CameraRigs.h"
#include "content/aircraft/PlaneEngines.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/LodGroup.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "game/aircraft/PlaneEngine.h"
#include "game/aircraft/PlaneVisuals.h"
#include "game/cameras/CameraManager.h"
#include "game/cameras/ExteriorCamera.h"
#include "game/cameras/InteriorCamera.h"

namespace vt {
namespace {

/// The widest picture the game lays out for, and the usual one.
constexpr double kWidestAspect = 21.0 / 9.0;
constexpr double kUsualAspect = 16.0 / 9.0;
constexpr double kNarrowestAspect = 4.0 / 3.0;
/// Part of the picture's width and height left free along each edge by a framed aircraft.
constexpr double kMargin = 0.03;

enum CameraIndex { Chase = 0, Cockpit = 1, Nose = 2, Passenger = 3 };

/// One aircraft on the ground with its cameras, as the flight controller builds it.
struct Stage {
    explicit Stage(PlaneName plane)
    {
        content::RegisterPlaneEngines();
        content::RegisterAircraftGraphics();
        content::RegisterCameraRigs();
        world = std::make_unique<World>();
        PhysicsWorld::Of(*world);
        aircraft = Resources::Instantiate("Airplanes/Engines/" + ToString(plane) + "-Engine");
        engine = aircraft->GetComponent<PlaneEngine>();
        Object* model = Resources::Instantiate(content::AircraftGraphicsPath(plane), &aircraft->transform);
        visuals = model->GetComponent<PlaneVisuals>();
        manager = world->CreateObject("LevelManager")->AddComponent<CameraManager>();
        manager->InitializeCameraManager(&aircraft->transform, visuals->planeCameras, 0, QualityLevel::Medium,
                                         nullptr, engine->GetCameraProperties());
    }
    ~Stage()
    {
        world.reset();
        Resources::Clear();
    }
    void Show(int index)
    {
        manager->SwitchCamera(index);
        visuals->ActivateInterior(manager->IsInteriorCamera());
        manager->UpdateCamera();
    }
    Camera& camera() const { return *manager->GetActiveCamera(); }

    std::unique_ptr<World> world;
    Object* aircraft = nullptr;
    PlaneEngine* engine = nullptr;
    PlaneVisuals* visuals = nullptr;
    CameraManager* manager = nullptr;
};

/// The aircraft's renderers that the active camera draws: active, and of the level of detail
/// that its distance shows.
std::vector<MeshRenderer*> DrawnRenderers(const Stage& s)
{
    const Vec3 eye = s.camera().transform().position();
    std::set<const MeshRenderer*> hidden;
    for (LodGroup* group : s.aircraft->GetComponentsInChildren<LodGroup>()) {
        const int shown = group->LevelFor(glm::length(eye - group->transform().position()));
        for (int level = 0; level < int(group->levels.size()); ++level)
            if (level != shown)
                for (auto& h : group->levels[size_t(level)].renderers)
                    hidden.insert(h.Get());
    }
    std::vector<MeshRenderer*> drawn;
    for (MeshRenderer* r : s.aircraft->GetComponentsInChildren<MeshRenderer>())
        if (r->enabled() && r->mesh && !hidden.count(r))
            drawn.push_back(r);
    return drawn;
}

struct Cut {
    int count = 0;
    std::string where; // the first renderer cut
};

/// Triangles of the visible aircraft that face the camera and cross its near plane inside the
/// picture: there the picture shows the aircraft sliced open.
Cut NearPlaneCuts(const Stage& s, double aspect)
{
    const Camera& cam = s.camera();
    const Transform& eye = cam.transform();
    const double n = cam.nearClipPlane;
    const double halfH = n * std::tan(cam.fieldOfView * 0.5 * Mathf::Deg2Rad), halfW = halfH * aspect;
    Cut cut;
    for (MeshRenderer* r : DrawnRenderers(s)) {
        const Mesh& mesh = *r->mesh;
        const Mat4 toEye = eye.worldToLocal() * r->transform().localToWorld();
        const glm::dmat3 normals = glm::transpose(glm::inverse(glm::dmat3(toEye)));
        for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
            Vec3 p[3], nsum(0);
            for (int k = 0; k < 3; ++k) {
                const MeshVertex& v = mesh.vertices[mesh.indices[i + size_t(k)]];
                p[k] = Vec3(toEye * Vec4(Vec3(v.position), 1));
                nsum += normals * Vec3(v.normal);
            }
            const Vec3 centre = (p[0] + p[1] + p[2]) / 3.0;
            if (glm::dot(nsum, -centre) <= 0)
                continue; // seen from behind: not drawn
            // Where the triangle meets the near plane.
            std::vector<Vec2> meet;
            for (int k = 0; k < 3; ++k) {
                const Vec3 &a = p[k], &b = p[(k + 1) % 3];
                if ((a.z - n) * (b.z - n) < 0) {
                    const double t = (n - a.z) / (b.z - a.z);
                    meet.push_back(Vec2(a + (b - a) * t));
                }
            }
            if (meet.size() < 2)
                continue;
            // Does that segment pass through the picture? (Clipped against its rectangle.)
            Vec2 a = meet[0], d = meet[1] - meet[0];
            double t0 = 0, t1 = 1;
            const double pq[4][2] = {
                {-d.x, a.x + halfW}, {d.x, halfW - a.x}, {-d.y, a.y + halfH}, {d.y, halfH - a.y}};
            bool inside = true;
            for (auto& [pp, q] : pq) {
                if (pp == 0) {
                    inside = inside && q >= 0;
                } else if (pp < 0) {
                    t0 = std::max(t0, q / pp);
                } else {
                    t1 = std::min(t1, q / pp);
                }
            }
            if (inside && t0 <= t1) {
                if (cut.count++ == 0)
                    cut.where = r->object().name();
            }
        }
    }
    return cut;
}

/// Whether a point of the picture (viewport fractions, from the bottom left) looks past the
/// aircraft: no triangle of its outside that faces the camera lies on the ray through it.
bool ClearAt(const Stage& s, Vec2 at)
{
    const Camera& cam = s.camera();
    const Transform& eye = cam.transform();
    const double tanV = std::tan(cam.fieldOfView * 0.5 * Mathf::Deg2Rad);
    const Vec3 ray((at.x * 2 - 1) * tanV * kUsualAspect, (at.y * 2 - 1) * tanV, 1);
    for (MeshRenderer* r : DrawnRenderers(s)) {
        if (!r->object().transform.IsChildOf(&s.visuals->exterior->transform))
            continue;
        const Mat4 toEye = eye.worldToLocal() * r->transform().localToWorld();
        const glm::dmat3 normals = glm::transpose(glm::inverse(glm::dmat3(toEye)));
        const Mesh& mesh = *r->mesh;
        for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
            Vec3 p[3], nsum(0);
            for (int k = 0; k < 3; ++k) {
                const MeshVertex& v = mesh.vertices[mesh.indices[i + size_t(k)]];
                p[k] = Vec3(toEye * Vec4(Vec3(v.position), 1));
                nsum += normals * Vec3(v.normal);
            }
            if (glm::dot(nsum, -(p[0] + p[1] + p[2])) <= 0)
                continue; // seen from behind: not drawn
            // Where the ray from the eye meets the triangle's plane, inside it and ahead.
            const Vec3 e1 = p[1] - p[0], e2 = p[2] - p[0], h = glm::cross(ray, e2);
            const double det = glm::dot(e1, h);
            if (std::abs(det) < 1e-15)
                continue;
            const Vec3 o = -p[0];
            const double u = glm::dot(o, h) / det;
            const Vec3 q = glm::cross(o, e1);
            const double v = glm::dot(ray, q) / det, t = glm::dot(e2, q) / det;
            if (u >= 0 && v >= 0 && u + v <= 1 && t > cam.nearClipPlane)
                return false;
        }
    }
    return true;
}

/// The part of the picture that the aircraft's outside covers, as fractions of its width and
/// height, and whether all of it is in the picture, clear of its edges by a margin.
struct Framing {
    double width = 0, height = 0;
    bool whole = true;
    Vec2 lo{0}, hi{0};
};

std::ostream& operator<<(std::ostream& out, const Framing& f)
{
    return out << "x " << f.lo.x << ".." << f.hi.x << ", y " << f.lo.y << ".." << f.hi.y;
}

Framing FrameOf(const Stage& s, double aspect)
{
    const Camera& cam = s.camera();
    double lo[2] = {1e9, 1e9}, hi[2] = {-1e9, -1e9};
    Framing f;
    Object* exterior = s.visuals->exterior.Get();
    for (MeshRenderer* r : exterior->GetComponentsInChildren<MeshRenderer>()) {
        if (!r->mesh)
            continue;
        const Mat4& m = r->transform().localToWorld();
        for (const MeshVertex& v : r->mesh->vertices) {
            const Vec3 vp = cam.WorldToViewportPoint(Vec3(m * Vec4(Vec3(v.position), 1)), float(aspect));
            for (int k = 0; k < 2; ++k) {
                lo[k] = std::min(lo[k], vp[k]);
                hi[k] = std::max(hi[k], vp[k]);
            }
            f.whole = f.whole && vp.z > 0;
        }
    }
    f.whole = f.whole && lo[0] >= kMargin && lo[1] >= kMargin && hi[0] <= 1 - kMargin && hi[1] <= 1 - kMargin;
    f.lo = {lo[0], lo[1]};
    f.hi = {hi[0], hi[1]};
    f.width = hi[0] - lo[0];
    f.height = hi[1] - lo[1];
    return f;
}

class FleetCameras : public ::testing::TestWithParam<int> {};

// The chase camera: the whole aircraft in the picture at a size that shows it well, at rest and
// at both ends of the zoom; and no slice of it at any orbit, however far in it is zoomed.
TEST_P(FleetCameras, TheChaseCameraFramesTheWholeAircraftAndNeverCutsIt)
{
    const PlaneName plane = PlaneName(GetParam());
    Stage s(plane);
    s.Show(Chase);
    auto* rig = dynamic_cast<ExteriorCamera*>(s.manager->GetActiveCameraScript());
    ASSERT_NE(rig, nullptr);
    EXPECT_TRUE(FrameOf(s, kNarrowestAspect).whole) << "at rest: " << FrameOf(s, kNarrowestAspect);
    Framing rest = FrameOf(s, kUsualAspect);
    EXPECT_GT(std::max(rest.width, rest.height), 0.35) << "at rest";
    EXPECT_LT(rest.width, 0.8) << "at rest";

    Transform& zoom = rig->zoomTransform->transform;
    Transform& pivot = *rig->Pivot();
    struct Zoom {
        const char* name;
        double z, minSize;
    };
    for (const Zoom& z : {Zoom{"zoomed in", rig->maxZoomIn, 0.4}, Zoom{"zoomed out", rig->maxZoomOut, 0.2}}) {
        zoom.SetLocalPosition({0, 0, z.z});
        EXPECT_TRUE(FrameOf(s, kNarrowestAspect).whole) << z.name << ": " << FrameOf(s, kNarrowestAspect);
        Framing f = FrameOf(s, kUsualAspect);
        EXPECT_GT(std::max(f.width, f.height), z.minSize) << z.name;
    }
    zoom.SetLocalPosition({0, 0, rig->maxZoomIn});
    for (double pitch : {-double(rig->rotateAroundXLimit), 0.0, double(rig->rotateAroundXLimit)})
        for (double yaw = 0; yaw < 360; yaw += 30) {
            pivot.SetLocalEulerAngles({pitch, yaw, 0});
            Cut c = NearPlaneCuts(s, kWidestAspect);
            EXPECT_EQ(c.count, 0) << "orbit " << pitch << ", " << yaw << ": " << c.where;
        }
}

// The cameras on board: the cockpit over its whole look-around, the nose (which looks ahead past
// everything, propellers too) and the passenger's window (which sees some of the aircraft).
TEST_P(FleetCameras, TheCamerasOnBoardCutNothingOpen)
{
    const PlaneName plane = PlaneName(GetParam());
    Stage s(plane);
    s.Show(Cockpit);
    auto* cockpit = dynamic_cast<InteriorCamera*>(s.manager->GetActiveCameraScript());
    ASSERT_NE(cockpit, nullptr);
    Transform& look = *cockpit->Pivot();
    for (double pitch : {double(cockpit->upLimit), 0.0, double(cockpit->downLimit)})
        for (double yaw : {double(cockpit->leftLimit), 0.0, double(cockpit->rightLimit)}) {
            look.SetLocalEulerAngles({pitch, yaw, 0});
            Cut c = NearPlaneCuts(s, kWidestAspect);
            EXPECT_EQ(c.count, 0) << "cockpit looking " << pitch << ", " << yaw << ": " << c.where;
        }
    for (int index : {int(Nose), int(Passenger)}) {
        s.Show(index);
        Cut c = NearPlaneCuts(s, kWidestAspect);
        EXPECT_EQ(c.count, 0) << "camera " << index << ": " << c.where;
        if (index == Nose) {
            EXPECT_TRUE(ClearAt(s, {0.5, 0.5})) << "the nose camera looks into the aircraft";
        }
    }
    Framing window = FrameOf(s, kUsualAspect);
    EXPECT_GT(window.width, 0.2) << "the passenger sees the aircraft";
    // From a cabin under a high wing the wing fills the sky, as it does in the real aircraft.
    const content::AircraftDesign& design = content::AircraftDesigns::Get(plane);
    if (design.windows > 0 && design.wingMount != content::WingMount::High) {
        EXPECT_TRUE(ClearAt(s, {0.5, 0.75})) << "the passenger sees the sky";
    }
}

INSTANTIATE_TEST_SUITE_P(AllAircraft, FleetCameras, ::testing::Range(0, EnumCount<PlaneName>()),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return ToString(PlaneName(info.param));
                         });

} // namespace
} // namespace vt
