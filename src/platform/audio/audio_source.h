#pragma once

#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_emitter.h"

namespace skarveld {

/// A speaker on a scene object: it plays one clip (looped or once) and any number of one-shots
/// over it, from the object's place in the world.
///
/// The fields take effect on the next mixed frame. Switching the component off or its object
/// inactive stops it.
class AudioSource final : public AudioEmitter {
public:
    ClipRef clip;
    float volume = 1.0f;  ///< 0..1
    float pitch = 1.0f;   ///< Playback speed: 2 is an octave up; 0..10.
    bool loop = false;
    bool mute = false;         ///< Silent, yet playing on.
    bool playOnAwake = false;  ///< Plays the clip whenever the component is enabled.

    /// Plays the clip from its start (or from where a pause left it).
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    /// Plays a clip once over whatever plays, at the source's volume times `volumeScale`.
    void PlayOneShot(ClipRef oneShot, float volumeScale = 1.0f);
    /// The clip is playing (one-shots do not count); a paused clip is not playing.
    bool IsPlaying() const;
    /// Seconds into the clip.
    float Time() const;
    void SetTime(float seconds);

private:
    void OnEnable() override;
    void MixVoices(float spatialGain, const Vector3& place, const Vector3& velocity, float dt) override;
    VoiceId MainVoice();

    struct OneShot {
        VoiceId voice;
        float volumeScale;
    };
    VoiceId main_ = -1;
    bool paused_ = false;
    std::vector<OneShot> oneShots_;
};

}  // namespace skarveld
