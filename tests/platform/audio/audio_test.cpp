/*
 * Checks the sound code by rendering audio into memory and measuring it, so no speaker or human
 * ear is needed. The Listening fixture runs an engine on a loopback device; its Listen ticks the
 * engine once, throws away a settling stretch and returns interleaved stereo. Small helpers turn
 * those samples into a loudness, or into the energy at one frequency, which the tests compare.
 * EngineSounding adds a layered car engine to the same fixture. Further tests run without a device
 * or without an audio system, and the synthesiser's tests work directly on sample buffers.
 */
#include <gtest/gtest.h>

#include "support/tone_energy.h"

#include <cmath>
#include <numeric>

#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/engine_sound.h"
#include "platform/audio/synth.h"
#include "platform/scene/engine.h"
#include "platform/system/log.h"

namespace skarveld {
namespace {

constexpr int kRate = 44100;         // Hz
constexpr int kListenFrames = 8820;  // 0.2 s of output
constexpr float kFrame = 1.0f / 60;  // s
// At 44100 Hz this is about 46 ms. Rendered frames move the clips on, so tests with short clips
// have to count these in.
constexpr int kSettleFrames = 2048;  // the device ramps a changed gain over about one block

float EnergyAt(const std::vector<float>& samples, float frequency, int rate = kRate) {
    return testing::EnergyAt(samples, frequency, static_cast<float>(rate));
}

// Root mean square, the loudness of a buffer whatever its frequency. The sum runs in double so
// thousands of small squares keep their precision, and an empty buffer gives 0 instead of 0/0.
float Rms(const std::vector<float>& samples) {
    if (samples.empty()) return 0.0f;
    double sum = 0.0;
    for (float x : samples) sum += static_cast<double>(x) * x;
    return static_cast<float>(std::sqrt(sum / samples.size()));
}

// Frames are interleaved left, right, so channel 0 takes the even samples and channel 1 the odd
// ones.
std::vector<float> Channel(const std::vector<float>& stereo, int channel) {
    std::vector<float> out;
    for (std::size_t i = channel; i < stereo.size(); i += 2) out.push_back(stereo[i]);
    return out;
}

// Averages each pair instead of summing it, so a tone equally loud on both sides keeps its
// amplitude. An odd sample at the end is dropped.
std::vector<float> Mono(const std::vector<float>& stereo) {
    std::vector<float> out;
    for (std::size_t i = 0; i + 1 < stereo.size(); i += 2) out.push_back(0.5f * (stereo[i] + stereo[i + 1]));
    return out;
}

/// An engine with a loopback device and one scene, where a test places sources and listens.
class Listening : public ::testing::Test {
protected:
    void SetUp() override {
        audio = &engine.AddSystem(AudioSystem::OpenLoopback(engine, kRate));
        // Without the loopback device nothing could be heard, so the set-up stops here instead of
        // letting later checks fail confusingly.
        ASSERT_EQ(audio->GetOutput(), AudioSystem::Output::Loopback);
        engine.Scenes().Register(0, "Sound", [](Scene&) {});
        scene = &engine.Scenes().LoadSceneNow(0);
        ears = &scene->CreateObject("Ears");
        ears->AddComponent<AudioListener>();
    }

    // Adds a looping speaker to the scene, which keeps it; the caller gets a reference and must
    // call Play itself. With the default position it stands where the listener does.
    AudioSource& Source(ClipRef clip, const Vector3& position = Vec3::Zero) {
        Object& speaker = scene->CreateObject("Speaker");
        speaker.SetPosition(position);
        AudioSource& source = speaker.AddComponent<AudioSource>();
        source.clip = std::move(clip);
        source.loop = true;
        return source;
    }

    /// Runs a frame (so the mix takes the components' values), lets the device ease into the new
    /// gains over one block, then listens.
    std::vector<float> Listen(int frames = kListenFrames) {
        // The order matters: values set by the test reach the mix in Tick, and the first Render is
        // discarded because the gains are still moving. A call therefore uses up 2048 + frames of
        // each playing clip, 10868 frames or 0.246 s by default.
        engine.Tick(kFrame);
        audio->Render(kSettleFrames);
        return audio->Render(frames);
    }

    // Holds the audio system and the scenes; the three pointers below only refer into it and are
    // set in SetUp.
    Engine engine;
    AudioSystem* audio = nullptr;
    Scene* scene = nullptr;
    Object* ears = nullptr;
};

// The frequencies and lengths used here give whole numbers of cycles, such as 440 Hz over 0.1 s =
// 44, so looping a clip adds no jump at its seam that would blur the measured energy.
ClipRef Sine(float frequency, float seconds = 1.0f) {
    return AudioClip::Make("sine", synth::Tone(synth::Wave::Sine, frequency, seconds, 0.5f));
}

TEST_F(Listening, ASourceIsHeardAtItsFrequencyAndPitchScalesIt) {
    AudioSource& source = Source(Sine(440.0f));
    source.Play();
    std::vector<float> plain = Mono(Listen());
    EXPECT_GT(EnergyAt(plain, 440.0f), 100.0f * EnergyAt(plain, 880.0f));

    // Changed while the source plays: the next Listen must pick it up, moving 440 Hz to 880 Hz
    // without a new Play.
    source.pitch = 2.0f;
    std::vector<float> doubled = Mono(Listen());
    EXPECT_GT(EnergyAt(doubled, 880.0f), 100.0f * EnergyAt(doubled, 440.0f));
    EXPECT_TRUE(source.IsPlaying());
}

// Silence alone does not tell the cases apart. Muting, zero volume and the global pause leave a
// source playing, while its own Pause or Stop, or disabling it, ends that state; stillPlaying
// holds the difference.
TEST_F(Listening, MutedPausedStoppedAndVolumeZeroSourcesAreSilent) {
    struct Case {
        const char* name;
        void (*silence)(AudioSource&, AudioSystem&);
        bool stillPlaying;
    };
    const Case cases[] = {
        {"mute", [](AudioSource& s, AudioSystem&) { s.mute = true; }, true},
        {"volume 0", [](AudioSource& s, AudioSystem&) { s.volume = 0.0f; }, true},
        {"paused source", [](AudioSource& s, AudioSystem&) { s.Pause(); }, false},
        {"stopped source", [](AudioSource& s, AudioSystem&) { s.Stop(); }, false},
        {"global pause", [](AudioSource&, AudioSystem& a) { a.SetPaused(true); }, true},
        {"global mute", [](AudioSource&, AudioSystem& a) { a.SetMuted(true); }, true},
        {"global volume 0", [](AudioSource&, AudioSystem& a) { a.SetVolume(0.0f); }, true},
        {"switched off", [](AudioSource& s, AudioSystem&) { s.SetEnabled(false); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AudioSource& source = Source(Sine(440.0f));
        source.Play();
        // The source must be audible first, otherwise the silence below would prove nothing about
        // the case.
        ASSERT_GT(Rms(Listen()), 0.05f);
        c.silence(source, *audio);
        EXPECT_LT(Rms(Listen()), 1e-4f);
        EXPECT_EQ(source.IsPlaying(), c.stillPlaying);
        // The cases share one fixture, so the speaker goes and the global switches return to their
        // defaults before the next case; a leftover tone or mute would decide its result.
        source.GameObject().Destroy();
        audio->SetPaused(false);
        audio->SetMuted(false);
        audio->SetVolume(1.0f);
    }
}

TEST_F(Listening, PausesResumeWhereTheyLeftOff) {
    // Two seconds without looping outlast the whole test, so Time neither wraps nor stops at the
    // end of the clip.
    AudioSource& source = Source(Sine(440.0f, 2.0f));
    source.loop = false;
    source.Play();
    Listen(kRate / 2);
    const float before = source.Time();
    // Listen renders 2048 + 22050 frames, which is 0.546 s, so the tolerance of 0.05 covers the
    // settling block.
    EXPECT_NEAR(before, 0.5f, 0.05f);

    audio->SetPaused(true);
    // Play during the global pause is remembered: the source stays at time 0 now and must be heard
    // once the pause is lifted.
    AudioSource& startedDuringPause = Source(Sine(660.0f));
    startedDuringPause.Play();
    Listen(kRate / 2);
    EXPECT_NEAR(source.Time(), before, 1e-3f);
    EXPECT_NEAR(startedDuringPause.Time(), 0.0f, 1e-3f);

    audio->SetPaused(false);
    std::vector<float> resumed = Mono(Listen());
    // The default Listen plays about 0.246 s, well over the 0.1 asked for.
    EXPECT_GT(source.Time(), before + 0.1f);
    EXPECT_GT(EnergyAt(resumed, 660.0f), 1e-4f);
}

TEST_F(Listening, AFarSourceIsQuieterThanANearOneAndPannedToItsSide) {
    AudioSource& nearby = Source(Sine(440.0f), {0.0f, 0.0f, 2.0f});
    nearby.spatialBlend = 1.0f;
    nearby.minDistance = 2.0f;
    nearby.Play();
    // Taken at exactly minDistance, this serves as the undiminished level for the comparisons
    // below, including the 2D one made from 80 m.
    const float nearLevel = Rms(Listen());

    nearby.GameObject().SetPosition({0.0f, 0.0f, 80.0f});
    const float farLevel = Rms(Listen());
    EXPECT_LT(farLevel, nearLevel * 0.1f);

    nearby.spatialBlend = 0.0f;  // 2D: distance no longer counts
    EXPECT_NEAR(Rms(Listen()), nearLevel, nearLevel * 0.05f);

    nearby.spatialBlend = 1.0f;
    nearby.GameObject().SetPosition({5.0f, 0.0f, 0.0f});  // to the listener's right
    std::vector<float> side = Listen();
    // The unturned listener looks along +z, so +x is its right, channel 1.
    EXPECT_GT(Rms(Channel(side, 1)), 2.0f * Rms(Channel(side, 0)));

    // Only the listener turns, which shows that panning follows its orientation and not the world
    // axes.
    ears->SetEulerAngles({0.0f, 180.0f, 0.0f});  // turned round, the same source is on the left
    side = Listen();
    EXPECT_GT(Rms(Channel(side, 0)), 2.0f * Rms(Channel(side, 1)));
}

TEST_F(Listening, OneShotsPlayOverTheClipAndEndByThemselves) {
    AudioSource& source = Source(Sine(440.0f));
    source.Play();
    source.PlayOneShot(Sine(1000.0f, 0.1f));
    // Kept short on purpose: 2048 settling frames and 2205 heard ones make 4253, just inside the
    // 4410 frames of the 0.1 s one-shot.
    std::vector<float> both = Mono(Listen(kRate / 20));
    EXPECT_GT(EnergyAt(both, 1000.0f), 1e-4f);
    EXPECT_GT(EnergyAt(both, 440.0f), 1e-4f);

    // Plays well past the one-shot's end, so the next Listen holds the looping clip alone.
    Listen(kRate / 5);
    std::vector<float> after = Mono(Listen());
    EXPECT_LT(EnergyAt(after, 1000.0f), 1e-7f);
    EXPECT_TRUE(source.IsPlaying());
}

TEST_F(Listening, AClipPlayedOnceEnds) {
    AudioSource& source = Source(Sine(440.0f, 0.1f));
    source.loop = false;
    source.Play();
    Listen(kRate / 5);
    // The clip runs out during rendering, after Listen's own tick, so one more tick gives the
    // component a frame in which to take in the end.
    engine.Tick(kFrame);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_LT(Rms(Listen()), 1e-4f);
}

// With no device to pull samples, Time advances by the tick's length times the pitch: 6 × 0.02 s ×
// 2 = 0.24 s, just short of the 0.5 s clip's end. The paused tick of 0.1 s must add nothing, and
// ten more ticks would add 0.4 s, so the clip ends.
TEST(SilentAudio, SourcesKeepTimeAndEndWithoutADevice) {
    Engine engine;
    AudioSystem& audio = engine.AddSystem(AudioSystem::OpenSilent(engine));
    engine.Scenes().Register(0, "Sound", [](Scene&) {});
    Scene& scene = engine.Scenes().LoadSceneNow(0);
    AudioSource& source = scene.CreateObject("Speaker").AddComponent<AudioSource>();
    source.clip = Sine(440.0f, 0.5f);
    source.pitch = 2.0f;
    source.Play();
    for (int i = 0; i < 6; ++i) engine.Tick(0.02f);
    EXPECT_NEAR(source.Time(), 0.24f, 1e-3f);
    audio.SetPaused(true);
    engine.Tick(0.1f);
    EXPECT_NEAR(source.Time(), 0.24f, 1e-3f);
    audio.SetPaused(false);
    for (int i = 0; i < 10; ++i) engine.Tick(0.02f);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(audio.Render(100).empty());
}

// No audio system is added to this engine, so Play has nothing to play through: the calls must
// return normally and leave the source at time 0.
TEST(AudioSourceWithoutSystem, EveryOperationIsHarmless) {
    Engine engine;
    engine.Scenes().Register(0, "Quiet", [](Scene&) {});
    Scene& scene = engine.Scenes().LoadSceneNow(0);
    AudioSource& source = scene.CreateObject("Speaker").AddComponent<AudioSource>();
    source.clip = Sine(440.0f);
    source.Play();
    source.PlayOneShot(source.clip);
    source.Pause();
    engine.Tick(kFrame);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(source.Time(), 0.0f);
}

// ---- engine sound ----

class EngineSounding : public Listening {
protected:
    EngineSound& MakeEngine() {
        Object& car = scene->CreateObject("Car");
        // The car stays inactive until its layers and limit are set, so the component does not
        // come to life with an empty list.
        car.SetActive(false);
        EngineSound& sound = car.AddComponent<EngineSound>();
        const float rpms[] = {900.0f, 2500.0f, 4500.0f, 6500.0f};
        // The order fixes the layer indices the tests rely on: on-load 0 to 3, then coasting 4 to
        // 7, each by rising rpm.
        for (bool onLoad : {true, false}) {
            for (float rpm : rpms) {
                synth::EngineLoopRecipe recipe{.rpm = rpm, .onLoad = onLoad, .seed = 7};
                sound.layers.push_back({AudioClip::Make("engine", synth::EngineLoop(recipe)), rpm, onLoad});
            }
        }
        sound.rpmLimit = 7000.0f;
        car.SetActive(true);
        return sound;
    }
};

TEST_F(EngineSounding, LayersCrossfadeAndFollowTheRpm) {
    EngineSound& sound = MakeEngine();
    struct Case {
        float rpm;
        bool gas;
        int loudest;  // index into the layers: on-load 0..3, coasting 4..7
        float pitch;
    };
    // Pitch is the wanted rpm over the layer's recorded one: 3000 / 2500 = 1.2. Outside the
    // recorded range the outermost layer is stretched, as at 7000 over 6500 or 500 over 900.
    const Case cases[] = {
        {900.0f, true, 0, 1.0f},
        {2500.0f, true, 1, 1.0f},
        {3000.0f, true, 1, 1.2f},
        {6500.0f, true, 3, 1.0f},
        {7000.0f, false, 7, 7000.0f / 6500.0f},
        {500.0f, false, 4, 500.0f / 900.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rpm);
        sound.currentRpm = c.rpm;
        sound.gasPedalPressed = c.gas;
        // One second of frames, because the load eases towards the pedal and the previous case may
        // have left it at the other end.
        for (int i = 0; i < 60; ++i) engine.Tick(kFrame);  // the load settles
        const auto& gains = sound.LayerGains();
        const auto loudest = std::max_element(gains.begin(), gains.end()) - gains.begin();
        EXPECT_EQ(loudest, c.loudest);
        EXPECT_NEAR(sound.LayerPitches()[c.loudest], c.pitch, 1e-3f);
        // Equal power: the layers together keep one loudness across the range.
        const float power = std::inner_product(gains.begin(), gains.end(), gains.begin(), 0.0f);
        // The sum is of squared gains: two layers sharing the sound evenly have about 0.707 each,
        // and 0.5 + 0.5 = 1.
        EXPECT_NEAR(power, 1.0f, 1e-3f);
    }
    EXPECT_GT(Rms(Listen()), 0.01f);
}

TEST_F(EngineSounding, LoadFollowsThePedalAndTheLimiterCutsIt) {
    EngineSound& sound = MakeEngine();
    sound.currentRpm = 3000.0f;
    sound.gasPedalPressed = true;
    for (int i = 0; i < 60; ++i) engine.Tick(kFrame);
    EXPECT_GT(sound.EngineLoad(), 0.95f);
    EXPECT_NEAR(sound.ClipsValue(), 3000.0f / 7000.0f, 1e-5f);

    // The pedal stays down, so the fall in load comes from the gear change alone.
    sound.isShifting = true;
    for (int i = 0; i < 60; ++i) engine.Tick(kFrame);
    EXPECT_LT(sound.EngineLoad(), 0.05f);

    sound.isShifting = false;
    sound.currentRpm = 7400.0f;
    float lowest = 1.0f;
    for (int i = 0; i < 120; ++i) {
        engine.Tick(kFrame);
        lowest = std::min(lowest, sound.EngineLoad());
    }
    EXPECT_LT(lowest, 0.9f);
    // 7400 / 7000 would be 1.057; the value is held at 1.
    EXPECT_FLOAT_EQ(sound.ClipsValue(), 1.0f);
}

// ---- synthesised sounds ----

TEST(Synth, EngineLoopsHaveNoClickAtTheSeamAndNeverClip) {
    for (bool interior : {false, true}) {
        for (bool onLoad : {false, true}) {
            for (float rpm : {850.0f, 3100.0f, 6900.0f}) {
                SCOPED_TRACE(::testing::Message() << "rpm " << rpm << " interior " << interior << " load " << onLoad);
                synth::EngineLoopRecipe recipe{.rpm = rpm,
                                               .cylinders = 6,
                                               .seconds = 0.8f,
                                               .onLoad = onLoad,
                                               .interior = interior,
                                               .roughness = 0.6f,
                                               .exhaustNoise = 0.5f};
                synth::Samples loop = synth::EngineLoop(recipe);
                // An assertion and not an expectation, because the seam check below indexes the
                // first and last two samples.
                ASSERT_GT(loop.size(), 10000u);
                EXPECT_LE(synth::Peak(loop), synth::kHeadroomPeak + 1e-6f);
                EXPECT_GT(synth::Peak(loop), 0.5f);
                // The seam steps no further than the loop itself does anywhere inside.
                EXPECT_LE(synth::SeamStep(loop), synth::LargestStep(loop));
                // And no further than a sample apart of the loop's own motion at that point.
                const float local =
                    std::fabs(loop[1] - loop[0]) + std::fabs(loop[loop.size() - 1] - loop[loop.size() - 2]);
                // Compares the seam with the steps right beside it, since the largest step of the
                // loop may lie in a much rougher place. The added 0.02 leaves room where the wave
                // is nearly flat.
                EXPECT_LE(synth::SeamStep(loop), 2.0f * local + 0.02f);
            }
        }
    }
}

TEST(Synth, LoopsMadeSeamlessJoinWhereTheyWereCut) {
    // A tone that does not fit its buffer jumps at the seam; crossfading closes the jump.
    synth::Samples tone = synth::Tone(synth::Wave::Sine, 123.4f, 0.5f, 0.8f);
    // Makes sure the tone really has a fault to mend: 123.4 Hz over 0.5 s is 61.7 cycles, so it
    // ends 0.7 of the way through one and cannot meet its start.
    ASSERT_GT(synth::SeamStep(tone), 10.0f * synth::LargestStep(tone));
    synth::Samples noise = synth::WhiteNoise(0.5f, 0.5f, 3);
    for (synth::Samples* buffer : {&tone, &noise}) {
        // Works on a copy, as the checks need the untouched buffer for comparison.
        synth::Samples seamless = *buffer;
        synth::MakeSeamlessLoop(seamless, 0.05f);
        // The crossfade uses up its own length: 0.5 s with a 0.05 s overlap leaves 0.45 s.
        EXPECT_EQ(seamless.size(), buffer->size() - synth::SampleCount(0.05f));
        // The loop's end runs on into its start as the original ran on past the cut.
        EXPECT_FLOAT_EQ(seamless.front(), (*buffer)[seamless.size()]);
        // The last sample kept is unchanged and the new first one is the sample that used to
        // follow it, so the wrap is an ordinary step of the original.
        EXPECT_FLOAT_EQ(seamless.back(), (*buffer)[seamless.size() - 1]);
    }
    synth::MakeSeamlessLoop(tone, 0.05f);
    EXPECT_LE(synth::SeamStep(tone), synth::LargestStep(tone));
}

TEST(Synth, OneShotsStartAndEndAtSilenceAndEnvelopesShapeThem) {
    // A square wave jumps straight to full level, so without the fade both edges would click.
    synth::Samples click = synth::Tone(synth::Wave::Square, 2000.0f, 0.05f);
    synth::FadeEdges(click, 0.004f);
    EXPECT_LT(std::fabs(click.front()), 1e-6f);
    EXPECT_LT(std::fabs(click.back()), 0.01f);

    const synth::Envelope envelope{.attack = 0.01f, .decay = 0.1f, .sustain = 0.5f, .release = 0.2f};
    struct Case {
        float t;
        float level;
    };
    // The note is held for 1 s. At 0.06 s half the decay from 1 to 0.5 is done, giving 0.75; at
    // 1.1 s half the release has passed, giving 0.25; from 1.2 s on the level is 0.
    for (Case c : {Case{0.0f, 0.0f},
                   {0.005f, 0.5f},
                   {0.01f, 1.0f},
                   {0.06f, 0.75f},
                   {0.5f, 0.5f},
                   {1.1f, 0.25f},
                   {1.2f, 0.0f},
                   {2.0f, 0.0f}}) {
        EXPECT_NEAR(envelope.At(c.t, 1.0f), c.level, 1e-4f) << "t " << c.t;
    }
}

TEST(Synth, FiltersPassTheirBandAndStopTheRest) {
    // The filter comes by value, so each measurement starts from fresh state. Only the second half
    // of the tone is measured, leaving out the filter's response to the sudden start.
    auto gainThrough = [](auto filter, float frequency) {
        synth::Samples tone = synth::Tone(synth::Wave::Sine, frequency, 0.5f);
        for (float& x : tone) x = filter.Process(x);
        return synth::Peak(synth::Samples(tone.begin() + tone.size() / 2, tone.end()));
    };
    EXPECT_GT(gainThrough(synth::LowPass(500.0f), 50.0f), 0.95f);
    EXPECT_LT(gainThrough(synth::LowPass(500.0f), 10000.0f), 0.1f);
    EXPECT_LT(gainThrough(synth::HighPass(500.0f), 20.0f), 0.1f);
    EXPECT_GT(gainThrough(synth::HighPass(500.0f), 8000.0f), 0.9f);
    EXPECT_GT(gainThrough(synth::BandPass(1000.0f, 4.0f), 1000.0f), 0.95f);
    EXPECT_LT(gainThrough(synth::BandPass(1000.0f, 4.0f), 4000.0f), 0.15f);
}

TEST(Synth, MixingAndNormalisingKeepHeadroom) {
    synth::Samples mix;
    synth::MixInto(mix, synth::Tone(synth::Wave::Sine, 220.0f, 0.2f), 1.0f);
    // Starts 0.1 s in and lasts 0.2 s, so the mix has to grow to 0.3 s.
    synth::MixInto(mix, synth::Tone(synth::Wave::Saw, 330.0f, 0.2f), 1.0f, synth::SampleCount(0.1f));
    EXPECT_EQ(mix.size(), static_cast<std::size_t>(synth::SampleCount(0.3f)));
    // Mixing adds without limiting: where the tones overlap the sum passes 1, and Normalize then
    // brings the peak down.
    EXPECT_GT(synth::Peak(mix), 1.0f);
    synth::Normalize(mix);
    EXPECT_FLOAT_EQ(synth::Peak(mix), synth::kHeadroomPeak);

    synth::Samples silence(100, 0.0f);
    // A silent buffer has a peak of 0, which cannot be scaled up to the headroom; it must stay
    // silent and not turn into NaN.
    synth::Normalize(silence);
    EXPECT_EQ(synth::Peak(silence), 0.0f);
    // Nonsense from a table never reaches the device as a NaN.
    AudioClip clip("odd", {NAN, 2.0f, -3.0f});
    EXPECT_EQ(clip.Samples(), (std::vector<float>{0.0f, 1.0f, -1.0f}));
}

}  // namespace
}  // namespace skarveld

namespace skarveld {
namespace {
TEST(SilentAudio, AHeadlessGameSaysOnceThatItRunsSilent) {
    std::vector<std::string> lines;
    // Added before the engine opens its audio, so a message from the opening itself is caught too.
    // It stores the level of each matching line.
    const int sink = Log::AddSink([&](LogLevel level, std::string_view message) {
        if (message.find("silent") != std::string_view::npos) lines.push_back(std::to_string(static_cast<int>(level)));
    });
    Engine engine;  // headless unless told otherwise
    AudioSystem& audio = engine.AddSystem(AudioSystem::Open(engine));
    engine.Tick(kFrame);
    engine.Tick(kFrame);
    // The sink writes to a local vector by reference, so it is removed before that vector goes out
    // of scope.
    Log::RemoveSink(sink);
    EXPECT_EQ(audio.GetOutput(), AudioSystem::Output::Silent);
    // Comparing whole vectors checks two things at once: exactly one line in spite of two ticks,
    // and at Info level.
    EXPECT_EQ(lines, (std::vector<std::string>{std::to_string(static_cast<int>(LogLevel::Info))}));
}
}  // namespace
}  // namespace skarveld
