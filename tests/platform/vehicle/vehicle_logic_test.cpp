/*
 * Drives the vehicle logic with made-up inputs in small time steps and checks what comes out. The
 * first tests build a drivetrain, nitro reserve, exhaust flame or friction table directly and feed
 * it speeds, pedals or engine speeds by hand. The later ones load a one-off scene into a running
 * engine, with fake hooks standing in for the game, and keep pointers to the components they built
 * there. Several classes remember earlier steps, so the order of the calls within a test matters.
 */
#include <gtest/gtest.h>

#include "platform/scene/engine.h"
#include "platform/vehicle/chassis.h"
#include "platform/vehicle/driver_input.h"
#include "platform/vehicle/drivetrain.h"
#include "platform/vehicle/driving_buttons.h"
#include "platform/vehicle/exhaust_flame.h"
#include "platform/vehicle/fake_vehicle_hooks.h"
#include "platform/vehicle/free_look_camera.h"
#include "platform/vehicle/ground_friction_table.h"
#include "platform/vehicle/nitro_reserve.h"
#include "platform/vehicle/vehicle_scene.h"
#include "platform/vehicle/vehicle_settings.h"

namespace skarveld {
namespace {

constexpr float kStep = 0.02f;  // s

/// Runs the gearbox up a steady acceleration and records the gears and engine speeds it went through.
TEST(VehicleDrivetrain, ShiftsUpInOrderAndKeepsTheEngineInItsRange) {
    // Speed rises by 0.5 per 0.02 s step, and the gear is compared with that of the step before.
    // Skipping a gear or dropping back would therefore fail at the exact speed where it happened.
    Drivetrain drive;
    int lastGear = 0;
    for (float speed = 0.0f; speed < drive.maxSpeed; speed += 0.5f) {
        drive.Step(kStep, speed, 1.0f, 0.0f);
        EXPECT_GE(drive.Gear(), lastGear) << "no downshift under full gas at " << speed;
        EXPECT_LE(drive.Gear(), lastGear + 1) << "one gear at a time at " << speed;
        EXPECT_GE(drive.EngineRpm(), drive.minEngineRpm);
        EXPECT_LE(drive.EngineRpm(), drive.maxEngineRpm);
        lastGear = drive.Gear();
    }
    // Gears count from zero, so the top gear is the number of ratios minus one.
    EXPECT_EQ(lastGear, static_cast<int>(drive.gearRatios.size()) - 1);
    // Rolling back down with the gas lifted, it drops back to first.
    for (float speed = drive.maxSpeed; speed > 0.0f; speed -= 0.5f) drive.Step(kStep, speed, 0.0f, 0.0f);
    EXPECT_EQ(drive.Gear(), 0);
}

TEST(VehicleDrivetrain, FinalDriveScalesTheWheelTorqueButNotTheEngineSpeed) {
    Drivetrain shortDrive;
    Drivetrain longDrive;
    shortDrive.finalDriveRatio = 4.92f;
    longDrive.finalDriveRatio = 3.3f;
    for (Drivetrain* drive : {&shortDrive, &longDrive}) {
        // Twenty steps are 0.4 s at a constant speed, long enough for a gear change to finish.
        // During a change the wheel torque is 0, and the division below would be 0 / 0.
        for (int i = 0; i < 20; ++i) drive->Step(kStep, 40.0f, 1.0f, 0.0f);
    }
    EXPECT_FLOAT_EQ(shortDrive.EngineRpm(), longDrive.EngineRpm());
    EXPECT_EQ(shortDrive.Gear(), longDrive.Gear());
    // With equal gear and engine speed, the final drive is the one factor left that differs, so
    // the torques stand in its ratio: 4.92 / 3.3, about 1.49.
    EXPECT_NEAR(shortDrive.WheelTorque(1.0f) / longDrive.WheelTorque(1.0f), 4.92f / 3.3f, 1e-4f);
    EXPECT_FLOAT_EQ(shortDrive.WheelTorque(0.0f), 0.0f);
}

TEST(VehicleDrivetrain, TheLimiterAndGearChangesCutTheDrive) {
    Drivetrain drive;
    drive.gearRatios = {2.0f};  // one gear: the limiter is at the top speed
    drive.Step(kStep, drive.maxSpeed, 1.0f, 0.0f);
    EXPECT_EQ(drive.WheelTorque(1.0f), 0.0f);

    Drivetrain shifting;
    shifting.Step(kStep, 0.0f, 1.0f, 0.0f);
    // The car speeds up by 1 per step until a change begins. The bound on the top speed ends the
    // loop if no change ever comes, and the assertion after it then stops the test.
    float speed = 0.0f;
    while (!shifting.ChangingGear() && speed < shifting.maxSpeed) shifting.Step(kStep, speed += 1.0f, 1.0f, 0.0f);
    ASSERT_TRUE(shifting.ChangingGear());
    // Full gas is asked for, yet the torque is exactly 0 while the gears are changing.
    EXPECT_EQ(shifting.WheelTorque(1.0f), 0.0f);
    // Holding the speed for 0.4 s lets the change run out without provoking the next one, after
    // which the drive must return.
    for (int i = 0; i < 20; ++i) shifting.Step(kStep, speed, 1.0f, 0.0f);
    EXPECT_FALSE(shifting.ChangingGear());
    EXPECT_GT(shifting.WheelTorque(1.0f), 0.0f);
}

TEST(VehicleDrivetrain, BrakeAtAStandstillSelectsReverseAndGasSelectsForward) {
    // Directions are 1 for forward and -1 for reverse, and a negative speed means rolling
    // backwards. A pedal that opposes the motion brakes first; the direction flips only near a
    // standstill.
    struct Case {
        float speed, gas, brake;
        int startDirection, direction;
    };
    const Case cases[] = {
        {0.0f, 0.0f, 1.0f, 1, -1},     // brake held at a standstill: reverse
        {40.0f, 0.0f, 1.0f, 1, 1},     // braking while moving stays in drive
        {0.0f, 1.0f, 1.0f, 1, 1},      // both pedals: no change
        {-1.0f, 1.0f, 0.0f, -1, 1},    // gas when nearly stopped in reverse: forward
        {-20.0f, 1.0f, 0.0f, -1, -1},  // gas while reversing fast brakes instead
    };
    for (const Case& c : cases) {
        Drivetrain drive;
        // A new drivetrain starts in forward, so one step with the brake held at a standstill
        // brings it into reverse. The assertion below confirms the starting point before the step
        // under test.
        if (c.startDirection < 0) drive.Step(kStep, 0.0f, 0.0f, 1.0f);
        ASSERT_EQ(drive.Direction(), c.startDirection);
        drive.Step(kStep, c.speed, c.gas, c.brake);
        EXPECT_EQ(drive.Direction(), c.direction) << "speed " << c.speed << " gas " << c.gas << " brake " << c.brake;
    }
    Drivetrain reverse;
    reverse.Step(kStep, 0.0f, 0.0f, 1.0f);
    // Throttle turns the two pedals into one throttle value for the current direction. In reverse
    // the brake pedal supplies it, and the resulting wheel torque is negative.
    EXPECT_LT(reverse.WheelTorque(reverse.Throttle(0.0f, 1.0f)), 0.0f) << "the brake pedal drives backwards";
    // The reverse limit is a positive number, so it is negated to give the backward speed at which
    // the torque must vanish.
    reverse.Step(kStep, -reverse.maxReverseSpeed, 0.0f, 1.0f);
    EXPECT_EQ(reverse.WheelTorque(1.0f), 0.0f) << "reverse is limited";
}

TEST(VehicleNitro, DrainsWhileBoostingStopsWhenEmptyAndRefillsAfterAPause) {
    NitroReserve nitro;
    float burnt = 0.0f;
    int steps = 0;
    // Step returns the boost it really grants, which falls to 0 once the reserve is used up, and
    // that ends the loop.
    while (nitro.Step(kStep, 1.0f) > 0.0f) {
        burnt += kStep;
        // The cap of 10000 steps, or 200 s, turns a reserve that never drains into a failure
        // instead of an endless loop.
        ASSERT_LT(++steps, 10000);
    }
    // Burning time is the full reserve divided by the drain rate. Two steps (0.04 s) of tolerance
    // cover the last partial step and rounding.
    EXPECT_NEAR(burnt, NitroReserve::kFull / nitro.drainRate, 2 * kStep);
    EXPECT_EQ(nitro.Amount(), 0.0f);
    EXPECT_FALSE(nitro.CanStartBoost());

    // Stops two steps short of the refill delay so that rounding cannot carry it over the edge.
    // The 100 steps that follow add 2 s, which takes it well past the pause.
    for (int i = 0; i < static_cast<int>(nitro.refillDelay / kStep) - 2; ++i) nitro.Step(kStep, 0.0f);
    EXPECT_EQ(nitro.Amount(), 0.0f) << "no refill before the pause is over";
    for (int i = 0; i < 100; ++i) nitro.Step(kStep, 0.0f);
    EXPECT_GT(nitro.Amount(), 0.0f);
    // Setting far more than the reserve can hold leaves it exactly full.
    nitro.SetAmount(1e9f);
    EXPECT_EQ(nitro.Amount(), NitroReserve::kFull);
}

TEST(VehicleInput, KeyboardAndGamepadMapToTheFiveInputs) {
    struct Case {
        const char* name;
        KeyboardReading keys;
        float reserve;
        DriverInputs expected;
    };
    // A keyboard reading lists the forward axis, the steering axis, the boost key and the
    // handbrake key. A negative forward axis becomes brake, not negative gas. The boost key
    // presses the gas even when the boost is refused, and the last case shows that a reserve of
    // exactly 5 is still too small.
    const Case cases[] = {
        {"up", {1.0f, 0.0f, false, false}, 100.0f, {1.0f, 0.0f, 0.0f, 0.0f, 0.0f}},
        {"down and left", {-1.0f, -1.0f, false, false}, 100.0f, {0.0f, 1.0f, -1.0f, 0.0f, 0.0f}},
        {"boost key presses the gas", {0.0f, 0.5f, true, true}, 50.0f, {1.0f, 0.0f, 0.5f, 1.0f, 1.0f}},
        {"boost at a reserve of exactly 5", {0.0f, 0.0f, true, false}, 5.0f, {1.0f, 0.0f, 0.0f, 0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        DriverInputs in = FromKeyboard(c.keys, c.reserve);
        EXPECT_EQ(in.gas, c.expected.gas) << c.name;
        EXPECT_EQ(in.brake, c.expected.brake) << c.name;
        EXPECT_EQ(in.steer, c.expected.steer) << c.name;
        EXPECT_EQ(in.handbrake, c.expected.handbrake) << c.name;
        EXPECT_EQ(in.boost, c.expected.boost) << c.name;
    }

    DriverInputs previous{0.3f, 0.0f, 0.2f, 0.0f, 0.0f};
    EXPECT_EQ(FromGamepad({}, 100.0f, previous).gas, 0.3f) << "no pad: the inputs stay";
    // The connected pad overrides the previous inputs: gas, brake and steering pass through
    // unchanged, and the two buttons become 1.
    GamepadReading pad{true, 0.8f, 0.1f, -0.4f, true, true};
    DriverInputs in = FromGamepad(pad, 100.0f, previous);
    EXPECT_EQ(in.gas, 0.8f);
    EXPECT_EQ(in.brake, 0.1f);
    EXPECT_EQ(in.steer, -0.4f);
    EXPECT_EQ(in.handbrake, 1.0f);
    EXPECT_EQ(in.boost, 1.0f);
    // The limit is exclusive: at exactly the minimum reserve the boost button does nothing.
    EXPECT_EQ(FromGamepad(pad, NitroReserve::kMinimumToBoost, previous).boost, 0.0f);
}

TEST(VehicleSettingsStore, RoundTripsThroughTheGamesStoreAndIgnoresBadValues) {
    testing::FakeVehicleHooks hooks;
    VehicleSettings chosen;
    chosen.controllerType = ControllerType::Gamepad;
    chosen.mobileControllerType = MobileControllerType::SteeringWheel;
    chosen.units = SpeedUnit::Mph;
    chosen.steeringSensitivity = 7.0f;
    chosen.highSpeedSteerAngleAtSpeed = 250.0f;
    chosen.useSkidmarks = false;
    chosen.Save(hooks);

    // The second object shares nothing with the first except the hooks, so the chosen values can
    // reach it only through the stored preferences.
    VehicleSettings loaded;
    loaded.Load(hooks);
    EXPECT_EQ(loaded.controllerType, ControllerType::Gamepad);
    EXPECT_EQ(loaded.mobileControllerType, MobileControllerType::SteeringWheel);
    EXPECT_EQ(loaded.units, SpeedUnit::Mph);
    EXPECT_FLOAT_EQ(loaded.steeringSensitivity, 7.0f);
    EXPECT_FLOAT_EQ(loaded.highSpeedSteerAngleAtSpeed, 250.0f);
    EXPECT_FALSE(loaded.useSkidmarks);

    // -7 is no valid choice for the enumerations or the sensitivity. Load must then leave the
    // current value alone, so the copy keeps the chosen values and does not fall back to defaults.
    for (auto& [key, value] : hooks.preferences) value = -7;  // a damaged save
    VehicleSettings kept = loaded;
    kept.Load(hooks);
    EXPECT_EQ(kept.controllerType, ControllerType::Gamepad);
    EXPECT_EQ(kept.units, SpeedUnit::Mph);
    EXPECT_FLOAT_EQ(kept.steeringSensitivity, 7.0f);
}

TEST(VehicleGroundFriction, UnknownSurfacesFallBackToTheRoad) {
    GroundFrictionTable table;
    EXPECT_EQ(table.Find("Grass")->surface, "Grass");
    // Find returns a pointer into the table, so the fallback can be recognised by its address: it
    // is the first entry.
    EXPECT_EQ(table.Find("NoSuchGround"), &table.Entries().front());
    // An emptied table has no first entry to fall back on. Callers then get null and have to check
    // for it.
    table.Entries().clear();
    EXPECT_EQ(table.Find("Grass"), nullptr);
}

TEST(VehicleExhaust, FlamesOnALiftNearTheTopOrUnderStrongBoost) {
    struct Case {
        const char* name;
        float gas, rpm, boost;
        bool enabled, flames;
    };
    // A lift flames only with the gas nearly released and the engine speed inside a band: 5200
    // lies in it, 4900 below and 5600 above. Strong boost is a separate cause that needs neither
    // the band nor the switch, as the row with 0.75 shows.
    const Case cases[] = {
        {"lift at 5200", 0.1f, 5200.0f, 0.0f, true, true},
        {"lift at 4900", 0.1f, 4900.0f, 0.0f, true, false},
        {"lift at 5600", 0.1f, 5600.0f, 0.0f, true, false},
        {"gas held at 5200", 0.5f, 5200.0f, 0.0f, true, false},
        {"flames switched off", 0.1f, 5200.0f, 0.0f, false, false},
        {"boost", 1.0f, 2000.0f, 0.75f, false, true},
        {"weak boost", 1.0f, 2000.0f, 0.5f, true, false},
    };
    for (const Case& c : cases) {
        // A fresh object per case is needed because a flame remembers whether its pop has been
        // spent.
        ExhaustFlame flame;
        EXPECT_EQ(flame.Step(0.016f, c.gas, c.rpm, c.boost, c.enabled), c.flames) << c.name;
    }
    // A lift flames for half a second, then stops until the gas is pressed again.
    ExhaustFlame flame;
    // Adds up the time spent flaming over 100 steps, or 2 s with the gas lifted throughout. The
    // total must equal a single pop, within one and a half steps.
    float burnt = 0.0f;
    for (int i = 0; i < 100; ++i) burnt += flame.Step(0.02f, 0.0f, 5200.0f, 0.0f, true) ? 0.02f : 0.0f;
    EXPECT_NEAR(burnt, ExhaustFlame::kPopTime, 0.03f);
    // One step with the gas pressed is enough to rearm it, so the next lift flames at once.
    flame.Step(0.02f, 1.0f, 5200.0f, 0.0f, true);
    EXPECT_TRUE(flame.Step(0.02f, 0.0f, 5200.0f, 0.0f, true));
}

TEST(VehicleSpeedometer, ShowsTheGamesFigureInTheChosenUnit) {
    // The figure shown is the speed times 1.34, so 100 gives 134. For miles that figure is divided
    // by the unit factor and cut to a whole number, and a negative speed shows 0.
    EXPECT_EQ(SpeedometerFigure(100.0f, SpeedUnit::Kmh), 134);
    EXPECT_EQ(SpeedometerFigure(100.0f, SpeedUnit::Mph), static_cast<int>(134.0f / kKmhPerMph));
    EXPECT_EQ(SpeedometerFigure(-3.0f, SpeedUnit::Kmh), 0);
}

// Gives a test an engine and the fake hooks that its scene uses. The hooks are declared before the
// engine, so they are destroyed after it and outlive the components that refer to them.
class VehicleSceneTest : public ::testing::Test {
protected:
    Scene& Load(const SceneBuilder& build) {
        // The installer is created before the test's own objects, so the hooks are in place when
        // those are built. The builder is captured by reference, which works because the scene is
        // loaded before Load returns.
        engine.Scenes().Register(1, "Track", [&](Scene& scene) {
            scene.CreateObject("installer").AddComponent<testing::HooksInstaller>(hooks);
            build(scene);
        });
        return engine.Scenes().LoadSceneNow(1);
    }
    // Runs frames of 1/60 s, so 60 of them make one second.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.Tick(1.0f / 60.0f);
    }

    testing::FakeVehicleHooks hooks;
    Engine engine;
};

TEST_F(VehicleSceneTest, ControllerTypeSwitchNotifiesEveryListenerOnce) {
    VehicleScene* registry = nullptr;
    Load([&](Scene& scene) { registry = &scene.CreateObject("vehicles").AddComponent<VehicleScene>(); });
    int first = 0;
    int second = 0;
    // The id returned on adding is the only handle for removal. The first listener hears one
    // change before it is removed, the second hears both.
    int id = registry->AddControllerChangedListener([&] { ++first; });
    registry->AddControllerChangedListener([&] { ++second; });
    registry->SetControllerType(ControllerType::Mobile);
    EXPECT_EQ(registry->Settings().controllerType, ControllerType::Mobile);
    registry->RemoveControllerChangedListener(id);
    registry->SetControllerType(ControllerType::Keyboard);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
}

TEST_F(VehicleSceneTest, ChassisTakesTheBodysColliderScaleOnlyWhenABodyIsBuilt) {
    Chassis* chassis = nullptr;
    Object* colliders = nullptr;
    Load([&](Scene& scene) {
        Object& car = scene.CreateObject("car");
        colliders = &scene.CreateObject("colliders", &car);
        chassis = &car.AddComponent<Chassis>();
        chassis->colliderObject = colliders;
    });
    // The hooks offer no collider scale yet, so the call must leave the scale at one. Once they
    // do, the same call copies it axis by axis.
    chassis->ResizeColliderScale();
    EXPECT_EQ(colliders->LocalScale(), Vec3::One);
    hooks.colliderScale = Vector3(1.1f, 0.9f, 1.3f);
    chassis->ResizeColliderScale();
    EXPECT_EQ(colliders->LocalScale(), Vector3(1.1f, 0.9f, 1.3f));
}

TEST_F(VehicleSceneTest, FreeLookOrbitsByTheGlobalHookAndRecentresWhenLeftAlone) {
    FreeLookCamera* orbit = nullptr;
    Object* target = nullptr;
    Load([&](Scene& scene) {
        target = &scene.CreateObject("car");
        // A heading of 90 degrees differs from a zero yaw, so recentring has to follow the target
        // to pass.
        target->SetEulerAngles({0.0f, 90.0f, 0.0f});
        orbit = &scene.CreateObject("orbit").AddComponent<FreeLookCamera>();
        orbit->target = target;
    });
    float dragX = 1.0f;
    // The axis hook is static and shared by all cameras. This one reads a local variable by
    // reference, so changing dragX steers later frames, and the hook has to be cleared before the
    // test ends.
    FreeLookCamera::SetInputAxisHook([&](std::string_view axis) { return axis == "Mouse X" ? dragX : 0.0f; });
    orbit->recentering = true;
    Frames(10);
    float dragged = orbit->Yaw();
    EXPECT_GT(dragged, 1.0f) << "the drag turns the camera even with recentring on";
    // The camera circles a point above the target, lifted by the height, and must stay on a sphere
    // of the given radius.
    EXPECT_NEAR(Distance(orbit->GameObject().Position(), target->Position() + Vec3::Up * orbit->height), orbit->radius,
                1e-3f);

    dragX = 0.0f;
    // Five seconds without input bring the camera back. DeltaAngle compares across the 360 degree
    // wrap, so a yaw of 450 would also count as 90.
    Frames(300);
    EXPECT_NEAR(Mathf::DeltaAngle(orbit->Yaw(), 90.0f), 0.0f, 1.0f) << "back behind the target's heading";

    orbit->recentering = false;
    // A huge negative vertical drag raises the pitch until it stops at its maximum. Recentring is
    // off, so the drag alone decides.
    FreeLookCamera::SetInputAxisHook([](std::string_view axis) { return axis == "Mouse Y" ? -1e6f : 0.0f; });
    Frames(2);
    EXPECT_FLOAT_EQ(orbit->Pitch(), orbit->maxPitch);
    FreeLookCamera::SetInputAxisHook(nullptr);
}

}  // namespace
}  // namespace skarveld
