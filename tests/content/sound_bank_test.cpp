/*
 * Checks the generated sounds by measuring their samples, and checks that loading by path hands
 * out the very clips that were made ahead. The fixture gives each test a fresh engine with the
 * sounds registered, so no test sees clips loaded by another. Loudness and clicks are judged on
 * the raw samples of a recipe, engine loops by their energy at the firing frequency, and songs by
 * the energy of their loudness changes at the beat. Shared clips are compared by pointer, their
 * content sample by sample.
 */
#include "content/sounds/sound_bank.h"

#include <gtest/gtest.h>

#include "support/tone_energy.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "content/sounds/engine_sounds.h"
#include "content/sounds/radio_songs.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/engine_sound.h"
#include "platform/audio/synth.h"
#include "platform/scene/engine.h"
#include "platform/scene/resources.h"
#include "platform/widgets/image.h"

namespace skarveld {
namespace {

constexpr float kSilentEdge = 1e-3f;  // a one-shot starts and ends this close to zero
constexpr float kAudible = 0.05f;     // the smallest peak of a sound that is meant to be heard

float Goertzel(const std::vector<float>& samples, float frequency, float rate) {
    return testing::EnergyAt(samples, frequency, rate);
}

/// The step between neighbouring samples that only one step in a thousand exceeds.
float RareStep(const std::vector<float>& samples) {
    std::vector<float> steps;
    for (std::size_t i = 1; i < samples.size(); ++i) steps.push_back(std::fabs(samples[i] - samples[i - 1]));
    // For 44099 steps the index is 44054, which leaves 44 steps ranked above it. The index stays
    // below the size as long as there is one step, so the caller must pass at least two samples.
    auto rare = steps.begin() + static_cast<std::ptrdiff_t>(steps.size() * 999 / 1000);
    // Puts just this one rank in its place, which is cheaper than sorting the steps of a whole
    // sound.
    std::nth_element(steps.begin(), rare, steps.end());
    return *rare;
}

class SoundBank : public ::testing::Test {
protected:
    void SetUp() override {
        EngineOptions options;
        // The built content lies beside the test binary, so the tests do not depend on the working
        // directory.
        options.contentFolder = std::filesystem::path(SKARVELD_BINARY).parent_path() / "content";
        engine = std::make_unique<Engine>(std::move(options));
        RegisterSounds(*engine);
    }
    std::unique_ptr<Engine> engine;
};

TEST_F(SoundBank, EverySoundIsAudibleNeverClipsAndNeverClicks) {
    for (const SoundRecipe& recipe : SoundCatalogue()) {
        SCOPED_TRACE(recipe.path);
        std::shared_ptr<AudioClip> clip = engine->Assets().Load<AudioClip>(recipe.path);
        ASSERT_TRUE(clip);
        // The clip clamps at full scale; the recipe's own samples show whether it had to.
        const synth::Samples raw = recipe.make();
        // Stops here on a sound that is too short, because front(), back() and RareStep below need
        // samples to read.
        ASSERT_GT(raw.size(), 100u);
        // Checked apart from the peak, since comparisons with NaN are false and a search for the
        // maximum could pass over it.
        EXPECT_TRUE(std::all_of(raw.begin(), raw.end(), [](float x) { return std::isfinite(x); }));
        EXPECT_LE(synth::Peak(raw), synth::kHeadroomPeak + 1e-4f);
        EXPECT_GT(synth::Peak(raw), kAudible);
        if (recipe.loop) {
            // The limit comes from the loop itself: a bright or loud sound has large steps anyway,
            // so its seam may be larger before it stands out. A one-shot has no seam, but it must
            // meet the silence around it near zero.
            EXPECT_LE(synth::SeamStep(raw), RareStep(raw)) << "the loop jumps at its seam";
        } else {
            EXPECT_LE(std::fabs(raw.front()), kSilentEdge);
            EXPECT_LE(std::fabs(raw.back()), kSilentEdge);
        }
    }
}

TEST_F(SoundBank, EachEngineLayerIsHeardAtTheFiringRateOfItsRpm) {
    for (const EngineVoice& voice : EngineVoices()) {
        EngineSound sound;
        SetUpEngineSound(sound, engine->Assets(), voice.character, false);
        // Each recorded rpm has two layers, one on load and one off.
        ASSERT_EQ(sound.layers.size(), 2 * voice.layerRpms.size()) << voice.name;
        EXPECT_FLOAT_EQ(sound.rpmLimit, voice.maxRpm);
        for (const EngineSoundLayer& layer : sound.layers) {
            SCOPED_TRACE(::testing::Message()
                         << voice.name << " " << layer.recordedRpm << (layer.onLoad ? " on" : " off"));
            ASSERT_TRUE(layer.clip);
            // In a four-stroke engine each cylinder fires once in two turns. Four cylinders at
            // 3000 rpm give 50 turns a second and so 100 Hz. The tone is then measured at 100 and
            // 200 Hz, and the gaps at 131 and 169 Hz. The float comes first, so no step is an
            // integer division.
            const float firing = layer.recordedRpm / 60.0f * voice.cylinders / 2.0f;
            const auto& samples = layer.clip->Samples();
            const float rate = static_cast<float>(layer.clip->SampleRate());
            // The firing frequency and its first harmonic stand out from the frequencies between them.
            const float tone = Goertzel(samples, firing, rate) + Goertzel(samples, 2.0f * firing, rate);
            const float between = Goertzel(samples, 1.31f * firing, rate) + Goertzel(samples, 1.69f * firing, rate);
            EXPECT_GT(tone, 10.0f * between);
        }
    }
}

TEST_F(SoundBank, EngineLayersMadeSideBySideAreTheClipsOfTheirPaths) {
    const EngineVoice& voice = EngineVoices().front();
    EngineSound cabin;
    SetUpEngineSound(cabin, engine->Assets(), voice.character, true);
    ASSERT_EQ(cabin.layers.size(), 2 * voice.layerRpms.size());
    for (const EngineSoundLayer& layer : cabin.layers) {
        SCOPED_TRACE(::testing::Message() << layer.recordedRpm << (layer.onLoad ? " on" : " off"));
        const std::string path = EngineLoopPath(voice, true, layer.onLoad, layer.recordedRpm);
        // Compares pointers: loading by path must give the same clip object, not an equal copy.
        EXPECT_EQ(layer.clip, engine->Assets().Load<AudioClip>(path));
        // Exact equality holds only while the loop generator gives the same samples on every call,
        // whatever else is being made at the time.
        EXPECT_EQ(layer.clip->Samples(), MakeEngineLoop(voice, true, layer.onLoad, layer.recordedRpm));
    }
    // A second sound of the same voice shares the clips already made.
    EngineSound again;
    SetUpEngineSound(again, engine->Assets(), voice.character, true);
    for (std::size_t i = 0; i < again.layers.size(); ++i) EXPECT_EQ(again.layers[i].clip, cabin.layers[i].clip);
}

TEST_F(SoundBank, SoundsAndSongsMadeAheadAreTheClipsOfTheirPaths) {
    PrepareSounds(*engine);
    PrepareSounds(*engine);  // a second boot scene starts nothing twice
    for (const SoundRecipe& recipe : SoundCatalogue()) {
        // Engine loops have their own test above, which compares them with MakeEngineLoop.
        if (recipe.path.starts_with("Sounds/Engine/")) continue;
        SCOPED_TRACE(recipe.path);
        std::shared_ptr<AudioClip> clip = engine->Assets().Load<AudioClip>(recipe.path);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->Name(), recipe.path);
        EXPECT_EQ(clip->Samples(), recipe.make());
    }
    // A clip dropped from the cache is made again, now on the spot.
    const std::string first = SoundCatalogue().front().path;
    // The clips loaded in the loop have gone out of scope, so this test holds none of them any
    // more and the first one can be dropped.
    engine->Assets().UnloadUnused();
    EXPECT_EQ(engine->Assets().Load<AudioClip>(first)->Samples(), SoundCatalogue().front().make());
    std::shared_ptr<AudioClip> song = engine->Assets().Load<AudioClip>("Music/Songs/0");
    ASSERT_TRUE(song);
    // The path carries the song's place in the list, while the clip carries the song's own name.
    EXPECT_EQ(song->Name(), RadioSongs().front().name);
    EXPECT_GE(song->Length(), 60.0f);
}

TEST_F(SoundBank, SongsLastAMinuteKeepASteadyBeatAndHaveNamedClipsAndCovers) {
    constexpr float kHop = 0.01f;  // s between two measurements of loudness
    std::vector<std::vector<std::uint8_t>> covers;
    for (std::size_t i = 0; i < RadioSongs().size(); ++i) {
        const RadioSong& song = RadioSongs()[i];
        SCOPED_TRACE(std::string(song.name));
        std::shared_ptr<AudioClip> clip = engine->Assets().Load<AudioClip>("Music/Songs/" + std::to_string(i));
        ASSERT_TRUE(clip) << "the build renders every song";
        EXPECT_EQ(clip->Name(), song.name);
        EXPECT_GE(clip->Length(), 60.0f);
        EXPECT_LE(synth::Peak(clip->Samples()), synth::kHeadroomPeak);

        // Rhythm: the rise in loudness from one hop to the next, heard as a signal of its own,
        // has its energy at the beat and not between the beat's multiples.
        const auto& samples = clip->Samples();
        // At 44100 Hz a hop is 441 samples. An incomplete hop at the end of the song is left out.
        const std::size_t hop = static_cast<std::size_t>(kHop * clip->SampleRate());
        std::vector<float> onsets;
        float last = 0.0f;
        for (std::size_t at = 0; at + hop <= samples.size(); at += hop) {
            double energy = 0.0;
            for (std::size_t k = at; k < at + hop; ++k) energy += samples[k] * samples[k];
            const float level = static_cast<float>(std::sqrt(energy / hop));
            // Only rises count, so a note dying away adds nothing and each hit leaves one short
            // spike.
            onsets.push_back(std::max(0.0f, level - last));
            last = level;
        }
        const float mean = std::accumulate(onsets.begin(), onsets.end(), 0.0f) / onsets.size();
        // The rises are never negative, so their mean is a constant part that would leak into the
        // energy at other frequencies.
        for (float& onset : onsets) onset -= mean;
        const float beat = song.bpm / 60.0f;
        // The onsets are a signal of 100 values a second. At 120 bpm the beat is 2 Hz, and the
        // factors below probe 1.26, 1.58, 2.74 and 3.16 Hz.
        const float atBeat = Goertzel(onsets, beat, 1.0f / kHop);
        for (float off : {0.63f, 0.79f, 1.37f, 1.58f})
            EXPECT_GT(atBeat, 5.0f * Goertzel(onsets, beat * off, 1.0f / kHop)) << off;

        std::shared_ptr<Sprite> cover = engine->Assets().Load<Sprite>("Music/Covers/" + std::to_string(i));
        ASSERT_TRUE(cover);
        EXPECT_EQ(cover->Width(), 256);
        EXPECT_EQ(cover->Height(), 256);
        covers.push_back(cover->Pixels());
    }
    for (std::size_t a = 0; a < covers.size(); ++a)
        for (std::size_t b = a + 1; b < covers.size(); ++b) EXPECT_NE(covers[a], covers[b]) << a << " and " << b;
}

}  // namespace
}  // namespace skarveld
