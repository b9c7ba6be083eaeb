// The player's car on a test track: acceleration, top speed, cornering, holding on a slope, drifting and
// fast crossings of walls and triggers, driven through the keyboard readings alone. A stand-in for the
// game's driving assistant writes what the game writes every step.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>

#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/wheel_collider.h"
#include "platform/render/particle_system.h"
#include "platform/scene/engine.h"
#include "platform/vehicle/driver_input.h"
#include "platform/vehicle/fake_vehicle_hooks.h"
#include "platform/vehicle/ground_effects.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_scene.h"
#include "platform/vehicle/wheel_unit.h"

namespace skarveld {
namespace {

constexpr float kStep = TimeState::kFixedDeltaTime;  // s, one physics step per frame
constexpr float kRoadLength = 6000.0f;               // m, straight ahead of the start
constexpr float kDriftStiffness = 0.35f;             // sideways road grip in drift mode
constexpr float kNormalStiffness = 1.52f;            // sideways road grip otherwise

/// What the game's driving assistant writes every physics step: torque that grows with speed, the final
/// drive, brake damping, the bend and nitro pushes and the drift-mode grip; late in the frame it holds an
/// idle car with the handbrake.
class TestAssistant final : public Component {
public:
    explicit TestAssistant(float baseValue) : value_(baseValue) {}
    bool driftMode = false;

    int ExecutionOrder() const override { return -10; }
    void OnFixedUpdate() override {
        auto* car = GetComponent<VehicleController>();
        Rigidbody* body = car->Body();
        float dt = Time().deltaTime;
        float v = car->Speed();
        if (car->handbrakeInput == 0.0f) {
            // A bend lasts a second of steering; letting go of the wheel or holding it longer ends it.
            if (car->steerInput != 0.0f && (bendTimer_ += dt) < 1.0f) {
                bendCurrent_ = Mathf::Lerp(bendCurrent_, bend_, 2.0f * dt);
                body->AddForce(car->GameObject().Right() * (v / bendCurrent_ * car->steerInput),
                               ForceMode::VelocityChange);
            } else {
                bendCurrent_ = 1000.0f;
                bendTimer_ = 0.0f;
            }
        }
        car->SetEngineTorque(Mathf::Clamp(v * v / 34.0f + 200.0f, 200.0f, 800.0f + 300.0f * value_));
        bool braking = car->brakeInput > 0.0f || car->handbrakeInput > 0.0f;
        body->SetLinearDamping(braking ? 0.04f + 0.5f * value_ : 0.04f);
        body->AddForce(car->GameObject().Forward() * (car->boostInput * car->Direction() * value_ / 24.0f),
                       ForceMode::VelocityChange);
        car->SetFinalDriveRatio(2.4f + 3.0f * value_);
        bend_ = car->Drifting() ? 280.0f - 200.0f * value_ : 350.0f - 300.0f * value_;
        car->counterSteering = !driftMode;
        scene->Friction().Entries().front().sidewaysStiffness = driftMode ? kDriftStiffness : kNormalStiffness;
    }
    void OnLateUpdate() override {
        auto* car = GetComponent<VehicleController>();
        if (car->Speed() < 1.0f && car->gasInput == 0.0f && car->brakeInput == 0.0f) car->handbrakeInput = 1.0f;
    }

    VehicleScene* scene = nullptr;

private:
    float value_;
    float bend_ = 1000.0f;
    float bendCurrent_ = 1000.0f;
    float bendTimer_ = 0.0f;
};

/// The keys as the player holds them, read in the frame step as the devices are.
class TestKeyboard final : public Component {
public:
    KeyboardReading keys;

private:
    void OnUpdate() override { GetComponent<VehicleController>()->FeedKeyboard(keys); }
};

/// Counts the trigger crossings of the car.
class TriggerCount final : public Component {
public:
    int enters = 0;

private:
    void OnTriggerEnter(Collider&) override { ++enters; }
};

struct TrackOptions {
    float baseValue = 0.3f;
    float slopeDegrees = 0.0f;  ///< The road pitched about x; positive dips toward +z.
    float headingDegrees = 0.0f;
    bool wallAndGate = false;  ///< A gate trigger and then a wall across the road far ahead.
};

constexpr float kGateAt = 2400.0f;  // m ahead of the start
constexpr float kWallAt = 2500.0f;  // m

class VehicleDrive : public ::testing::Test {
protected:
    VehicleController& Build(const TrackOptions& options) {
        engine.Scenes().Register(1, "Track", [&, options](Scene& scene) {
            registry = &scene.CreateObject("vehicles").AddComponent<VehicleScene>();
            scene.CreateObject("installer").AddComponent<testing::HooksInstaller>(hooks, registry);
            Object& road = scene.CreateObject("road");
            Quaternion pitch = Euler(options.slopeDegrees, 0.0f, 0.0f);
            road.SetRotation(pitch);
            road.SetPosition(Rotate(pitch, Vector3(0.0f, -0.5f, kRoadLength / 2.0f - 200.0f)));
            road.AddComponent<BoxCollider>().SetSize({600.0f, 1.0f, kRoadLength});
            if (options.wallAndGate) {
                Object& gate = scene.CreateObject("gate");
                gate.SetPosition({0.0f, 1.5f, kGateAt});
                auto& trigger = gate.AddComponent<BoxCollider>();
                trigger.SetSize({600.0f, 3.0f, 0.2f});
                trigger.SetTrigger(true);
                Object& wall = scene.CreateObject("wall");
                wall.SetPosition({0.0f, 2.0f, kWallAt});
                wall.AddComponent<BoxCollider>().SetSize({600.0f, 4.0f, 0.5f});
            }
            Object& car = scene.CreateObject("car");
            car.SetPosition(Rotate(pitch, Vector3(0.0f, 0.12f, 0.0f)));  // as it rests on its springs
            car.SetRotation(pitch * Euler(0.0f, options.headingDegrees, 0.0f));
            auto& body = car.AddComponent<Rigidbody>();
            body.SetMass(1400.0f);
            body.SetAngularDamping(2.0f);
            body.SetCenterOfMass({0.0f, 0.35f, 0.0f});
            body.SetSleepThreshold(0.0f);  // the wheels must hold it still themselves
            // The body's box reaches down past the wheels' hanging points, as a real body does.
            Object& shell = scene.CreateObject("shell", &car);
            shell.SetLocalPosition({0.0f, 0.6f, 0.0f});
            shell.AddComponent<BoxCollider>().SetSize({1.8f, 0.9f, 4.2f});
            const struct {
                WheelPosition at;
                Vector3 where;
            } wheels[] = {{WheelPosition::FrontLeft, {-0.8f, 0.35f, 1.35f}},
                          {WheelPosition::FrontRight, {0.8f, 0.35f, 1.35f}},
                          {WheelPosition::RearLeft, {-0.8f, 0.35f, -1.3f}},
                          {WheelPosition::RearRight, {0.8f, 0.35f, -1.3f}}};
            for (const auto& w : wheels) {
                Object& wheel = scene.CreateObject("wheel", &car);
                wheel.SetLocalPosition(w.where);
                auto& collider = wheel.AddComponent<WheelCollider>();
                collider.SetRadius(0.34f);
                collider.SetSuspensionDistance(0.25f);
                collider.SetSuspensionSpring({35000.0f, 4000.0f, 0.5f});
                auto& unit = wheel.AddComponent<WheelUnit>();
                unit.position = w.at;
                bool front = w.at == WheelPosition::FrontLeft || w.at == WheelPosition::FrontRight;
                unit.steers = front;
                unit.drives = !front;
                unit.handbrakeActs = !front;
            }
            controller = &car.AddComponent<VehicleController>();
            assistant = &car.AddComponent<TestAssistant>(options.baseValue);
            assistant->scene = registry;
            triggers = &car.AddComponent<TriggerCount>();
            keyboard = &car.AddComponent<TestKeyboard>();
        });
        engine.Scenes().LoadSceneNow(1);
        Drive({}, 1.0f);  // settle on the springs
        return *controller;
    }

    /// Holds the keys for a time; `each` sees every step and may change the keys or stop early (false).
    void Drive(KeyboardReading keys, float seconds, const std::function<bool(KeyboardReading&)>& each = {}) {
        for (int i = 0; i < static_cast<int>(seconds / kStep); ++i) {
            if (each && !each(keys)) return;
            keyboard->keys = keys;
            engine.Tick(kStep);
            ASSERT_TRUE(IsFinite(Car().Position()));
        }
    }
    static KeyboardReading Keys(float vertical, float horizontal = 0.0f, bool handbrake = false, bool boost = false) {
        KeyboardReading keys;
        keys.vertical = vertical;
        keys.horizontal = horizontal;
        keys.handbrakeHeld = handbrake;
        keys.boostHeld = boost;
        return keys;
    }
    /// Full gas straight ahead until the speed is reached.
    void Reach(float kmh) {
        Drive(Keys(1.0f), 60.0f, [&](KeyboardReading&) { return controller->Speed() < kmh; });
        ASSERT_GE(controller->Speed(), kmh);
    }

    Object& Car() const { return controller->GameObject(); }
    float Tilt() const { return Angle(Car().Up(), Vec3::Up); }

    testing::FakeVehicleHooks hooks;
    Engine engine;
    VehicleScene* registry = nullptr;
    VehicleController* controller = nullptr;
    TestAssistant* assistant = nullptr;
    TriggerCount* triggers = nullptr;
    TestKeyboard* keyboard = nullptr;
};

TEST_F(VehicleDrive, BaseCarReachesAHundredInFiveToEightSecondsAndTopsOneEighty) {
    VehicleController& car = Build({.baseValue = 0.3f});
    float elapsed = 0.0f, hundredAt = -1.0f, top = 0.0f;
    Drive(Keys(1.0f), 60.0f, [&](KeyboardReading&) {
        if (hundredAt < 0.0f && car.Speed() >= 100.0f) hundredAt = elapsed;
        top = std::max(top, car.Speed());
        elapsed += kStep;
        return true;
    });
    std::printf("base car: 100 km/h after %.2f s, top %.1f km/h\n", hundredAt, top);
    EXPECT_GE(hundredAt, 5.0f);
    EXPECT_LE(hundredAt, 8.0f);
    EXPECT_GE(top, 180.0f);
    EXPECT_LT(Tilt(), 5.0f);
}

TEST_F(VehicleDrive, BestCarPassesTwoThirtyEightWithinOnePointTwoKilometresOnNitro) {
    VehicleController& car = Build({.baseValue = 0.84f});
    float passedAt = -1.0f;
    Drive(Keys(1.0f), 60.0f, [&](KeyboardReading& keys) {
        keys.boostHeld = car.Nitro().CanStartBoost() || car.boostInput > 0.0f;
        if (car.Speed() >= 238.0f) {
            passedAt = Car().Position().z;
            return false;
        }
        return Car().Position().z < 1500.0f;
    });
    std::printf("best car: 238 km/h after %.0f m\n", passedAt);
    EXPECT_GT(passedAt, 0.0f);
    EXPECT_LE(passedAt, 1200.0f);
}

// A new body hangs its wheels elsewhere: once they are refitted, the tyres still push at the height
// of the centre of mass, so full gas neither pitches the car nor lifts load off the driven wheels.
TEST_F(VehicleDrive, RefittedWheelsKeepTheDrivenWheelsLoadedUnderFullGas) {
    VehicleController& car = Build({.baseValue = 0.84f});
    for (WheelUnit* unit : car.Wheels()) {
        unit->GameObject().SetLocalPosition(unit->GameObject().LocalPosition() + Vector3(0.0f, 0.2f, 0.0f));
        unit->Collider()->SetRadius(0.3f);
    }
    car.RefreshWheels();
    Drive({}, 2.0f);  // settle on the new wheels
    auto rearLoad = [&] {
        float load = 0.0f;
        for (WheelUnit* unit : car.Wheels()) {
            WheelHit hit;
            if (unit->drives && unit->Collider()->GetGroundHit(hit)) load += hit.force;
        }
        return load;
    };
    const float standing = rearLoad();
    ASSERT_GT(standing, 0.0f);
    float lightest = standing;
    Drive(Keys(1.0f), 6.0f, [&](KeyboardReading&) {
        lightest = std::min(lightest, rearLoad());
        return true;
    });
    std::printf("driven wheels: %.0f N standing, at least %.0f N under full gas\n", standing, lightest);
    EXPECT_GT(lightest, 0.95f * standing);
}

struct LockCase {
    float baseValue;
    float kmh;
};

class FullLock : public VehicleDrive, public ::testing::WithParamInterface<LockCase> {};

TEST_P(FullLock, NeitherRollsNorSpins) {
    const LockCase& c = GetParam();
    Build({.baseValue = c.baseValue});
    Reach(c.kmh);
    float worstTilt = 0.0f, worstSlip = 0.0f;
    for (float side : {1.0f, -1.0f}) {
        Drive(Keys(1.0f, side), 4.0f, [&](KeyboardReading&) {
            worstTilt = std::max(worstTilt, Tilt());
            worstSlip = std::max(worstSlip, std::fabs(controller->SlipAngle()));
            return true;
        });
    }
    std::printf("full lock from %.0f km/h (%.2f): tilt %.1f, slip %.1f degrees\n", c.kmh, c.baseValue, worstTilt,
                worstSlip);
    EXPECT_LT(worstTilt, 10.0f);
    EXPECT_LT(worstSlip, 20.0f);
    EXPECT_FALSE(controller->Drifting());
}

INSTANTIATE_TEST_SUITE_P(VehicleDrive, FullLock,
                         ::testing::Values(LockCase{0.3f, 20.0f}, LockCase{0.3f, 80.0f}, LockCase{0.3f, 150.0f},
                                           LockCase{0.3f, 200.0f}, LockCase{0.84f, 80.0f}, LockCase{0.84f, 180.0f},
                                           LockCase{0.84f, 260.0f}));

class Slope : public VehicleDrive, public ::testing::WithParamInterface<float> {};

TEST_P(Slope, HeldCarNeitherCreepsNorShakes) {
    Build({.baseValue = 0.3f, .slopeDegrees = 10.0f, .headingDegrees = GetParam()});
    Drive({}, 3.0f);
    Vector3 settled = Car().Position();
    float worstSpin = 0.0f, worstSpeed = 0.0f;
    Drive({}, 10.0f, [&](KeyboardReading&) {
        worstSpin = std::max(worstSpin, Magnitude(controller->Body()->AngularVelocity()));
        worstSpeed = std::max(worstSpeed, Magnitude(controller->Body()->Velocity()));
        return true;
    });
    EXPECT_EQ(controller->handbrakeInput, 1.0f);
    EXPECT_LT(Distance(Car().Position(), settled), 0.002f);
    EXPECT_LT(worstSpeed, 0.01f);
    EXPECT_LT(worstSpin, 0.01f);
}

// Facing down the slope, up it and across it.
INSTANTIATE_TEST_SUITE_P(VehicleDrive, Slope, ::testing::Values(0.0f, 180.0f, 90.0f));

struct CornerCase {
    const char* name;
    float steer;
    bool handbrake;
    bool drifts;
};

class Cornering : public VehicleDrive, public ::testing::WithParamInterface<CornerCase> {};

TEST_P(Cornering, OnlyAHandbrakeTurnRaisesTheDriftFlag) {
    const CornerCase& c = GetParam();
    Build({.baseValue = 0.3f});
    Reach(80.0f);
    bool drifted = false;
    Drive(Keys(0.0f, c.steer, c.handbrake), 1.0f, [&](KeyboardReading&) {
        drifted |= controller->Drifting();
        return true;
    });
    Drive(Keys(0.3f, c.steer), 2.0f, [&](KeyboardReading&) {
        drifted |= controller->Drifting();
        return true;
    });
    EXPECT_EQ(drifted, c.drifts);
    EXPECT_LT(Tilt(), 10.0f);
}

INSTANTIATE_TEST_SUITE_P(VehicleDrive, Cornering,
                         ::testing::Values(CornerCase{"HandbrakeTurn", 1.0f, true, true},
                                           CornerCase{"HalfLock", 0.5f, false, false},
                                           CornerCase{"FullLock", -1.0f, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(VehicleDrive, DriftModeSlideIsHeldOnKeysAndEndsAtWill) {
    VehicleController& car = Build({.baseValue = 0.3f});
    assistant->driftMode = true;
    Reach(80.0f);
    Drive(Keys(0.0f, 1.0f, true), 0.3f);  // a flick of the handbrake and then power throws the tail out
    Drive(Keys(1.0f, 1.0f), 0.7f);        // a flick with the handbrake throws the tail out
    ASSERT_TRUE(car.Drifting());
    // A driver on keys: steer into the slide while it grows, gas to keep the tail out, lift as it fades.
    float held = 0.0f;
    Drive(Keys(1.0f, 1.0f), 3.5f, [&](KeyboardReading& keys) {
        float slip = car.SlipAngle();  // negative: the travel runs left of the heading, the tail out
        keys.horizontal = slip < -35.0f ? -1.0f : (slip < -20.0f ? 0.0f : 1.0f);
        keys.vertical = slip < -30.0f ? 0.0f : 1.0f;
        if (!car.Drifting()) return false;
        held += kStep;
        return true;
    });
    std::printf("drift held %.2f s at %.0f km/h\n", held, car.Speed());
    EXPECT_GE(held, 3.0f);
    EXPECT_LT(Tilt(), 10.0f);
    // Straighten and lift: the slide ends and the car runs on upright.
    float endedAfter = -1.0f, elapsed = 0.0f;
    Drive(Keys(0.0f), 3.0f, [&](KeyboardReading& keys) {
        keys.horizontal = Mathf::Clamp(car.SlipAngle() / 15.0f, -1.0f, 1.0f);
        if (endedAfter < 0.0f && !car.Drifting()) endedAfter = elapsed;
        elapsed += kStep;
        return true;
    });
    EXPECT_GE(endedAfter, 0.0f);
    EXPECT_LT(endedAfter, 1.5f);
    EXPECT_FALSE(car.Drifting());
    EXPECT_LT(std::fabs(car.SlipAngle()), 10.0f);
    EXPECT_LT(Tilt(), 10.0f);
}

class TyreEffectsOn : public VehicleDrive, public ::testing::WithParamInterface<bool> {};

TEST_P(TyreEffectsOn, ASlideLeavesMarksAndSmokeThatEndWithIt) {
    bool motorcycle = GetParam();
    hooks.motorcycle = motorcycle;
    VehicleController& car = Build({.baseValue = 0.3f});
    GroundEffects& rear = GroundEffects::Attach(*car.Wheel(WheelPosition::RearLeft));
    auto* smoke = rear.GameObject().GetComponentInChildren<ParticleSystem>();
    ASSERT_NE(smoke, nullptr);
    Reach(80.0f);
    EXPECT_EQ(rear.CurrentMark(), nullptr);  // a tyre that rolls leaves nothing
    EXPECT_EQ(smoke->emissionRate, 0.0f);
    bool marked = false, smoked = false;
    Drive(Keys(0.0f, 1.0f, true), 1.0f, [&](KeyboardReading&) {
        marked |= rear.CurrentMark() != nullptr;
        smoked |= smoke->emissionRate > 0.0f;
        return true;
    });
    EXPECT_TRUE(smoked);
    EXPECT_EQ(marked, !motorcycle);  // a motorcycle leaves no skid marks
    Drive(Keys(0.0f), 3.0f);
    EXPECT_EQ(rear.CurrentMark(), nullptr);
    EXPECT_EQ(smoke->emissionRate, 0.0f);
    EXPECT_EQ(rear.FinishedMarks() > 0, !motorcycle);
}

INSTANTIATE_TEST_SUITE_P(VehicleDrive, TyreEffectsOn, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Motorcycle" : "Car"; });

TEST_F(VehicleDrive, AtTwoHundredSixtyTheCarMissesNoTriggerAndPassesNoWall) {
    VehicleController& car = Build({.baseValue = 1.0f, .wallAndGate = true});
    float speedAtGate = 0.0f;
    Drive(Keys(1.0f), 80.0f, [&](KeyboardReading& keys) {
        keys.boostHeld = car.Nitro().CanStartBoost() || car.boostInput > 0.0f;
        if (Car().Position().z < kGateAt) speedAtGate = car.Speed();
        return true;
    });
    std::printf("gate crossed at %.0f km/h\n", speedAtGate);
    EXPECT_GE(speedAtGate, 260.0f);
    EXPECT_EQ(triggers->enters, 1);
    EXPECT_LT(Car().Position().z, kWallAt);
}

}  // namespace
}  // namespace skarveld
