/*
 * Resists body roll by comparing the suspension travel of two wheels at each physics step and
 * pushing the body at both.
 */
#include "car/anti_roll_bar.h"

#include "platform/physics/rigidbody.h"
#include "platform/physics/wheel_collider.h"

namespace skarveld {

// 0 is fully compressed, 1 fully extended or off the ground. With radius 0.3, suspension 0.2 and
// contact at local y -0.4, it gives (0.4 - 0.3) / 0.2 = 0.5.
float AntiRollBar::Travel(const WheelCollider& wheel) {
    WheelHit hit;
    if (!wheel.GetGroundHit(hit) || wheel.SuspensionDistance() <= 0.0f) return 1.0f;
    const Vector3 local = wheel.GameObject().InverseTransformPoint(hit.point);
    return (-local.y - wheel.Radius()) / wheel.SuspensionDistance();
}

void AntiRollBar::OnStart() { carRigidBody = GetComponent<Rigidbody>(); }

void AntiRollBar::OnFixedUpdate() {
    Rigidbody* body = carRigidBody.Get();
    WheelCollider* left = WheelL.Get();
    WheelCollider* right = WheelR.Get();
    if (body == nullptr || left == nullptr || right == nullptr) return;
    // Left 1.0, right 0.5 and AntiRoll 5000 give 2500: down at the left wheel, up at the right.
    const float force = (Travel(*left) - Travel(*right)) * AntiRoll;
    const Object& l = left->GameObject();
    const Object& r = right->GameObject();
    body->AddForceAtPosition(l.Up() * -force, l.Position());
    body->AddForceAtPosition(r.Up() * force, r.Position());
}

}  // namespace skarveld
