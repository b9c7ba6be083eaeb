#include "content/sounds/engine_sounds.h"

#include <fmt/format.h>

#include <cmath>
#include <future>
#include <numeric>

#include "content/sounds/sound_recipes.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/engine_sound.h"
#include "platform/scene/resources.h"

namespace skarveld {

using namespace synth;

namespace {
constexpr float kLoopSeconds = 1.2f;     // s: long enough that the cylinders' unevenness never sounds like a pattern
constexpr float kReverseSeconds = 1.0f;  // s
constexpr float kReverseWhine = 620.0f;  // Hz at pitch 1: the gearbox's straight-cut teeth

}  // namespace

Samples MakeReverseWhine() {
    Samples out(SampleCount(kReverseSeconds + sounds::kLoopSeam));
    Oscillator tooth(Wave::Triangle, kReverseWhine);
    Oscillator second(Wave::Sine, kReverseWhine * 2.0f);
    Noise noise(17);
    LowPass hiss(2500.0f);
    for (float& sample : out) sample = 0.6f * tooth.Next() + 0.2f * second.Next() + 0.15f * hiss.Process(noise.White());
    return sounds::FinishLoop(std::move(out), 0.6f);
}

const std::vector<EngineVoice>& EngineVoices() {
    static const std::vector<EngineVoice> voices{
        {EngineCharacter::SmallFour, "Four", 4, 0.15f, 0.25f, 850.0f, 7000.0f, {900, 2200, 3800, 5600}},
        {EngineCharacter::MuscleV8, "V8", 8, 0.45f, 0.35f, 700.0f, 6500.0f, {750, 1800, 3200, 5000}},
        {EngineCharacter::Supercar, "Supercar", 10, 0.2f, 0.3f, 1000.0f, 9000.0f, {1100, 3000, 5200, 7800}},
        {EngineCharacter::DieselTruck, "Diesel", 6, 0.35f, 0.6f, 600.0f, 3200.0f, {650, 1300, 2000, 2800}},
        {EngineCharacter::Motorcycle, "Motorcycle", 2, 0.3f, 0.45f, 1200.0f, 11000.0f, {1300, 3500, 6500, 9500}},
    };
    return voices;
}

const EngineVoice& VoiceOf(EngineCharacter character) { return EngineVoices().at(static_cast<std::size_t>(character)); }

std::string EngineLoopPath(const EngineVoice& voice, bool interior, bool onLoad, float rpm) {
    return fmt::format("Sounds/Engine/{}/{}/{}/{}", voice.name, interior ? "Interior" : "Exterior",
                       onLoad ? "On" : "Off", static_cast<int>(rpm));
}

Samples MakeEngineLoop(const EngineVoice& voice, bool interior, bool onLoad, float rpm) {
    EngineLoopRecipe recipe;
    recipe.rpm = rpm;
    recipe.cylinders = voice.cylinders;
    // The loop holds whole rounds of the firing order, so the synthesiser would round its pitch to
    // fit a loop of any other length: choose the length that fits the RPM as it stands.
    const double firing = rpm / 60.0 * voice.cylinders / 2.0;
    const int pattern = std::lcm(2, voice.cylinders);
    const long rounds = std::max<long>(1, std::lround(firing * kLoopSeconds / pattern));
    recipe.seconds = static_cast<float>(rounds * pattern / firing);
    recipe.onLoad = onLoad;
    recipe.interior = interior;
    recipe.roughness = voice.roughness;
    recipe.exhaustNoise = voice.exhaustNoise;
    recipe.seed = static_cast<std::uint32_t>(static_cast<int>(voice.character) * 97 + static_cast<int>(rpm));
    Samples loop = EngineLoop(recipe);
    // Coasting is quieter than pulling, so the throttle blend is heard as load, not only as tone.
    if (!onLoad) Scale(loop, 0.7f);
    return loop;
}

void SetUpEngineSound(EngineSound& sound, Resources& resources, EngineCharacter character, bool interior) {
    const EngineVoice& voice = VoiceOf(character);
    // The layers not made yet are made side by side, the cabin's with the outside's, as a car has both:
    // one after another they hold up the car's first frame for a good part of a second.
    std::vector<std::pair<std::string, std::future<Samples>>> making;
    for (bool inside : {interior, !interior}) {
        for (bool onLoad : {true, false}) {
            for (float rpm : voice.layerRpms) {
                std::string path = EngineLoopPath(voice, inside, onLoad, rpm);
                if (resources.Cached<AudioClip>(path) || !resources.Has<AudioClip>(path)) continue;
                making.emplace_back(std::move(path), std::async(std::launch::async, [&voice, inside, onLoad, rpm] {
                                        return MakeEngineLoop(voice, inside, onLoad, rpm);
                                    }));
            }
        }
    }
    for (auto& [path, samples] : making) resources.Put(path, std::make_shared<AudioClip>(path, samples.get()));
    sound.layers.clear();
    for (bool onLoad : {true, false}) {
        for (float rpm : voice.layerRpms) {
            sound.layers.push_back(
                {resources.Load<AudioClip>(EngineLoopPath(voice, interior, onLoad, rpm)), rpm, onLoad});
        }
    }
    sound.rpmLimit = voice.maxRpm;
    sound.reverseClip = resources.Load<AudioClip>("Sounds/Car/Reverse");
}

}  // namespace skarveld
