#pragma once
/// Small building blocks shared by the game's sound recipes: notes, hits, chimes and loops, each
/// finished so that it starts and ends at silence or runs on seamlessly into itself.

#include <cstdint>
#include <initializer_list>

#include "platform/audio/synth.h"

namespace skarveld::sounds {

using synth::Samples;

constexpr float kEdgeFade = 0.004f;  // s: a one-shot ramps in and out over this, so it never clicks
constexpr float kLoopSeam = 0.08f;   // s: the crossfade across the seam of a loop

/// A note of one waveform under an envelope, softened by a low-pass filter.
Samples Note(synth::Wave wave, float frequency, float held, const synth::Envelope& envelope, float cutoff = 8000.0f);
/// A pitch that falls from `from` to `to` with an exponential decay: thumps, kicks and knocks.
Samples Thump(float from, float to, float seconds, float decay);
/// Filtered noise with an exponential decay: impacts, hisses and bursts.
Samples NoiseBurst(float seconds, float decay, float centre, float q, std::uint32_t seed);
/// Several notes started one after another, `spacing` seconds apart (chimes and jingles).
Samples Arpeggio(std::initializer_list<float> frequencies, float spacing, float held, synth::Wave wave,
                 float cutoff = 6000.0f);

/// Ends a one-shot: no offset from zero, faded edges, the peak below full scale.
Samples FinishOneShot(Samples samples, float peak = synth::kHeadroomPeak);
/// Ends a loop made `kLoopSeam` longer than needed: no offset, a crossfaded seam, the peak below full scale.
Samples FinishLoop(Samples samples, float peak = synth::kHeadroomPeak);

/// Semitones above a frequency.
float Transpose(float frequency, float semitones);

}  // namespace skarveld::sounds
