/*
 * Plays crackles drawn at random from a list for each side, on two child sources made once at
 * start and kept. OnUpdate runs the two timers down, then lets the pedal and gear shifts start
 * crackles, and finally updates the sources that are playing. hasPlayedOn links the sides: an
 * on-crackle sets it and blocks another, and an off-crackle, which a pedal release starts only
 * when it is set, clears it.
 */
#include "car/muffler_random.h"

#include "car/engine_sound_addon.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/engine_sound.h"
#include "platform/scene/engine.h"

namespace skarveld {
namespace {

constexpr float kAudibleVolume = 0.09f;  // a crackle quieter than this is not worth starting

}  // namespace

void MufflerRandom::OnStart() {
    Object* parent = GameObject().Parent();
    engineSound = parent != nullptr ? parent->GetComponent<EngineSound>() : nullptr;
    // Without an engine sound the sources stay null, and OnUpdate returns at its first test.
    if (engineSound == nullptr) return;
    offLoop = &engine_addon::MakeChildSource(GameObject(), "MufflerOff_Source", *engineSound, true);
    onLoop = &engine_addon::MakeChildSource(GameObject(), "MufflerOn_Source", *engineSound, true);
}

// Stops the sources but keeps them, and clears timers and flags so that a restarted engine begins
// afresh.
void MufflerRandom::MuteAll() {
    if (offLoop != nullptr) offLoop->Stop();
    if (onLoop != nullptr) onLoop->Stop();
    offTimer = onTimer = 0.0f;
    isGasPressedFlag = hasPlayedOn = false;
}

void MufflerRandom::OnDisable() { MuteAll(); }

void MufflerRandom::PlayOn() {
    ClipRef clip = engine_addon::PickClip(GetEngine().Rand(), onClip);
    // With no clip picked the flag and timer stay as they were, so the next frame may try again.
    if (clip == nullptr) return;
    onLoop->clip = std::move(clip);
    onLoop->Play();
    hasPlayedOn = true;
    onTimer = playTime;
}

void MufflerRandom::PlayOff() {
    ClipRef clip = engine_addon::PickClip(GetEngine().Rand(), offClip);
    if (clip == nullptr) return;
    offLoop->clip = std::move(clip);
    offLoop->Play();
    hasPlayedOn = false;
    offTimer = playTime;
}

void MufflerRandom::OnUpdate() {
    if (offLoop == nullptr || onLoop == nullptr) return;
    if (!engine_addon::Running(engineSound)) {
        MuteAll();
        return;
    }
    const float cv = engineSound->ClipsValue();
    clipsValue = cv;
    const float dt = Time().deltaTime;
    if (onTimer > 0.0f) {
        onTimer -= dt;
        if (onTimer <= 0.0f) onLoop->Stop();
    }
    if (offTimer > 0.0f) {
        offTimer -= dt;
        if (offTimer <= 0.0f) {
            offLoop->Stop();
            hasPlayedOn = false;
        }
    }
    const bool shiftAllows = playDuringShifting || !engineSound->isShifting;
    if (engineSound->gasPedalPressed) {
        isGasPressedFlag = true;
        // Curve times master volume decides: 0.5 * 0.1 = 0.05 is too quiet to start, 0.5 * 0.2 =
        // 0.1 is enough.
        if (mufflerOnVolCurve.Evaluate(cv) * masterVolume > kAudibleVolume && shiftAllows && onTimer <= 0.0f &&
            !hasPlayedOn)
            PlayOn();
    } else {
        // A release that is too quiet leaves hasPlayedOn set, so the off-crackle can still start
        // later if the volume rises while the pedal is up.
        if (mufflerOffVolCurve.Evaluate(cv) * masterVolume > kAudibleVolume && shiftAllows && hasPlayedOn &&
            offTimer <= 0.0f)
            PlayOff();
        isGasPressedFlag = false;
    }
    // A shift needs neither an earlier on-crackle nor an audible volume. Since PlayOff clears
    // hasPlayedOn, a pedal held through the shift can bring a new on-crackle.
    if (engineSound->isShifting && playDuringShifting && offTimer <= 0.0f) PlayOff();

    if (offLoop->IsPlaying()) {
        // The off side keeps a fixed pitch, while the on side below follows the engine's pitch
        // curve.
        offLoop->pitch = pitchMultiplier;
        offLoop->volume = mufflerOffVolCurve.Evaluate(cv) * masterVolume;
    }
    if (onLoop->IsPlaying()) {
        onLoop->pitch = engineSound->midPitchCurve.Evaluate(cv) * pitchMultiplier;
        onLoop->volume = mufflerOnVolCurve.Evaluate(cv) * masterVolume;
    }
}

}  // namespace skarveld
