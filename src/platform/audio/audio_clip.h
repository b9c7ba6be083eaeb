#pragma once

#include <memory>
#include <string>
#include <vector>

namespace skarveld {

/// A mono sound made of PCM samples, built by code and shared by every source that plays it.
class AudioClip {
public:
    static constexpr int kDefaultSampleRate = 44100;  // Hz

    /// Samples outside -1..1 are clamped when the clip is first played; a non-finite one reads 0.
    AudioClip(std::string name, std::vector<float> samples, int sampleRate = kDefaultSampleRate);

    static std::shared_ptr<const AudioClip> Make(std::string name, std::vector<float> samples,
                                                 int sampleRate = kDefaultSampleRate) {
        return std::make_shared<const AudioClip>(std::move(name), std::move(samples), sampleRate);
    }

    const std::string& Name() const { return name_; }
    const std::vector<float>& Samples() const { return samples_; }
    int SampleRate() const { return sampleRate_; }
    int SampleCount() const { return static_cast<int>(samples_.size()); }
    /// Seconds.
    float Length() const;

private:
    std::string name_;
    std::vector<float> samples_;
    int sampleRate_;
};

using ClipRef = std::shared_ptr<const AudioClip>;

}  // namespace skarveld
