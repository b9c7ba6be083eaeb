/*
 * Builds the extra speakers for add-on engine sounds and answers two small questions for them:
 * which clip to play and whether the engine sound is running.
 */
#include "car/engine_sound_addon.h"

#include "platform/audio/audio_source.h"
#include "platform/audio/engine_sound.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "platform/system/random.h"

namespace skarveld::engine_addon {

AudioSource& MakeOwnSource(Object& owner, const EngineSound& engine, bool loop) {
    AudioSource& source = owner.AddComponent<AudioSource>();
    source.CopySpatialSettings(engine);
    source.playOnAwake = false;
    source.loop = loop;
    return source;
}

AudioSource& MakeChildSource(Object& parent, std::string name, const EngineSound& engine, bool loop) {
    Object& child = parent.GetScene().CreateObject(std::move(name), &parent);
    child.SetLocalPosition(Vector3{0.0f});
    return MakeOwnSource(child, engine, loop);
}

// The size itself is passed as the upper bound, so Range has to exclude it: three clips need an
// index of 0, 1 or 2.
ClipRef PickClip(Random& random, const std::vector<ClipRef>& clips) {
    if (clips.empty()) return nullptr;
    return clips[static_cast<std::size_t>(random.Range(0, static_cast<int>(clips.size())))];
}

bool Running(const EngineSound* engine) {
    // An inactive parent object also counts as not running.
    return engine != nullptr && engine->Enabled() && engine->GameObject().ActiveInHierarchy();
}

}  // namespace skarveld::engine_addon
