/*
 * Checks by ear which voice line a request starts. The fixture puts the component on an object
 * with a listener and a source, on an audio device that renders into memory, and gives events
 * tones of distinct pitch as lines. A request is followed by an engine tick and a render, whose
 * strongest pitch names the line. Ticks and renders advance together, and the wait timer and
 * rotation indexes carry over between the requests of a test.
 */
#include "ui/character_voice_control.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/synth.h"
#include "platform/audio/wav_file.h"
#include "platform/scene/engine.h"
#include "platform/system/log.h"
#include "support/temp_folder.h"

namespace skarveld {
namespace {

constexpr int kRate = 44100;         // Hz
constexpr float kFrame = 1.0f / 60;  // s
// 44100 / 60 = 735, so one render of this size per tick keeps sound in step with game time; it
// must change with the rate or the frame.
constexpr int kFrameSamples = 735;   // one frame of output at 44.1 kHz
constexpr float kLineSeconds = 0.25f;

// A Goertzel filter over the mono mix of interleaved stereo gives the squared strength of one
// frequency. Dividing by the size squared makes buffers of different length comparable: a steady
// sine of amplitude A gives about A²/16. An empty buffer would give NaN.
float EnergyAt(const std::vector<float>& stereo, float frequency) {
    const double w = 2.0 * 3.14159265358979 * frequency / kRate;
    const double coefficient = 2.0 * std::cos(w);
    double s1 = 0.0, s2 = 0.0;
    for (std::size_t i = 0; i + 1 < stereo.size(); i += 2) {
        const double s0 = 0.5 * (stereo[i] + stereo[i + 1]) + coefficient * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    return static_cast<float>((s1 * s1 + s2 * s2 - coefficient * s1 * s2) / (stereo.size() * stereo.size()));
}

/// A voice component on a loopback device, whose lines are short tones of distinct pitches, so a
/// test can hear which line played.
class VoiceLines : public ::testing::Test {
protected:
    void SetUp() override {
        audio = &engine.AddSystem(AudioSystem::OpenLoopback(engine, kRate));
        ASSERT_EQ(audio->GetOutput(), AudioSystem::Output::Loopback);
        engine.Scenes().Register(0, "Voice", [](Scene&) {});
        Scene& scene = engine.Scenes().LoadSceneNow(0);
        Object& root = scene.CreateObject("Tavessa");
        root.AddComponent<AudioListener>();
        AudioSource& source = root.AddComponent<AudioSource>();
        voice = &root.AddComponent<CharacterVoiceControl>();
        voice->VoiceAudioSource = &source;
        voice->VoiceList.resize(2);
    }

    // Tones 0 to 7 span 300 to 1490 Hz. Steps of 170 Hz are far wider than the roughly 11 Hz that
    // 4096 samples resolve, so neighbours stay apart.
    static float PitchOf(int tone) { return 300.0f + 170.0f * tone; }
    static ClipRef Line(int tone) {
        return AudioClip::Make("line", synth::Tone(synth::Wave::Sine, PitchOf(tone), kLineSeconds, 0.5f));
    }
    /// Gives an event of a language one line per tone.
    void SetLines(int language, int code, const std::vector<int>& tones) {
        auto& clips = voice->VoiceList[language].Clips(code);
        clips.clear();
        for (int tone : tones) clips.emplace_back(Line(tone));
    }

    /// Lets time pass, hearing (and so finishing) whatever plays meanwhile.
    void Pass(float seconds) {
        // Rounds because the float quotient may fall just below a whole frame count; 5.5 s gives
        // 330 frames.
        for (int frames = static_cast<int>(std::lround(seconds / kFrame)); frames > 0; --frames) {
            engine.Tick(kFrame);
            audio->Render(kFrameSamples);
        }
    }

    /// The tone that sounds now (of the first eight), or -1 in silence.
    int Heard() {
        // The call costs 16 frames of game time, this tick and the 15 of Pass(), about 0.27 s that
        // tests of the wait must count.
        engine.Tick(kFrame);
        std::vector<float> out = audio->Render(4096);
        int loudest = -1;
        float best = 1e-6f;
        for (int tone = 0; tone < 8; ++tone) {
            const float energy = EnergyAt(out, PitchOf(tone));
            if (energy > best) best = energy, loudest = tone;
        }
        Pass(kLineSeconds);  // let the line end before the next one
        return loudest;
    }

    int Request(int code) {
        voice->PlayVoiceClip(code);
        return Heard();
    }

    Engine engine;
    AudioSystem* audio = nullptr;
    CharacterVoiceControl* voice = nullptr;
};

TEST_F(VoiceLines, OneLineEverySixSecondsAndADroppedRequestLeavesTheRotation) {
    SetLines(0, 2, {0, 1, 2});
    voice->PlayVoiceClip(2);
    EXPECT_FLOAT_EQ(voice->PlayDelayTimer, CharacterVoiceControl::kPlayDelay);
    EXPECT_EQ(Heard(), 1) << "the rotation starts on the second line";

    // Heard() let a frame and the line's length pass; make it 5.9 s in all.
    Pass(5.9f - (1 + std::lround(kLineSeconds / kFrame)) * kFrame);
    // This request is dropped at 5.9 s, and its own Heard() moves the clock to about 6.17 s, so
    // the next one passes without further waiting.
    EXPECT_EQ(Request(2), -1);
    EXPECT_EQ(voice->VoiceList[0].CurrentIndex(2), 1);

    EXPECT_EQ(Request(2), 2) << "past 6 s the next line plays";
}

TEST_F(VoiceLines, ACodeOutsideTheEventsIsSilentButRestartsTheWait) {
    SetLines(0, 3, {4, 5});
    for (int code : {17, -1, 1000}) {
        SCOPED_TRACE(code);
        voice->PlayDelayTimer = 0.0f;
        voice->PlayVoiceClip(code);
        EXPECT_FLOAT_EQ(voice->PlayDelayTimer, CharacterVoiceControl::kPlayDelay);
        EXPECT_EQ(Heard(), -1);
        Pass(5.5f);
        // Heard() took 16 frames and Pass() 330, together about 5.77 s, still short of six.
        EXPECT_EQ(Request(3), -1) << "blocked within the wait";
        Pass(0.5f);
    }
    // Had the three blocked requests turned the two-line rotation, this one would play tone 4.
    EXPECT_EQ(Request(3), 5) << "the blocked requests never turned the rotation";
}

TEST_F(VoiceLines, EachEventAndLanguageRotatesThroughItsOwnLines) {
    SetLines(0, 10, {0, 1, 2});
    SetLines(0, 16, {6});
    SetLines(1, 10, {3, 4});
    const auto next = [&](int code) {
        voice->PlayDelayTimer = 0.0f;
        return Request(code);
    };
    EXPECT_EQ(next(10), 1);
    EXPECT_EQ(next(10), 2);
    EXPECT_EQ(next(16), 6);
    EXPECT_EQ(next(16), 6) << "a single line plays every time";
    EXPECT_EQ(next(10), 0) << "wraps past the last line";

    voice->SelectedVoiceLanguageIndex = 1;
    EXPECT_EQ(next(10), 4);
    EXPECT_EQ(next(10), 3);
    voice->SelectedVoiceLanguageIndex = 0;
    EXPECT_EQ(next(10), 1) << "the first language went on where it stopped";

    EXPECT_EQ(next(5), -1) << "an event without lines is silent";
    voice->SelectedVoiceLanguageIndex = 7;
    EXPECT_EQ(next(10), -1) << "a language index beyond the list is silent";
}

TEST_F(VoiceLines, ALineIsReadFromItsFileAndAMissingFileWarnsOnceAndStaysSilent) {
    testing::TempFolder folder;
    const auto present = folder.Path() / "present.wav";
    ASSERT_TRUE(WriteWav(present, synth::Tone(synth::Wave::Sine, PitchOf(2), kLineSeconds, 0.5f), kRate));
    auto& clips = voice->VoiceList[0].Clips(9);
    clips = {VoiceClip::FromFile(folder.Path() / "missing.wav"), VoiceClip::FromFile(present)};
    voice->VoiceList[0].CurrentIndex(9) = -1;

    int warnings = 0;
    // Added after the clips are made, so the one expected warning comes from a play request. The
    // sink refers to the local counter and must be removed before that goes out of scope.
    const int sink = Log::AddSink([&](LogLevel level, std::string_view message) {
        if (level == LogLevel::Warning && message.find("missing.wav") != std::string_view::npos) ++warnings;
    });
    for (int round = 0; round < 2; ++round) {
        voice->PlayDelayTimer = 0.0f;
        EXPECT_EQ(Request(9), -1);
        voice->PlayDelayTimer = 0.0f;
        EXPECT_EQ(Request(9), 2);
    }
    Log::RemoveSink(sink);
    EXPECT_EQ(warnings, 1);
}

}  // namespace
}  // namespace skarveld
