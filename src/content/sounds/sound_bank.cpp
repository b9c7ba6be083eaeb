/*
 * Makes the game's sound effects from oscillators, noise and filters, and registers each as a clip
 * under its path. The recipe functions render samples and close them as a loop or a one-shot;
 * BuildCatalogue lists them with their paths and adds the engine loops. RegisterSounds gives each
 * recipe a loader and comes first; PrepareSounds then starts workers that make the sounds outside
 * the engine folder ahead. A loader takes a ready sound from SoundPreparation, or makes it on the
 * spot when there is none. Fixed seeds make a recipe give the same sound each time.
 */
#include "content/sounds/sound_bank.h"

#include <cmath>
#include <future>
#include <map>
#include <mutex>
#include <optional>
#include <string_view>

#include "content/sounds/engine_sounds.h"
#include "content/sounds/radio_songs.h"
#include "content/sounds/sound_recipes.h"
#include "platform/scene/engine.h"
#include "platform/scene/resources.h"

namespace skarveld {

using namespace synth;
using sounds::Arpeggio;
using sounds::FinishLoop;
using sounds::FinishOneShot;
using sounds::NoiseBurst;
using sounds::Note;
using sounds::Thump;
using sounds::Transpose;

namespace {

// ---- car ----

/// The turbo's whistle while it spools: a bright tone over a narrow band of rushing air.
Samples TurboSpool(float whistle, float airShare) {
    // Rendered longer than its one second by kLoopSeam, which gives FinishLoop material to join
    // the end to the start. The other loops made here do the same.
    Samples out(SampleCount(1.0f + sounds::kLoopSeam));
    Oscillator tone(Wave::Sine, whistle);
    Oscillator wobble(Wave::Sine, 5.0f);
    Noise noise(31);
    BandPass air(whistle * 0.5f, 3.0f);
    for (float& sample : out) {
        // The wobble shifts the tone by 0.4 percent, about 21 Hz at 5200 Hz, and passes through
        // five whole cycles in the second, so it ends where it began.
        tone.SetFrequency(whistle * (1.0f + 0.004f * wobble.Next()));
        sample = (1.0f - airShare) * tone.Next() + airShare * 3.0f * air.Process(noise.White());
    }
    return FinishLoop(std::move(out), 0.5f);
}

/// The blow-off valve venting: a falling hiss, longer and lower at high boost.
Samples BlowOff(float seconds, float from, float to, std::uint32_t seed) {
    Samples out(SampleCount(seconds));
    Noise noise(seed);
    BandPass band(from, 2.5f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(out.size());
        band.Set(from + (to - from) * t, 2.5f);
        // The first fortieth of the sound is the attack, so it scales with the length: about 9 ms
        // for 0.35 s and 22 ms for 0.9 s. The level is down to 0.35 halfway and close to zero at
        // the end, so no edge fade is needed.
        const float level = std::min(1.0f, t * 40.0f) * std::pow(1.0f - t, 1.5f);
        out[i] = band.Process(noise.White()) * level;
    }
    return FinishOneShot(std::move(out), 0.8f);
}

/// Pops from the exhaust, scattered at random: the source loops it while the crackle lasts.
Samples Crackle(float popsPerSecond, float popPitch, std::uint32_t seed) {
    const float seconds = 1.0f;
    Samples out(SampleCount(seconds + sounds::kLoopSeam));
    Noise chance(seed);
    const int pops = static_cast<int>(popsPerSecond * seconds);
    for (int p = 0; p < pops; ++p) {
        // Each pop has a slot of its own and moves within its middle 80 percent, so pops keep
        // their order and do not start together. At 9 a second a slot is 111 ms, and the first pop
        // starts between 11 and 100 ms.
        const float at = (static_cast<float>(p) + 0.5f + 0.4f * chance.White()) / popsPerSecond;
        const float pitch = popPitch * (1.0f + 0.3f * chance.White());
        Samples pop = NoiseBurst(0.06f, 70.0f, pitch, 1.5f, seed + static_cast<std::uint32_t>(p));
        MixInto(pop, Thump(pitch * 0.25f, pitch * 0.1f, 0.06f, 60.0f), 0.6f);
        FadeEdges(pop, 0.0007f);
        MixInto(out, pop, 0.6f + 0.4f * std::fabs(chance.White()), SampleCount(at));
    }
    // A pop near the end can reach past the buffer and lengthen it; cutting it back keeps the loop
    // at its set length.
    out.resize(SampleCount(seconds + sounds::kLoopSeam));
    return FinishLoop(std::move(out), 0.85f);
}

/// The clunk of the gearbox: a low knock and a short metallic tick.
Samples Shift(float knock, std::uint32_t seed) {
    Samples out = Thump(knock * 2.0f, knock, 0.18f, 30.0f);
    MixInto(out, NoiseBurst(0.05f, 90.0f, 3200.0f, 4.0f, seed), 0.5f, SampleCount(0.012f));
    return FinishOneShot(std::move(out), 0.7f);
}

/// Rubber sliding on asphalt: a wavering band of noise with a faint tone in it.
Samples TyreSqueal() {
    Samples out(SampleCount(1.5f + sounds::kLoopSeam));
    Noise noise(41);
    BandPass band(1100.0f, 9.0f);
    BandPass upper(2300.0f, 12.0f);
    Oscillator waver(Wave::Sine, 3.3f);
    Oscillator tone(Wave::Triangle, 1100.0f);
    for (float& sample : out) {
        const float w = waver.Next();
        // Band and tone take the same swing, 1034 to 1166 Hz, so the tone stays in the middle of
        // the noise; changing one without the other would pull them apart. The upper band stays
        // fixed at 2300 Hz.
        band.Set(1100.0f * (1.0f + 0.06f * w), 9.0f);
        tone.SetFrequency(1100.0f * (1.0f + 0.06f * w));
        sample = 4.0f * band.Process(noise.White()) + 2.0f * upper.Process(noise.White()) + 0.12f * tone.Next();
    }
    return FinishLoop(std::move(out), 0.75f);
}

/// A collision: a body thump, crunching metal and, when heavy, glass and debris falling after.
Samples Crash(bool heavy, std::uint32_t seed) {
    const float seconds = heavy ? 1.4f : 0.6f;
    Samples out = Thump(heavy ? 110.0f : 160.0f, heavy ? 38.0f : 60.0f, seconds, heavy ? 5.0f : 10.0f);
    MixInto(out, NoiseBurst(seconds, heavy ? 4.0f : 9.0f, 900.0f, 0.8f, seed), heavy ? 1.2f : 0.8f);
    MixInto(out, NoiseBurst(seconds * 0.6f, 12.0f, 2600.0f, 2.0f, seed + 1), 0.6f);
    if (heavy) {
        Noise chance(seed + 2);
        for (int shard = 0; shard < 14; ++shard) {
            // The shards start between 0.08 and 0.98 s, after the first blow and early enough to
            // ring out inside the 1.4 s body.
            const float at = 0.08f + 0.9f * std::fabs(chance.White());
            const float pitch = 3500.0f + 2500.0f * std::fabs(chance.White());
            Samples tinkle = Note(Wave::Sine, pitch, 0.01f, {0.001f, 0.05f, 0.0f, 0.05f}, 12000.0f);
            MixInto(out, tinkle, 0.15f, SampleCount(at));
        }
    }
    return FinishOneShot(std::move(out));
}

// ---- world ----

/// The police wail: a tone sweeping up and down, two sweeps a loop, with a second voice a fifth above.
Samples Siren() {
    constexpr float kSweep = 1.6f;  // s per rise and fall
    // Two whole sweeps, so the pitch ends at the 650 Hz it started from and the loop joins without
    // a jump.
    Samples out(SampleCount(2.0f * kSweep + sounds::kLoopSeam));
    Oscillator low(Wave::Square, 650.0f);
    Oscillator high(Wave::Triangle, 975.0f);
    LowPass soft(3000.0f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        // Runs from 0 to 1 and back over one sweep: at 0.8 s the low voice is at its top of 1350
        // Hz, and the high one, held at one and a half times that, at 2025 Hz.
        const float rise = 0.5f - 0.5f * std::cos(2.0f * Mathf::Pi * t / kSweep);
        const float frequency = 650.0f + 700.0f * rise;
        low.SetFrequency(frequency);
        high.SetFrequency(frequency * 1.5f);
        out[i] = soft.Process(0.6f * low.Next() + 0.3f * high.Next());
    }
    return FinishLoop(std::move(out), 0.8f);
}

/// The police car's horn: two detuned square tones, blunt and short.
Samples PoliceHorn() {
    Samples out = Note(Wave::Square, 415.0f, 0.35f, {0.01f, 0.05f, 0.9f, 0.05f}, 2200.0f);
    MixInto(out, Note(Wave::Square, 523.0f, 0.35f, {0.01f, 0.05f, 0.9f, 0.05f}, 2200.0f), 0.8f);
    return FinishOneShot(std::move(out), 0.8f);
}

/// The chase begins: a radio chirp and two falling warning tones.
Samples PoliceActivate() {
    Samples out = NoiseBurst(0.08f, 30.0f, 2000.0f, 2.0f, 53);
    MixInto(out, Note(Wave::Square, 880.0f, 0.18f, {0.005f, 0.02f, 0.8f, 0.04f}, 3000.0f), 0.5f, SampleCount(0.1f));
    MixInto(out, Note(Wave::Square, 660.0f, 0.28f, {0.005f, 0.02f, 0.8f, 0.08f}, 3000.0f), 0.5f, SampleCount(0.32f));
    return FinishOneShot(std::move(out), 0.75f);
}

/// The helicopter: blade slaps at the rotor's rate over a turbine whine and rushing air.
Samples Rotor() {
    constexpr float kBladeRate = 18.0f;  // slaps per second
    // Two seconds hold 36 slaps, 110 cycles of the 55 Hz tone and 6200 of the whine, all whole
    // numbers, so these parts are back in phase when the loop repeats. Changing the length or the
    // blade rate can break this.
    Samples out(SampleCount(2.0f + sounds::kLoopSeam));
    Noise noise(61);
    LowPass air(600.0f);
    Oscillator whine(Wave::Sine, 3100.0f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float phase = std::fmod(t * kBladeRate, 1.0f);
        // The second factor lifts the slap from zero within about a millisecond, which avoids a
        // click, and the first lets it die to nearly nothing before the next.
        const float slap = std::exp(-phase * 9.0f) * (1.0f - std::exp(-phase * 300.0f));
        out[i] = 3.0f * air.Process(noise.White()) * (0.25f + slap) +
                 0.5f * std::sin(2.0f * Mathf::Pi * 55.0f * t) * slap + 0.04f * whine.Next();
    }
    return FinishLoop(std::move(out), 0.8f);
}

/// Rain on the city: soft pink noise with single drops ticking on it.
Samples Rain() {
    constexpr float kSeconds = 4.0f;
    Samples out(SampleCount(kSeconds + sounds::kLoopSeam));
    Noise noise(71);
    LowPass soft(5000.0f);
    for (float& sample : out) sample = soft.Process(noise.Pink());
    Noise chance(73);
    for (int drop = 0; drop < 120; ++drop) {
        // Noise between -1 and 1 is spread over the whole 4 s: a draw of -0.5 places the drop at 1
        // s.
        const float at = kSeconds * 0.5f * (1.0f + chance.White());
        MixInto(out, NoiseBurst(0.02f, 200.0f, 3000.0f + 2000.0f * chance.White(), 4.0f, 100u + drop), 0.25f,
                SampleCount(at));
    }
    // As in Crackle, a late drop may have lengthened the buffer.
    out.resize(SampleCount(kSeconds + sounds::kLoopSeam));
    return FinishLoop(std::move(out), 0.6f);
}

/// A body hit by the car: a dull thud.
Samples PedestrianHit() {
    Samples out = Thump(140.0f, 55.0f, 0.35f, 14.0f);
    MixInto(out, NoiseBurst(0.2f, 25.0f, 500.0f, 1.0f, 83), 0.6f);
    return FinishOneShot(std::move(out), 0.8f);
}

/// A car passing close by: air rising and falling through a sweeping band.
Samples NearMiss() {
    const float seconds = 0.7f;
    Samples out(SampleCount(seconds));
    Noise noise(89);
    BandPass band(400.0f, 1.5f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(out.size());
        // Pitch and loudness follow the same half sine: in the middle the band is at 2200 Hz and
        // the level at its peak, while both ends are silent, so no fade is needed.
        band.Set(400.0f + 1800.0f * std::sin(Mathf::Pi * t), 1.5f);
        out[i] = band.Process(noise.White()) * std::sin(Mathf::Pi * t);
    }
    return FinishOneShot(std::move(out), 0.7f);
}

// ---- interface ----

constexpr float kC5 = 523.25f;  // Hz: the interface sounds share one key, so they sit well together

// Decay and release scale with the length, so short and long blips keep one shape. The release is
// as long as the tone itself, so a click of 0.03 s rings for about 0.06 s.
Samples Blip(float frequency, float seconds, Wave wave = Wave::Sine) {
    return FinishOneShot(Note(wave, frequency, seconds, {0.002f, seconds * 0.6f, 0.3f, seconds}, 5000.0f), 0.6f);
}

Samples Click() { return Blip(Transpose(kC5, 12), 0.03f, Wave::Triangle); }
Samples Back() { return FinishOneShot(Arpeggio({Transpose(kC5, 7), kC5}, 0.05f, 0.04f, Wave::Triangle), 0.6f); }
Samples Coin() {
    return FinishOneShot(Arpeggio({Transpose(kC5, 14), Transpose(kC5, 19)}, 0.07f, 0.12f, Wave::Square, 4000.0f),
                         0.55f);
}
Samples Purchase() {
    Samples out =
        Arpeggio({kC5, Transpose(kC5, 4), Transpose(kC5, 7), Transpose(kC5, 12)}, 0.06f, 0.2f, Wave::Triangle);
    // The coin enters just after the arpeggio's fourth note, which starts at 0.18 s. It has
    // already been through its own finish, so the 0.6 sets its share before the sum is finished
    // again.
    MixInto(out, Coin(), 0.6f, SampleCount(0.22f));
    return FinishOneShot(std::move(out), 0.7f);
}
Samples LevelUp() {
    Samples out = Arpeggio({kC5, Transpose(kC5, 4), Transpose(kC5, 7), Transpose(kC5, 12), Transpose(kC5, 16)}, 0.08f,
                           0.35f, Wave::Saw, 3000.0f);
    // Five notes 0.08 s apart fill 0.4 s, so the high note takes over on the next step.
    MixInto(out, Note(Wave::Triangle, Transpose(kC5, 24), 0.5f, {0.02f, 0.2f, 0.5f, 0.5f}), 0.3f, SampleCount(0.4f));
    return FinishOneShot(std::move(out), 0.75f);
}
Samples Notification() {
    return FinishOneShot(Arpeggio({Transpose(kC5, 7), Transpose(kC5, 12)}, 0.09f, 0.15f, Wave::Sine), 0.65f);
}
Samples PhoneRing() {
    // Starts empty and relies on MixInto to lengthen the buffer as notes are added, as do Radar
    // and GoldClaim.
    Samples out;
    // Eight notes 0.05 s apart make a 0.4 s trill, and the rings start 0.6 s apart, which leaves a
    // pause of about 0.2 s.
    for (int ring = 0; ring < 2; ++ring) {
        Samples trill;
        for (int i = 0; i < 8; ++i)
            MixInto(trill, Note(Wave::Sine, i % 2 == 0 ? 1320.0f : 1100.0f, 0.04f, {0.003f, 0.01f, 1.0f, 0.01f}), 1.0f,
                    SampleCount(0.05f * i));
        MixInto(out, trill, 1.0f, SampleCount(0.6f * ring));
    }
    return FinishOneShot(std::move(out), 0.6f);
}
Samples CountdownBeep() { return Blip(Transpose(kC5, 12), 0.14f, Wave::Square); }
Samples CountdownGo() { return Blip(Transpose(kC5, 24), 0.45f, Wave::Square); }
Samples MissionWon() {
    Samples out = Arpeggio({kC5, Transpose(kC5, 4), Transpose(kC5, 7)}, 0.12f, 0.18f, Wave::Square, 3500.0f);
    Samples chord = Note(Wave::Saw, Transpose(kC5, 12), 0.6f, {0.01f, 0.3f, 0.6f, 0.5f}, 2500.0f);
    MixInto(chord, Note(Wave::Saw, Transpose(kC5, 16), 0.6f, {0.01f, 0.3f, 0.6f, 0.5f}, 2500.0f));
    MixInto(chord, Note(Wave::Saw, Transpose(kC5, 19), 0.6f, {0.01f, 0.3f, 0.6f, 0.5f}, 2500.0f));
    // 0.36 s is three steps of 0.12 s, so the chord lands where a fourth note would. A new step in
    // the arpeggio means moving the chord too.
    MixInto(out, chord, 0.5f, SampleCount(0.36f));
    return FinishOneShot(std::move(out), 0.75f);
}
Samples MissionFailed() {
    return FinishOneShot(Arpeggio({Transpose(kC5, 7), Transpose(kC5, 6), Transpose(kC5, 5), Transpose(kC5, -1)}, 0.22f,
                                  0.3f, Wave::Saw, 1500.0f),
                         0.7f);
}
Samples Checkpoint() {
    return FinishOneShot(Arpeggio({Transpose(kC5, 12), Transpose(kC5, 19)}, 0.05f, 0.2f, Wave::Triangle), 0.65f);
}
Samples RacePointEnter() { return FinishOneShot(Arpeggio({kC5, Transpose(kC5, 7)}, 0.1f, 0.3f, Wave::Sine), 0.6f); }
Samples RaceAccept() {
    return FinishOneShot(Arpeggio({kC5, Transpose(kC5, 7), Transpose(kC5, 12)}, 0.07f, 0.25f, Wave::Triangle), 0.65f);
}
Samples Radar() {
    Samples out;
    for (int i = 0; i < 3; ++i)
        MixInto(out, Note(Wave::Square, 1760.0f, 0.06f, {0.003f, 0.02f, 0.8f, 0.03f}, 4000.0f), 1.0f,
                SampleCount(0.12f * i));
    return FinishOneShot(std::move(out), 0.55f);
}
Samples TextSend() { return FinishOneShot(Note(Wave::Sine, 880.0f, 0.05f, {0.003f, 0.03f, 0.4f, 0.05f}), 0.5f); }
Samples TextReceive() {
    return FinishOneShot(Arpeggio({Transpose(kC5, 9), Transpose(kC5, 16)}, 0.06f, 0.08f, Wave::Sine), 0.55f);
}
Samples BoxClaim() {
    Samples out = Arpeggio({Transpose(kC5, 7), Transpose(kC5, 12), Transpose(kC5, 16)}, 0.05f, 0.15f, Wave::Triangle);
    MixInto(out, NoiseBurst(0.1f, 40.0f, 6000.0f, 2.0f, 97), 0.3f);
    return FinishOneShot(std::move(out), 0.65f);
}
Samples GoldClaim() {
    Samples out;
    // The coins start 0.07 s apart, the same step as between Coin's two notes, so the second note
    // of one falls together with the first of the next.
    for (int i = 0; i < 6; ++i) MixInto(out, Coin(), 0.8f, SampleCount(0.07f * i));
    return FinishOneShot(std::move(out), 0.7f);
}
Samples Upgrade() {
    Samples out = Sweep(Wave::Saw, 220.0f, 880.0f, 0.35f, 0.5f);
    LowPass soft(2500.0f);
    // The order is filter, fade, then mix: the sweep fades out over its last 0.05 s, from 0.3 to
    // 0.35 s, just as the chime enters. Mixing the chime in first would filter and fade it as
    // well.
    for (float& sample : out) sample = soft.Process(sample);
    FadeEdges(out, 0.05f);
    MixInto(out, Arpeggio({Transpose(kC5, 12), Transpose(kC5, 19)}, 0.08f, 0.2f, Wave::Triangle), 1.0f,
            SampleCount(0.3f));
    return FinishOneShot(std::move(out), 0.7f);
}

std::vector<SoundRecipe> BuildCatalogue() {
    std::vector<SoundRecipe> catalogue{
        {"Sounds/Turbo/Spool", true, [] { return TurboSpool(5200.0f, 0.35f); }},
        {"Sounds/Turbo/MaxRpm", true, [] { return TurboSpool(6800.0f, 0.55f); }},
        {"Sounds/Turbo/BlowOffShort0", false, [] { return BlowOff(0.35f, 4200.0f, 2500.0f, 3); }},
        {"Sounds/Turbo/BlowOffShort1", false, [] { return BlowOff(0.3f, 4800.0f, 3000.0f, 4); }},
        {"Sounds/Turbo/BlowOffLong0", false, [] { return BlowOff(0.8f, 3600.0f, 1400.0f, 5); }},
        {"Sounds/Turbo/BlowOffLong1", false, [] { return BlowOff(0.9f, 3200.0f, 1200.0f, 6); }},
        {"Sounds/Exhaust/CrackleOn0", true, [] { return Crackle(9.0f, 900.0f, 7); }},
        {"Sounds/Exhaust/CrackleOn1", true, [] { return Crackle(12.0f, 1100.0f, 8); }},
        {"Sounds/Exhaust/CrackleOff0", true, [] { return Crackle(16.0f, 700.0f, 9); }},
        {"Sounds/Exhaust/CrackleOff1", true, [] { return Crackle(20.0f, 850.0f, 10); }},
        {"Sounds/Exhaust/CrackleOff2", true, [] { return Crackle(14.0f, 600.0f, 11); }},
        {"Sounds/Shift/0", false, [] { return Shift(70.0f, 12); }},
        {"Sounds/Shift/1", false, [] { return Shift(85.0f, 13); }},
        {"Sounds/Shift/2", false, [] { return Shift(60.0f, 14); }},
        {"Sounds/Tyre/Squeal", true, TyreSqueal},
        {"Sounds/Car/Reverse", true, MakeReverseWhine},
        {"Sounds/Crash/Light0", false, [] { return Crash(false, 15); }},
        {"Sounds/Crash/Light1", false, [] { return Crash(false, 16); }},
        {"Sounds/Crash/Heavy0", false, [] { return Crash(true, 17); }},
        {"Sounds/Crash/Heavy1", false, [] { return Crash(true, 18); }},
        {"Sounds/Police/Siren", true, Siren},
        {"Sounds/Police/Horn", false, PoliceHorn},
        {"Sounds/Police/Activate", false, PoliceActivate},
        {"Sounds/Helicopter/Rotor", true, Rotor},
        {"Sounds/World/Rain", true, Rain},
        {"Sounds/World/PedestrianHit", false, PedestrianHit},
        {"Sounds/World/NearMiss", false, NearMiss},
        {"Sounds/Click", false, Click},
        {"Sounds/Back", false, Back},
        {"Sounds/Purchase", false, Purchase},
        {"Sounds/Coin", false, Coin},
        {"Sounds/LevelUp", false, LevelUp},
        {"Sounds/Notification", false, Notification},
        {"Sounds/PhoneRing", false, PhoneRing},
        {"Sounds/CountdownBeep", false, CountdownBeep},
        {"Sounds/CountdownGo", false, CountdownGo},
        {"Sounds/MissionWon", false, MissionWon},
        {"Sounds/MissionFailed", false, MissionFailed},
        {"Sounds/Checkpoint", false, Checkpoint},
        {"Sounds/RacePointEnter", false, RacePointEnter},
        {"Sounds/RaceAccept", false, RaceAccept},
        {"Sounds/Radar", false, Radar},
        {"Sounds/TextSend", false, TextSend},
        {"Sounds/TextReceive", false, TextReceive},
        {"Sounds/BoxClaim", false, BoxClaim},
        {"Sounds/GoldClaim", false, GoldClaim},
        {"Sounds/Upgrade", false, Upgrade},
    };
    for (const EngineVoice& voice : EngineVoices()) {
        for (bool interior : {false, true}) {
            for (bool onLoad : {true, false}) {
                for (float rpm : voice.layerRpms) {
                    // The function keeps a reference to the voice, so the list from EngineVoices
                    // has to stay in place for as long as the catalogue. The loop variables are
                    // copied, as they are gone after each pass.
                    catalogue.push_back(
                        {EngineLoopPath(voice, interior, onLoad, rpm), true,
                         [&voice, interior, onLoad, rpm] { return MakeEngineLoop(voice, interior, onLoad, rpm); }});
                }
            }
        }
    }
    return catalogue;
}
}  // namespace

const std::vector<SoundRecipe>& SoundCatalogue() {
    // Built once, on the first call, and not changed after. RegisterSounds and SoundPreparation
    // keep pointers to its entries, which a reallocation would break.
    static const std::vector<SoundRecipe> catalogue = BuildCatalogue();
    return catalogue;
}

namespace {
constexpr int kSoundWorkers = 2;
constexpr std::string_view kEngineLoops = "Sounds/Engine/";  // made by the car that plays them
}  // namespace

/// The game's short sounds made ahead on worker threads while the boot scene waits, a share of the
/// catalogue on each. A clip's load takes its sound once, waiting for its worker if need be.
class SoundPreparation {
public:
    void Start() {
        std::lock_guard lock(mutex_);
        if (started_) return;
        started_ = true;
        std::vector<std::vector<const SoundRecipe*>> shares(kSoundWorkers);
        std::size_t next = 0;
        for (const SoundRecipe& recipe : SoundCatalogue()) {
            if (recipe.path.starts_with(kEngineLoops)) continue;
            worker_[recipe.path] = next % kSoundWorkers;
            // The counter moves for kept recipes alone, so they alternate between the workers: 0,
            // 1, 0, 1. The table above stores the same number, so that Take knows whose result to
            // wait for.
            shares[next++ % kSoundWorkers].push_back(&recipe);
        }
        for (std::vector<const SoundRecipe*>& share : shares) {
            // The worker fills a map of its own and hands it over through the future, so it needs
            // no lock. Recipes run on several threads at the same time, so a make function must
            // not write to shared state.
            making_.push_back(std::async(std::launch::async, [share = std::move(share)] {
                std::map<std::string, synth::Samples> made;
                for (const SoundRecipe* recipe : share) made[recipe->path] = recipe->make();
                return made;
            }));
        }
        made_.resize(making_.size());
    }
    /// The sound made ahead, or nothing when none was started for it or it was taken already.
    std::optional<synth::Samples> Take(const std::string& path) {
        std::lock_guard lock(mutex_);
        auto at = worker_.find(path);
        if (at == worker_.end()) return std::nullopt;
        const std::size_t worker = at->second;
        // Taken out of the table first, so a second Take for the path comes back with nothing and
        // the loader makes the sound again.
        worker_.erase(at);
        // The first request to a worker waits for its whole share, not just for this sound, and
        // keeps the lock meanwhile. A future gives its result once, so the map moves into made_,
        // where later requests find their sounds without waiting.
        if (making_[worker].valid()) made_[worker] = making_[worker].get();
        auto sound = made_[worker].find(path);
        if (sound == made_[worker].end()) return std::nullopt;
        synth::Samples samples = std::move(sound->second);
        made_[worker].erase(sound);
        return samples;
    }

private:
    std::mutex mutex_;
    bool started_ = false;
    std::map<std::string, std::size_t> worker_;  ///< Sounds not taken yet, by the worker that makes them.
    // Destroying these waits for the workers, as futures from std::async do, so the object
    // outlives its running tasks.
    std::vector<std::future<std::map<std::string, synth::Samples>>> making_;
    std::vector<std::map<std::string, synth::Samples>> made_;
};

void RegisterSounds(Engine& engine) {
    Resources& resources = engine.Assets();
    auto preparation = std::make_shared<SoundPreparation>();
    resources.Register<SoundPreparation>("Sounds/Preparation", [preparation] { return preparation; });
    for (const SoundRecipe& recipe : SoundCatalogue()) {
        const SoundRecipe* entry = &recipe;
        resources.Register<AudioClip>(recipe.path, [entry, preparation] {
            std::optional<synth::Samples> made = preparation->Take(entry->path);
            // Without a prepared sound, as for engine loops, repeated loads or loads before Start,
            // the samples are made here on the loading thread.
            return std::make_shared<AudioClip>(entry->path, made ? std::move(*made) : entry->make());
        });
    }
    RegisterRadio(engine);
}

void PrepareSounds(Engine& engine) {
    // Looks up the object that RegisterSounds registered, so that has to run first.
    if (auto preparation = engine.Assets().Load<SoundPreparation>("Sounds/Preparation")) preparation->Start();
    PrepareRadio(engine);
}

}  // namespace skarveld
