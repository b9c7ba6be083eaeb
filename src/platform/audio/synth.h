#pragma once
/// The toolkit from which the game makes every sound it plays: oscillators, noise, envelopes,
/// filters and mixing over plain sample buffers, plus the engine loops that the cars layer.
///
/// Buffers are mono floats in -1..1 at one sample rate. Everything here is deterministic for a
/// given seed, so a build makes the same sounds every time.

#include <cstdint>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace skarveld::synth {

using Samples = std::vector<float>;

constexpr int kRate = AudioClip::kDefaultSampleRate;  // Hz
constexpr float kHeadroomPeak = 0.89f;                // about -1 dB of full scale, so mixes never clip

/// The number of samples in a span of seconds (never negative).
int SampleCount(float seconds, int rate = kRate);

enum class Wave { Sine, Triangle, Saw, Square };

/// A waveform generator whose frequency may change every sample without a jump in the wave.
/// Saw and square are band-limited, so high notes do not alias into hiss.
class Oscillator {
public:
    Oscillator(Wave wave, float frequency, int rate = kRate, float phase = 0.0f);
    void SetFrequency(float frequency);
    /// The next sample, -1..1.
    float Next();

private:
    Wave wave_;
    int rate_;
    float phase_;      ///< 0..1
    float increment_;  ///< Cycles per sample.
};

/// Seeded white and pink noise.
class Noise {
public:
    explicit Noise(std::uint32_t seed = 1);
    float White();
    /// Noise with equal energy per octave: softer, like rain or wind.
    float Pink();

private:
    std::uint32_t state_;
    float pink_[3] = {0.0f, 0.0f, 0.0f};
};

/// Attack, decay, sustain level and release; the release starts when the note ends.
struct Envelope {
    float attack = 0.005f;  // s
    float decay = 0.05f;    // s
    float sustain = 1.0f;   // 0..1
    float release = 0.05f;  // s

    /// The level at t seconds into a note held for `held` seconds.
    float At(float t, float held) const;
};

/// A one-pole low-pass filter: a gentle slope for muffling and smoothing.
class LowPass {
public:
    explicit LowPass(float cutoff, int rate = kRate);
    void SetCutoff(float cutoff);
    float Process(float x);

private:
    int rate_;
    float coefficient_ = 0.0f;
    float state_ = 0.0f;
};

/// A one-pole high-pass filter: removes rumble and any offset from zero.
class HighPass {
public:
    explicit HighPass(float cutoff, int rate = kRate);
    float Process(float x);

private:
    LowPass low_;
};

/// A resonant band-pass filter (two poles), for whistles, squeals and tonal noise.
class BandPass {
public:
    BandPass(float centre, float q, int rate = kRate);
    void Set(float centre, float q);
    float Process(float x);

private:
    int rate_;
    float b0_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

/// A steady tone of one waveform.
Samples Tone(Wave wave, float frequency, float seconds, float amplitude = 1.0f, int rate = kRate);
/// A tone whose frequency glides from one value to another over its length (sirens, spool-ups).
Samples Sweep(Wave wave, float fromFrequency, float toFrequency, float seconds, float amplitude = 1.0f,
              int rate = kRate);
/// White noise.
Samples WhiteNoise(float seconds, float amplitude = 1.0f, std::uint32_t seed = 1, int rate = kRate);

/// Multiplies the buffer by the envelope of a note held for `held` seconds (the release follows).
void ApplyEnvelope(Samples& samples, const Envelope& envelope, float held, int rate = kRate);
/// Ramps the first and last `seconds` in and out, so a one-shot starts and ends at silence.
void FadeEdges(Samples& samples, float seconds, int rate = kRate);
/// Adds `source` × gain into `target` from sample `offset` on, growing `target` as needed.
void MixInto(Samples& target, const Samples& source, float gain = 1.0f, int offset = 0);
void Scale(Samples& samples, float gain);
/// Scales the buffer so that its largest magnitude is `peak` (silence stays silent).
void Normalize(Samples& samples, float peak = kHeadroomPeak);
/// Turns a buffer into a seamless loop: its last `seconds` are crossfaded into its start, and the
/// buffer becomes that much shorter, so that its end runs on into its start.
void MakeSeamlessLoop(Samples& samples, float seconds, int rate = kRate);

/// The largest magnitude.
float Peak(const Samples& samples);
/// The largest step between neighbouring samples inside the buffer.
float LargestStep(const Samples& samples);
/// The step from the last sample back to the first, as a loop plays it.
float SeamStep(const Samples& samples);

/// What an engine loop sounds like at one recorded RPM.
struct EngineLoopRecipe {
    float rpm = 2000.0f;  ///< The RPM that the loop stands for; playing it at pitch 1 is this RPM.
    int cylinders = 4;
    float seconds = 1.0f;       ///< Loop length.
    bool onLoad = true;         ///< Under throttle: brighter and louder than coasting.
    bool interior = false;      ///< Heard from the cabin: muffled by the body, more low rumble.
    float roughness = 0.25f;    ///< 0..1: how unevenly the cylinders fire.
    float exhaustNoise = 0.2f;  ///< 0..1: breathy noise on each firing.
    std::uint32_t seed = 1;
};

/// A seamless engine loop, normalised below full scale.
Samples EngineLoop(const EngineLoopRecipe& recipe, int rate = kRate);

}  // namespace skarveld::synth
