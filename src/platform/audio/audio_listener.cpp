/*
 * Keeps the listener in the audio system's list exactly while it is enabled; `registered_` pairs
 * each add with one removal, so being disabled and then destroyed removes it once.
 */
#include "platform/audio/audio_listener.h"

#include "platform/audio/audio_system.h"
#include "platform/scene/engine.h"

namespace skarveld {

void AudioListener::OnEnable() {
    if (AudioSystem* audio = GetEngine().System<AudioSystem>(); audio != nullptr && !registered_) {
        audio->AddListener(*this);
        registered_ = true;
    }
}

void AudioListener::OnDisable() {
    if (AudioSystem* audio = GetEngine().System<AudioSystem>(); audio != nullptr && registered_) {
        audio->RemoveListener(*this);
    }
    registered_ = false;
}

void AudioListener::OnDestroy() { OnDisable(); }

}  // namespace skarveld
