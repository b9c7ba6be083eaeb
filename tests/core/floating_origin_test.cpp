/*
 * Puts a camera 150 m out in a physics scene and runs single fixed steps to check how the world is
 * moved back under it. One step must shift active roots and world-space particles by 150 m along
 * x, while heights, inactive roots and play states stay. A second step, with the camera closer in,
 * must move nothing.
 */
#include "core/floating_origin.h"

#include <gtest/gtest.h>

#include <limits>

#include "platform/physics/collider.h"
#include "platform/physics/physics_fixture.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/render/particle_system.h"

namespace skarveld {
namespace {

using FloatingOriginTest = testing::PhysicsTest;

TEST_F(FloatingOriginTest, ACameraPastTheThresholdShiftsRootsParticlesAndKeepsFarBodiesAwake) {
    Object& camera = Make("Camera", {150.0f, 20.0f, 0.0f});
    camera.AddComponent<Camera>();
    auto& origin = camera.AddComponent<FloatingOrigin>();

    Object& street = Make("Street", {10.0f, 0.0f, 5.0f});
    // The shift goes to roots: 10 + 1 puts the lamp at 11, and 11 - 150 gives -139. Shifting the
    // child as well would leave it at -289.
    Object& lamp = scene->CreateObject("Lamp", &street);
    lamp.SetLocalPosition({1.0f, 2.0f, 3.0f});
    Object& parked = Make("Parked", {40.0f, 0.0f, 0.0f});
    parked.SetActive(false);

    Object& far = Make("FarCrate", {1350.0f, 1.0f, 0.0f});
    far.AddComponent<BoxCollider>();
    auto& farBody = far.AddComponent<Rigidbody>();
    Object& near = Make("NearCrate", {300.0f, 1.0f, 0.0f});
    near.AddComponent<BoxCollider>();
    auto& nearBody = near.AddComponent<Rigidbody>();

    Object& sparks = Make("Sparks", {150.0f, 0.0f, 0.0f});
    auto& world = sparks.AddComponent<ParticleSystem>();
    world.simulateInWorldSpace = true;
    world.maxParticles = 8;
    world.Emit(4);
    // Paused, the four particles hold their place, so the check afterwards reads the shift alone.
    world.Pause();
    Object& smoke = Make("Smoke", {150.0f, 0.0f, 0.0f});
    auto& playing = smoke.AddComponent<ParticleSystem>();
    playing.simulateInWorldSpace = true;
    playing.Play();

    engine.Tick(TimeState::kFixedDeltaTime);

    EXPECT_NEAR(camera.Position().x, 0.0f, 1e-3f);
    EXPECT_FLOAT_EQ(camera.Position().y, 20.0f) << "the height stays";
    EXPECT_NEAR(street.Position().x, -140.0f, 1e-3f);
    EXPECT_NEAR(lamp.Position().x, -139.0f, 1e-3f) << "children ride along with their root";
    EXPECT_FLOAT_EQ(parked.Position().x, 40.0f) << "inactive roots are left where they are";
    EXPECT_NEAR(far.Position().x, 1200.0f, 1e-2f);
    // Along x the crates lie 1200 m and 150 m from the camera; the far one gets the largest float
    // as threshold, the near one the default.
    EXPECT_EQ(farBody.SleepThreshold(), std::numeric_limits<float>::max());
    EXPECT_FLOAT_EQ(nearBody.SleepThreshold(), origin.defaultSleepThreshold);
    ASSERT_EQ(world.ParticleCount(), 4);
    for (const Particle& p : world.Particles()) EXPECT_NEAR(p.position.x, 0.0f, 1e-3f);
    EXPECT_TRUE(world.IsPaused()) << "a paused system stays paused";
    EXPECT_TRUE(playing.IsEmitting()) << "a playing system plays on";

    // Within the threshold nothing moves.
    camera.SetPosition({60.0f, 20.0f, 60.0f});
    engine.Tick(TimeState::kFixedDeltaTime);
    EXPECT_NEAR(street.Position().x, -140.0f, 1e-3f);
}

}  // namespace
}  // namespace skarveld
