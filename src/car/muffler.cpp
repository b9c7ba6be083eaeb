/*
 * Plays an on-crackle and an off-crackle, each on its own looping source with a countdown in
 * seconds. OnUpdate first ends crackles whose time is up, then moves oneShotController from the
 * gas pedal and starts new ones, then refreshes volume and pitch of whatever is playing. The state
 * makes a held pedal start one on-crackle rather than one per frame, and the wait counters keep an
 * off-crackle from restarting over itself.
 */
#include "car/muffler.h"

#include "car/engine_sound_addon.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/engine_sound.h"
#include "platform/scene/engine.h"

namespace skarveld {

void Muffler::OnStart() {
    Object* parent = GameObject().Parent();
    engineSound = parent != nullptr ? parent->GetComponent<EngineSound>() : nullptr;
    _destroyAudioSources = destroyAudioSources;
    playTime_ = playTime;
}

void Muffler::DestroySources() {
    if (offLoop != nullptr) offLoop->Destroy();
    if (onLoop != nullptr) onLoop->Destroy();
    offLoop = onLoop = nullptr;
    onWait_ = offWait_ = 0.0f;
}

void Muffler::OnDisable() { DestroySources(); }

void Muffler::Refresh(AudioSource& source, const AudioCurve& curve, float cv, bool enginePitch) const {
    source.volume = curve.Evaluate(cv) * masterVolume;
    // With the engine's pitch on, a curve value of 1.2 and a multiplier of 1.5 give 1.8; otherwise
    // the multiplier alone is the pitch. engineSound must be set by then.
    source.pitch = enginePitch ? engineSound->midPitchCurve.Evaluate(cv) * pitchMultiplier : pitchMultiplier;
}

void Muffler::StartOn(float cv) {
    if (onClip == nullptr) return;
    if (onLoop == nullptr) onLoop = &engine_addon::MakeOwnSource(GameObject(), *engineSound, true);
    onEnginePitch_ = playDuringShifting;
    // Volume and pitch are set before Play, so a kept source does not start with the values of its
    // last crackle.
    Refresh(*onLoop, mufflerOnVolCurve, cv, onEnginePitch_);
    onLoop->clip = onClip;
    onLoop->Play();
    onWait_ = playTime;
}

void Muffler::StartOff(float cv, bool fromGas) {
    if (offClip == nullptr) return;
    if (offLoop == nullptr) offLoop = &engine_addon::MakeOwnSource(GameObject(), *engineSound, true);
    // Only an off-crackle from a released pedal can follow the engine's pitch; one started by a
    // gear shift stays at the plain multiplier.
    offEnginePitch_ = fromGas && playDuringShifting;
    Refresh(*offLoop, mufflerOffVolCurve, cv, offEnginePitch_);
    offLoop->clip = offClip;
    offLoop->Play();
    offWait_ = playTime;
}

void Muffler::EndWaits(float dt) {
    auto finish = [this](AudioSource*& source) {
        if (source == nullptr) return;
        if (destroyAudioSources) {
            source->Destroy();
            source = nullptr;
        } else {
            source->Stop();
        }
    };
    // The countdown runs only while positive, so finish is called once per crackle.
    if (onWait_ > 0.0f && (onWait_ -= dt) <= 0.0f) finish(onLoop);
    if (offWait_ > 0.0f && (offWait_ -= dt) <= 0.0f) {
        finish(offLoop);
        // Idle allows the next on-crackle. A pedal pressed again during the off-crackle is
        // therefore answered once that has ended, if it is still held.
        oneShotController = Idle;
    }
}

void Muffler::OnUpdate() {
    if (!engine_addon::Running(engineSound)) {
        DestroySources();
        return;
    }
    // Switching the option on drops the kept sources at once, even in the middle of a crackle.
    if (destroyAudioSources && !_destroyAudioSources) DestroySources();
    _destroyAudioSources = destroyAudioSources;

    const float cv = engineSound->ClipsValue();
    clipsValue = cv;
    EndWaits(Time().deltaTime);
    const bool shiftAllows = playDuringShifting || !engineSound->isShifting;
    if (engineSound->gasPedalPressed) {
        if (oneShotController != OnPlayed) oneShotController = GasPressed;
        if (oneShotController == GasPressed && shiftAllows) {
            StartOn(cv);
            oneShotController = OnPlayed;
        }
    } else if (oneShotController == OnPlayed && shiftAllows && offWait_ <= 0.0f) {
        StartOff(cv, true);
    }
    // A shift brings its own off-crackle, whatever the pedal does. If the release above has just
    // started one, offWait_ is already positive and blocks a second start.
    if (engineSound->isShifting && playDuringShifting && offWait_ <= 0.0f) StartOff(cv, false);

    if (onLoop != nullptr && onLoop->IsPlaying()) Refresh(*onLoop, mufflerOnVolCurve, cv, onEnginePitch_);
    if (offLoop != nullptr && offLoop->IsPlaying()) Refresh(*offLoop, mufflerOffVolCurve, cv, offEnginePitch_);
}

void Muffler::OnLateUpdate() {
    if (playTime == playTime_) return;
    // A new length applies to the crackles playing now as well.
    playTime_ = playTime;
    // The wait restarts at the full new length: with 0.5 s left, a change to 3 gives 3 s more.
    if (onWait_ > 0.0f) onWait_ = playTime;
    if (offWait_ > 0.0f) offWait_ = playTime;
}

}  // namespace skarveld
