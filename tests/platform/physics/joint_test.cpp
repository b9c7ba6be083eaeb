/*
 * Runs bodies tied by joints through physics steps and checks where they end up. One test tows a
 * trailer on a hinge and measures the gap at the hitch; the other hangs a sign from a fixed joint,
 * once per break force. Each joint is set up before the first step.
 */
#include "platform/physics/joint.h"
#include "physics_fixture.h"

namespace skarveld::testing {
namespace {

TEST_F(PhysicsTest, HingedTrailerFollowsTheTruckAtItsHitch) {
    Rigidbody& truck = Body("Truck", {0, 0, 0}, {2, 1, 4}, 1000.0f);
    Rigidbody& trailer = Body("Trailer", {0, 0, -5}, {2, 1, 5}, 800.0f);
    HingeJoint& hitch = trailer.GameObject().AddComponent<HingeJoint>();
    hitch.SetConnectedBody(&truck);
    // Trailer centre z -5 plus 2.5 puts the hitch at world z -2.5, half a metre behind the truck's
    // rear face at -2, so the boxes start apart.
    hitch.SetAnchor({0, 0, 2.5f});
    hitch.SetAxis(Vec3::Up);
    Step();
    truck.SetVelocity({0, 0, 10});
    for (int i = 0; i < 100; ++i) {
        // The sideways part pulls the truck off line, so the hinge has to swing while it tows.
        truck.AddForce({2000, 0, 2000});
        Step();
    }
    Vector3 hitchOnTrailer = trailer.GameObject().TransformPoint({0, 0, 2.5f});
    Vector3 hitchOnTruck = truck.GameObject().TransformPoint({0, 0, -2.5f});
    EXPECT_LT(Distance(hitchOnTrailer, hitchOnTruck), 0.05f);
    EXPECT_GT(trailer.GameObject().Position().z, 5.0f);
    // A hinge about up lets the trailer swing but not roll or pitch against the truck.
    EXPECT_LT(Angle(trailer.GameObject().Up(), truck.GameObject().Up()), 1.0f);
    EXPECT_FALSE(hitch.IsBroken());
}

struct LinkCase {
    float breakForce;  ///< N
    bool breaks;
};

class BreakableLink : public PhysicsTest, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(BreakableLink, HoldsAWeightBelowItsStrengthAndBreaksAbove) {
    // A 10 kg sign hung from the world weighs 98 N.
    Rigidbody& sign = Body("Sign", {0, 5, 0}, Vector3(1.0f), 10.0f, true);
    FixedJoint& link = sign.GameObject().AddComponent<FixedJoint>();
    link.SetAnchor({0, 0.5f, 0});
    link.SetBreakForce(GetParam().breakForce);
    Step(50);
    EXPECT_EQ(link.IsBroken(), GetParam().breaks);
    if (GetParam().breaks) {
        // Falling over a metre from y 5 shows the broken joint no longer carries the sign.
        EXPECT_LT(sign.GameObject().Position().y, 4.0f);
    } else {
        EXPECT_NEAR(sign.GameObject().Position().y, 5.0f, 0.01f);
    }
}

INSTANTIATE_TEST_SUITE_P(Physics, BreakableLink, ::testing::Values(LinkCase{20.0f, true}, LinkCase{1000.0f, false}));

}  // namespace
}  // namespace skarveld::testing
