/*
 * Builds sample buffers from oscillators and filtered noise, then finishes them for playing. Note,
 * Thump and NoiseBurst each fill a fresh buffer, and Arpeggio mixes several notes into one. The
 * two Finish functions come last, since mixing or filtering afterwards could undo the level and
 * the edges they set.
 */
#include "content/sounds/sound_recipes.h"

#include <cmath>

namespace skarveld::sounds {

using namespace synth;

namespace {
constexpr float kDcCutoff = 20.0f;  // Hz: below hearing, it only keeps the wave centred on zero

void RemoveOffset(Samples& samples) {
    HighPass dc(kDcCutoff);
    for (float& sample : samples) sample = dc.Process(sample);
}
}  // namespace

Samples Note(Wave wave, float frequency, float held, const Envelope& envelope, float cutoff) {
    // The tone covers the release as well: a note held for 0.2 s with a 0.1 s release lasts 0.3 s.
    Samples out = Tone(wave, frequency, held + envelope.release);
    LowPass soft(cutoff);
    for (float& sample : out) sample = soft.Process(sample);
    ApplyEnvelope(out, envelope, held);
    return out;
}

Samples Thump(float from, float to, float seconds, float decay) {
    Samples out(SampleCount(seconds));
    Oscillator oscillator(Wave::Sine, from);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        // The gap to `to` shrinks to 37% every 0.04 s: falling from 150 to 50 Hz, the pitch is
        // near 87 Hz by then.
        oscillator.SetFrequency(to + (from - to) * std::exp(-t * 25.0f));
        out[i] = oscillator.Next() * std::exp(-t * decay);
    }
    return out;
}

Samples NoiseBurst(float seconds, float decay, float centre, float q, std::uint32_t seed) {
    Samples out(SampleCount(seconds));
    Noise noise(seed);
    BandPass band(centre, q);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        out[i] = band.Process(noise.White()) * std::exp(-t * decay);
    }
    return out;
}

Samples Arpeggio(std::initializer_list<float> frequencies, float spacing, float held, Wave wave, float cutoff) {
    Samples out;
    const Envelope bell{0.004f, held * 0.5f, 0.5f, held};
    int step = 0;
    for (float frequency : frequencies) {
        MixInto(out, Note(wave, frequency, held, bell, cutoff), 1.0f, SampleCount(spacing * step++));
    }
    return out;
}

Samples FinishOneShot(Samples samples, float peak) {
    // The filter runs before the fade because it would disturb faded edges, and the level is set
    // last, on the final wave.
    RemoveOffset(samples);
    FadeEdges(samples, kEdgeFade);
    Normalize(samples, peak);
    return samples;
}

Samples FinishLoop(Samples samples, float peak) {
    RemoveOffset(samples);
    MakeSeamlessLoop(samples, kLoopSeam);
    Normalize(samples, peak);
    return samples;
}

// Twelve semitones take 440 Hz to 880, and minus twelve to 220.
float Transpose(float frequency, float semitones) { return frequency * std::pow(2.0f, semitones / 12.0f); }

}  // namespace skarveld::sounds
