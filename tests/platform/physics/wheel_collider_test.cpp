#include <cmath>

#include "physics_fixture.h"
#include "platform/physics/wheel_collider.h"

namespace skarveld::testing {
namespace {

// The trial car: 1400 kg, spring 35000 N/m, damper 4000 N·s/m, 0.25 m of travel, angular damping 2.
constexpr float kMass = 1400.0f;       // kg
constexpr float kTravel = 0.25f;       // m
constexpr float kRadius = 0.35f;       // m
constexpr float kCenterHeight = 0.5f;  // m above the car's origin
constexpr float kHugeTorque = 2e10f;   // N·m, what traffic and police ask for

struct Car {
    Rigidbody* body = nullptr;
    std::vector<WheelCollider*> wheels;  ///< Front left, front right, rear left, rear right.

    Vector3 Position() const { return body->GameObject().Position(); }
    float Speed() const { return Magnitude(body->Velocity()); }
    bool Upright(float maxTiltDegrees) const { return Angle(body->GameObject().Up(), Vec3::Up) < maxTiltDegrees; }
};

/// How a car meets the road: where its tyre forces act, its damping and its sideways grip.
struct Handling {
    float forceHeightShare;  ///< Of the centre of mass's height above the ground.
    float linearDamping;
    float sidewaysStiffness;
};
constexpr Handling kTraffic{0.8f, 0.7f, 2.0f};  // a fifth of the way from the centre of mass down
constexpr Handling kPolice{1.0f, 1.0f, 6.0f};   // at the height of the centre of mass

class Wheels : public PhysicsTest {
public:
    /// A box whose top face passes through the origin; its centre lies `ahead` metres along the slope.
    void Ground(float pitchDegrees, float size = 400.0f, float ahead = 0.0f) {
        BoxCollider& ground = Box("Ground", Vector3(0.0f), {size, 1, size});
        ground.GameObject().SetRotation(Euler(pitchDegrees, 0, 0));
        ground.GameObject().SetPosition(ground.GameObject().Rotation() * Vector3(0, -0.5f, ahead));
    }

    Car MakeCar(const Vector3& at, const Quaternion& rotation, const Handling& handling) {
        Car car;
        Object& object = Make("Car", at);
        object.SetRotation(rotation);
        BoxCollider& chassis = object.AddComponent<BoxCollider>();
        chassis.SetSize({1.8f, 0.5f, 4.2f});
        chassis.SetCenter({0, 0.7f, 0});
        car.body = &object.AddComponent<Rigidbody>();
        car.body->SetMass(kMass);
        car.body->SetAngularDamping(2.0f);
        car.body->SetLinearDamping(handling.linearDamping);
        car.body->SetCenterOfMass({0, kCenterHeight, 0});
        // Resting at the target the car's origin sits half the travel above the contact points.
        float centreAboveGround = kCenterHeight + 0.5f * kTravel;
        const Vector3 hangs[] = {
            {-0.8f, 0.35f, 1.3f}, {0.8f, 0.35f, 1.3f}, {-0.8f, 0.35f, -1.3f}, {0.8f, 0.35f, -1.3f}};
        for (const Vector3& at : hangs) {
            Object& hub = scene->CreateObject("Wheel", &object);
            hub.SetLocalPosition(at);
            WheelCollider& wheel = hub.AddComponent<WheelCollider>();
            wheel.SetRadius(kRadius);
            wheel.SetSuspensionDistance(kTravel);
            wheel.SetSuspensionSpring({35000.0f, 4000.0f, 0.5f});
            wheel.SetForceAppPointDistance(centreAboveGround * handling.forceHeightShare);
            WheelFrictionCurve forward = wheel.ForwardFriction();
            forward.stiffness = 4.0f;
            wheel.SetForwardFriction(forward);
            WheelFrictionCurve sideways = wheel.SidewaysFriction();
            sideways.stiffness = handling.sidewaysStiffness;
            wheel.SetSidewaysFriction(sideways);
            car.wheels.push_back(&wheel);
        }
        return car;
    }
};

struct RestCase {
    const char* name;
    float slopeDegrees;
    float brakeTorque;          ///< N·m on every wheel
    float groundSize = 400.0f;  ///< m; a box kilometres long must hold the wheels as exactly
    float groundAhead = 0.0f;   ///< m from the car to the middle of the box
};

class WheelsAtRest : public Wheels, public ::testing::WithParamInterface<RestCase> {};

TEST_P(WheelsAtRest, SettleWithoutCreepOrJitter) {
    const RestCase& c = GetParam();
    Ground(c.slopeDegrees, c.groundSize, c.groundAhead);
    Quaternion slope = Euler(c.slopeDegrees, 0, 0);
    Car car = MakeCar(Rotate(slope, {0, 0.2f, 0}), slope, kTraffic);
    for (WheelCollider* wheel : car.wheels) wheel->SetBrakeTorque(c.brakeTorque);
    car.body->SetSleepThreshold(0.0f);  // kept awake, so the wheels must hold it still themselves
    Step(150);
    Vector3 settled = car.Position();
    Step(250);
    EXPECT_LT(Distance(car.Position(), settled), 0.0005f);
    EXPECT_LT(car.Speed(), 0.01f);
    EXPECT_TRUE(car.Upright(c.slopeDegrees + 0.5f));
    float weight = kMass * 9.81f * std::cos(c.slopeDegrees * Mathf::Deg2Rad);
    float carried = 0.0f;
    for (WheelCollider* wheel : car.wheels) {
        EXPECT_TRUE(wheel->IsGrounded());
        EXPECT_NEAR(wheel->SprungMass(), kMass / 4.0f, 1.0f);
        WheelHit hit;
        ASSERT_TRUE(wheel->GetGroundHit(hit));
        // Each wheel takes about a quarter; on the slope the lower axle takes more.
        EXPECT_NEAR(hit.force, weight / 4.0f, weight * 0.06f);
        carried += hit.force;
        Vector3 centre;
        Quaternion rotation;
        wheel->GetWorldPose(centre, rotation);
        EXPECT_NEAR(Distance(centre, hit.point), kRadius, 0.01f);
    }
    EXPECT_NEAR(carried, weight, weight * 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Physics, WheelsAtRest,
                         ::testing::Values(RestCase{"Flat", 0.0f, 0.0f}, RestCase{"SlopeBraked", 10.0f, 3000.0f},
                                           RestCase{"FarOnLongFlat", 0.0f, 0.0f, 6000.0f, 2800.0f},
                                           RestCase{"FarOnLongSlopeBraked", 10.0f, 3000.0f, 6000.0f, 2800.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Wheels, SlopeWithoutBrakesRollsDown) {
    Ground(10.0f);
    Quaternion slope = Euler(10.0f, 0, 0);
    Car car = MakeCar(Rotate(slope, {0, 0.2f, 0}), slope, kTraffic);
    Step(300);
    // Positive pitch dips the nose, so the ground falls away toward +z.
    EXPECT_LT(car.Position().y, -1.2f);
    EXPECT_TRUE(car.Upright(11.0f));
}

class HugeTorque : public Wheels, public ::testing::WithParamInterface<Handling> {};

TEST_P(HugeTorque, GripBoundsTheForceAndTheCarCruisesUpright) {
    Ground(0.0f);
    Car car = MakeCar({0, 0.2f, 0}, Identity(), GetParam());
    Step(50);
    for (int i = 0; i < 2; ++i) car.wheels[i]->SetMotorTorque(kHugeTorque);
    float fastest = 0.0f;
    float previous = 0.0f;
    for (int i = 0; i < 500; ++i) {
        Step();
        ASSERT_TRUE(IsFinite(car.Position()));
        float speed = car.Speed();
        // No more than grip: the front loads times forward stiffness, plus a margin for load transfer.
        EXPECT_LT((speed - previous) / TimeState::kFixedDeltaTime, 4.0f * 9.81f);
        previous = speed;
        fastest = std::max(fastest, speed);
    }
    EXPECT_GT(fastest, 5.0f);
    EXPECT_LT(fastest, 40.0f);
    EXPECT_TRUE(car.Upright(3.0f));
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(std::isfinite(car.wheels[i]->Rpm()));
        WheelHit hit;
        ASSERT_TRUE(car.wheels[i]->GetGroundHit(hit));
        EXPECT_GT(hit.forwardSlip, car.wheels[i]->ForwardFriction().asymptoteSlip);  // sliding
    }

    // A full-turn steer angle: 350 is 10 degrees to the left.
    float heading = car.body->GameObject().EulerAngles().y;
    for (int i = 0; i < 2; ++i) car.wheels[i]->SetSteerAngle(350.0f);
    float worstTilt = 0.0f;
    for (int i = 0; i < 500; ++i) {
        Step();
        worstTilt = std::max(worstTilt, Angle(car.body->GameObject().Up(), Vec3::Up));
    }
    EXPECT_LT(worstTilt, 20.0f);
    EXPECT_TRUE(IsFinite(car.Position()));
    float turned = Mathf::DeltaAngle(heading, car.body->GameObject().EulerAngles().y);
    EXPECT_TRUE(turned < -10.0f || car.body->AngularVelocity().y < -0.1f) << turned;
}

INSTANTIATE_TEST_SUITE_P(Physics, HugeTorque, ::testing::Values(kTraffic, kPolice));

TEST(WheelFrictionCurve, HoldsThenFallsToTheAsymptote) {
    WheelFrictionCurve curve{0.4f, 1.0f, 0.8f, 0.5f, 1.0f};
    EXPECT_FLOAT_EQ(curve.Evaluate(0.2f), 1.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(-0.6f), 0.75f);
    EXPECT_FLOAT_EQ(curve.Evaluate(5.0f), 0.5f);
}

TEST_F(Wheels, EachWheelStandsOnTheNearestSurfaceUnderItself) {
    // A triangle-mesh street, a loose slab lying on it under the right wheels and a fixed kerb box
    // under the rear left one: each wheel must find its own ground, the nearest one above the street.
    // The street's own frame is turned and lowered, its surface raised back to the ground within it.
    Object& streetObject = Make("Street", {0, -1, 0});
    streetObject.SetRotation(Euler(0, 30, 0));
    auto& street = streetObject.AddComponent<MeshCollider>();
    street.SetMesh({{-20, 1, -20}, {20, 1, -20}, {20, 1, 20}, {-20, 1, 20}}, {0, 2, 1, 0, 3, 2});
    Rigidbody& slab = Body("Slab", {1.5f, 0.05f, 0}, {2.0f, 0.1f, 8.0f}, 500.0f, true);
    slab.SetSleepThreshold(0.0f);  // awake, so it stays among the moving solids
    BoxCollider& kerb = Box("Kerb", {-0.8f, 0.075f, -1.3f}, {1.0f, 0.15f, 1.0f});
    Car car = MakeCar({0, 0.3f, 0}, Identity(), kTraffic);
    car.body->SetSleepThreshold(0.0f);
    for (WheelCollider* wheel : car.wheels) wheel->SetBrakeTorque(3000.0f);
    Step(150);
    const Collider* slabCollider = slab.GetComponent<BoxCollider>();
    const std::pair<const Collider*, float> expected[] = {
        {&street, 0.0f}, {slabCollider, 0.1f}, {&kerb, 0.15f}, {slabCollider, 0.1f}};
    for (std::size_t i = 0; i < car.wheels.size(); ++i) {
        SCOPED_TRACE(i);
        WheelHit hit;
        ASSERT_TRUE(car.wheels[i]->GetGroundHit(hit));
        EXPECT_EQ(hit.collider, expected[i].first) << hit.collider->Name();
        EXPECT_NEAR(hit.point.y, expected[i].second, 0.01f);
        EXPECT_GT(hit.normal.y, 0.99f);
    }
}

TEST_F(Wheels, AirborneWheelHangsAtFullTravel) {
    Car car = MakeCar({0, 10, 0}, Identity(), kTraffic);
    car.body->SetUseGravity(false);
    Step(2);
    Vector3 centre;
    Quaternion rotation;
    car.wheels[0]->GetWorldPose(centre, rotation);
    EXPECT_FALSE(car.wheels[0]->IsGrounded());
    EXPECT_NEAR(centre.y, 10.0f + 0.35f - kTravel, 1e-3f);
}

}  // namespace
}  // namespace skarveld::testing
