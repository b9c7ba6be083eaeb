/*
 * Turns RPM and pedal into a gain and a pitch for each recorded loop, once per mix. StartLayers
 * sets the loops running unheard; MixVoices then limits the RPM, eases the load toward the
 * throttle, and has WeighSet share out the gain within the on-load and coasting sets. Distance and
 * master volume are applied last, over the finished gains.
 */
#include "platform/audio/engine_sound.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace skarveld {

namespace {
constexpr float kLimiterPeriod = 0.1f;  // s: one bounce off the rev limiter
constexpr float kLimiterCut = 0.4f;     // share of each bounce with the throttle cut

float Finite(float value, float fallback) { return std::isfinite(value) ? value : fallback; }
}  // namespace

// At 5250 of 7000 RPM this gives 0.75. A limit that is zero, negative or not finite gives 0
// instead of a division.
float EngineSound::ClipsValue() const {
    const float limit = Finite(rpmLimit, 0.0f);
    return limit > 0.0f ? Mathf::Clamp01(Finite(currentRpm, 0.0f) / limit) : 0.0f;
}

bool EngineSound::IsAudible() const { return IsActiveAndEnabled() && Finite(masterVolume, 0.0f) > 0.0f; }

void EngineSound::OnEnable() {
    AudioEmitter::OnEnable();
    StartLayers();
}

void EngineSound::StartLayers() {
    AudioSystem* audio = Audio();
    if (audio == nullptr) return;
    while (layerVoices_.size() < layers.size()) layerVoices_.push_back(AcquireVoice());
    // Every layer runs all the time at its own gain, so a crossfade never restarts a loop.
    for (std::size_t i = 0; i < layers.size(); ++i) {
        if (layers[i].clip) {
            audio->Play(layerVoices_[i], layers[i].clip, true);
            audio->SetVoiceMix(layerVoices_[i], 0.0f, 1.0f, Vec3::Zero, Vec3::Zero);
        }
    }
    if (reverseClip) {
        if (reverseVoice_ < 0) reverseVoice_ = AcquireVoice();
        audio->Play(reverseVoice_, reverseClip, true);
        audio->SetVoiceMix(reverseVoice_, 0.0f, 1.0f, Vec3::Zero, Vec3::Zero);
    }
}

// Writes gains only for its own set's layers that have a clip; the others keep the zero MixVoices
// assigned. `gains_` must already be as long as `layers`.
void EngineSound::WeighSet(bool onLoad, float rpm, float setGain) {
    std::vector<std::size_t> set;
    for (std::size_t i = 0; i < layers.size(); ++i) {
        if (layers[i].onLoad == onLoad && layers[i].clip) set.push_back(i);
    }
    std::sort(set.begin(), set.end(),
              [this](std::size_t a, std::size_t b) { return layers[a].recordedRpm < layers[b].recordedRpm; });
    if (set.empty()) return;
    // Between the two layers recorded nearest the RPM, with equal power so the loudness holds.
    std::size_t upper = 0;
    while (upper < set.size() && layers[set[upper]].recordedRpm < rpm) ++upper;
    // Below the lowest recording or above the highest, the nearest layer carries the whole set
    // gain and only its pitch follows the RPM.
    if (upper == 0) {
        gains_[set.front()] = setGain;
    } else if (upper == set.size()) {
        gains_[set.back()] = setGain;
    } else {
        const float low = layers[set[upper - 1]].recordedRpm;
        const float high = layers[set[upper]].recordedRpm;
        // With layers at 2000 and 4000, 3000 RPM gives t = 0.5 and a gain of about 0.71 for both,
        // whose squares add up to 1.
        const float t = Mathf::InverseLerp(low, high, rpm);
        gains_[set[upper - 1]] = setGain * std::cos(t * Mathf::Pi * 0.5f);
        gains_[set[upper]] = setGain * std::sin(t * Mathf::Pi * 0.5f);
    }
}

void EngineSound::MixVoices(float spatialGain, const Vector3& place, const Vector3& velocity, float dt) {
    AudioSystem* audio = Audio();
    if (audio == nullptr) return;
    if (layerVoices_.size() < layers.size()) StartLayers();

    const float limit = Finite(rpmLimit, 0.0f);
    float rpm = std::max(0.0f, Finite(currentRpm, 0.0f));
    bool throttle = gasPedalPressed && !isShifting;
    if (useRpmLimit && limit > 0.0f && rpm >= limit) {
        rpm = limit;
        // While the RPM is at the limit the clock runs round 0.1 s, and the throttle counts as
        // released for the first 0.04 s of each round.
        limiterClock_ = std::fmod(limiterClock_ + dt, kLimiterPeriod);
        if (limiterClock_ < kLimiterPeriod * kLimiterCut) throttle = false;
    }
    load_ = Mathf::Lerp(load_, throttle ? 1.0f : 0.0f, Mathf::SmoothFactor(Finite(loadSmoothSpeed, 6.0f), dt));

    gains_.assign(layers.size(), 0.0f);
    pitches_.assign(layers.size(), 1.0f);
    const bool hasOnSet = std::any_of(layers.begin(), layers.end(), [](const auto& l) { return l.onLoad; });
    const bool hasOffSet = std::any_of(layers.begin(), layers.end(), [](const auto& l) { return !l.onLoad; });
    // A set that stands alone takes the full share whatever the load. With both, the roots keep
    // the power even: a load of 0.25 gives 0.5 on load and about 0.87 coasting.
    float onShare = hasOffSet ? load_ : 1.0f;
    if (!hasOnSet) onShare = 0.0f;
    WeighSet(true, rpm, std::sqrt(onShare));
    WeighSet(false, rpm, std::sqrt(1.0f - onShare));

    const float master = Mathf::Clamp01(Finite(masterVolume, 0.0f)) * spatialGain;
    for (std::size_t i = 0; i < layers.size(); ++i) {
        // The floor of 1 keeps the division finite. A loop recorded at 1000 would need pitch 3 at
        // 3000 RPM and is held at the default highest, 2.5.
        const float recorded = std::max(1.0f, Finite(layers[i].recordedRpm, 1000.0f));
        pitches_[i] = Mathf::Clamp(rpm / recorded, lowestPitch, highestPitch);
        if (i < layerVoices_.size())
            audio->SetVoiceMix(layerVoices_[i], gains_[i] * master, pitches_[i], place, velocity);
    }
    if (reverseVoice_ >= 0) {
        // At 15 of 30 km/h the share is 0.5: the whine plays at pitch 1.1 and, with the default
        // reverse volume, at 0.2 of the master gain.
        const float share = enableReverseGear && isReversing
                                ? Mathf::Clamp01(Finite(currentSpeed, 0.0f) / std::max(1.0f, reverseTopSpeed))
                                : 0.0f;
        audio->SetVoiceMix(reverseVoice_, share * Mathf::Clamp01(reverseVolume) * master, 0.8f + 0.6f * share, place,
                           velocity);
    }
}

}  // namespace skarveld
