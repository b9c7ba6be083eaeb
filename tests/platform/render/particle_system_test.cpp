/*
 * Drives one particle system on an object at x = 10 and checks how many particles live, where they
 * are and when they go. Time reaches the system in two ways: through the engine's tick, as in a
 * game, or through Simulate, which steps this system directly. The settings made at set-up are
 * shared by the tests, which override single values before emitting.
 */
#include "platform/render/particle_system.h"

#include <gtest/gtest.h>

#include "platform/scene/engine.h"

namespace skarveld {
namespace {

class ParticleSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.Scenes().Register(0, "Effects", [](Scene&) {});
        scene = &engine.Scenes().LoadSceneNow(0);
        Object& object = scene->CreateObject("Sparks");
        object.SetPosition({10, 0, 0});
        system = &object.AddComponent<ParticleSystem>();
        // The counts below rest on these values: 100 particles a second, each living 1 s.
        system->emissionRate = 100;
        system->startLifetime = 1;
        system->startSpeed = 2;
    }
    Engine engine;
    Scene* scene = nullptr;
    ParticleSystem* system = nullptr;
};

TEST_F(ParticleSystemTest, EmitsAtItsRateScaledBySimulationSpeedAndAges) {
    system->simulationSpeed = 0.5f;
    for (int i = 0; i < 10; ++i) engine.Tick(0.02f);  // 0.2 s of game time, 0.1 s of its own
    // 0.1 s at 100 a second gives 10; the margin of 1 allows for a fraction carried between ticks.
    EXPECT_NEAR(system->ParticleCount(), 10, 1);
    system->Simulate(2.0f);  // everything older than its lifetime is gone
    EXPECT_LE(system->ParticleCount(), 200);
    for (const Particle& p : system->Particles()) EXPECT_GT(p.remainingLifetime, 0.0f);
}

TEST_F(ParticleSystemTest, PauseFreezesStopClearsPlayResumes) {
    system->Simulate(0.1f);
    std::vector<Particle> before(system->ParticleCount());
    system->GetParticles(before);
    system->Pause();
    // Running, this half second would emit about 50 more and move the rest.
    system->Simulate(0.5f);
    ASSERT_EQ(system->ParticleCount(), static_cast<int>(before.size()));
    EXPECT_EQ(system->Particles().front().position, before.front().position);
    EXPECT_TRUE(system->IsPaused());
    system->Play();
    system->Simulate(0.1f);
    EXPECT_GT(system->ParticleCount(), static_cast<int>(before.size()));
    system->Stop();
    EXPECT_EQ(system->ParticleCount(), 0);
    // Stop also ends emission: 0.1 s would otherwise bring about 10 new particles.
    system->Simulate(0.1f);
    EXPECT_EQ(system->ParticleCount(), 0);
}

TEST_F(ParticleSystemTest, WorldSpaceParticlesStartAtTheObjectAndCanBeShifted) {
    system->simulateInWorldSpace = true;
    system->Emit(5);
    std::vector<Particle> buffer(3);
    ASSERT_EQ(system->GetParticles(buffer), 3);  // the buffer bounds the copy
    for (Particle& p : buffer) {
        // No time has been simulated since Emit, so speed has not yet moved them from the object.
        EXPECT_FLOAT_EQ(p.position.x, 10.0f);
        p.position -= Vector3{10, 0, 0};  // as a floating origin does
    }
    system->SetParticles(buffer, 3);
    ASSERT_EQ(system->ParticleCount(), 3);
    for (const Particle& p : system->Particles()) EXPECT_FLOAT_EQ(p.position.x, 0.0f);
    system->SetParticles(buffer, 99);  // a count past the buffer takes what is there
    EXPECT_EQ(system->ParticleCount(), 3);
}

TEST_F(ParticleSystemTest, NeverHoldsMoreThanItsMaximum) {
    system->maxParticles = 7;
    // Of the 20 asked for, 7 fit, and half a second of emission must not add to them.
    system->Emit(20);
    system->Simulate(0.5f);
    EXPECT_EQ(system->ParticleCount(), 7);
}

TEST_F(ParticleSystemTest, DrawsNothingFromTheGameRandomSource) {
    Engine twin;  // same seed, no effects
    system->Emit(50);
    system->Simulate(0.5f);
    // The two sequences agree as long as the 50 particles took no number from the engine's source.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(engine.Rand().Range(0, 1000000), twin.Rand().Range(0, 1000000));
}

}  // namespace
}  // namespace skarveld
