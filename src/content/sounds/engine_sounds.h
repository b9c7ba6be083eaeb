#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/synth.h"

namespace skarveld {

class EngineSound;
class Resources;

/// The kinds of engine that the car bodies pick from.
enum class EngineCharacter { SmallFour, MuscleV8, Supercar, DieselTruck, Motorcycle };

/// How one kind of engine sounds: its firing, its rev range and the RPMs its loops stand for.
struct EngineVoice {
    EngineCharacter character;
    std::string_view name;  ///< The folder of its loops: "Sounds/Engine/<name>/…".
    int cylinders;
    float roughness;     ///< 0..1: how unevenly the cylinders fire
    float exhaustNoise;  ///< 0..1: breath on each firing
    float idleRpm;
    float maxRpm;
    std::vector<float> layerRpms;  ///< The RPMs recorded, idle first
};

/// Every engine kind, in the order of `EngineCharacter`.
const std::vector<EngineVoice>& EngineVoices();
const EngineVoice& VoiceOf(EngineCharacter character);

/// The path of one loop: "Sounds/Engine/V8/Exterior/On/3000".
std::string EngineLoopPath(const EngineVoice& voice, bool interior, bool onLoad, float rpm);
/// Makes that loop.
synth::Samples MakeEngineLoop(const EngineVoice& voice, bool interior, bool onLoad, float rpm);

/// The gearbox whine heard while reversing, a loop ("Sounds/Car/Reverse").
synth::Samples MakeReverseWhine();
/// Gives an engine sound the loops of a kind, heard from outside or from the cabin, with its rev
/// limit and the reverse whine. The loops of the other place are made with them, for the car's other
/// engine sound.
void SetUpEngineSound(EngineSound& sound, Resources& resources, EngineCharacter character, bool interior);

}  // namespace skarveld
