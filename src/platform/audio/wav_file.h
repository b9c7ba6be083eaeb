#pragma once
/// Sound files in the RIFF WAVE format: the voice lines and songs that the build makes are kept in
/// it, and read back as mono clips.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace skarveld {

/// Mono samples in -1..1 at a sample rate.
struct WavSound {
    std::vector<float> samples;
    int sampleRate = 0;
};

/// Decodes 8-, 16-, 24- or 32-bit integer or 32-bit float PCM; several channels are averaged into
/// one. Nothing, with `error` set, for bytes that are not such a file or are cut short.
std::optional<WavSound> ParseWav(std::string_view bytes, std::string* error = nullptr);
/// Reads and decodes a file; nothing, with `error` set, when it is missing or not a sound.
std::optional<WavSound> ReadWav(const std::filesystem::path& path, std::string* error = nullptr);
/// Encodes mono 16-bit PCM; samples beyond -1..1 are clamped.
std::string EncodeWav(const std::vector<float>& samples, int sampleRate);
/// Writes the file atomically; false with `error` set when it cannot.
bool WriteWav(const std::filesystem::path& path, const std::vector<float>& samples, int sampleRate,
              std::string* error = nullptr);

}  // namespace skarveld
