#pragma once
/// A link between the rigid body on this object and another body (or the world): fixed or hinged,
/// optionally breakable.
///
/// The anchor is in this object's local space; the connected body takes the same world point when the
/// joint is first built. A joint breaks when the solver needs more than its break force (N) or break
/// torque (N·m) to hold it; a broken joint stays broken.

#include <limits>

#include "platform/math/math.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace skarveld {

class PhysicsWorld;
class Rigidbody;
struct JointBinding;

class Joint : public Component {
public:
    ~Joint() override;

    Rigidbody* ConnectedBody() const { return connectedBody_.Get(); }
    /// nullptr links to the world.
    void SetConnectedBody(Rigidbody* body);
    const Vector3& Anchor() const { return anchor_; }
    void SetAnchor(const Vector3& localPoint);
    float BreakForce() const { return breakForce_; }
    void SetBreakForce(float newtons);
    float BreakTorque() const { return breakTorque_; }
    void SetBreakTorque(float newtonMetres);
    /// Whether the two linked bodies still collide with each other; off by default.
    bool EnableCollision() const { return enableCollision_; }
    void SetEnableCollision(bool enable);
    bool IsBroken() const { return broken_; }

protected:
    void Rebuild();

private:
    friend class PhysicsWorld;
    void OnEnable() override;
    void OnDisable() override;

    Ref<Rigidbody> connectedBody_;
    Vector3 anchor_{0.0f};
    float breakForce_ = std::numeric_limits<float>::infinity();
    float breakTorque_ = std::numeric_limits<float>::infinity();
    bool enableCollision_ = false;
    bool broken_ = false;
    PhysicsWorld* world_ = nullptr;
    JointBinding* binding_ = nullptr;
};

/// Holds the two bodies in the pose they had when it was built: a trailer hitch, a welded part.
class FixedJoint final : public Joint {};

/// Lets the two bodies turn about one axis through the anchor, with optional limits and a motor.
class HingeJoint final : public Joint {
public:
    /// In this object's local space.
    const Vector3& Axis() const { return axis_; }
    void SetAxis(const Vector3& localAxis);
    /// Degrees either side of the built pose; off when min exceeds max.
    void SetLimits(float minDegrees, float maxDegrees);
    float MinLimit() const { return minLimit_; }
    float MaxLimit() const { return maxLimit_; }
    /// Drives the hinge toward a speed (degrees per second) with at most the torque (N·m); torque 0 frees it.
    void SetMotor(float targetDegreesPerSecond, float maxTorque);
    float MotorSpeed() const { return motorSpeed_; }
    float MotorTorque() const { return motorTorque_; }

private:
    Vector3 axis_{1.0f, 0.0f, 0.0f};
    float minLimit_ = 1.0f;
    float maxLimit_ = -1.0f;
    float motorSpeed_ = 0.0f;
    float motorTorque_ = 0.0f;
};

}  // namespace skarveld
