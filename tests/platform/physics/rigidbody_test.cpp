/*
 * Checks how a rigid body turns damping, forces, constraints, kinematic moves and direct transform
 * writes into motion. The tests build bodies with the fixture, whose gravity is off unless asked
 * for, then advance whole physics steps and compare velocity and position with hand-derived
 * values. Forces are given between steps and take effect in the next one. A transform written by
 * hand reaches the world at the next step, or at once through SyncTransforms when a query follows
 * directly.
 */
#include <cmath>

#include "physics_fixture.h"

namespace skarveld::testing {
namespace {

// Damping 60 stops a body in one step only while this is longer than 1/60 s; with a shorter step
// the clamp in the damping test would go unexercised.
constexpr float kDt = TimeState::kFixedDeltaTime;

class DampingLaw : public PhysicsTest, public ::testing::WithParamInterface<float> {};

TEST_P(DampingLaw, ScalesVelocityEachStep) {
    const float damping = GetParam();
    Rigidbody& body = Body("Body", Vector3(0.0f));
    body.SetLinearDamping(damping);
    body.SetAngularDamping(damping);
    body.SetVelocity({10, 0, 0});
    body.SetAngularVelocity({0, 2, 0});
    Step(10);
    // Each step multiplies velocity by 1 - damping * dt, so ten steps give the tenth power. The
    // clamp at zero comes before the power: an even power of a negative factor would turn out
    // positive and hide the reversal.
    float factor = std::pow(std::max(0.0f, 1.0f - damping * kDt), 10.0f);
    EXPECT_NEAR(body.Velocity().x, 10.0f * factor, 1e-3f);
    EXPECT_NEAR(body.AngularVelocity().y, 2.0f * factor, 1e-3f);
}

// 0 keeps the speed, 60 would reverse it in one step and so stops the body.
INSTANTIATE_TEST_SUITE_P(Physics, DampingLaw, ::testing::Values(0.0f, 0.7f, 2.0f, 60.0f));

struct ForceCase {
    ForceMode mode;
    float expected;  ///< m/s after one step for 4 units on 2 kg
};

class ForceModes : public PhysicsTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceModes, ActForOneStepWithTheirOwnMassRule) {
    Rigidbody& body = Body("Body", Vector3(0.0f), Vector3(1.0f), 2.0f);
    Step();
    body.AddForce({4, 0, 0}, GetParam().mode);
    Step();
    EXPECT_NEAR(body.Velocity().x, GetParam().expected, 1e-4f);
    // Three more steps without a new force must leave the speed alone, which shows that the force
    // was used up in its step and not applied again.
    Step(3);
    EXPECT_NEAR(body.Velocity().x, GetParam().expected, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Physics, ForceModes,
                         ::testing::Values(ForceCase{ForceMode::Force, 4.0f / 2.0f * kDt},
                                           ForceCase{ForceMode::Acceleration, 4.0f * kDt},
                                           ForceCase{ForceMode::Impulse, 4.0f / 2.0f},
                                           ForceCase{ForceMode::VelocityChange, 4.0f}));

TEST_F(PhysicsTest, ForceOffTheCentreSpinsTheBodyUnlessRotationIsFrozen) {
    Rigidbody& free = Body("Free", {0, 0, 0});
    Rigidbody& frozen = Body("Frozen", {5, 0, 0});
    frozen.SetConstraints(kFreezeRotation | kFreezePositionY);
    Step();
    // An impulse of 10 along z, half a metre out on x, gives an angular impulse of -5 about y. The
    // check below takes the absolute value because the spin is negative.
    free.AddForceAtPosition({0, 0, 10}, {0.5f, 0, 0}, ForceMode::Impulse);
    // Same lever arm as for the free body, plus a push along y. The frozen axis has to swallow the
    // y part while the z part still moves the body.
    frozen.AddForceAtPosition({0, 10, 10}, {5.5f, 0, 0}, ForceMode::Impulse);
    Step(5);
    EXPECT_GT(std::fabs(free.AngularVelocity().y), 1.0f);
    EXPECT_EQ(frozen.AngularVelocity(), Vector3(0.0f));
    EXPECT_FLOAT_EQ(frozen.Velocity().y, 0.0f);
    EXPECT_FLOAT_EQ(frozen.GameObject().Position().y, 0.0f);
    EXPECT_GT(frozen.Velocity().z, 1.0f);
}

TEST_F(PhysicsTest, KinematicSwitchKeepsVelocityAndIgnoresForcesAndGravity) {
    Rigidbody& body = Body("Body", Vector3(0.0f), Vector3(1.0f), 1.0f, true);
    body.SetVelocity({3, 0, 0});
    Step();
    Vector3 before = body.Velocity();
    body.SetKinematic(true);
    Step();
    // Taken one step after the switch, so that the comparison below covers only steps the body
    // spent wholly kinematic.
    Vector3 parked = body.GameObject().Position();
    // This has to be discarded, not kept for later: if it were still pending when the body turns
    // dynamic again, x velocity would come out 100 too high.
    body.AddForce({100, 0, 0}, ForceMode::VelocityChange);
    Step(10);
    EXPECT_EQ(body.GameObject().Position(), parked);

    // Teleported while kinematic, it resumes with the velocity it had.
    body.GameObject().SetPosition({0, 10, 0});
    body.SetKinematic(false);
    Step();
    EXPECT_NEAR(body.Velocity().x, before.x, 1e-4f);
    // The tolerance leaves room for the short fall under gravity in the step just run.
    EXPECT_NEAR(body.GameObject().Position().y, 10.0f, 0.05f);
}

TEST_F(PhysicsTest, KinematicMovePushesDynamicBodies) {
    Rigidbody& pusher = Body("Pusher", {0, 0, 0});
    pusher.SetKinematic(true);
    Rigidbody& crate = Body("Crate", {1.2f, 0, 0});
    for (int i = 0; i < 25; ++i) {
        // The next target is built from the current position, so the sum of 2.5 after 25 moves
        // also proves that each step reached its target in full.
        pusher.MovePosition(pusher.GameObject().Position() + Vector3(0.1f, 0, 0));
        Step();
    }
    EXPECT_NEAR(pusher.GameObject().Position().x, 2.5f, 1e-4f);
    // Two touching unit boxes have centres 1 apart; 0.9 allows for slight overlap. The crate
    // starts at 1.2, with a gap of 0.2 that the pusher closes first.
    EXPECT_GT(crate.GameObject().Position().x, 2.5f + 0.9f);
}

TEST_F(PhysicsTest, WritingTheTransformMovesTheBody) {
    Rigidbody& body = Body("Body", Vector3(0.0f));
    body.SetVelocity({1, 0, 0});
    Step();
    body.GameObject().SetPositionAndRotation({0, 0, 50}, Euler(0, 90, 0));
    // Lets the ray see the new place without a step, which would also move the body.
    world->SyncTransforms();
    auto hit = world->Raycast({0, 0, 45}, Vec3::Forward, 10.0f);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->rigidbody, &body);
    Step();
    // One step of travel from x 0, not two: the write replaced the distance covered before it.
    // Velocity survives the write and stays in world space, so the quarter turn does not redirect
    // it along z.
    EXPECT_NEAR(body.GameObject().Position().x, 1.0f * kDt, 1e-4f);
    EXPECT_NEAR(body.GameObject().Position().z, 50.0f, 1e-4f);
    EXPECT_NEAR(body.GameObject().EulerAngles().y, 90.0f, 1e-2f);
}

TEST_F(PhysicsTest, CentreOfMassFollowsTheSolidsUnlessSet) {
    Rigidbody& body = Body("Body", Vector3(0.0f));
    Object& tail = scene->CreateObject("Tail", &body.GameObject());
    tail.SetLocalPosition({0, 0, 2});
    tail.AddComponent<BoxCollider>();
    Step();
    // Two equal boxes at z 0 and z 2 balance half way between them.
    EXPECT_NEAR(body.CenterOfMass().z, 1.0f, 1e-4f);
    body.SetCenterOfMass({0, -0.5f, 0});
    Step();
    // The tail is still attached, so a centre set by hand must win over the one derived from the
    // colliders.
    EXPECT_EQ(body.CenterOfMass(), Vector3(0, -0.5f, 0));
    EXPECT_NEAR(body.WorldCenterOfMass().y, -0.5f, 1e-4f);
}

TEST_F(PhysicsTest, RestingBodyFallsAsleepAndWakesOnAForce) {
    Box("Floor", {0, -0.5f, 0}, {10, 1, 10});
    Rigidbody& crate = Body("Crate", {0, 0.5f, 0}, Vector3(1.0f), 1.0f, true);
    Step(200);
    EXPECT_TRUE(crate.IsSleeping());
    crate.AddForce({0, 5, 0}, ForceMode::VelocityChange);
    Step();
    EXPECT_FALSE(crate.IsSleeping());
    // A rise of more than 0.05 m within one step shows that the force both woke the crate and was
    // applied in that same step.
    EXPECT_GT(crate.GameObject().Position().y, 0.55f);
}

TEST_F(PhysicsTest, ZeroScaleZeroStepAndBadInputsMakeNoNaN) {
    Box("Floor", {0, -0.5f, 0}, {10, 1, 10});
    Rigidbody& body = Body("Body", {0, 0.5f, 0}, Vector3(1.0f), 1.0f, true);
    // A collapsed box has no volume, which makes any division by its size or inertia a source of
    // NaN.
    body.GameObject().SetLocalScale(Vector3(0.0f));
    body.AddForce({NAN, 0, 0});
    body.AddForce(Vector3(INFINITY), ForceMode::Impulse);
    // Only one component is bad, so checking x alone or testing the others for range would not be
    // enough to reveal it.
    body.SetVelocity({NAN, 1, 1});
    world->PhysicsStep(0.0f);
    engine.Tick(0.0f);
    Step(20);
    EXPECT_TRUE(IsFinite(body.GameObject().Position()));
    EXPECT_TRUE(IsFinite(body.Velocity()));
    EXPECT_TRUE(std::isfinite(body.GameObject().Rotation().w));
    // A zero direction cannot be normalised; the query must answer with no hit even though the
    // floor's surface passes through the origin.
    EXPECT_FALSE(world->Raycast(Vector3(0.0f), Vector3(0.0f), 10.0f).has_value());
}

TEST_F(PhysicsTest, InterpolatedBodyIsDrawnBetweenItsLastTwoSteps) {
    Rigidbody& body = Body("Body", Vector3(0.0f));
    body.SetInterpolation(RigidbodyInterpolation::Interpolate);
    Object& child = scene->CreateObject("Light", &body.GameObject());
    child.SetLocalPosition({0, 1, 0});
    body.SetVelocity({1, 0, 0});
    Step(2);
    // Three steps have now run, so the object stands at 3 dt and the step before left it at 2 dt.
    // With half a step left over, the body is drawn at 2.5 dt.
    engine.Tick(kDt * 1.5f);  // one more step, then half way to the next
    float current = body.GameObject().Position().x;
    float previous = current - 1.0f * kDt;
    EXPECT_NEAR(body.RenderPosition().x, (previous + current) * 0.5f, 1e-4f);
    // The child has no body of its own, so its drawn x must follow the parent's interpolated
    // position while its local height of 1 is kept.
    Matrix4 drawn = PhysicsWorld::RenderMatrix(child);
    EXPECT_NEAR(drawn[3].x, body.RenderPosition().x, 1e-4f);
    EXPECT_NEAR(drawn[3].y, 1.0f, 1e-4f);

    body.GameObject().SetPosition({9, 0, 0});  // a teleport is drawn where it lands
    // A zero-length frame runs no physics step. The half step left over from before would
    // otherwise blend the old place with the new one.
    engine.Tick(0.0f);
    EXPECT_EQ(body.RenderPosition(), Vector3(9, 0, 0));
}

}  // namespace
}  // namespace skarveld::testing
