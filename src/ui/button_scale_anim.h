#pragma once

#include "platform/scene/component.h"

namespace skarveld {

/// Makes an interface element breathe (and spin, when asked) so that the eye finds it.
// NOLINTNEXTLINE(readability-identifier-naming): the name every caller knows it by
class buttonScaleAnim final : public Component {
public:
    bool HalfDoze = false;  ///< a slower, smaller pulse
    bool RotateZ = false;   ///< also spin about the screen's axis
    float scaleValue = 1.0f;

private:
    void OnUpdate() override;
};

}  // namespace skarveld
