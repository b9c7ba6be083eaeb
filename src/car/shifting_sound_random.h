#pragma once

#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/scene/component.h"

namespace skarveld {

class AudioSource;
class EngineSound;

/// The clunk of the gearbox: one random clip of its list each time the engine sound on the parent
/// object starts a gear change.
class ShiftingSoundRandom final : public Component {
public:
    EngineSound* engineSound = nullptr;  ///< The parent's, taken in the start step.
    float masterVolume = 1.0f;           ///< 0.1..1
    std::vector<ClipRef> shiftingSoundClips;
    AudioSource* shiftingSoundSource = nullptr;
    bool hasPlayedShiftSound = false;

private:
    void OnStart() override;
    void OnUpdate() override;
};

}  // namespace skarveld
