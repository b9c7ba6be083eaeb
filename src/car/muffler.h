#pragma once

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_curve.h"
#include "platform/scene/component.h"

namespace skarveld {

class AudioSource;
class EngineSound;

/// Exhaust crackle with one clip per side, for the engine sound on the parent object: an on-crackle
/// when the gas is pressed, an off-crackle when it is let go after one, each for a set time.
class Muffler final : public Component {
public:
    enum State { Idle = 0, GasPressed = 1, OnPlayed = 2 };

    EngineSound* engineSound = nullptr;  ///< The parent's, taken in the start step.
    float masterVolume = 1.0f;           ///< 0.1..1
    bool playDuringShifting = true;
    bool destroyAudioSources = false;  ///< Drops the speakers after each crackle instead of keeping them.
    float pitchMultiplier = 1.0f;      ///< 0.5..2
    float playTime = 2.0f;             ///< s each crackle lasts; 0.5..4
    ClipRef offClip;
    ClipRef onClip;
    AudioSource* offLoop = nullptr;  ///< Made on first use.
    AudioSource* onLoop = nullptr;
    AudioCurve mufflerOffVolCurve = AudioCurve::Constant(1.0f);  ///< Over the RPM share.
    AudioCurve mufflerOnVolCurve = AudioCurve::Constant(1.0f);
    float clipsValue = 0.0f;
    int oneShotController = Idle;

private:
    void OnStart() override;
    void OnUpdate() override;
    void OnLateUpdate() override;
    void OnDisable() override;
    void DestroySources();
    void StartOn(float cv);
    void StartOff(float cv, bool fromGas);
    void Refresh(AudioSource& source, const AudioCurve& curve, float cv, bool enginePitch) const;
    void EndWaits(float dt);

    bool _destroyAudioSources = false;
    float playTime_ = 2.0f;
    float onWait_ = 0.0f;   ///< s left of the on-crackle
    float offWait_ = 0.0f;  ///< s left of the off-crackle
    bool onEnginePitch_ = false;
    bool offEnginePitch_ = false;
};

}  // namespace skarveld
