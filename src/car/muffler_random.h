#pragma once

#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_curve.h"
#include "platform/scene/component.h"

namespace skarveld {

class AudioSource;
class EngineSound;

/// Exhaust crackle for the engine sound on the parent object: a burst of pops when the gas is
/// pressed and another when it is let go (and on each shift), each a random clip of its list.
class MufflerRandom final : public Component {
public:
    EngineSound* engineSound = nullptr;  ///< The parent's, taken in the start step.
    float masterVolume = 1.0f;           ///< 0.1..1
    bool playDuringShifting = true;
    float pitchMultiplier = 1.0f;  ///< 0.5..2
    float playTime = 2.0f;         ///< s each crackle lasts; 0.5..4
    std::vector<ClipRef> offClip;
    std::vector<ClipRef> onClip;
    AudioCurve mufflerOffVolCurve = AudioCurve::Constant(1.0f);  ///< Over the RPM share.
    AudioCurve mufflerOnVolCurve = AudioCurve::Constant(1.0f);
    AudioSource* offLoop = nullptr;
    AudioSource* onLoop = nullptr;
    float clipsValue = 0.0f;
    bool isGasPressedFlag = false;
    bool hasPlayedOn = false;
    float offTimer = 0.0f;  ///< s left of the off-crackle
    float onTimer = 0.0f;   ///< s left of the on-crackle

private:
    void OnStart() override;
    void OnUpdate() override;
    void OnDisable() override;
    void MuteAll();
    void PlayOn();
    void PlayOff();
};

}  // namespace skarveld
