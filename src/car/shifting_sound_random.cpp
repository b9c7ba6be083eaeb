/*
 * Plays one random clip when the engine sound on the parent object enters a gear change. The start
 * step finds that engine sound and builds a source for it; the update step watches the shifting
 * flag and keeps hasPlayedShiftSound as a latch, so a shift lasting many frames gives one clunk.
 */
#include "car/shifting_sound_random.h"

#include "car/engine_sound_addon.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/engine_sound.h"
#include "platform/scene/engine.h"
#include "platform/system/random.h"

namespace skarveld {
namespace {

constexpr float kLowestPitch = 0.9f;  // each clunk is pitched a little apart from the last
constexpr float kHighestPitch = 1.1f;

}  // namespace

void ShiftingSoundRandom::OnStart() {
    Object* parent = GameObject().Parent();
    engineSound = parent != nullptr ? parent->GetComponent<EngineSound>() : nullptr;
    if (engineSound == nullptr) return;
    shiftingSoundSource = &engine_addon::MakeOwnSource(GameObject(), *engineSound, false);
    shiftingSoundSource->volume = masterVolume;
}

void ShiftingSoundRandom::OnUpdate() {
    if (shiftingSoundSource == nullptr || !engine_addon::Running(engineSound)) return;
    // Clearing the latch here arms the clunk for the next shift.
    if (!engineSound->IsAudible() || !engineSound->isShifting) {
        hasPlayedShiftSound = false;
        return;
    }
    if (hasPlayedShiftSound) return;
    // Set before the clip is checked, so a shift without a clip isn't tried again on the next
    // frame.
    hasPlayedShiftSound = true;
    ClipRef clip = engine_addon::PickClip(GetEngine().Rand(), shiftingSoundClips);
    if (clip == nullptr) return;
    shiftingSoundSource->pitch = GetEngine().Rand().Range(kLowestPitch, kHighestPitch);
    shiftingSoundSource->volume = masterVolume;
    shiftingSoundSource->PlayOneShot(std::move(clip));
}

}  // namespace skarveld
