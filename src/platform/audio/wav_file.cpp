/*
 * Converts between WAVE bytes and mono float samples. Reading walks the chunks in file order,
 * remembers what the format chunk says, and decodes and returns at the first data chunk, so the
 * format has to come before the data. Writing builds the whole file in memory, with a fixed
 * 44-byte header before the samples. Numbers are put together and taken apart byte by byte, so the
 * host's byte order plays no part.
 */
#include "platform/audio/wav_file.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/system/files.h"

namespace skarveld {

namespace {
constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;  // the real format sits in the extension
constexpr int kMostChannels = 16;

// Little-endian: the loop starts at the highest byte and shifts it up. The caller must make sure
// that four bytes exist from `at` on. The cast to unsigned keeps a byte of 0x80 or more from being
// sign-extended.
std::uint32_t U32(std::string_view bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<std::uint8_t>(bytes[at + i]);
    return value;
}

std::uint16_t U16(std::string_view bytes, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<std::uint8_t>(bytes[at]) |
                                      (static_cast<std::uint8_t>(bytes[at + 1]) << 8));
}

// One sample of `width` bytes as -1..1.
float Decode(std::string_view bytes, std::size_t at, int width, bool isFloat) {
    if (isFloat) {
        float value = 0.0f;
        std::uint32_t raw = U32(bytes, at);
        std::memcpy(&value, &raw, sizeof value);
        return std::isfinite(value) ? std::clamp(value, -1.0f, 1.0f) : 0.0f;
    }
    switch (width) {
        // 8-bit samples are unsigned with silence at 128, so 0 gives -1 and 255 gives about 0.992;
        // the wider integers are signed.
        case 1: return (static_cast<std::uint8_t>(bytes[at]) - 128) / 128.0f;
        case 2: return static_cast<std::int16_t>(U16(bytes, at)) / 32768.0f;
        case 3: {
            const std::uint32_t raw = static_cast<std::uint32_t>(U16(bytes, at)) |
                                      (static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[at + 2])) << 16);
            // Extends the sign of a 24-bit value by hand: 0xFFFFFF is 16777215, and taking away
            // 16777216 gives -1.
            const std::int32_t value =
                (raw & 0x800000u) != 0 ? static_cast<std::int32_t>(raw) - 0x1000000 : static_cast<std::int32_t>(raw);
            return static_cast<float>(value) / 8388608.0f;
        }
        default: return static_cast<float>(static_cast<std::int32_t>(U32(bytes, at)) / 2147483648.0);
    }
}

// `error` may be null when the caller does not want the reason.
bool Fail(std::string* error, const char* why) {
    if (error != nullptr) *error = why;
    return false;
}

void Put16(std::string& out, std::uint16_t value) {
    out.push_back(static_cast<char>(value & 0xFF));
    out.push_back(static_cast<char>(value >> 8));
}

void Put32(std::string& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}
}  // namespace

std::optional<WavSound> ParseWav(std::string_view bytes, std::string* error) {
    if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") {
        Fail(error, "not a WAVE file");
        return std::nullopt;
    }
    std::uint16_t format = 0, channels = 0, bits = 0;
    std::uint32_t rate = 0;
    bool haveFormat = false;
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::string_view id = bytes.substr(at, 4);
        // A writer that streamed its output may leave the size of the last chunk unset: it then
        // runs to the end of the file.
        const std::size_t size = std::min<std::size_t>(U32(bytes, at + 4), bytes.size() - at - 8);
        // The header test in the loop condition keeps the subtraction above from wrapping, and the
        // limit on size keeps reads of the body inside the bytes.
        const std::size_t body = at + 8;
        if (id == "fmt ") {
            // Leaving the loop here reports a missing format chunk, unless an earlier one was
            // read.
            if (size < 16) break;
            format = U16(bytes, body);
            channels = U16(bytes, body + 2);
            rate = U32(bytes, body + 4);
            bits = U16(bytes, body + 14);
            // In the extensible layout the real format code is the first two bytes of the field at
            // offset 24, hence the need for 26 bytes.
            if (format == kFormatExtensible && size >= 26) format = U16(bytes, body + 24);
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat) break;
            const bool isFloat = format == kFormatFloat;
            const int width = bits / 8;
            // Passing this test means a width of 1 to 4 bytes and at least one channel, so
            // frameBytes below cannot be zero.
            const bool known = (format == kFormatPcm && (bits == 8 || bits == 16 || bits == 24 || bits == 32)) ||
                               (isFloat && bits == 32);
            if (!known || channels == 0 || channels > kMostChannels || rate == 0) {
                Fail(error, "unsupported sample format");
                return std::nullopt;
            }
            const std::size_t frameBytes = static_cast<std::size_t>(width) * channels;
            // A partial frame at the end is dropped: 10 bytes of 16-bit stereo make 2 frames and
            // leave 2 bytes unused.
            const std::size_t frames = size / frameBytes;
            WavSound sound;
            // The cap also makes the unsigned rate fit an int.
            sound.sampleRate = static_cast<int>(std::min<std::uint32_t>(rate, 1'000'000));
            sound.samples.resize(frames);
            for (std::size_t f = 0; f < frames; ++f) {
                float sum = 0.0f;
                for (int c = 0; c < channels; ++c)
                    sum += Decode(bytes,
                                  body + f * frameBytes + static_cast<std::size_t>(c) * static_cast<std::size_t>(width),
                                  width, isFloat);
                sound.samples[f] = sum / channels;
            }
            return sound;
        }
        at = body + size + (size & 1);  // chunks are padded to an even length
    }
    Fail(error, haveFormat ? "no sound data" : "no format chunk");
    return std::nullopt;
}

std::optional<WavSound> ReadWav(const std::filesystem::path& path, std::string* error) {
    std::optional<std::string> bytes = Files::ReadAll(path);
    if (!bytes) {
        Fail(error, "cannot be read");
        return std::nullopt;
    }
    return ParseWav(*bytes, error);
}

std::string EncodeWav(const std::vector<float>& samples, int sampleRate) {
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    // The RIFF size leaves out its own first 8 bytes, so it is the 44-byte header less 8, plus the
    // data.
    Put32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    Put32(out, 16);
    Put16(out, kFormatPcm);
    Put16(out, 1);
    Put32(out, static_cast<std::uint32_t>(sampleRate));
    // Bytes per second: one channel of two bytes per sample.
    Put32(out, static_cast<std::uint32_t>(sampleRate) * 2);
    Put16(out, 2);
    Put16(out, 16);
    out += "data";
    Put32(out, dataBytes);
    for (float sample : samples) {
        // A NaN would pass through clamp, and lround has no defined result for it, so it becomes
        // silence. Full scale maps to 32767 both ways, and ParseWav reads 1.0 back as 32767 /
        // 32768.
        const float safe = std::isfinite(sample) ? std::clamp(sample, -1.0f, 1.0f) : 0.0f;
        Put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(safe * 32767.0f))));
    }
    return out;
}

bool WriteWav(const std::filesystem::path& path, const std::vector<float>& samples, int sampleRate,
              std::string* error) {
    return Files::WriteAtomic(path, EncodeWav(samples, sampleRate), error);
}

}  // namespace skarveld
