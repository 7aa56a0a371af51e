#include "engine/render/MeshPicture.h"

#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"

namespace vt {
namespace {

MeshRenderer* Box(World& world, Vec3 centre, Vec3f size, const Color& color)
{
    MeshBuilder mb;
    mb.Box(size);
    Object* o = world.CreateObject("Box");
    o->transform.SetPosition(centre);
    auto material = Material::Create("Standard");
    material->SetColor(color);
    return o->AddComponent<MeshRenderer>(mb.Build(), material);
}

// A red box behind a smaller blue one, seen head on: the blue one covers the middle, red shows
// round it, the background stays clear, and the pair fills the picture up to its margins.
TEST(MeshPicture, NearerSurfacesCoverFartherOnesAndThePictureIsFitted)
{
    World world;
    const MeshRenderer* far = Box(world, {0, 0, 5}, {4, 1, 0.2f}, Color(1, 0, 0, 1));
    const MeshRenderer* nearer = Box(world, {0, 0, 0}, {0.5f, 0.5f, 0.2f}, Color(0, 0, 1, 1));
    MeshPictureView view;
    view.width = 80;
    view.height = 40;
    view.margin = 0.1f;
    view.toLight = {0, 0, -1}; // from behind the camera
    for (int order = 0; order < 2; ++order) {
        SCOPED_TRACE(order);
        std::vector<const MeshRenderer*> list = order ? std::vector<const MeshRenderer*>{far, nearer}
                                                      : std::vector<const MeshRenderer*>{nearer, far};
        Image image = DrawMeshPicture(list, view);
        ASSERT_EQ(image.width, 80);
        ASSERT_EQ(image.height, 40);
        uint8_t px[4];
        image.GetPixel(40, 20, px);
        EXPECT_GT(px[2], 150);
        EXPECT_LT(px[0], 30);
        EXPECT_EQ(px[3], 255);
        image.GetPixel(20, 20, px);
        EXPECT_GT(px[0], 150);
        EXPECT_LT(px[2], 30);
        image.GetPixel(2, 2, px);
        EXPECT_EQ(px[3], 0);
        // The red box is four times as wide as high and fills the width inside the margins (8 pixels,
        // a tenth of the larger side).
        int left = -1, right = -1;
        for (int x = 0; x < 80; ++x) {
            image.GetPixel(x, 20, px);
            if (px[3] > 127) {
                right = x;
                if (left < 0)
                    left = x;
            }
        }
        EXPECT_NEAR(left, 8, 1);
        EXPECT_NEAR(right, 71, 1);
    }
    EXPECT_EQ(DrawMeshPicture({}, view).pixels.size(), size_t(80 * 40 * 4));
}

} // namespace
} // namespace vt
