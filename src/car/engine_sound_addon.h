#pragma once
/// Helpers shared by the components that add exhaust, gearbox and turbo sounds to an engine sound.

#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace skarveld {

class AudioSource;
class EngineSound;
class Object;
class Random;

namespace engine_addon {

/// A speaker on a new child of `parent` at its origin, heard from where the engine sound is heard
/// and silent until played.
AudioSource& MakeChildSource(Object& parent, std::string name, const EngineSound& engine, bool loop);
/// A speaker added to `owner` itself with the engine sound's 3D settings.
AudioSource& MakeOwnSource(Object& owner, const EngineSound& engine, bool loop);
/// One clip of the list taken at random, or nullptr for an empty list.
ClipRef PickClip(Random& random, const std::vector<ClipRef>& clips);
/// The engine sound runs: the component is enabled and its object active.
bool Running(const EngineSound* engine);

}  // namespace engine_addon
}  // namespace skarveld
