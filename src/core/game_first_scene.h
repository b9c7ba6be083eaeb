#pragma once

#include "platform/scene/component.h"

namespace skarveld {

/// The boot scene's one behaviour: a second after start it loads the game scene in the background.
class GameFirstScene final : public Component {
public:
    /// Starts the load and does not wait for it.
    void OpenGameScene();
    /// Loads the game scene with its activation held until the load is nearly done. It touches only
    /// the engine, because the boot scene, and this component with it, is gone when the load ends.
    static Task OptimizedLoadSceneAsync(Engine& engine);

private:
    void OnStart() override;
};

constexpr int kBootSceneIndex = 0;
constexpr int kGameSceneIndex = 1;

}  // namespace skarveld
