// Wheel colliders driven directly, as the game drives its traffic and police cars: torques of 10^12 N·m per
// second of step, full-turn steer angles and forward stiffnesses that the police grip law can raise far
// above a tyre's. Whatever they are given, the cars stay finite and on their wheels.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/wheel_collider.h"
#include "platform/scene/engine.h"

namespace skarveld {
namespace {

constexpr float kStep = TimeState::kFixedDeltaTime;  // s
constexpr float kHugeTorque = 1e12f * kStep;         // N·m on each front wheel
constexpr float kFullBrake = 2e12f * kStep;          // N·m, traffic with the gas lifted
constexpr float kPoliceRearTorque = 1e5f * kStep;    // N·m on each rear wheel of the police car
constexpr float kMass = 1400.0f;                     // kg
constexpr float kCentreAboveGround = 0.5f + 0.125f;  // m, the centre of mass above the road at rest

struct DrivenCase {
    const char* name;
    float forceHeightShare;  ///< Where the tyre forces act, as a share of the centre of mass's height.
    float linearDamping;
    float sidewaysStiffness;
    float forwardStiffness;
    float rearTorque;  ///< N·m
    bool braking;      ///< Gas lifted: the full brake instead of the drive.
};

class DrivenWheels : public ::testing::TestWithParam<DrivenCase> {
protected:
    void SetUp() override {
        engine.Scenes().Register(0, "Road", [&](Scene& scene) {
            Object& road = scene.CreateObject("road");
            road.SetPosition({0.0f, -0.5f, 0.0f});
            road.AddComponent<BoxCollider>().SetSize({3000.0f, 1.0f, 3000.0f});
            Object& car = scene.CreateObject("car");
            car.SetPosition({0.0f, 0.12f, 0.0f});
            BoxCollider& chassis = car.AddComponent<BoxCollider>();
            chassis.SetSize({1.8f, 0.5f, 4.2f});
            chassis.SetCenter({0.0f, 0.7f, 0.0f});
            body = &car.AddComponent<Rigidbody>();
            body->SetMass(kMass);
            body->SetAngularDamping(2.0f);
            body->SetLinearDamping(GetParam().linearDamping);
            body->SetCenterOfMass({0.0f, 0.5f, 0.0f});
            const Vector3 hangs[] = {
                {-0.8f, 0.35f, 1.3f}, {0.8f, 0.35f, 1.3f}, {-0.8f, 0.35f, -1.3f}, {0.8f, 0.35f, -1.3f}};
            for (const Vector3& at : hangs) {
                Object& hub = scene.CreateObject("wheel", &car);
                hub.SetLocalPosition(at);
                WheelCollider& wheel = hub.AddComponent<WheelCollider>();
                wheel.SetRadius(0.35f);
                wheel.SetSuspensionDistance(0.25f);
                wheel.SetSuspensionSpring({35000.0f, 4000.0f, 0.5f});
                wheel.SetForceAppPointDistance(kCentreAboveGround * GetParam().forceHeightShare);
                WheelFrictionCurve sideways = wheel.SidewaysFriction();
                sideways.stiffness = GetParam().sidewaysStiffness;
                wheel.SetSidewaysFriction(sideways);
                wheels.push_back(&wheel);
            }
        });
        engine.Scenes().LoadSceneNow(0);
    }

    /// One physics step with the game's writes: front drive or brake, rear torque, steer, forward grip.
    void Step(float steerDegrees) {
        const DrivenCase& c = GetParam();
        for (std::size_t i = 0; i < wheels.size(); ++i) {
            bool front = i < 2;
            WheelFrictionCurve forward{0.4f, 1.0f, 0.8f, 0.5f, c.forwardStiffness};
            wheels[i]->SetForwardFriction(forward);
            wheels[i]->SetMotorTorque(front ? (c.braking ? 0.0f : kHugeTorque) : c.rearTorque);
            wheels[i]->SetBrakeTorque(front && c.braking ? kFullBrake : 0.0f);
            wheels[i]->SetSteerAngle(front ? steerDegrees : 0.0f);
        }
        engine.Tick(kStep);
    }

    Engine engine;
    Rigidbody* body = nullptr;
    std::vector<WheelCollider*> wheels;
};

TEST_P(DrivenWheels, StayFiniteAndUpright) {
    const DrivenCase& c = GetParam();
    float worstTilt = 0.0f;
    // Straight, then steered with full-turn angles both ways: 350 is ten degrees to the left.
    for (float steer : {0.0f, 350.0f, 30.0f, 330.0f, 10.0f}) {
        for (int i = 0; i < 100; ++i) {
            Step(steer);
            Object& car = body->GameObject();
            ASSERT_TRUE(IsFinite(car.Position())) << c.name << " at steer " << steer;
            ASSERT_TRUE(IsFinite(body->Velocity()) && IsFinite(body->AngularVelocity()));
            for (WheelCollider* wheel : wheels) {
                ASSERT_TRUE(std::isfinite(wheel->Rpm()));
                WheelHit hit;
                if (wheel->GetGroundHit(hit)) {
                    ASSERT_TRUE(std::isfinite(hit.force) && IsFinite(hit.point));
                }
            }
            worstTilt = std::max(worstTilt, Angle(car.Up(), Vec3::Up));
        }
    }
    EXPECT_LT(worstTilt, 20.0f) << c.name;
    int grounded = 0;
    for (WheelCollider* wheel : wheels) grounded += wheel->IsGrounded() ? 1 : 0;
    EXPECT_EQ(grounded, 4) << c.name;
    EXPECT_LT(std::fabs(body->GameObject().Position().y), 1.0f) << c.name;  // neither launched nor sunk
}

// Traffic: forces a fifth of the way down from the centre of mass, damping 0.7, sideways stiffness 2,
// forward stiffness 4 (10 with the speed boost), driving or braking. Police: forces at the centre of
// mass, damping 1, sideways 6, the rear wheels pushed too, and the grip law's stiffness from a car
// close behind its aim point at a standstill up to one 60 m away with the player at 220 km/h.
INSTANTIATE_TEST_SUITE_P(
    Vehicle, DrivenWheels,
    ::testing::Values(
        DrivenCase{"Traffic", 0.8f, 0.7f, 2.0f, 4.0f, 0.0f, false},
        DrivenCase{"TrafficSpeedBoost", 0.8f, 0.7f, 2.0f, 10.0f, 0.0f, false},
        DrivenCase{"TrafficBraking", 0.8f, 0.7f, 2.0f, 4.0f, 0.0f, true},
        DrivenCase{"PoliceClose", 1.0f, 1.0f, 6.0f, 6.0f * 0.2f, kPoliceRearTorque, false},
        DrivenCase{"PoliceChasing", 1.0f, 1.0f, 6.0f, 8.0f * (220.0f / 80.0f + 0.2f), kPoliceRearTorque, false},
        DrivenCase{"PoliceFarBehind", 1.0f, 1.0f, 6.0f, 60.0f * (220.0f / 80.0f + 0.2f), kPoliceRearTorque, false},
        DrivenCase{"PoliceNoGrip", 1.0f, 1.0f, 6.0f, 0.0f, kPoliceRearTorque, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace skarveld
