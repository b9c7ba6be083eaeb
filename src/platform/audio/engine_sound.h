#pragma once

#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_curve.h"
#include "platform/audio/audio_emitter.h"

namespace skarveld {

/// One recorded loop of an engine sound.
struct EngineSoundLayer {
    ClipRef clip;
    float recordedRpm = 1000.0f;  ///< Playing the loop at pitch 1 sounds like this RPM.
    bool onLoad = true;           ///< Heard under throttle; the coasting layers are heard off it.
};

/// A car's engine heard from one place (outside or in the cabin): loops recorded at a few RPMs,
/// crossfaded and pitched by the RPM it is fed, with the throttle blending the on-load and
/// coasting sets. The car writes RPM, speed and pedal each frame; add-ons read load and curves.
class EngineSound final : public AudioEmitter {
public:
    std::vector<EngineSoundLayer> layers;
    ClipRef reverseClip;            ///< The gear whine while reversing; optional.
    float masterVolume = 1.0f;      ///< 0..1
    float loadSmoothSpeed = 6.0f;   ///< 1/s: how fast the load follows the pedal
    float lowestPitch = 0.4f;       ///< A layer is never slowed or sped beyond these, which would sound
    float highestPitch = 2.5f;      ///< like another engine.
    float reverseVolume = 0.4f;     ///< 0..1 at the top reverse speed
    float reverseTopSpeed = 30.0f;  ///< km/h

    // ---- what the car feeds each frame ----
    float currentRpm = 0.0f;
    float currentSpeed = 0.0f;  ///< km/h
    float maxSpeed = 200.0f;    ///< km/h
    float rpmLimit = 7000.0f;
    bool gasPedalPressed = false;
    bool isShifting = false;
    bool isReversing = false;

    // ---- settings the add-ons read ----
    bool enableReverseGear = true;
    bool useRpmLimit = true;                                    ///< At the limit the throttle is cut in short bursts.
    AudioCurve midPitchCurve = AudioCurve::Linear(0.8f, 1.6f);  ///< Pitch of add-ons over the RPM share.
    AudioCurve maxRpmVolumeCurve{{0.0f, 0.0f}, {0.85f, 0.0f}, {1.0f, 1.0f}};  ///< Loudness near the limit.

    /// The throttle as heard, 0..1, eased toward the pedal.
    float EngineLoad() const { return load_; }
    /// The share of the RPM limit, 0..1: what the add-on curves are read over.
    float ClipsValue() const;
    /// The engine can be heard: the component runs and is neither muted nor at zero volume.
    bool IsAudible() const;
    /// The gain of each layer in the last mix, in the order of `layers` (for the curious and tests).
    const std::vector<float>& LayerGains() const { return gains_; }
    const std::vector<float>& LayerPitches() const { return pitches_; }

private:
    void OnEnable() override;
    void MixVoices(float spatialGain, const Vector3& place, const Vector3& velocity, float dt) override;
    void StartLayers();
    void WeighSet(bool onLoad, float rpm, float setGain);

    std::vector<VoiceId> layerVoices_;
    VoiceId reverseVoice_ = -1;
    std::vector<float> gains_;
    std::vector<float> pitches_;
    float load_ = 0.0f;
    double limiterClock_ = 0.0;
};

}  // namespace skarveld
