/*
 * Cleans samples and sample rate once, in the constructor, so readers get finite values in -1..1
 * and the length never divides by zero.
 */
#include "platform/audio/audio_clip.h"

#include <cmath>

namespace skarveld {

namespace {
constexpr int kLowestSampleRate = 1000;     // Hz
constexpr int kHighestSampleRate = 192000;  // Hz
}  // namespace

AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate)
    : name_(std::move(name)),
      samples_(std::move(samples)),
      sampleRate_(sampleRate < kLowestSampleRate
                      ? kLowestSampleRate
                      : (sampleRate > kHighestSampleRate ? kHighestSampleRate : sampleRate)) {
    for (float& sample : samples_) {
        // A NaN would slip through both comparisons below, so it goes first; an infinity becomes
        // silence too, not full scale.
        if (!std::isfinite(sample)) sample = 0.0f;
        sample = sample < -1.0f ? -1.0f : (sample > 1.0f ? 1.0f : sample);
    }
}

float AudioClip::Length() const { return static_cast<float>(samples_.size()) / static_cast<float>(sampleRate_); }

}  // namespace skarveld
