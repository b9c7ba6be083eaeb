#pragma once

#include "platform/scene/component.h"

namespace skarveld {

/// Lets keys and gamepad buttons press the HUD's on-screen buttons, so a desktop player reaches
/// everything a touch player does, and only what is shown and pressable at that moment.
class HudKeys final : public Component {
private:
    void OnUpdate() override;
};

}  // namespace skarveld
