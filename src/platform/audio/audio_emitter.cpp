/*
 * Turns an object's place and movement into the gain, position and motion that its voices are
 * mixed with. Enabling registers the emitter with the audio system, and disabling stops its voices
 * but keeps them open for the next enable. Destruction closes them. Each mix leaves its position
 * behind for the next one, which derives the velocity from the difference.
 */
#include "platform/audio/audio_emitter.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/engine.h"

namespace skarveld {

namespace {
constexpr float kSmallestDistance = 0.01f;  // m: keeps the inverse distance finite
constexpr float kPlacedAbove = 0.5f;        // spatial blend from which the sound is panned to its place

float Finite(float value, float fallback) { return std::isfinite(value) ? value : fallback; }
}  // namespace

float AudioEmitter::DistanceGain(float distance) const {
    const float nearest = std::max(Finite(minDistance, 1.0f), kSmallestDistance);
    // Never below the nearest distance, as the clamp needs ordered bounds. With 2 m and 50 m, a
    // source 8 m away gets 0.25, and beyond 50 m the gain stays at 0.04 instead of falling to
    // silence.
    const float farthest = std::max(Finite(maxDistance, nearest), nearest);
    const float d = std::clamp(Finite(distance, farthest), nearest, farthest);
    return nearest / d;
}

void AudioEmitter::CopySpatialSettings(const AudioEmitter& other) {
    spatialBlend = other.spatialBlend;
    minDistance = other.minDistance;
    maxDistance = other.maxDistance;
    dopplerLevel = other.dopplerLevel;
}

void AudioEmitter::Mix(const ListenerFrame& listener, float dt) {
    const Vector3 position = GameObject().Position();
    Vector3 velocity{0.0f};
    if (havePosition_ && dt > 0.0f) velocity = (position - lastPosition_) / dt;
    lastPosition_ = position;
    havePosition_ = true;

    const float blend = Mathf::Clamp01(Finite(spatialBlend, 0.0f));
    const Quaternion toListener = Inverse(listener.rotation);
    const Vector3 relative = Rotate(toListener, position - listener.position);
    // A blend of 0 ignores distance; a blend of 0.5 with a distance gain of 0.25 gives 0.625.
    const float gain = Mathf::LerpUnclamped(1.0f, DistanceGain(glm::length(relative)), blend);
    Vector3 place{0.0f};
    Vector3 motion{0.0f};
    // Below the threshold, place and motion stay zero, so only the gain still depends on distance.
    if (blend >= kPlacedAbove) {
        place = relative;
        motion = Rotate(toListener, velocity - listener.velocity) * std::max(0.0f, Finite(dopplerLevel, 0.0f));
    }
    MixVoices(gain, place, motion, dt);
}

void AudioEmitter::OnEnable() {
    if (AudioSystem* audio = Audio(); audio != nullptr && !registered_) {
        audio->AddEmitter(*this);
        registered_ = true;
    }
    // The object may have been moved while disabled; measuring from the old position would give
    // the first mix a false burst of speed.
    havePosition_ = false;
}

void AudioEmitter::OnDisable() {
    StopAllVoices();
    if (AudioSystem* audio = Audio(); audio != nullptr && registered_) audio->RemoveEmitter(*this);
    registered_ = false;
}

void AudioEmitter::OnDestroy() {
    AudioSystem* audio = Audio();
    if (audio == nullptr) return;
    if (registered_) audio->RemoveEmitter(*this);
    registered_ = false;
    for (VoiceId voice : voices_) audio->CloseVoice(voice);
    voices_.clear();
}

AudioSystem* AudioEmitter::Audio() const { return GetEngine().System<AudioSystem>(); }

VoiceId AudioEmitter::AcquireVoice() {
    AudioSystem* audio = Audio();
    if (audio == nullptr) return -1;
    VoiceId voice = audio->OpenVoice();
    voices_.push_back(voice);
    return voice;
}

void AudioEmitter::ReleaseVoice(VoiceId voice) {
    // An id that this emitter does not hold is ignored, so no voice is closed twice or taken from
    // another emitter.
    auto found = std::find(voices_.begin(), voices_.end(), voice);
    if (found == voices_.end()) return;
    voices_.erase(found);
    if (AudioSystem* audio = Audio()) audio->CloseVoice(voice);
}

void AudioEmitter::StopAllVoices() {
    AudioSystem* audio = Audio();
    if (audio == nullptr) return;
    for (VoiceId voice : voices_) audio->Stop(voice);
}

}  // namespace skarveld
