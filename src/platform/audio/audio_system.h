#pragma once
/// The sound device: it owns the output, the voices that sources play on, the clips' device
/// buffers and the global pause and volume, and mixes every source once a frame.
///
/// Without a device the game runs silent: every source keeps its play-head and state as if heard,
/// so the rules behave the same. A test opens a loopback device and renders the mix itself.

#include <memory>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/math/math.h"
#include "platform/scene/engine.h"

namespace skarveld {

class AudioEmitter;
class AudioListener;

/// One voice on the device: a clip playing with a gain, a pitch and a place.
using VoiceId = int;

class AudioSystem final : public EngineSystem {
public:
    enum class Output { Silent, Device, Loopback };

    /// Opens the default sound device; without one (or when headless) it runs silent, and says so
    /// once in the log.
    static std::unique_ptr<AudioSystem> Open(Engine& engine);
    /// Renders into memory at the rate given, for tests that listen; silent when unavailable.
    static std::unique_ptr<AudioSystem> OpenLoopback(Engine& engine, int sampleRate = 44100);
    static std::unique_ptr<AudioSystem> OpenSilent(Engine& engine);
    ~AudioSystem() override;

    Output GetOutput() const { return output_; }
    bool Audible() const { return output_ != Output::Silent; }

    // ---- what the whole game hears ----
    /// Pauses every voice (the advert freeze); sources started meanwhile wait for the resume.
    void SetPaused(bool paused);
    bool Paused() const { return paused_; }
    /// The listener's volume, 0..1.
    void SetVolume(float volume);
    float Volume() const { return volume_; }
    void SetMuted(bool muted);
    bool Muted() const { return muted_; }

    /// Mixes `frames` stereo frames from a loopback output, interleaved left and right; empty for
    /// any other output.
    std::vector<float> Render(int frames);
    int SampleRate() const { return sampleRate_; }

    // ---- used by the audio components ----
    VoiceId OpenVoice();
    void CloseVoice(VoiceId voice);
    void Play(VoiceId voice, ClipRef clip, bool loop, float startTime = 0.0f);
    void Stop(VoiceId voice);
    void SetVoicePaused(VoiceId voice, bool paused);
    bool IsPlaying(VoiceId voice) const;
    bool IsVoicePaused(VoiceId voice) const;
    /// Seconds into the clip.
    float VoiceTime(VoiceId voice) const;
    void SetVoiceTime(VoiceId voice, float seconds);
    void SetLoop(VoiceId voice, bool loop);
    /// Gain 0..1 and pitch, with the voice's place and velocity relative to the listener (x right,
    /// y up, z ahead; metres and metres per second). A zero place is heard in the middle of the head.
    void SetVoiceMix(VoiceId voice, float gain, float pitch, const Vector3& place, const Vector3& velocity);

    void AddEmitter(AudioEmitter& emitter);
    void RemoveEmitter(AudioEmitter& emitter);
    void AddListener(AudioListener& listener);
    void RemoveListener(AudioListener& listener);

    void Present(float interpolation) override;

private:
    struct Device;
    struct Voice;
    AudioSystem(Engine& engine, std::unique_ptr<Device> device, Output output, int sampleRate);
    Voice* Find(VoiceId voice);
    const Voice* Find(VoiceId voice) const;
    void Apply(Voice& voice);
    void AdvanceSilent(Voice& voice, float dt);
    unsigned BufferOf(const ClipRef& clip);
    void ApplyListenerGain();

    Engine& engine_;
    std::unique_ptr<Device> device_;
    Output output_;
    int sampleRate_;
    std::vector<std::unique_ptr<Voice>> voices_;  ///< Indexed by id; a closed voice leaves an empty slot.
    std::vector<VoiceId> freeVoices_;
    std::vector<AudioEmitter*> emitters_;
    std::vector<AudioListener*> listeners_;
    bool paused_ = false;
    bool muted_ = false;
    float volume_ = 1.0f;
    Vector3 lastListenerPosition_{0.0f};
    bool haveListenerPosition_ = false;
};

}  // namespace skarveld
