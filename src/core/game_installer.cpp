#include "core/game_installer.h"

#include "platform/scene/scene.h"
#include "ui/character_voice_control.h"

namespace skarveld {

namespace {
/// Binds the scene's one component of type T, when the scene has it.
template <class T>
void BindSceneSingle(Container& container, Scene& scene) {
    std::vector<T*> found = scene.FindAll<T>(true);
    if (!found.empty()) container.BindInstance(*found.front());
}
}  // namespace

void GameInstaller::InstallBindings(Container& container) {
    // The managers bind here, in this order, as the scene gains them.
    BindSceneSingle<CharacterVoiceControl>(container, GameObject().GetScene());
}

}  // namespace skarveld
