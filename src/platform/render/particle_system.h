#pragma once
/// Sparks, smoke, rain and splashes: points emitted at a rate, moving and fading on their own.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/math/math.h"
#include "platform/render/material.h"
#include "platform/scene/component.h"

namespace skarveld {

/// One live particle, in world space or in the system's space as the system simulates.
struct Particle {
    Vector3 position{};
    Vector3 velocity{};
    Color color = Color::White();
    float size = 0.1f;            // m
    float remainingLifetime = 0;  // s
    float startLifetime = 1.0f;   // s
};

class ParticleSystem final : public Component {
public:
    // ---- how it emits ----
    float emissionRate = 10.0f;  // particles per second
    float simulationSpeed = 1.0f;
    bool simulateInWorldSpace = false;
    int maxParticles = 1000;
    bool looping = true;
    float duration = 5.0f;  // s, one cycle when not looping
    bool playOnAwake = true;
    Color startColor = Color::White();
    float startSize = 0.1f;             // m
    float startSpeed = 5.0f;            // m/s
    float startLifetime = 1.0f;         // s
    float spreadAngle = 25.0f;          // degrees around the object's forward
    Vector3 gravity{0.0f, 0.0f, 0.0f};  // m/s²
    /// Fades the colour's alpha to 0 over each particle's life.
    bool fadeOut = true;
    std::shared_ptr<Material> material;  ///< Additive white when unset.

    // ---- playing ----
    void Play();
    void Pause();
    /// Stops emitting; with `clear` the live particles vanish too.
    void Stop(bool clear = true);
    bool IsPlaying() const { return playing_; }
    bool IsPaused() const { return paused_; }
    bool IsEmitting() const { return playing_ && !paused_; }
    /// Emits `count` particles now.
    void Emit(int count);
    /// Advances the simulation by `dt` seconds of its own time (already scaled by simulation speed).
    void Simulate(float dt);

    // ---- the live particles ----
    int ParticleCount() const { return static_cast<int>(particles_.size()); }
    /// Copies the live particles into `out` (up to its size) and returns how many were copied.
    int GetParticles(std::vector<Particle>& out) const;
    /// Replaces the live particles with the first `count` of `in` (limited to the maximum).
    void SetParticles(const std::vector<Particle>& in, int count);
    const std::vector<Particle>& Particles() const { return particles_; }

private:
    void OnAwake() override;
    void OnUpdate() override;
    Particle Spawn();
    float NextRandom();

    std::vector<Particle> particles_;
    bool playing_ = false;
    bool paused_ = false;
    float emitDebt_ = 0.0f;  ///< Fraction of a particle owed by the rate.
    float elapsed_ = 0.0f;   // s in the current cycle
    std::uint32_t rng_ = 1;
};

}  // namespace skarveld
