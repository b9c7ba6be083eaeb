#pragma once

#include "platform/scene/component.h"

namespace skarveld {

/// The ears of the game, usually on the camera: 3D sounds are placed and attenuated against it.
/// With several, the first one enabled hears; with none, the world origin does.
class AudioListener final : public Component {
private:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    bool registered_ = false;
};

}  // namespace skarveld
