#pragma once

#include "platform/scene/component.h"

namespace skarveld {

class Rigidbody;
class WheelCollider;

/// Ties the two wheels of one axle: the more one spring is compressed than the other, the harder the
/// car is pushed back level, so it leans less in a bend.
class AntiRollBar final : public Component {
public:
    Ref<WheelCollider> WheelL;
    Ref<WheelCollider> WheelR;
    float AntiRoll = 5000.0f;  ///< N per unit of travel difference

    /// Spring travel of a wheel: 0 fully compressed, 1 fully extended or off the ground.
    static float Travel(const WheelCollider& wheel);

private:
    void OnStart() override;
    void OnFixedUpdate() override;

    Ref<Rigidbody> carRigidBody;
};

}  // namespace skarveld
