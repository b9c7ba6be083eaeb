#pragma once

#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_curve.h"
#include "platform/scene/component.h"

namespace skarveld {

class AudioSource;
class EngineSound;

/// The turbo of the engine sound on the parent object: a spool that rises with RPM and load under
/// gas (a harder whistle at the rev limit) and a blow-off when the gas is let go.
class TurboCharger final : public Component {
public:
    EngineSound* engineSound = nullptr;  ///< The parent's, taken in the start step.
    float clipsValue = 0.0f;
    float masterVolume = 1.0f;       ///< 0.1..1
    float loopVolume = 0.8f;         ///< 0.1..1
    float volumeSmoothSpeed = 8.0f;  ///< 1/s
    float pitchSmoothSpeed = 10.0f;  ///< 1/s
    float fadeOutSpeed = 5.0f;       ///< 1/s
    ClipRef turboLoopClip;
    ClipRef maxRpmLoopClip;
    AudioCurve chargerVolCurve = AudioCurve::Linear(0.0f, 1.0f);  ///< Over the RPM share.
    AudioCurve chargerPitchCurve = AudioCurve::Linear(0.6f, 1.4f);
    float longShotTreshold = 0.8f;  ///< RPM share above which the blow-off is the long one; 0.4..1
    std::vector<ClipRef> longShotClips;
    std::vector<ClipRef> shortShotClips;
    AudioCurve oneShotVolCurve = AudioCurve::Linear(0.3f, 1.0f);
    float highRpmPitchMultiplier = 0.75f;  ///< 0.5..1, at the very top of the long range
    float highRpmVolumeBoost = 1.3f;       ///< 1..2, likewise
    AudioSource* turboLoop = nullptr;
    AudioSource* oneShot = nullptr;
    AudioSource* maxTurboLoop = nullptr;
    bool isOneShotReady = false;

    /// Volume and pitch of a blow-off at the RPM share given, before the random pitch factor.
    struct BlowOff {
        bool longShot = false;
        float volume = 0.0f;
        float pitchScale = 1.0f;  ///< multiplies the random pitch
    };
    BlowOff BlowOffAt(float cv) const;

private:
    void OnStart() override;
    void OnUpdate() override;
    void MuteAll();
    void Drive(AudioSource& loop, AudioSource& other, float load, float cv, float dt);
    void PlayBlowOff(float cv);
};

}  // namespace skarveld
