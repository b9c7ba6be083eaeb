/*
 * Computes sounds one sample at a time and shapes whole buffers afterwards. The oscillator, noise
 * source and filters carry state between calls, so each is stepped once per sample, in playback
 * order, while the envelope depends only on its settings and arguments. Frequencies pass through
 * one shared clamp before they become steps or coefficients. The engine loop combines noise,
 * filters and buffer helpers: it drops the samples made while the filters settle, then crossfades
 * the seam, then normalises.
 */
#include "platform/audio/synth.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace skarveld::synth {

namespace {
constexpr double kTwoPi = 6.283185307179586;
constexpr float kLowestFrequency = 0.0f;  // Hz; negative frequencies run the wave backwards, which nobody wants

float Nyquist(int rate) { return 0.5f * static_cast<float>(rate); }

// The finite test comes first because clamp lets a NaN through, and a NaN would then stay in the
// phase or filter state for good.
float SafeFrequency(float frequency, int rate) {
    if (!std::isfinite(frequency)) return kLowestFrequency;
    return std::clamp(frequency, kLowestFrequency, Nyquist(rate));
}

// The correction that removes the aliasing of a wave's jump at phase 0.
float PolyBlep(float t, float dt) {
    if (dt <= 0.0f) return 0.0f;
    // Just after the jump the correction climbs from -1 to 0; just before it, the branch below
    // climbs from 0 to 1. With dt = 0.1 and t = 0.05, t becomes 0.5 and the result is 0.5 + 0.5 -
    // 0.25 - 1 = -0.25.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}
}  // namespace

// Rounds to nearest, so a length computed as samples / rate comes back as the same count;
// EngineLoop needs that for its seam.
int SampleCount(float seconds, int rate) {
    if (!std::isfinite(seconds) || seconds <= 0.0f) return 0;
    return static_cast<int>(std::lround(static_cast<double>(seconds) * rate));
}

// ---- oscillator ----

Oscillator::Oscillator(Wave wave, float frequency, int rate, float phase)
    : wave_(wave), rate_(rate > 0 ? rate : kRate), phase_(std::isfinite(phase) ? phase - std::floor(phase) : 0.0f) {
    SetFrequency(frequency);
}

void Oscillator::SetFrequency(float frequency) {
    // The clamp stops at half the rate, so the step is at most 0.5 and the single subtraction in
    // Next is enough to wrap the phase. The phase itself is left alone, which keeps the wave
    // continuous.
    increment_ = SafeFrequency(frequency, rate_) / static_cast<float>(rate_);
}

float Oscillator::Next() {
    float value = 0.0f;
    switch (wave_) {
        case Wave::Sine: value = static_cast<float>(std::sin(kTwoPi * phase_)); break;
        case Wave::Triangle: value = 4.0f * std::fabs(phase_ - 0.5f) - 1.0f; break;
        // The saw drops from 1 to -1 at the wrap, so the correction is subtracted: phase 0 gives
        // -1 - (-1) = 0, the middle of the jump.
        case Wave::Saw: value = 2.0f * phase_ - 1.0f - PolyBlep(phase_, increment_); break;
        case Wave::Square: {
            // The square also drops at phase 0.5. Shifting by half a cycle moves that edge to 0,
            // where PolyBlep expects it.
            float half = phase_ + 0.5f;
            if (half >= 1.0f) half -= 1.0f;
            value = (phase_ < 0.5f ? 1.0f : -1.0f) + PolyBlep(phase_, increment_) - PolyBlep(half, increment_);
            break;
        }
    }
    phase_ += increment_;
    if (phase_ >= 1.0f) phase_ -= 1.0f;
    return value;
}

// ---- noise ----

Noise::Noise(std::uint32_t seed) : state_(seed == 0 ? 0x9e3779b9u : seed) {}

// A state of zero would stay zero through every shift and xor, hence the constructor's replacement
// for a zero seed.
float Noise::White() {
    // xorshift32: fast, and the same sequence on every machine.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // The top 24 bits fit a float exactly; dividing by 2^23 gives 0 to just under 2, so the result
    // is -1 to just under 1.
    return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 23) - 1.0f;
}

// Adds three smoothed copies of one white sample, with slow, medium and fast decay, to a little of
// the raw one. Each call also advances the sequence that White returns.
float Noise::Pink() {
    float white = White();
    pink_[0] = 0.99765f * pink_[0] + white * 0.0990460f;
    pink_[1] = 0.96300f * pink_[1] + white * 0.2965164f;
    pink_[2] = 0.57000f * pink_[2] + white * 1.0526913f;
    return (pink_[0] + pink_[1] + pink_[2] + white * 0.1848f) * 0.25f;
}

// ---- envelope ----

float Envelope::At(float t, float held) const {
    // The comparisons also guard the divisions, as a stage of zero length is skipped. With attack
    // 0.1, decay 0.2 and sustain 0.5, time 0.2 is 0.1 into the decay and gives 1 - 0.5 * 0.1 / 0.2
    // = 0.75.
    auto level = [this](float time) {
        if (time < 0.0f) return 0.0f;
        if (time < attack) return time / attack;
        time -= std::max(attack, 0.0f);
        if (time < decay) return 1.0f - (1.0f - sustain) * time / decay;
        return sustain;
    };
    if (t < held) return level(t);
    if (release <= 0.0f) return 0.0f;
    // The release starts from the level reached when the hold ends, so a note let go halfway up
    // its attack fades from 0.5 without a jump.
    return level(held) * std::max(0.0f, 1.0f - (t - held) / release);
}

// ---- filters ----

LowPass::LowPass(float cutoff, int rate) : rate_(rate > 0 ? rate : kRate) { SetCutoff(cutoff); }

void LowPass::SetCutoff(float cutoff) {
    // At 0 Hz the coefficient would be 0 and the state would never move. With both limits it stays
    // between 0 and about 0.96, so the state approaches the input without passing it.
    float safe = std::max(1.0f, SafeFrequency(cutoff, rate_));
    coefficient_ = 1.0f - static_cast<float>(std::exp(-kTwoPi * safe / rate_));
}

float LowPass::Process(float x) {
    state_ += coefficient_ * (x - state_);
    return state_;
}

HighPass::HighPass(float cutoff, int rate) : low_(cutoff, rate) {}

float HighPass::Process(float x) { return x - low_.Process(x); }

BandPass::BandPass(float centre, float q, int rate) : rate_(rate > 0 ? rate : kRate) { Set(centre, q); }

void BandPass::Set(float centre, float q) {
    // Keeping off both ends holds sin(w0), and so alpha, above zero; the feedback in Process then
    // dies away instead of growing.
    float safe = std::clamp(SafeFrequency(centre, rate_), 1.0f, Nyquist(rate_) * 0.95f);
    float quality = std::isfinite(q) && q > 0.05f ? q : 0.05f;
    double w0 = kTwoPi * safe / rate_;
    double alpha = std::sin(w0) / (2.0 * quality);
    double a0 = 1.0 + alpha;
    b0_ = static_cast<float>(alpha / a0);
    b2_ = -b0_;
    a1_ = static_cast<float>(-2.0 * std::cos(w0) / a0);
    a2_ = static_cast<float>((1.0 - alpha) / a0);
}

float BandPass::Process(float x) {
    // The x1_ term is absent because its coefficient is zero here; x1_ is stored only to become
    // x2_ on the next call.
    float y = b0_ * x + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return y;
}

// ---- buffers ----

Samples Tone(Wave wave, float frequency, float seconds, float amplitude, int rate) {
    return Sweep(wave, frequency, frequency, seconds, amplitude, rate);
}

Samples Sweep(Wave wave, float fromFrequency, float toFrequency, float seconds, float amplitude, int rate) {
    Samples out(SampleCount(seconds, rate));
    Oscillator oscillator(wave, fromFrequency, rate);
    // Dividing by the last index lets the final sample reach toFrequency; the minimum of 2 keeps
    // the divisor from being zero for a single sample.
    const float last = static_cast<float>(std::max<std::size_t>(out.size(), 2) - 1);
    for (std::size_t i = 0; i < out.size(); ++i) {
        oscillator.SetFrequency(fromFrequency + (toFrequency - fromFrequency) * static_cast<float>(i) / last);
        out[i] = amplitude * oscillator.Next();
    }
    return out;
}

Samples WhiteNoise(float seconds, float amplitude, std::uint32_t seed, int rate) {
    Samples out(SampleCount(seconds, rate));
    Noise noise(seed);
    for (float& sample : out) sample = amplitude * noise.White();
    return out;
}

void ApplyEnvelope(Samples& samples, const Envelope& envelope, float held, int rate) {
    for (std::size_t i = 0; i < samples.size(); ++i) {
        samples[i] *= envelope.At(static_cast<float>(i) / static_cast<float>(rate), held);
    }
}

void FadeEdges(Samples& samples, float seconds, int rate) {
    // Half the buffer at most, so the two ramps never overlap. A ramp of 4 gives gains of 0, 0.25,
    // 0.5 and 0.75 from each end inwards.
    const std::size_t ramp = std::min<std::size_t>(SampleCount(seconds, rate), samples.size() / 2);
    for (std::size_t i = 0; i < ramp; ++i) {
        float gain = static_cast<float>(i) / static_cast<float>(ramp);
        samples[i] *= gain;
        samples[samples.size() - 1 - i] *= gain;
    }
}

void MixInto(Samples& target, const Samples& source, float gain, int offset) {
    const std::size_t start = static_cast<std::size_t>(std::max(offset, 0));
    if (target.size() < start + source.size()) target.resize(start + source.size(), 0.0f);
    for (std::size_t i = 0; i < source.size(); ++i) target[start + i] += gain * source[i];
}

void Scale(Samples& samples, float gain) {
    for (float& sample : samples) sample *= gain;
}

void Normalize(Samples& samples, float peak) {
    float largest = Peak(samples);
    if (largest > 0.0f) Scale(samples, peak / largest);
}

void MakeSeamlessLoop(Samples& samples, float seconds, int rate) {
    const std::size_t fade = std::min<std::size_t>(SampleCount(seconds, rate), samples.size() / 2);
    if (fade == 0) return;
    const std::size_t length = samples.size() - fade;
    for (std::size_t i = 0; i < fade; ++i) {
        float in = static_cast<float>(i) / static_cast<float>(fade);
        // With 10 samples and a fade of 2, sample 0 becomes old sample 8, and sample 1 is half
        // itself and half old sample 9. The loop now ends on sample 7, so playback continues with
        // its old neighbour.
        samples[i] = samples[i] * in + samples[length + i] * (1.0f - in);
    }
    samples.resize(length);
}

float Peak(const Samples& samples) {
    float largest = 0.0f;
    for (float sample : samples) largest = std::max(largest, std::fabs(sample));
    return largest;
}

float LargestStep(const Samples& samples) {
    float largest = 0.0f;
    for (std::size_t i = 1; i < samples.size(); ++i)
        largest = std::max(largest, std::fabs(samples[i] - samples[i - 1]));
    return largest;
}

float SeamStep(const Samples& samples) {
    return samples.size() < 2 ? 0.0f : std::fabs(samples.front() - samples.back());
}

// ---- engine loops ----

Samples EngineLoop(const EngineLoopRecipe& recipe, int rate) {
    constexpr float kSettleSeconds = 0.05f;  // s of output dropped while the filters settle
    constexpr float kSeamSeconds = 0.1f;     // s over which the noise is crossfaded across the seam
    constexpr int kMostHarmonics = 14;
    constexpr float kInteriorCutoff = 650.0f;      // Hz: the body shell takes the top off
    constexpr float kExteriorOnCutoff = 4500.0f;   // Hz
    constexpr float kExteriorOffCutoff = 2600.0f;  // Hz
    constexpr float kRumbleCutoff = 30.0f;         // Hz: below this nothing is heard, and it keeps the loop on zero

    const int cylinders = std::clamp(recipe.cylinders, 1, 16);
    const int length = std::max(SampleCount(recipe.seconds, rate), SampleCount(0.1f, rate));
    const int settle = SampleCount(kSettleSeconds, rate);
    const int seam = std::min(SampleCount(kSeamSeconds, rate), length / 4);
    const float rpm = std::isfinite(recipe.rpm) ? std::clamp(recipe.rpm, 300.0f, 20000.0f) : 2000.0f;

    // Whole firing cycles in the loop, a multiple of the cylinder count and of two, so that the
    // uneven cylinders and the half-order rumble repeat exactly at the seam.
    const int pattern = std::lcm(2, cylinders);
    // Each cylinder fires once in two turns. At 2000 rpm, 4 cylinders fire 66.7 times a second; a
    // one-second loop rounds 16.67 patterns to 17, which is 68 cycles, or 68 Hz.
    const double firing = rpm / 60.0 * cylinders / 2.0;
    const long cycles = std::max<long>(pattern, std::lround(firing * length / rate / pattern) * pattern);
    // Taken back from the whole cycle count, so samples that are length apart share a phase and
    // the crossfade blends the tone with itself.
    const double frequency = static_cast<double>(cycles) * rate / length;

    Noise noise(recipe.seed);
    std::vector<float> cylinderGain(cylinders);
    const float roughness = std::clamp(recipe.roughness, 0.0f, 1.0f);
    for (float& gain : cylinderGain) gain = 1.0f + roughness * 0.6f * noise.White();

    // At a rate of 48000 and a firing frequency of 2672 Hz, 19200 / 2672 leaves 7 harmonics.
    const int harmonics = std::clamp(static_cast<int>(Nyquist(rate) * 0.8 / frequency), 1, kMostHarmonics);
    const float tilt = recipe.onLoad ? 0.8f : 1.3f;  // steeper falloff of the harmonics when coasting
    std::vector<float> harmonicGain(harmonics);
    for (int h = 0; h < harmonics; ++h) harmonicGain[h] = 1.0f / std::pow(static_cast<float>(h + 1), tilt);

    LowPass body(recipe.interior ? kInteriorCutoff : (recipe.onLoad ? kExteriorOnCutoff : kExteriorOffCutoff), rate);
    LowPass bodyAgain(recipe.interior ? kInteriorCutoff * 1.5f : kExteriorOnCutoff * 2.0f, rate);
    HighPass rumble(kRumbleCutoff, rate);
    BandPass breath(static_cast<float>(frequency * 3.0), 1.2f, rate);
    const float exhaust = std::clamp(recipe.exhaustNoise, 0.0f, 1.0f) * (recipe.onLoad ? 1.0f : 0.5f);
    const float halfOrder = recipe.interior ? 0.55f : 0.3f;

    // The settle samples are erased and the seam samples folded into the start, which leaves
    // exactly length.
    Samples out(static_cast<std::size_t>(settle + length + seam));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double cyclesSoFar = static_cast<double>(i) * frequency / rate;
        const long index = static_cast<long>(std::floor(cyclesSoFar));
        const float within = static_cast<float>(cyclesSoFar - static_cast<double>(index));

        // The harmonics' sines from one sine and one cosine: sin((h + 1)x) = 2 cos x sin(hx) - sin((h - 1)x),
        // exact to the float's precision over these few steps.
        const double angle = kTwoPi * within;
        const double twiceCos = 2.0 * std::cos(angle);
        double below = 0.0, sine = std::sin(angle);
        float tone = 0.0f;
        for (int h = 0; h < harmonics; ++h) {
            tone += harmonicGain[h] * static_cast<float>(sine);
            const double above = twiceCos * sine - below;
            below = sine;
            sine = above;
        }
        tone += halfOrder * static_cast<float>(std::sin(kTwoPi * 0.5 * std::fmod(cyclesSoFar, 2.0)));
        // The level of each firing eases into the next, so uneven cylinders never make a step.
        const float ease = within * within * (3.0f - 2.0f * within);
        const float gain = cylinderGain[index % cylinders] +
                           (cylinderGain[(index + 1) % cylinders] - cylinderGain[index % cylinders]) * ease;
        // Falls from 1 at the firing to about 0.0025 just before the next; the noise keeps running
        // through breath meanwhile.
        const float puff = std::exp(-6.0f * within);
        const float sample = tone * gain + exhaust * 3.0f * puff * breath.Process(noise.White());
        out[i] = rumble.Process(bodyAgain.Process(body.Process(sample)));
    }
    // Has to precede the crossfade, which would otherwise blend the tail into unsettled samples.
    out.erase(out.begin(), out.begin() + settle);
    MakeSeamlessLoop(out, static_cast<float>(seam) / rate, rate);
    Normalize(out);
    return out;
}

}  // namespace skarveld::synth
