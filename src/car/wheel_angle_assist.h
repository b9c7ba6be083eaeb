#pragma once

#include "platform/scene/component.h"

namespace skarveld {

/// A visible wheel that turns toward a target, no more than a front wheel's lock either side.
class WheelAngleAssist final : public Component {
public:
    Ref<Object> LookTarget;
    float ClampedAngle = 0.0f;  ///< degrees, the last yaw applied

private:
    void OnStart() override;
    void OnUpdate() override;
};

/// Turns an object about its own z axis at a steady rate.
class JustRotate final : public Component {
public:
    bool canRotate = true;
    float speed = 10.0f;  ///< degrees per second

private:
    void OnUpdate() override;
};

}  // namespace skarveld
