/*
 * Builds small RIFF files in memory and checks that ParseWav turns them into mono float samples,
 * or refuses them with an error text. Put lays down numbers byte by byte, and Wave stacks them
 * into a whole file around the given sample bytes. One test goes through a real file in a
 * temporary folder instead, writing with WriteWav and reading with ReadWav.
 */
#include "platform/audio/wav_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "support/temp_folder.h"

namespace skarveld {
namespace {

// Writes the lowest byte first, as RIFF wants: 22050 is 0x5622, so four bytes come out as 22 56 00
// 00. Bits above the asked width are dropped.
void Put(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

/// A file of one format chunk and one data chunk, with the data size as given.
std::string Wave(std::uint16_t format, int channels, int bits, const std::string& data, std::uint32_t dataSize) {
    std::string out = "RIFF";
    Put(out, 36 + static_cast<std::uint32_t>(data.size()), 4);
    out += "WAVEfmt ";
    Put(out, 16, 4);
    Put(out, format, 2);
    Put(out, static_cast<std::uint32_t>(channels), 2);
    Put(out, 22050, 4);
    Put(out, 22050u * channels * bits / 8, 4);
    Put(out, static_cast<std::uint32_t>(channels * bits / 8), 2);
    Put(out, static_cast<std::uint32_t>(bits), 2);
    out += "LIST";  // a chunk that readers must step over
    // The size is odd and leaves out the pad byte, so a reader that skips just three bytes lands
    // on the pad and misses the data chunk.
    Put(out, 3, 4);
    out += "abc";
    out.push_back('\0');  // its pad byte
    out += "data";
    // Taken from the caller rather than from data.size(), so that a test can state a size that
    // does not match.
    Put(out, dataSize, 4);
    return out + data;
}

TEST(WavFile, WrittenSoundReadsBackWithinOneStep) {
    testing::TempFolder folder;
    // The last sample lies outside the range and is expected back as 1, clipped rather than
    // wrapped round.
    const std::vector<float> samples{0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 2.0f};
    ASSERT_TRUE(WriteWav(folder.Path() / "x.wav", samples, 44100));
    std::optional<WavSound> read = ReadWav(folder.Path() / "x.wav");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->sampleRate, 44100);
    ASSERT_EQ(read->samples.size(), samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i)
        EXPECT_NEAR(read->samples[i], std::clamp(samples[i], -1.0f, 1.0f), 1.0f / 32767) << i;
}

TEST(WavFile, DecodesEveryPcmWidthAndMixesChannelsDown) {
    struct Case {
        const char* name;
        std::uint16_t format;
        int channels;
        int bits;
        std::string data;
        float expected;
    };
    std::string stereo16, float32;
    Put(stereo16, 0x4000, 2);      // left 0.5
    Put(stereo16, 0x0000, 2);      // right 0
    Put(float32, 0xBF000000u, 4);  // -0.5
    // 8-bit samples are unsigned around 128, so 192 gives 64 / 128 = 0.5. The stereo pair averages
    // (0.5 + 0) / 2 = 0.25. The 24-bit value 0xC00000 is -4194304 of 8388608; its bytes need an
    // explicit length because they start with zeros.
    const Case cases[] = {
        {"8-bit", 1, 1, 8, std::string(1, static_cast<char>(192)), 0.5f},
        {"16-bit stereo", 1, 2, 16, stereo16, 0.25f},
        {"24-bit negative", 1, 1, 24, std::string("\x00\x00\xC0", 3), -0.5f},
        {"32-bit float", 3, 1, 32, float32, -0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<WavSound> sound = ParseWav(Wave(c.format, c.channels, c.bits, c.data, c.data.size()));
        ASSERT_TRUE(sound);
        EXPECT_EQ(sound->sampleRate, 22050);
        ASSERT_EQ(sound->samples.size(), 1u);
        EXPECT_NEAR(sound->samples[0], c.expected, 1e-3f);
    }
}

TEST(WavFile, RejectsWhatIsNotASoundAndReadsAStreamedSizeToTheEnd) {
    const std::string twoSamples("\x00\x40\x00\xC0", 4);
    const std::string good = Wave(1, 1, 16, twoSamples, 4);
    struct Case {
        const char* name;
        std::string bytes;
    };
    // 12 bytes end after "WAVE", and 36 end right after the format chunk.
    const Case broken[] = {
        {"empty", ""},
        {"text", "hello, this is not a sound at all"},
        {"header only", good.substr(0, 12)},
        {"no data chunk", good.substr(0, 36)},
        {"compressed", Wave(2, 1, 4, twoSamples, 4)},
        {"no channels", Wave(1, 0, 16, twoSamples, 4)},
        {"odd width", Wave(1, 1, 12, twoSamples, 4)},
    };
    for (const Case& c : broken) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(ParseWav(c.bytes, &error));
        EXPECT_FALSE(error.empty());
    }
    // A writer that streamed its output leaves the data size unset; the data runs to the end.
    std::optional<WavSound> streamed = ParseWav(Wave(1, 1, 16, twoSamples, 0xFFFFFFFFu));
    ASSERT_TRUE(streamed);
    // Four bytes remain at two bytes a sample.
    EXPECT_EQ(streamed->samples.size(), 2u);
    testing::TempFolder folder;
    EXPECT_FALSE(ReadWav(folder.Path() / "missing.wav"));
}

}  // namespace
}  // namespace skarveld
