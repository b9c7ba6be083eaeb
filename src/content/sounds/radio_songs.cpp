/*
 * Composes the car radio's songs, paints their covers and registers both as resources. MakeSong
 * plays drums, bass, pad and lead bar by bar into separate tracks, following a fixed arrangement
 * and a motif drawn from the song's seed, then mixes, saturates and fades them. The registered
 * loaders read finished WAV files from the content folder instead of composing. RegisterRadio has
 * to run before PrepareRadio, which starts worker threads on the files; a loader takes the decoded
 * result from them, or reads the file itself when there is none. A song's index ties its clip,
 * cover and file together.
 */
#include "content/sounds/radio_songs.h"

#include <fmt/format.h>

#include <cmath>
#include <future>
#include <mutex>
#include <optional>

#include "content/sounds/sound_recipes.h"
#include "platform/audio/wav_file.h"
#include "platform/scene/engine.h"
#include "platform/scene/resources.h"
#include "platform/system/log.h"
#include "platform/widgets/sprite_painting.h"

namespace skarveld {

using namespace synth;

namespace {
constexpr int kIntroBars = 4;
constexpr int kVerseBars = 8;
constexpr int kChorusBars = 8;
constexpr int kBreakBars = 4;
constexpr int kOutroBars = 2;
// 34 bars in all. At 108 bpm a bar lasts about 2.22 s, which makes some 75.6 s of music before
// MakeSong adds its last second.
constexpr int kSongBars = kIntroBars + kVerseBars + kChorusBars + kBreakBars + kChorusBars + kOutroBars;
constexpr float kFadeOut = 3.0f;    // s at the end of a song
constexpr float kFadeIn = 0.3f;     // s
constexpr float kSongPeak = 0.85f;  // below the headroom of one-shots: the radio sits under the game

// Which instruments play in a bar.
struct Arrangement {
    bool kick, snare, hats, bass, pad, lead;
};

// Takes the length of each section off the bar number until the rest falls inside one. Bar 22
// passes the intro, verse and first chorus and is left as 2, the third bar of the break, where the
// hats come back in. What runs past the last chorus counts as the outro.
Arrangement BarArrangement(int bar) {
    if (bar < kIntroBars) return {bar >= 2, false, true, false, true, false};
    bar -= kIntroBars;
    if (bar < kVerseBars) return {true, true, true, true, true, false};
    bar -= kVerseBars;
    if (bar < kChorusBars) return {true, true, true, true, true, true};
    bar -= kChorusBars;
    if (bar < kBreakBars) return {false, false, bar >= 2, true, true, false};
    bar -= kBreakBars;
    if (bar < kChorusBars) return {true, true, true, true, true, true};
    return {true, false, true, true, true, false};
}

float Midi(float note) { return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f); }

Samples Kick() {
    Samples out = sounds::Thump(160.0f, 48.0f, 0.45f, 9.0f);
    FadeEdges(out, 0.002f);
    return out;
}

// The big snare of the genre: a crack of tone and noise with a long, bright tail.
Samples Snare(std::uint32_t seed) {
    Samples out = sounds::NoiseBurst(0.5f, 9.0f, 1900.0f, 0.7f, seed);
    Scale(out, 2.5f);
    MixInto(out, sounds::Thump(240.0f, 180.0f, 0.15f, 30.0f), 0.6f);
    FadeEdges(out, 0.002f);
    return out;
}

Samples Hat(bool open, std::uint32_t seed) {
    Samples out = sounds::NoiseBurst(open ? 0.25f : 0.06f, open ? 16.0f : 70.0f, 8500.0f, 1.2f, seed);
    FadeEdges(out, 0.001f);
    return out;
}

// Two detuned saws through a soft filter: the wide, warm chord pad.
Samples PadNote(float frequency, float held) {
    const Envelope swell{0.25f, 0.4f, 0.8f, 0.6f};
    Samples out = sounds::Note(Wave::Saw, frequency * 1.004f, held, swell, 1700.0f);
    MixInto(out, sounds::Note(Wave::Saw, frequency * 0.996f, held, swell, 1700.0f));
    return out;
}

Samples BassNote(float frequency, float held) {
    Samples out = sounds::Note(Wave::Saw, frequency, held, {0.004f, 0.12f, 0.5f, 0.04f}, 650.0f);
    MixInto(out, sounds::Note(Wave::Square, frequency * 0.5f, held, {0.004f, 0.12f, 0.5f, 0.04f}, 300.0f), 0.5f);
    return out;
}

// A bright lead with a slow vibrato that sets in after the attack.
Samples LeadNote(float frequency, float held) {
    const Envelope envelope{0.01f, 0.15f, 0.7f, 0.12f};
    Samples out(SampleCount(held + envelope.release));
    Oscillator saw(Wave::Saw, frequency);
    Oscillator square(Wave::Square, frequency * 1.003f);
    Oscillator vibrato(Wave::Sine, 5.5f);
    LowPass soft(3200.0f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        // No vibrato for the first 0.15 s, then a rise to the full 0.6 percent at 0.4 s; at 0.2 s
        // the depth is 0.0012. Short notes therefore stay almost straight.
        const float depth = 0.006f * std::min(1.0f, std::max(0.0f, (t - 0.15f) * 4.0f));
        const float bend = 1.0f + depth * vibrato.Next();
        saw.SetFrequency(frequency * bend);
        square.SetFrequency(frequency * 1.003f * bend);
        out[i] = soft.Process(0.6f * saw.Next() + 0.4f * square.Next()) * envelope.At(t, held);
    }
    return out;
}

// Works in place and from front to back, so an echo is itself echoed: with a feedback of 0.35 the
// repeats come at 0.35, 0.12 and 0.04 of the note. The track keeps its length, so echoes past its
// end are lost.
void Echo(Samples& track, float delaySeconds, float feedback) {
    const std::size_t delay = static_cast<std::size_t>(SampleCount(delaySeconds));
    for (std::size_t i = delay; i < track.size(); ++i) track[i] += feedback * track[i - delay];
}

// The minor pentatonic degrees, in semitones above the tonic.
constexpr std::array<int, 5> kPentatonic{0, 3, 5, 7, 10};

// A two-bar motif of eighth notes: degrees of the scale, or -1 for a rest; 0 continues the note before.
struct MotifStep {
    int degree;  ///< Index into the pentatonic scale over two octaves, or -1 for a rest
    int length;  ///< Eighths
};

// Walks the scale at random until exactly 16 eighths are filled. The same seed gives the same
// motif, since all choices come from one noise stream; adding or moving a draw changes the
// melodies of the songs.
std::vector<MotifStep> MakeMotif(std::uint32_t seed) {
    Noise chance(seed);
    std::vector<MotifStep> motif;
    int eighths = 0;
    int degree = 5 + static_cast<int>(std::fabs(chance.White()) * 3.0f);
    while (eighths < 16) {
        const float roll = chance.White();
        int length = roll > 0.5f ? 3 : (roll > -0.2f ? 2 : 1);
        length = std::min(length, 16 - eighths);
        const bool rest = chance.White() > 0.6f && eighths > 0;
        // Melodies move mostly by step, now and then by a leap.
        const float step = chance.White();
        degree += step > 0.7f ? 2 : (step > 0.1f ? 1 : (step > -0.5f ? -1 : -2));
        // Degrees 2 to 9 keep the melody inside two octaves, from 5 to 22 semitones above the
        // lead's base note. The degree also moves on under a rest.
        degree = std::clamp(degree, 2, 9);
        motif.push_back({rest ? -1 : degree, length});
        eighths += length;
    }
    return motif;
}
}  // namespace

const std::vector<RadioSong>& RadioSongs() {
    // Built on the first call and kept for the whole run; the loaders in RegisterRadio hold
    // pointers to its entries. A song's position picks its file and resource names, so reordering
    // the list without rendering the files again would play the wrong music under a title.
    static const std::vector<RadioSong> songs{
        {"Harbour Neon",
         108.0f,
         57,
         {0, 8, 3, 10},
         {true, false, false, false},
         11,
         Color::Bytes(24, 8, 58),
         Color::Bytes(255, 64, 160),
         Color::Bytes(0, 230, 255)},
        {"Midnight Ring Road",
         116.0f,
         52,
         {0, 5, 8, 7},
         {true, true, false, false},
         23,
         Color::Bytes(6, 14, 48),
         Color::Bytes(255, 150, 40),
         Color::Bytes(255, 60, 200)},
        {"Rain on Chrome",
         100.0f,
         55,
         {8, 10, 0, 0},
         {false, false, true, true},
         37,
         Color::Bytes(10, 20, 40),
         Color::Bytes(80, 220, 255),
         Color::Bytes(160, 90, 255)},
        {"Last Exit Skyline",
         112.0f,
         50,
         {0, 10, 8, 10},
         {true, false, false, false},
         41,
         Color::Bytes(30, 4, 40),
         Color::Bytes(255, 200, 60),
         Color::Bytes(255, 80, 120)},
    };
    return songs;
}

Samples MakeSong(const RadioSong& song) {
    // The clamp keeps the beat between 0.3 and 1 s, so a tempo of zero cannot divide by zero or
    // ask for an endless buffer.
    const float beat = 60.0f / std::clamp(song.bpm, 60.0f, 200.0f);  // s
    const float eighth = beat * 0.5f;
    const float bar = beat * 4.0f;
    const int length = SampleCount(bar * kSongBars + 1.0f);
    const std::vector<MotifStep> motif = MakeMotif(song.seed);
    const Samples kick = Kick();
    const Samples snare = Snare(song.seed + 1);
    const Samples closedHat = Hat(false, song.seed + 2);
    const Samples openHat = Hat(true, song.seed + 3);

    Samples drums(length), bass(length), pad(length), lead(length);
    for (int b = 0; b < kSongBars; ++b) {
        const Arrangement play = BarArrangement(b);
        const float start = bar * b;
        // The four chords start over every four bars. The sections before the outro are 4 or 8
        // bars long, so each section begins on the first chord.
        const int chord = b % 4;
        const float chordRoot = static_cast<float>(song.rootNote + song.chordRoots[chord]);
        const bool chorus = play.lead;

        for (int e = 0; e < 8; ++e) {
            const int at = SampleCount(start + eighth * e);
            if (play.kick && (e % 4 == 0 || (chorus && e % 2 == 0))) MixInto(drums, kick, 0.9f, at);
            if (play.snare && (e == 2 || e == 6)) MixInto(drums, snare, 0.45f, at);
            if (play.hats) MixInto(drums, e % 2 == 1 ? openHat : closedHat, e % 2 == 1 ? 0.3f : 0.22f, at);
            if (play.bass) {
                // The bass lies an octave under the chord root and jumps up to it on the last
                // eighth of each half bar: a tonic of 57 with a chord of 8 gives note 53, and 65
                // on eighths 3 and 7.
                const float note = chordRoot - 12.0f + (e % 4 == 3 ? 12.0f : 0.0f);
                MixInto(bass, BassNote(Midi(note), eighth * 0.8f), 0.5f, at);
            }
        }
        if (play.pad) {
            const float third = song.chordMinor[chord] ? 3.0f : 4.0f;
            for (float interval : {0.0f, third, 7.0f, 12.0f})
                MixInto(pad, PadNote(Midi(chordRoot + interval), bar - 0.3f), 0.11f, SampleCount(start));
        }
        if (play.lead) {
            // The motif spans two bars; its answer in the second half of the chorus sits an octave
            // lower for its first half, so the phrase breathes.
            const int phraseBar = (b - kIntroBars - kVerseBars) % 4;
            int step = 0;
            // An odd bar holds the second half of the motif, so the motif is laid out from one bar
            // earlier and the notes that start outside the current bar are passed over.
            float at = start - (phraseBar % 2 == 1 ? bar : 0.0f);
            for (const MotifStep& m : motif) {
                const float noteStart = at + eighth * step;
                step += m.length;
                // The small tolerance absorbs rounding, so that a note on a bar line is played
                // once, by the bar it opens. The step has already moved on, so rests and skipped
                // notes still take up their time.
                if (m.degree < 0 || noteStart < start - 1e-4f || noteStart >= start + bar - 1e-4f) continue;
                // Five degrees make an octave. With the tonic at 57, degree 7 is index 2 an octave
                // up: 57 + 12 + 12 + 5 = 86.
                const int octave = m.degree / 5;
                float note = static_cast<float>(song.rootNote + 12 + 12 * octave +
                                                kPentatonic[static_cast<std::size_t>(m.degree % 5)]);
                if (phraseBar == 2) note -= 12.0f;
                MixInto(lead, LeadNote(Midi(note), eighth * m.length * 0.9f), 0.28f, SampleCount(noteStart));
            }
        }
    }
    // Three eighths of delay set the repeats against the beat, about 0.83 s at 108 bpm. It runs on
    // the finished lead track alone, so the other tracks stay dry.
    Echo(lead, eighth * 3.0f, 0.35f);

    Samples mix(length);
    for (int i = 0; i < length; ++i) {
        const float sum = drums[i] + bass[i] + pad[i] + lead[i];
        mix[i] = std::tanh(sum * 1.2f);  // a gentle bus saturation glues the mix and tames peaks
    }
    mix.resize(static_cast<std::size_t>(length));
    mix = sounds::FinishOneShot(std::move(mix), kSongPeak);
    const std::size_t fadeIn = static_cast<std::size_t>(SampleCount(kFadeIn));
    const std::size_t fadeOut = static_cast<std::size_t>(SampleCount(kFadeOut));
    for (std::size_t i = 0; i < fadeIn && i < mix.size(); ++i) mix[i] *= static_cast<float>(i) / fadeIn;
    // Counts back from the end, so the very last sample is multiplied by 0 and the song closes in
    // silence. The second bound covers a mix shorter than the fade.
    for (std::size_t i = 0; i < fadeOut && i < mix.size(); ++i)
        mix[mix.size() - 1 - i] *= static_cast<float>(i) / fadeOut;
    return mix;
}

std::filesystem::path SongFile(std::size_t index) {
    return std::filesystem::path("music") / fmt::format("song_{}.wav", index);
}

std::shared_ptr<Sprite> DrawCover(const RadioSong& song, int size) {
    return PaintSprite(size, size, [&song, size](Painter& p) {
        const float s = static_cast<float>(size);
        // The height grows upward here: the floor fills 0 to horizonY and the sky the rest. Later
        // shapes cover earlier ones, so the order from the sky to the horizon line matters.
        const float horizonY = s * 0.38f;
        // The sky: bands from the song's night colour down to its glow.
        constexpr int kBands = 48;
        for (int i = 0; i < kBands; ++i) {
            const float t = static_cast<float>(i) / (kBands - 1);
            p.SetColor(Lerp(song.horizon, song.sky, std::pow(t, 0.6f)));
            const float y0 = horizonY + (s - horizonY) * i / kBands;
            p.Rectangle({0.0f, y0, s, (s - horizonY) / kBands + 1.0f});
            p.Fill();
        }
        // The sun, cut by widening stripes toward its foot.
        const Vector2 sun{s * 0.5f, horizonY + s * 0.2f};
        const float radius = s * 0.22f;
        p.Save();
        p.SetColor(Lerp(song.horizon, Color(1.0f, 0.95f, 0.6f), 0.45f));
        p.Circle(sun, radius);
        p.Fill();
        for (int stripe = 0; stripe < 6; ++stripe) {
            const float y = sun.y - radius + radius * 0.12f * stripe * 1.4f;
            p.SetColor(Lerp(song.horizon, song.sky, 0.25f));
            p.Rectangle({sun.x - radius, y, radius * 2.0f, 1.5f + stripe * 1.2f * s / 256.0f});
            p.Fill();
        }
        p.Restore();
        // A skyline against the sun.
        Noise chance(song.seed);
        float x = 0.0f;
        p.SetColor(Lerp(song.sky, Color(0.0f, 0.0f, 0.0f), 0.55f));
        while (x < s) {
            // Widths run from 0.04 to 0.09 of the picture, so x keeps advancing and the loop ends.
            // The song's seed gives the same skyline on each drawing.
            const float width = s * (0.04f + 0.05f * std::fabs(chance.White()));
            const float height = s * (0.03f + 0.11f * std::fabs(chance.White()));
            p.Rectangle({x, horizonY, width - 1.0f, height});
            p.Fill();
            x += width;
        }
        // The floor and its grid running to the horizon.
        p.SetColor(Lerp(song.sky, Color(0.0f, 0.0f, 0.0f), 0.4f));
        p.Rectangle({0.0f, 0.0f, s, horizonY});
        p.Fill();
        p.SetColor(song.grid);
        for (int line = -8; line <= 8; ++line) {
            p.MoveTo({s * 0.5f + line * s * 0.02f, horizonY});
            p.LineTo({s * 0.5f + line * s * 0.16f, 0.0f});
        }
        for (int row = 1; row < 9; ++row) {
            // The power crowds the rows near the horizon, as distance would: the first lies 2
            // percent of the way down, the eighth 81 percent.
            const float y = horizonY * std::pow(static_cast<float>(row) / 9.0f, 1.8f);
            p.MoveTo({0.0f, horizonY - y});
            p.LineTo({s, horizonY - y});
        }
        p.Stroke(std::max(1.0f, s / 200.0f));
        p.SetColor(song.horizon);
        p.Rectangle({0.0f, horizonY - 1.0f, s, 2.0f});
        p.Fill();
    });
}

/// The songs read and decoded ahead on worker threads, one each, while the boot scene waits: each
/// song is minutes of samples. A clip's load takes its song once, waiting for it if need be.
class RadioPreparation {
public:
    struct Reading {
        std::optional<WavSound> sound;
        std::string error;
    };

    void Start(const std::filesystem::path& content) {
        std::lock_guard lock(mutex_);
        if (started_) return;
        started_ = true;
        for (std::size_t i = 0; i < RadioSongs().size(); ++i) {
            readings_.push_back(std::async(std::launch::async, [file = content / SongFile(i)] {
                Reading reading;
                reading.sound = ReadWav(file, &reading.error);
                return reading;
            }));
        }
    }
    /// The song read ahead, or nothing when none was started or it was taken already.
    std::optional<Reading> Take(std::size_t index) {
        std::lock_guard lock(mutex_);
        // Calling get() leaves the future invalid, which is what marks a song as taken.
        if (index >= readings_.size() || !readings_[index].valid()) return std::nullopt;
        // Waits with the lock held, so other callers queue behind a song still being read. The
        // workers do not take this lock, so they can finish meanwhile.
        return readings_[index].get();
    }

private:
    std::mutex mutex_;
    bool started_ = false;
    // In the order of the song index. Futures from std::async wait for their task when destroyed,
    // so this object does not go away while a file is still being read.
    std::vector<std::future<Reading>> readings_;
};

void RegisterRadio(Engine& engine) {
    Resources& resources = engine.Assets();
    const std::filesystem::path content = engine.Application().contentFolder;
    auto preparation = std::make_shared<RadioPreparation>();
    resources.Register<RadioPreparation>("Music/Preparation", [preparation] { return preparation; });
    for (std::size_t i = 0; i < RadioSongs().size(); ++i) {
        const RadioSong* song = &RadioSongs()[i];
        resources.Register<AudioClip>(
            fmt::format("Music/Songs/{}", i), [song, i, preparation, file = content / SongFile(i)] {
                std::optional<RadioPreparation::Reading> reading = preparation->Take(i);
                // Nothing was read ahead, or an earlier load took it: read the file here, on the
                // loading thread.
                if (!reading) {
                    reading.emplace();
                    reading->sound = ReadWav(file, &reading->error);
                }
                if (!reading->sound) {
                    Log::Warning("Song {} ({}) {}; the radio skips it", song->name, file.string(), reading->error);
                    return std::shared_ptr<AudioClip>();
                }
                return std::make_shared<AudioClip>(std::string(song->name), std::move(reading->sound->samples),
                                                   reading->sound->sampleRate);
            });
        resources.Register<Sprite>(fmt::format("Music/Covers/{}", i), [song] { return DrawCover(*song); });
    }
}

void PrepareRadio(Engine& engine) {
    // Needs the entry made by RegisterRadio. Songs loaded before this call read their files
    // themselves.
    if (auto preparation = engine.Assets().Load<RadioPreparation>("Music/Preparation"))
        preparation->Start(engine.Application().contentFolder);
}

}  // namespace skarveld
