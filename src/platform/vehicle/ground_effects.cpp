#include "platform/vehicle/ground_effects.h"

#include <memory>

#include "platform/audio/audio_source.h"
#include "platform/audio/synth.h"
#include "platform/render/particle_system.h"
#include "platform/render/trail_renderer.h"
#include "platform/scene/engine.h"

namespace skarveld {
namespace {

constexpr float kMarkLift = 0.02f;          // m above the road, so the ribbon does not flicker into it
constexpr float kSqueal = 0.08f;            // slide below which the tyre is silent
constexpr float kSquealPitchRange = 0.25f;  // the screech rises by this share at the strongest slide
constexpr float kSquealLoop = 1.5f;         // s
constexpr float kSquealCentre = 1900.0f;    // Hz, the band the screech sits in
constexpr float kSquealQ = 7.0f;

/// A seamless loop of band-passed noise with a faint whistle: a tyre scrubbing across asphalt.
ClipRef SquealClip() {
    static ClipRef clip = [] {
        synth::Samples noise = synth::WhiteNoise(kSquealLoop + 0.1f, 1.0f, 7);
        synth::BandPass band(kSquealCentre, kSquealQ);
        for (float& sample : noise) sample = band.Process(sample);
        synth::MixInto(noise, synth::Tone(synth::Wave::Sine, kSquealCentre * 1.02f, kSquealLoop + 0.1f, 0.15f));
        synth::MakeSeamlessLoop(noise, 0.1f);
        synth::Normalize(noise);
        return AudioClip::Make("tyre squeal", std::move(noise));
    }();
    return clip;
}

}  // namespace

GroundEffects& GroundEffects::Attach(WheelUnit& wheel) {
    GroundEffects* effects = wheel.GetComponent<GroundEffects>();
    if (effects == nullptr) effects = &wheel.GameObject().AddComponent<GroundEffects>();
    wheel.effects = effects;
    return *effects;
}

void GroundEffects::OnAwake() {
    Scene& scene = GameObject().GetScene();
    Object& smoke = scene.CreateObject("Tyre Smoke", &GameObject());
    auto& particles = smoke.AddComponent<ParticleSystem>();
    particles.simulateInWorldSpace = true;
    particles.emissionRate = 0.0f;
    particles.startColor = Color(0.85f, 0.86f, 0.9f, 0.35f);
    particles.startSize = 0.9f;
    particles.startSpeed = 0.8f;
    particles.startLifetime = 1.4f;
    particles.spreadAngle = 70.0f;
    particles.gravity = Vector3(0.0f, 0.6f, 0.0f);  // warm smoke drifts up
    particles.maxParticles = 160;
    smoke_ = &particles;

    Object& sound = scene.CreateObject("Tyre Squeal", &GameObject());
    auto& source = sound.AddComponent<AudioSource>();
    source.clip = SquealClip();
    source.loop = true;
    source.volume = 0.0f;
    source.spatialBlend = 1.0f;
    source.minDistance = 4.0f;
    squeal_ = &source;
}

TrailRenderer* GroundEffects::CurrentMark() const { return mark_.Get(); }

void GroundEffects::Skid(const Vector3& point, const Vector3& normal, float intensity) {
    if (!(intensity > 0.0f) || !IsFinite(point)) {
        FinishMark();
        return;
    }
    if (!mark_) {
        // Each mark is a ribbon of its own, so that two marks are never joined across the road.
        Object& object = GameObject().GetScene().CreateObject("Skid Mark", &GameObject());
        auto& trail = object.AddComponent<TrailRenderer>();
        trail.time = markLifetime;
        trail.width = markWidth;
        trail.minVertexDistance = 0.25f;
        mark_ = &trail;
    }
    Color color = markColor;
    color.a *= Mathf::Clamp01(intensity);
    mark_->color = color;
    mark_->GameObject().SetPosition(point + Normalized(normal) * kMarkLift);
}

void GroundEffects::FinishMark() {
    if (!mark_) return;
    // The finished mark stays where it was laid while the car drives on.
    Object& object = mark_->GameObject();
    object.SetParent(nullptr, true);
    mark_->emitting = false;
    finished_.push_back({&object, Time().time});
    mark_ = nullptr;
    while (static_cast<int>(finished_.size()) > std::max(0, maxMarks)) {
        if (finished_.front().mark) finished_.front().mark->Destroy();
        finished_.pop_front();
    }
}

void GroundEffects::Smoke(const Vector3&, float rate) {
    if (smoke_) smoke_->emissionRate = Mathf::Clamp01(rate) * maxSmokeRate;
}

void GroundEffects::Squeal(float volume) {
    if (!squeal_) return;
    float slide = Mathf::Clamp01(volume);
    squeal_->volume = slide * squealVolume;
    squeal_->pitch = 1.0f + kSquealPitchRange * slide;
    bool wanted = slide > kSqueal;
    if (wanted && !squeal_->IsPlaying()) squeal_->Play();
    if (!wanted && squeal_->IsPlaying()) squeal_->Stop();
}

void GroundEffects::OnUpdate() {
    while (!finished_.empty() && Time().time - finished_.front().at > markLifetime) {
        if (finished_.front().mark) finished_.front().mark->Destroy();
        finished_.pop_front();
    }
}

void GroundEffects::OnDestroy() {
    for (Finished& mark : finished_) {
        if (mark.mark) mark.mark->Destroy();
    }
    finished_.clear();
}

}  // namespace skarveld
