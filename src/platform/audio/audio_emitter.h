#pragma once

#include <vector>

#include "platform/audio/audio_system.h"
#include "platform/scene/component.h"

namespace skarveld {

/// Where the listener stands this frame, for the emitters to place themselves against.
struct ListenerFrame {
    Vector3 position{0.0f};
    Quaternion rotation = Identity();
    Vector3 velocity{0.0f};
};

/// The base of every component that makes sound from a place in the world: it owns the voices,
/// and turns its 3D settings into a gain and a place relative to the listener each frame.
class AudioEmitter : public Component {
public:
    // ---- 3D settings ----
    float spatialBlend = 0.0f;   ///< 0 heard alike everywhere (2D), 1 placed in the world (3D).
    float minDistance = 1.0f;    ///< m: closer than this the sound is at full volume.
    float maxDistance = 500.0f;  ///< m: beyond this it grows no quieter.
    float dopplerLevel = 1.0f;   ///< 0 no pitch shift from motion, 1 the natural shift.

    /// The gain from distance alone: 1 within the minimum distance, then falling with the inverse
    /// of the distance until the maximum.
    float DistanceGain(float distance) const;
    /// Copies another emitter's 3D settings.
    void CopySpatialSettings(const AudioEmitter& other);

    /// Called by the audio system once a frame after the late step.
    void Mix(const ListenerFrame& listener, float dt);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    /// The device, or nullptr when the engine has no audio system.
    AudioSystem* Audio() const;
    VoiceId AcquireVoice();
    void ReleaseVoice(VoiceId voice);
    const std::vector<VoiceId>& Voices() const { return voices_; }
    /// Stops every voice (the object went inactive or the component was switched off).
    void StopAllVoices();

    /// Sets each voice's mix from the shared spatial gain, place and velocity.
    virtual void MixVoices(float spatialGain, const Vector3& place, const Vector3& velocity, float dt) = 0;

private:
    std::vector<VoiceId> voices_;
    Vector3 lastPosition_{0.0f};
    bool havePosition_ = false;
    bool registered_ = false;
};

}  // namespace skarveld
