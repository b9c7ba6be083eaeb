#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/audio/synth.h"

namespace skarveld {

class Engine;
class Resources;

/// One sound that the game plays, made by code the first time it is loaded.
struct SoundRecipe {
    std::string path;  ///< "Sounds/Click", "Sounds/Police/Siren", …
    bool loop;         ///< Played looped, so its end must run on into its start.
    std::function<synth::Samples()> make;
};

/// Every sound of the game: car effects, world, interface and the engine loops.
const std::vector<SoundRecipe>& SoundCatalogue();

/// Registers every sound of the catalogue as a clip by its path, and the radio's songs and covers.
void RegisterSounds(Engine& engine);
/// Starts making the short sounds and reading the songs on worker threads, so that the game scene
/// finds them ready.
void PrepareSounds(Engine& engine);

}  // namespace skarveld
