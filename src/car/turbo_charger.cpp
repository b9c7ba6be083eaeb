/*
 * Mixes three sources for the engine sound on the parent: two looping whistles and a blow-off.
 * While the gas is pressed, Drive brings up one loop, fades the other, and isOneShotReady is
 * armed; once it is let go both loops fade and the armed flag lets PlayBlowOff run a single time.
 */
#include "car/turbo_charger.h"

#include "car/engine_sound_addon.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/engine_sound.h"
#include "platform/scene/engine.h"
#include "platform/system/random.h"

namespace skarveld {
namespace {

constexpr float kMaxRpmLoopFrom = 0.5f;  // the limit's volume curve from which the hard whistle takes over
constexpr float kShortPitchLow = 0.9f;
constexpr float kShortPitchHigh = 1.1f;
constexpr float kLongPitchLow = 0.95f;
constexpr float kLongPitchHigh = 1.05f;

// The loop starts at volume 0 and is later brought up by Drive alone. A source is made even
// without a clip, so the other methods can use it unchecked.
AudioSource& MakeLoop(Object& owner, const char* name, const EngineSound& engine, const ClipRef& clip) {
    AudioSource& loop = engine_addon::MakeChildSource(owner, name, engine, true);
    loop.volume = 0.0f;
    if (clip != nullptr) {
        loop.clip = clip;
        loop.Play();
    }
    return loop;
}

}  // namespace

void TurboCharger::OnStart() {
    Object* parent = GameObject().Parent();
    engineSound = parent != nullptr ? parent->GetComponent<EngineSound>() : nullptr;
    if (engineSound == nullptr) return;
    turboLoop = &MakeLoop(GameObject(), "TurboLoop_Source", *engineSound, turboLoopClip);
    maxTurboLoop = &MakeLoop(GameObject(), "MaxTurboLoop_Source", *engineSound, maxRpmLoopClip);
    oneShot = &engine_addon::MakeChildSource(GameObject(), "OneShot_Source", *engineSound, false);
}

void TurboCharger::MuteAll() {
    turboLoop->volume = 0.0f;
    maxTurboLoop->volume = 0.0f;
    if (oneShot->IsPlaying()) oneShot->volume = 0.0f;
}

// Each call closes part of the gap to the target: at a speed of 8 and a frame of 0.02 s, 16% of
// it. That makes the two whistles cross-fade rather than switch.
void TurboCharger::Drive(AudioSource& loop, AudioSource& other, float load, float cv, float dt) {
    other.volume = Mathf::Lerp(other.volume, 0.0f, dt * fadeOutSpeed);
    const float target = chargerVolCurve.Evaluate(cv) * masterVolume * loopVolume * load;
    loop.volume = Mathf::Lerp(loop.volume, target, dt * volumeSmoothSpeed);
    loop.pitch = Mathf::Lerp(loop.pitch, chargerPitchCurve.Evaluate(cv), dt * pitchSmoothSpeed);
}

void TurboCharger::OnUpdate() {
    // The start step makes the three sources together, so this one test covers them.
    if (turboLoop == nullptr) return;
    if (!engine_addon::Running(engineSound) || !engineSound->IsAudible()) {
        MuteAll();
        return;
    }
    const float cv = engineSound->ClipsValue();
    clipsValue = cv;
    const float dt = Time().deltaTime;
    if (engineSound->gasPedalPressed) {
        isOneShotReady = true;
        // At the limit the load is passed as 1, so the hard whistle doesn't depend on the engine's
        // load.
        if (engineSound->useRpmLimit && engineSound->maxRpmVolumeCurve.Evaluate(cv) >= kMaxRpmLoopFrom)
            Drive(*maxTurboLoop, *turboLoop, 1.0f, cv, dt);
        else
            Drive(*turboLoop, *maxTurboLoop, engineSound->EngineLoad(), cv, dt);
        return;
    }
    turboLoop->volume = Mathf::Lerp(turboLoop->volume, 0.0f, dt * fadeOutSpeed);
    maxTurboLoop->volume = Mathf::Lerp(maxTurboLoop->volume, 0.0f, dt * fadeOutSpeed);
    if (isOneShotReady) {
        PlayBlowOff(cv);
        isOneShotReady = false;
    }
}

// With the defaults, a share of 0.9 lies halfway from 0.8 to 1, so t is 0.5: the volume is scaled
// by 1.15 and the pitch by 0.875.
TurboCharger::BlowOff TurboCharger::BlowOffAt(float cv) const {
    BlowOff shot;
    shot.longShot = cv > longShotTreshold;
    const float v = oneShotVolCurve.Evaluate(cv) * masterVolume;
    if (!shot.longShot) {
        shot.volume = v;
        return shot;
    }
    // A threshold of 1 would make the divisor zero, so t stays 0 there.
    const float t =
        longShotTreshold >= 1.0f ? 0.0f : Mathf::Clamp01((cv - longShotTreshold) / (1.0f - longShotTreshold));
    shot.volume = v * (1.0f + t * (highRpmVolumeBoost - 1.0f));
    shot.pitchScale = 1.0f + t * (highRpmPitchMultiplier - 1.0f);
    return shot;
}

void TurboCharger::PlayBlowOff(float cv) {
    const BlowOff shot = BlowOffAt(cv);
    Random& random = GetEngine().Rand();
    // An empty list falls back to the other one; with neither, the last clip plays again.
    if (shot.longShot && !longShotClips.empty())
        oneShot->clip = engine_addon::PickClip(random, longShotClips);
    else if (!shortShotClips.empty())
        oneShot->clip = engine_addon::PickClip(random, shortShotClips);
    if (oneShot->clip == nullptr) return;
    oneShot->volume = shot.volume;
    // The pitch range follows the RPM share, not the list used: a short clip standing in for a
    // long one still gets the long range.
    oneShot->pitch = shot.longShot ? random.Range(kLongPitchLow, kLongPitchHigh) * shot.pitchScale
                                   : random.Range(kShortPitchLow, kShortPitchHigh);
    oneShot->Play();
}

}  // namespace skarveld
