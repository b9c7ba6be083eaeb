/*
 * Moves, ages and emits particles on the CPU for the renderer to read. OnUpdate feeds scaled frame
 * time to Simulate, which first advances the live particles and then, while playing, turns the
 * emission rate into whole Spawn calls. Stopping without clearing lets the remaining particles
 * live out their time.
 */
#include "platform/render/particle_system.h"

#include "platform/scene/engine.h"

namespace skarveld {

void ParticleSystem::OnAwake() {
    // Effects draw their own numbers, never the engine's seeded source, so that whether anything is
    // drawn cannot change what the game rolls.
    rng_ = static_cast<std::uint32_t>(GameObject().Sequence() * 2654435761u) | 1u;
    if (playOnAwake) Play();
}

void ParticleSystem::OnUpdate() { Simulate(Time().deltaTime * std::max(0.0f, simulationSpeed)); }

void ParticleSystem::Play() {
    // Play after Pause resumes the running cycle; a stopped or finished system starts a new one.
    if (!playing_) elapsed_ = 0.0f;
    playing_ = true;
    paused_ = false;
}

void ParticleSystem::Pause() { paused_ = true; }

void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    paused_ = false;
    emitDebt_ = 0.0f;
    if (clear) particles_.clear();
}

// Xorshift state must not be zero, or it would stay zero; OnAwake sets the lowest bit for that.
// The low 24 bits divided by 2^24 give a value from 0 up to but not including 1.
float ParticleSystem::NextRandom() {
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    return static_cast<float>(rng_ & 0xffffff) / static_cast<float>(0x1000000);
}

Particle ParticleSystem::Spawn() {
    const float spread = spreadAngle * Mathf::Deg2Rad;
    const float around = NextRandom() * 2.0f * Mathf::Pi;
    // The cosine is drawn evenly, not the angle: with a 25 degree spread, a draw of 0.5 gives
    // about 17.6 degrees, not 12.5.
    const float tilt = std::acos(1.0f - NextRandom() * (1.0f - std::cos(spread)));  // even over the cone's cap
    const Vector3 local{std::sin(tilt) * std::cos(around), std::sin(tilt) * std::sin(around), std::cos(tilt)};
    Particle p;
    p.velocity = local * startSpeed;
    if (simulateInWorldSpace) {
        p.position = GameObject().Position();
        p.velocity = GameObject().TransformDirection(local) * startSpeed;
    }
    p.color = startColor;
    p.size = startSize;
    p.startLifetime = std::max(0.001f, startLifetime);
    p.remainingLifetime = p.startLifetime;
    return p;
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) particles_.push_back(Spawn());
}

void ParticleSystem::Simulate(float dt) {
    if (paused_ || dt <= 0.0f) return;
    for (Particle& p : particles_) {
        p.remainingLifetime -= dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.remainingLifetime <= 0.0f; });
    if (!playing_) return;
    elapsed_ += dt;
    if (!looping && elapsed_ > duration) {
        playing_ = false;
        return;
    }
    emitDebt_ += std::max(0.0f, emissionRate) * dt;
    const int due = static_cast<int>(emitDebt_);
    // The fraction is carried over: 10 per second at 0.016 s adds 0.16 a step, so the seventh step
    // reaches 1.12, emits one and keeps 0.12.
    emitDebt_ -= static_cast<float>(due);
    Emit(due);
}

int ParticleSystem::GetParticles(std::vector<Particle>& out) const {
    const int count = std::min(static_cast<int>(out.size()), ParticleCount());
    std::copy_n(particles_.begin(), count, out.begin());
    return count;
}

void ParticleSystem::SetParticles(const std::vector<Particle>& in, int count) {
    count = std::clamp(count, 0, std::min(static_cast<int>(in.size()), std::max(0, maxParticles)));
    particles_.assign(in.begin(), in.begin() + count);
}

}  // namespace skarveld
