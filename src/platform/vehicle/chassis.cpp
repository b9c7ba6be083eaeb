/*
 * Sets the collider object's local scale when the hooks supply one.
 */
#include "platform/vehicle/chassis.h"

namespace skarveld {

void Chassis::ResizeColliderScale() {
    if (!colliderObject || !hooks) return;
    if (auto scale = hooks->ChassisColliderScale()) colliderObject->SetLocalScale(*scale);
}

}  // namespace skarveld
