/*
 * Keeps a table of voices addressed by integer id and drives an OpenAL source for each, or a
 * hand-kept cursor where a voice has no source. Components open a voice, start a clip on it and
 * feed it gain, pitch, place and velocity. Present works out the listener's frame, lets the
 * registered emitters mix against it, then moves the silent cursors on. Whether a source runs is
 * settled in Apply, from the voice's own pause and the global one together. Sources and buffers
 * need the context that Device makes current, which fixes the order of teardown.
 */
#include "platform/audio/audio_system.h"

#include <cstdlib>
#include <filesystem>

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_emitter.h"
#include "platform/audio/audio_listener.h"
#include "platform/system/log.h"

namespace skarveld {

namespace {
constexpr float kPcmScale = 32767.0f;  // full scale of a 16-bit sample

float Clamp01OrZero(float value) { return std::isfinite(value) ? Mathf::Clamp01(value) : 0.0f; }

// The game's space has z ahead; the device's has z behind the listener.
void SetVector(ALuint source, ALenum what, const Vector3& v) {
    // Flipping z turns (1, 2, 3) into (1, 2, -3). A component that is not finite becomes 0, so one
    // bad value never reaches the device.
    alSource3f(source, what, std::isfinite(v.x) ? v.x : 0.0f, std::isfinite(v.y) ? v.y : 0.0f,
               std::isfinite(v.z) ? -v.z : 0.0f);
}
}  // namespace

// Owns the OpenAL device, its context and the buffers made from clips. A buffer entry holds its
// clip weakly, so caching the sound does not keep the clip alive.
struct AudioSystem::Device {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    LPALCRENDERSAMPLESSOFT render = nullptr;
    struct Buffer {
        const AudioClip* clip;
        std::weak_ptr<const AudioClip> owner;
        ALuint buffer;
    };
    std::vector<Buffer> buffers;

    ~Device() {
        // The order matters: buffers can be deleted only while their context is current, a context
        // must be released before it is destroyed, and the device closes last. The null checks
        // cover a device that failed to open or start.
        for (const Buffer& entry : buffers) alDeleteBuffers(1, &entry.buffer);
        alcMakeContextCurrent(nullptr);
        if (context != nullptr) alcDestroyContext(context);
        if (device != nullptr) alcCloseDevice(device);
    }
    bool Start(const ALCint* attributes) {
        context = alcCreateContext(device, attributes);
        if (context == nullptr || alcMakeContextCurrent(context) != ALC_TRUE) return false;
        // The sources do their own distance law, so the device only pans and shifts for Doppler.
        alDistanceModel(AL_NONE);
        return true;
    }
};

// On a device voice `playing` can lag behind the source: a clip that runs out stops the source
// first, and the flag stays set until Apply meets the stopped state. IsPlaying therefore asks the
// source as well.
struct AudioSystem::Voice {
    ALuint source = 0;  ///< 0 on a silent output.
    ClipRef clip;
    bool playing = false;  ///< Started and not yet stopped or run out.
    bool paused = false;   ///< Held by its own source.
    bool loop = false;
    double cursor = 0.0;  ///< Seconds into the clip, kept by hand on a silent output.
    float pitch = 1.0f;
};

namespace {
/// Whether a sound server or a sound card is there to try. Asking the sound library on a machine
/// with neither fills the terminal with the lower layers' complaints before it gives up.
bool SoundOutputMayExist() {
    // Passing an error code makes a failed lookup count as "not there" instead of throwing.
    std::error_code ignored;
    if (std::filesystem::exists("/dev/snd", ignored)) return true;
    if (std::getenv("PULSE_SERVER") != nullptr) return true;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime != nullptr && *runtime != '\0') {
        std::filesystem::path folder(runtime);
        return std::filesystem::exists(folder / "pulse" / "native", ignored) ||
               std::filesystem::exists(folder / "pipewire-0", ignored);
    }
    return false;
}
}  // namespace

std::unique_ptr<AudioSystem> AudioSystem::Open(Engine& engine) {
    if (engine.Application().headless) {
        Log::Info("Sound: headless, the game runs silent");
        return OpenSilent(engine);
    }
    if (!SoundOutputMayExist()) {
        Log::Info("Sound: no sound device, the game runs silent");
        return OpenSilent(engine);
    }
    auto device = std::make_unique<Device>();
    device->device = alcOpenDevice(nullptr);
    if (device->device == nullptr || !device->Start(nullptr)) {
        Log::Info("Sound: no sound device, the game runs silent");
        return OpenSilent(engine);
    }
    // This value stands if the query below writes nothing.
    ALCint rate = 44100;
    alcGetIntegerv(device->device, ALC_FREQUENCY, 1, &rate);
    return std::unique_ptr<AudioSystem>(new AudioSystem(engine, std::move(device), Output::Device, rate));
}

std::unique_ptr<AudioSystem> AudioSystem::OpenLoopback(Engine& engine, int sampleRate) {
    auto device = std::make_unique<Device>();
    // Loopback is an OpenAL extension, so both entry points are looked up at run time. If either
    // is null, the device stays null and the silent output takes over below.
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    device->render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (open != nullptr && device->render != nullptr) device->device = open(nullptr);
    // Pairs of name and value, ended by a zero. Stereo float matches the two floats per frame that
    // Render sets aside; HRTF and the limiter are turned off so that neither alters the rendered
    // samples.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY,
                                 sampleRate,
                                 ALC_HRTF_SOFT,
                                 ALC_FALSE,
                                 ALC_OUTPUT_LIMITER_SOFT,
                                 ALC_FALSE,
                                 0};
    if (device->device == nullptr || !device->Start(attributes)) {
        Log::Info("Sound: no loopback output, the game runs silent");
        return OpenSilent(engine);
    }
    return std::unique_ptr<AudioSystem>(new AudioSystem(engine, std::move(device), Output::Loopback, sampleRate));
}

std::unique_ptr<AudioSystem> AudioSystem::OpenSilent(Engine& engine) {
    return std::unique_ptr<AudioSystem>(new AudioSystem(engine, nullptr, Output::Silent, 44100));
}

AudioSystem::AudioSystem(Engine& engine, std::unique_ptr<Device> device, Output output, int sampleRate)
    : engine_(engine), device_(std::move(device)), output_(output), sampleRate_(sampleRate) {
    ApplyListenerGain();
}

AudioSystem::~AudioSystem() {
    // The sources go here, before the member `device_` is destroyed, because deleting them needs
    // its context and a buffer still attached to a source cannot be deleted.
    for (auto& voice : voices_) {
        if (voice && voice->source != 0) {
            alSourceStop(voice->source);
            alDeleteSources(1, &voice->source);
        }
    }
}

// ---- global state ----

void AudioSystem::SetPaused(bool paused) {
    if (paused_ == paused) return;
    // The flag has to change before the walk, since Apply reads it. A voice paused by its own
    // source stays held when the global pause lifts.
    paused_ = paused;
    for (auto& voice : voices_) {
        if (voice) Apply(*voice);
    }
}

void AudioSystem::SetVolume(float volume) {
    // The volume is stored even while muted, so unmuting brings back the latest setting.
    volume_ = Clamp01OrZero(volume);
    ApplyListenerGain();
}

void AudioSystem::SetMuted(bool muted) {
    muted_ = muted;
    ApplyListenerGain();
}

void AudioSystem::ApplyListenerGain() {
    if (device_) alListenerf(AL_GAIN, muted_ ? 0.0f : volume_);
}

std::vector<float> AudioSystem::Render(int frames) {
    if (output_ != Output::Loopback || frames <= 0) return {};
    // Two floats per frame: 512 frames fill 1024 values.
    std::vector<float> out(static_cast<std::size_t>(frames) * 2);
    device_->render(device_->device, out.data(), frames);
    return out;
}

// ---- voices ----

VoiceId AudioSystem::OpenVoice() {
    auto voice = std::make_unique<Voice>();
    if (device_) {
        // Reading the error clears whatever an earlier call left behind, so the check below speaks
        // for alGenSources alone.
        alGetError();
        alGenSources(1, &voice->source);
        if (alGetError() != AL_NO_ERROR) {
            // Out of device voices: this one keeps time silently rather than fail the caller.
            voice->source = 0;
        } else {
            // Positions given to the source are then offsets from the listener, which is the form
            // SetVoiceMix receives them in.
            alSourcei(voice->source, AL_SOURCE_RELATIVE, AL_TRUE);
        }
    }
    // Ids of closed voices are handed out again: with voices 0, 1 and 2 open, closing 1 makes the
    // next call return 1. An id must therefore not be used after its voice is closed, as it may
    // name another.
    if (!freeVoices_.empty()) {
        VoiceId id = freeVoices_.back();
        freeVoices_.pop_back();
        voices_[id] = std::move(voice);
        return id;
    }
    voices_.push_back(std::move(voice));
    return static_cast<VoiceId>(voices_.size() - 1);
}

void AudioSystem::CloseVoice(VoiceId id) {
    Voice* voice = Find(id);
    // Closing an id twice stops here, which keeps it from entering the free list twice and being
    // given to two owners.
    if (voice == nullptr) return;
    if (voice->source != 0) {
        alSourceStop(voice->source);
        alDeleteSources(1, &voice->source);
    }
    voices_[id].reset();
    freeVoices_.push_back(id);
}

// Returns null for a negative id, one past the table or a closed slot, so callers may pass -1 for
// "no voice".
AudioSystem::Voice* AudioSystem::Find(VoiceId id) {
    return id >= 0 && id < static_cast<VoiceId>(voices_.size()) ? voices_[id].get() : nullptr;
}

const AudioSystem::Voice* AudioSystem::Find(VoiceId id) const {
    return id >= 0 && id < static_cast<VoiceId>(voices_.size()) ? voices_[id].get() : nullptr;
}

void AudioSystem::Play(VoiceId id, ClipRef clip, bool loop, float startTime) {
    Voice* voice = Find(id);
    // With no clip or an empty one the voice is left as it was; whatever it was playing goes on.
    if (voice == nullptr || !clip || clip->SampleCount() == 0) return;
    voice->clip = std::move(clip);
    voice->loop = loop;
    voice->playing = true;
    voice->paused = false;
    voice->cursor = std::isfinite(startTime) ? std::clamp(startTime, 0.0f, voice->clip->Length()) : 0.0f;
    if (voice->source != 0) {
        // Rewound, the source reads as never played, which tells a fresh start from a run-out clip.
        alSourceRewind(voice->source);
        // OpenAL accepts a new buffer only on a source that is initial or stopped, so the rewind
        // has to come first.
        alSourcei(voice->source, AL_BUFFER, static_cast<ALint>(BufferOf(voice->clip)));
        alSourcei(voice->source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
        alSourcef(voice->source, AL_SEC_OFFSET, static_cast<float>(voice->cursor));
    }
    Apply(*voice);
}

void AudioSystem::Stop(VoiceId id) {
    Voice* voice = Find(id);
    if (voice == nullptr) return;
    voice->playing = false;
    voice->paused = false;
    voice->cursor = 0.0;
    if (voice->source != 0) alSourceStop(voice->source);
}

void AudioSystem::SetVoicePaused(VoiceId id, bool paused) {
    if (Voice* voice = Find(id)) {
        voice->paused = paused;
        Apply(*voice);
    }
}

bool AudioSystem::IsVoicePaused(VoiceId id) const {
    const Voice* voice = Find(id);
    return voice != nullptr && voice->paused;
}

bool AudioSystem::IsPlaying(VoiceId id) const {
    const Voice* voice = Find(id);
    if (voice == nullptr || !voice->playing) return false;
    // A silent voice has no source to ask; AdvanceSilent clears `playing` itself when the clip
    // runs out.
    if (voice->source == 0) return true;
    ALint state = AL_STOPPED;
    alGetSourcei(voice->source, AL_SOURCE_STATE, &state);
    // Held by a pause or waiting for the global resume, the voice has not run out.
    return state != AL_STOPPED;
}

float AudioSystem::VoiceTime(VoiceId id) const {
    const Voice* voice = Find(id);
    if (voice == nullptr || !voice->playing) return 0.0f;
    if (voice->source == 0) return static_cast<float>(voice->cursor);
    ALfloat seconds = 0.0f;
    alGetSourcef(voice->source, AL_SEC_OFFSET, &seconds);
    return seconds;
}

void AudioSystem::SetVoiceTime(VoiceId id, float seconds) {
    Voice* voice = Find(id);
    if (voice == nullptr || !voice->clip || !std::isfinite(seconds)) return;
    // The cursor is set on every voice, since a silent one reads its time from here; a source is
    // moved only while it plays.
    voice->cursor = std::clamp(seconds, 0.0f, voice->clip->Length());
    if (voice->source != 0 && voice->playing)
        alSourcef(voice->source, AL_SEC_OFFSET, static_cast<float>(voice->cursor));
}

void AudioSystem::SetLoop(VoiceId id, bool loop) {
    Voice* voice = Find(id);
    if (voice == nullptr || voice->loop == loop) return;
    voice->loop = loop;
    if (voice->source != 0) alSourcei(voice->source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

void AudioSystem::SetVoiceMix(VoiceId id, float gain, float pitch, const Vector3& place, const Vector3& velocity) {
    Voice* voice = Find(id);
    if (voice == nullptr) return;
    // The pitch is stored before the early return because AdvanceSilent uses it as the speed of a
    // voice without a source.
    voice->pitch = std::isfinite(pitch) ? std::max(0.0f, pitch) : 1.0f;
    if (voice->source == 0) return;
    alSourcef(voice->source, AL_GAIN, Clamp01OrZero(gain));
    alSourcef(voice->source, AL_PITCH, voice->pitch);
    SetVector(voice->source, AL_POSITION, place);
    SetVector(voice->source, AL_VELOCITY, velocity);
}

// Brings the source in line with the flags, and is called after each change to them. It touches
// the source only when its state differs from the wanted one, as playing a source that already
// plays would restart it.
void AudioSystem::Apply(Voice& voice) {
    if (voice.source == 0 || !voice.playing) return;
    const bool run = !voice.paused && !paused_;
    ALint state = AL_INITIAL;
    alGetSourcei(voice.source, AL_SOURCE_STATE, &state);
    // Play rewinds to the initial state, so a stopped source here means the clip ran out. It is
    // marked finished rather than started again.
    if (state == AL_STOPPED) {
        voice.playing = false;
        return;
    }
    if (run && state != AL_PLAYING) alSourcePlay(voice.source);
    if (!run && state == AL_PLAYING) alSourcePause(voice.source);
}

void AudioSystem::AdvanceSilent(Voice& voice, float dt) {
    if (voice.source != 0 || !voice.playing || voice.paused || paused_ || !voice.clip) return;
    const double length = voice.clip->Length();
    // Pitch scales the time passed. For a looped 2 s clip at 1.9 s, a step of 0.1 s at pitch 2
    // gives 2.1 and wraps to 0.1; unlooped, the voice ends and its cursor returns to 0.
    voice.cursor += static_cast<double>(dt) * voice.pitch;
    if (voice.cursor < length) return;
    if (voice.loop && length > 0.0) {
        voice.cursor = std::fmod(voice.cursor, length);
    } else {
        voice.playing = false;
        voice.cursor = 0.0;
    }
}

// Finds the clip's buffer by address, or makes one on first use. Expired entries are dropped
// before the address is compared, so a new clip that lands on a dead clip's address cannot pick up
// the old sound.
unsigned AudioSystem::BufferOf(const ClipRef& clip) {
    auto& buffers = device_->buffers;
    for (auto entry = buffers.begin(); entry != buffers.end();) {
        if (entry->owner.expired()) {
            // A clip that died while its buffer lived; no voice can still hold it.
            alDeleteBuffers(1, &entry->buffer);
            entry = buffers.erase(entry);
            continue;
        }
        if (entry->clip == clip.get()) return entry->buffer;
        ++entry;
    }
    std::vector<short> pcm(clip->Samples().size());
    // Samples are scaled to 16 bits and rounded: 0.5 becomes 16383.5 and then 16384. They must lie
    // within -1..1 to fit.
    std::transform(clip->Samples().begin(), clip->Samples().end(), pcm.begin(),
                   [](float sample) { return static_cast<short>(std::lround(sample * kPcmScale)); });
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    alBufferData(buffer, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(short)),
                 clip->SampleRate());
    buffers.push_back({clip.get(), clip, buffer});
    return buffer;
}

// ---- components ----

void AudioSystem::AddEmitter(AudioEmitter& emitter) { emitters_.push_back(&emitter); }

void AudioSystem::RemoveEmitter(AudioEmitter& emitter) { std::erase(emitters_, &emitter); }

void AudioSystem::AddListener(AudioListener& listener) { listeners_.push_back(&listener); }

void AudioSystem::RemoveListener(AudioListener& listener) {
    std::erase(listeners_, &listener);
    // Forgetting the last position gives the next frame a listener velocity of zero, so a change
    // of ears is not taken for a sudden movement.
    haveListenerPosition_ = false;
}

void AudioSystem::Present(float) {
    // Unscaled time is used, so slowing or stopping the game's clock does not slow the mix.
    const float dt = engine_.Time().unscaledDeltaTime;
    ListenerFrame frame;
    if (!listeners_.empty()) {
        const Object& ears = listeners_.front()->GameObject();
        frame.position = ears.Position();
        frame.rotation = ears.Rotation();
        // The first frame has no earlier position and a zero step cannot be divided by, so both
        // leave the velocity at zero. A move of 1 m in 0.02 s gives 50 m/s.
        if (haveListenerPosition_ && dt > 0.0f) frame.velocity = (frame.position - lastListenerPosition_) / dt;
        lastListenerPosition_ = frame.position;
        haveListenerPosition_ = true;
    }
    // An emitter may switch another off while mixing, so walk a copy.
    const std::vector<AudioEmitter*> emitters = emitters_;
    for (AudioEmitter* emitter : emitters) {
        // An emitter removed during this pass is skipped by comparing its pointer alone, without
        // touching the object. One added during the pass waits for the next frame.
        if (std::find(emitters_.begin(), emitters_.end(), emitter) == emitters_.end()) continue;
        engine_.Guard(*emitter, "audio mix", [&] { emitter->Mix(frame, dt); });
    }
    // This runs after the emitters, so silent voices advance at the pitch set this frame.
    for (auto& voice : voices_) {
        if (voice) AdvanceSilent(*voice, dt);
    }
}

}  // namespace skarveld
