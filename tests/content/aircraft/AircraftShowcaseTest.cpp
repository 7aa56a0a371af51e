// The fleet's icons and garage camera places, as the lobby and the garage load them.
#include <cmath>

#include <gtest/gtest.h>

#include "content/aircraft/AircraftDesigns.h"
#include "content/aircraft/AircraftGraphics.h"
#include "content/aircraft/AircraftIcons.h"
#include "content/aircraft/GarageCameraPresets.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/Object.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "engine/ui/Graphic.h"
#include "game/aircraft/PlaneVisuals.h"

using namespace vt;

namespace {

struct Showcase : ::testing::Test {
    World world;
    void SetUp() override { content::RegisterAircraftGraphics(); }
    void TearDown() override { Resources::Clear(); }
};

/// Where a point falls in a camera's view: x and y from -1 to 1 inside the picture, z ahead.
Vec3 InView(const Vec3& eye, const Vec3& lookAt, double fieldOfView, double aspect, const Vec3& point)
{
    const Vec3 forward = V3::Normalize(lookAt - eye);
    const Vec3 right = V3::Normalize(glm::cross(V3::Up, forward));
    const Vec3 up = glm::cross(forward, right);
    const Vec3 d = point - eye;
    const double z = glm::dot(d, forward);
    const double t = std::tan(fieldOfView * 0.5 * Mathf::Deg2Rad);
    return {glm::dot(d, right) / (z * t * aspect), glm::dot(d, up) / (z * t), z};
}

Vec3 Eye(const CircleCameraValue& v, const Vec3& lookAt)
{
    const double a = v.angle * Mathf::Deg2Rad;
    return {lookAt.x + v.radius * std::cos(a), v.height, lookAt.z + v.radius * std::sin(a)};
}

} // namespace

// Each icon is drawn once, the size the lobby lays out, with the aircraft filling a good part of
// it on a clear ground; a name that is no aircraft loads nothing.
TEST_F(Showcase, EveryAircraftHasAnIconOfItsModel)
{
    for (PlaneName plane : EnumValues<PlaneName>()) {
        SCOPED_TRACE(ToString(plane));
        auto icon = Resources::Load<ui::Sprite>(content::AircraftIconPath(plane));
        ASSERT_TRUE(icon && icon->texture);
        EXPECT_EQ(Resources::Load<ui::Sprite>("PlaneImages/" + ToString(plane) + "_Icon"), icon);
        const auto& px = icon->texture->pixels();
        ASSERT_EQ(px.size(), size_t(content::kAircraftIconWidth * content::kAircraftIconHeight * 4));
        int covered = 0;
        for (size_t i = 3; i < px.size(); i += 4)
            covered += px[i] > 127;
        const double share = double(covered) / (content::kAircraftIconWidth * content::kAircraftIconHeight);
        EXPECT_GT(share, 0.1);
        EXPECT_LT(share, 0.6);
        EXPECT_EQ(px[3], 0) << "the corner is clear";
    }
    EXPECT_FALSE(Resources::Load<ui::Sprite>("PlaneImages/Zeppelin_Icon"));
    EXPECT_FALSE(Resources::Load<ui::Sprite>("PlaneImages/Ev55"));
}

// The default place sees the whole aircraft on a 16:9 screen; each lettering place has its
// lettering in the middle of the picture, the right way round and not mirrored.
TEST_F(Showcase, GarageCameraPlacesFrameTheAircraftAndReadItsLettering)
{
    for (PlaneName plane : EnumValues<PlaneName>()) {
        SCOPED_TRACE(ToString(plane));
        auto preset =
            Resources::Load<CameraGarageProperties>("GarageCameras/" + ToString(plane) + "GarageCamera");
        ASSERT_TRUE(preset);
        EXPECT_EQ(preset->name, ToString(plane) + "GarageCamera");
        const content::AircraftDesign& d = content::AircraftDesigns::Get(plane);
        const double aspect = 16.0 / 9.0;
        const Vec3 centre(0, preset->lookAtHeight, 0);
        const Vec3 eye = Eye(preset->defaultValues, centre);
        // The nose, the top of the tail, the wing tips and the wheels.
        const double wingZ = d.wing.root.z - d.wing.rootChord / 2;
        double widest = 0;
        for (Vec3 point :
             {Vec3(0, d.fuselage.centreY, d.fuselage.noseZ), Vec3(0, d.height, d.fuselage.noseZ - d.length),
              Vec3(-d.span / 2, d.wing.root.y, wingZ), Vec3(d.span / 2, d.wing.root.y, wingZ),
              Vec3(0, 0, d.gear.steerWheel.z), Vec3(0, 0, d.gear.mainWheel.z)}) {
            Vec3 p = InView(eye, centre, preset->fieldOfView, aspect, point);
            EXPECT_GT(p.z, 0);
            EXPECT_LT(std::abs(p.x), 1.0);
            EXPECT_LT(std::abs(p.y), 1.0);
            widest = std::max(widest, std::abs(p.x));
        }
        EXPECT_GT(widest, 0.4) << "the aircraft is not lost in the distance";
        EXPECT_GT(preset->maxHeightCameraOnX, 0);

        Object* model = Resources::Instantiate(content::AircraftGraphicsPath(plane));
        auto* v = model->GetComponent<PlaneVisuals>();
        v->PreparePlaneToShow();
        struct Place {
            const char* name;
            TextMesh* text;
            CircleCameraValue values;
        };
        for (const Place& place : {Place{"right wing", v->rightWingText.Get(), preset->rightWingText},
                                   Place{"left wing", v->leftWingText.Get(), preset->leftWingText},
                                   Place{"fin", v->tailRightText.Get(), preset->tailText},
                                   Place{"body", v->bodyRightText.Get(), preset->bodyText}}) {
            if (!place.text)
                continue;
            SCOPED_TRACE(place.name);
            const Transform& t = place.text->transform();
            const Vec3 at = t.position();
            const Vec3 from = Eye(place.values, at);
            Vec3 mid = InView(from, at, preset->fieldOfView, aspect, at);
            EXPECT_NEAR(mid.x, 0, 1e-6);
            // The line runs left to right across the picture and its letters stand upright in it.
            Vec3 a = InView(from, at, preset->fieldOfView, aspect, at - t.right() * 0.01);
            Vec3 b = InView(from, at, preset->fieldOfView, aspect, at + t.right() * 0.01);
            Vec3 c = InView(from, at, preset->fieldOfView, aspect, at + t.up() * 0.01);
            EXPECT_GT(b.x - a.x, 0);
            EXPECT_GT(c.y - mid.y, 0);
            EXPECT_GT(std::abs(b.x - a.x), 2 * std::abs(b.y - a.y)) << "the line lies level in the picture";
        }
        world.DestroyImmediate(model);
    }
}
