/*
 * Builds aircraft models from their registered graphics paths and checks the PlaneVisuals
 * component on them: its references, its moving parts and its paint. One fixture serves all the
 * tests, registering the graphics before each and clearing the resources after it. Motion is
 * driven in two ways: Run only advances the world, while the hand-written loops also call the
 * component after each frame. Angles are then read back from the transforms, so the checks see
 * where the parts ended up.
 */
#include "content/aircraft/AircraftGraphics.h"

#include <set>

#include <gtest/gtest.h>

#include "content/aircraft/AircraftDesigns.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "game/aircraft/PaintableModel.h"
#include "game/aircraft/PlaneVisuals.h"

using namespace vt;

namespace {

struct Fleet : ::testing::Test {
    World world;
    void SetUp() override { content::RegisterAircraftGraphics(); }
    void TearDown() override { Resources::Clear(); }
    // Null stands for both failures, no object built and no PlaneVisuals on its root, so one
    // ASSERT_TRUE on the result covers them.
    PlaneVisuals* Make(PlaneName plane)
    {
        Object* o = Resources::Instantiate(content::AircraftGraphicsPath(plane));
        return o ? o->GetComponent<PlaneVisuals>() : nullptr;
    }
    // Advances in fixed steps and rounds a part step up to a whole frame: Run(0.1) takes about
    // five frames of 0.02 s.
    void Run(double seconds)
    {
        for (double t = 0; t < seconds; t += 0.02)
            world.Frame(0.02);
    }
};

Object* Find(PlaneVisuals& v, const std::string& path)
{
    return v.object().FindChild(path);
}

} // namespace

// Every model carries what the visuals component and its callers reach for.
TEST_F(Fleet, EveryAircraftsModelHasItsParts)
{
    // The cast from a counter relies on the enum's values running from zero without gaps.
    for (int i = 0; i < EnumCount<PlaneName>(); ++i) {
        PlaneName plane = PlaneName(i);
        SCOPED_TRACE(ToString(plane));
        PlaneVisuals* v = Make(plane);
        // A failed ASSERT leaves the whole test, so later aircraft go unchecked; the EXPECT lines
        // let the loop carry on.
        ASSERT_TRUE(v);
        ASSERT_TRUE(v->bodyColor);
        ASSERT_EQ(v->bodyColor->materials.size(), 5u); // four paint slots and the unpainted details
        EXPECT_NE(v->bodyColor->materials[4]->name().find("NotShow"), std::string::npos);
        std::set<Wheels> wheels;
        for (auto& g : v->graphicWheels)
            if (g.wheelGraphics)
                wheels.insert(g.wheelPosition);
        // The set merges wheels that share a position, so a model may have several at each place
        // but must have at least one with graphics at all three.
        EXPECT_TRUE(wheels.count(Wheels::FrontWheel) && wheels.count(Wheels::BackLeft) &&
                    wheels.count(Wheels::BackRight));
        EXPECT_EQ(v->tireSmoke.size(), v->graphicWheels.size());
        EXPECT_EQ(v->planeAnimators.size(), 1u);
        EXPECT_FALSE(v->leftWingFlaps.empty());
        EXPECT_EQ(v->leftWingFlaps.size(), v->rightWingFlaps.size());
        // Comparing two booleans tests both directions: the B2Bomber must have no tail flaps, and
        // any other aircraft must have some.
        EXPECT_EQ(v->tailFlaps.empty(), plane == PlaneName::B2Bomber);
        ASSERT_EQ(v->planeCameras.size(), 4u);
        for (auto& c : v->planeCameras)
            EXPECT_TRUE(c.parentObject);
        EXPECT_TRUE(v->leftWingText && v->rightWingText && v->multiplayerName);
        EXPECT_TRUE(v->interior && v->exterior && v->planeShadow && v->planeSounds);
        EXPECT_FALSE(v->steers.empty());
        EXPECT_FALSE(v->throttleSticks.empty());
        EXPECT_FALSE(v->mainLights.empty());
        EXPECT_EQ(v->enginePropellars.empty(), !content::AircraftDesigns::Get(plane).HasPropellers());
        EXPECT_EQ(bool(v->wingAnimator), plane == PlaneName::TupolevTU160);
        // Removes this model before the next is made, so they do not pile up in the world.
        world.DestroyImmediate(&v->object());
    }
}

TEST_F(Fleet, GearRetractsAndComesBackDown)
{
    PlaneVisuals* v = Make(PlaneName::Boeing777);
    ASSERT_TRUE(v);
    Object* leg = Find(*v, "Model/Exterior/LandingGear/MainLegRight");
    ASSERT_TRUE(leg);
    v->Initialize({}, 1000, 6000, true);
    Run(0.1);
    // DeltaAngle gives a signed angle, so a reading of 272 degrees counts as -88 and one of 359.5
    // still passes as close to zero.
    EXPECT_NEAR(Mathf::DeltaAngle(0, leg->transform.localEulerAngles().z), 0, 1);
    v->UpdateLandingTrain(false);
    EXPECT_TRUE(v->animationInProgress);
    // The gear state is sent again after each frame until the flag drops. The cap of 150 frames, 3
    // s of world time, turns a retraction that never ends into a failure below and not a hang.
    for (int i = 0; i < 150 && v->animationInProgress; ++i) {
        world.Frame(0.02);
        v->UpdateLandingTrain(false);
    }
    EXPECT_FALSE(v->animationInProgress);
    EXPECT_NEAR(Mathf::DeltaAngle(0, leg->transform.localEulerAngles().z), -88,
                2); // folded in, under the body
    v->OpenLandingGear();
    // Opening gets just 0.2 s and no UpdateLandingTrain calls, so the leg must be down again
    // within about ten frames.
    Run(0.2);
    EXPECT_NEAR(Mathf::DeltaAngle(0, leg->transform.localEulerAngles().z), 0, 1);
    // A model made with the gear up starts folded.
    PlaneVisuals* up = Make(PlaneName::Concorde);
    up->Initialize({}, 1000, 6000, false);
    Run(0.1);
    // The absolute value accepts a leg folded to either side.
    EXPECT_NEAR(std::abs(Mathf::DeltaAngle(
                    0, Find(*up, "Model/Exterior/LandingGear/MainLegLeft")->transform.localEulerAngles().z)),
                88, 2);
}

TEST_F(Fleet, ControlSurfacesFollowTheStick)
{
    PlaneVisuals* v = Make(PlaneName::Embraer195);
    ASSERT_TRUE(v);
    v->Initialize({}, 1000, 6000, true);
    InputProperties in;
    in.landingGear = true;
    in.rotationZ = 1; // roll right
    in.rotationY = 1; // yaw right
    for (int i = 0; i < 50; ++i) {
        world.Frame(0.02);
        v->UpdateVisuals(in, 3000, true, false, 500, 400, 0);
    }
    double left = Mathf::DeltaAngle(0, v->leftWingFlaps[0]->transform.localEulerAngles().x);
    double right = Mathf::DeltaAngle(0, v->rightWingFlaps[0]->transform.localEulerAngles().x);
    // For a roll the two wings deflect in opposite directions, each to its full angle after 1 s of
    // held stick.
    EXPECT_NEAR(left, -v->maxiWingAngle, 1);
    EXPECT_NEAR(right, v->maxiWingAngle, 1);
    EXPECT_NEAR(Mathf::DeltaAngle(0, v->tailFlaps[0]->transform.localEulerAngles().z), -v->maxTailAngle, 1);
    // Out of taxi mode the flaps went down.
    Object* flap = Find(*v, "Model/Exterior/Flaps/FlapLeft");
    ASSERT_TRUE(flap);
    // UpdateVisuals is not called here: the flaps finish their travel on world frames alone.
    Run(2.5);
    EXPECT_GT(Mathf::DeltaAngle(0, flap->transform.localEulerAngles().x), 20);
    // The brake spreads the surfaces up and down by index.
    in.brake = true;
    for (int i = 0; i < 50; ++i) {
        world.Frame(0.02);
        v->UpdateVisuals(in, 3000, true, false, 500, 400, 0);
    }
    // Roll is still held at 1, so this also shows the brake overriding it: left surface 0 swings
    // from minus maxiWingAngle to plus, while surface 1 goes to minus.
    EXPECT_NEAR(Mathf::DeltaAngle(0, v->leftWingFlaps[0]->transform.localEulerAngles().x), v->maxiWingAngle,
                1);
    EXPECT_NEAR(Mathf::DeltaAngle(0, v->leftWingFlaps[1]->transform.localEulerAngles().x), -v->maxiWingAngle,
                1);
}

TEST_F(Fleet, PaintSlotsAndLetteringTakeTheLivery)
{
    PlaneVisuals* v = Make(PlaneName::AirbusA350);
    ASSERT_TRUE(v);
    // Starting from the model's current look means that only the fields changed below differ when
    // it is written back.
    UpgradeVisual u = v->CurrentVisual();
    ASSERT_EQ(u.bodyColor.size(), 5u);
    EXPECT_EQ(u.textLeftText, "F-WXWB");
    u.bodyColor[1] = CustomColor(0.1f, 0.2f, 0.3f, 1); // the body
    u.bodyColor[2] = CustomColor(0.9f, 0.1f, 0.1f, 1); // the tail
    u.tailText = "VT";
    u.tailTextColor = CustomColor(1, 1, 1, 255);
    v->UpdateVisualUpgrades(u);
    // Index 1 of the livery's colours lands on material 1 of the body renderer: the two lists
    // share their order.
    EXPECT_EQ(v->bodyColor->materials[1]->color(), Color(0.1f, 0.2f, 0.3f, 1));
    // The rudder follows the tail's material, the ailerons and elevators the body's.
    EXPECT_EQ(v->tailFlaps[0]->GetComponent<MeshRenderer>()->material()->color(), Color(0.9f, 0.1f, 0.1f, 1));
    EXPECT_EQ(v->leftWingFlaps[0]->GetComponent<MeshRenderer>()->material()->color(),
              Color(0.1f, 0.2f, 0.3f, 1));
    EXPECT_EQ(v->tailLeftText->text(), "VT");
    EXPECT_EQ(v->tailRightText->color(), Color(1, 1, 1, 255));
    // A new aircraft's customisation is read from its model.
    UpgradeVisual fresh = DefaultUpgradeVisual(PlaneName::Fokker);
    EXPECT_EQ(fresh.bodyColor.size(), 5u);
    EXPECT_EQ(fresh.tailText, "F50");

    ColorType type;
    // The result says whether the name belongs to a paint slot, and the type comes back through
    // the second argument. It starts unset, so it has meaning only after a true result.
    EXPECT_TRUE(PlaneVisuals::TypeOfMaterial("BodyPaint", type));
    EXPECT_EQ(type, ColorType::Body);
    // A name with the NotShow mark, which the fifth body material also carries, must not be
    // offered as paintable.
    EXPECT_FALSE(PlaneVisuals::TypeOfMaterial("Details_NotShow", type));
    EXPECT_FALSE(PlaneVisuals::TypeOfMaterial("Glass", type));
}
