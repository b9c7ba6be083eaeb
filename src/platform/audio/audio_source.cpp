/*
 * Plays a main clip on one long-lived voice and each one-shot on a voice of its own, all opened
 * through the emitter base. Play, Pause and Stop act on the voices at once, while volume, pitch,
 * mute and loop are read in MixVoices and reach the voices with the next mix. That mix also
 * returns the voices of finished one-shots. Without an audio system the playback calls do nothing
 * and the queries report silence.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>
#include <cmath>

namespace skarveld {

namespace {
constexpr float kHighestPitch = 10.0f;

float SafeVolume(float volume) { return std::isfinite(volume) ? Mathf::Clamp01(volume) : 0.0f; }
float SafePitch(float pitch) { return std::isfinite(pitch) ? Mathf::Clamp(pitch, 0.0f, kHighestPitch) : 1.0f; }
}  // namespace

// The voice is acquired on first use and then kept, so Stop and a later Play work on the same one;
// -1 means none yet.
VoiceId AudioSource::MainVoice() {
    if (main_ < 0) main_ = AcquireVoice();
    return main_;
}

void AudioSource::Play() {
    AudioSystem* audio = Audio();
    if (audio == nullptr || !clip) return;
    VoiceId voice = MainVoice();
    if (paused_) {
        paused_ = false;
        audio->SetVoicePaused(voice, false);
        // Lifting the pause resumes the clip where it was held. Only if the voice has nothing left
        // to resume does Play go on to start the clip from the beginning.
        if (audio->IsPlaying(voice)) return;
    }
    audio->Play(voice, clip, loop);
}

void AudioSource::Stop() {
    paused_ = false;
    AudioSystem* audio = Audio();
    if (audio == nullptr) return;
    if (main_ >= 0) audio->Stop(main_);
    for (const OneShot& shot : oneShots_) ReleaseVoice(shot.voice);
    oneShots_.clear();
}

void AudioSource::Pause() {
    AudioSystem* audio = Audio();
    if (audio == nullptr || main_ < 0 || !audio->IsPlaying(main_)) return;
    paused_ = true;
    audio->SetVoicePaused(main_, true);
}

void AudioSource::UnPause() {
    if (!paused_) return;
    paused_ = false;
    if (AudioSystem* audio = Audio(); audio != nullptr && main_ >= 0) audio->SetVoicePaused(main_, false);
}

void AudioSource::PlayOneShot(ClipRef oneShot, float volumeScale) {
    AudioSystem* audio = Audio();
    if (audio == nullptr || !oneShot || !IsActiveAndEnabled()) return;
    VoiceId voice = AcquireVoice();
    audio->Play(voice, std::move(oneShot), false);
    // A scale above 1 is kept, because only the final product is limited: volume 0.5 with scale 3
    // gives 1.5, which SetVoiceMix clamps to 1.
    oneShots_.push_back({voice, std::isfinite(volumeScale) ? std::max(0.0f, volumeScale) : 0.0f});
}

bool AudioSource::IsPlaying() const {
    AudioSystem* audio = Audio();
    return audio != nullptr && main_ >= 0 && !paused_ && audio->IsPlaying(main_);
}

float AudioSource::Time() const {
    AudioSystem* audio = Audio();
    return audio != nullptr && main_ >= 0 ? audio->VoiceTime(main_) : 0.0f;
}

void AudioSource::SetTime(float seconds) {
    if (AudioSystem* audio = Audio(); audio != nullptr && main_ >= 0) audio->SetVoiceTime(main_, seconds);
}

void AudioSource::OnEnable() {
    AudioEmitter::OnEnable();
    if (playOnAwake) Play();
}

void AudioSource::MixVoices(float spatialGain, const Vector3& place, const Vector3& velocity, float) {
    AudioSystem* audio = Audio();
    if (audio == nullptr) return;
    const float gain = mute ? 0.0f : SafeVolume(volume) * spatialGain;
    const float speed = SafePitch(pitch);
    if (main_ >= 0) {
        audio->SetLoop(main_, loop);
        audio->SetVoiceMix(main_, gain, speed, place, velocity);
    }
    // Finished one-shots give their voices back; the rest follow the source.
    std::vector<OneShot> still;
    // Survivors are gathered in a second list and swapped in, so no entry is erased from the
    // vector being walked.
    for (const OneShot& shot : oneShots_) {
        if (!audio->IsPlaying(shot.voice)) {
            ReleaseVoice(shot.voice);
            continue;
        }
        audio->SetVoiceMix(shot.voice, gain * shot.volumeScale, speed, place, velocity);
        still.push_back(shot);
    }
    oneShots_.swap(still);
}

}  // namespace skarveld
