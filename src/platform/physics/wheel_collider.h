#pragma once
/// A car wheel: a ray-cast suspension with a tyre whose grip alone bounds the force it passes on.
///
/// The wheel hangs from its object's position (plus the centre) along the object's down axis and must sit
/// on or under an object with a rigid body. The suspension pushes with the sprung mass's weight plus a
/// spring toward the target position and a damper, so a car at rest settles there. The tyre holds up to
/// load × stiffness × extremum value and beyond that slides at the force the friction curve gives for
/// the slip, down to load × stiffness × asymptote value; motor and brake torques only ask for force, so
/// any torque stays bounded by grip. Wheel spin is not integrated from the torque: the rpm follows the
/// ground speed.

#include "platform/physics/collision.h"
#include "platform/scene/component.h"

namespace skarveld {

class PhysicsWorld;
struct WheelBinding;

/// The grip of a tyre against slip. Slip here is how far the tyre is asked beyond what it holds: up to
/// the extremum slip it holds; at the asymptote slip and beyond it slides at the asymptote value.
struct WheelFrictionCurve {
    float extremumSlip = 0.4f;
    float extremumValue = 1.0f;
    float asymptoteSlip = 0.8f;
    float asymptoteValue = 0.5f;
    float stiffness = 1.0f;

    /// The grip factor (before stiffness) at a slip.
    float Evaluate(float slip) const;
};

/// The suspension's spring: N/m, N·s/m, and where it rests along the travel (0 extended, 1 compressed).
struct JointSpring {
    float spring = 35000.0f;
    float damper = 4500.0f;
    float targetPosition = 0.5f;
};

/// What a grounded wheel stands on.
struct WheelHit {
    Vector3 point{};
    Vector3 normal{};
    Vector3 forwardDir{};
    Vector3 sidewaysDir{};
    float force = 0.0f;        ///< N, the suspension's load.
    float forwardSlip = 0.0f;  ///< Signed; beyond the extremum slip the tyre slides.
    float sidewaysSlip = 0.0f;
    Collider* collider = nullptr;
};

class WheelCollider final : public Component {
public:
    ~WheelCollider() override;

    // ---- geometry and suspension ----
    float Radius() const { return radius_; }
    void SetRadius(float radius);
    float SuspensionDistance() const { return suspensionDistance_; }
    void SetSuspensionDistance(float metres);
    const JointSpring& SuspensionSpring() const { return spring_; }
    void SetSuspensionSpring(const JointSpring& spring);
    const Vector3& Center() const { return center_; }
    void SetCenter(const Vector3& center);
    /// m above the base of the wheel resting at its target position, along the suspension, at which the
    /// tyre forces act; the point moves with the body, so at the height of the centre of mass the tyres
    /// cannot roll the car over however far the springs compress.
    float ForceAppPointDistance() const { return forceAppPointDistance_; }
    void SetForceAppPointDistance(float metres);
    /// kg; kept for the drawing of the wheel and the vehicle layer.
    float Mass() const { return mass_; }
    void SetMass(float mass);

    // ---- tyre ----
    const WheelFrictionCurve& ForwardFriction() const { return forwardFriction_; }
    void SetForwardFriction(const WheelFrictionCurve& curve);
    const WheelFrictionCurve& SidewaysFriction() const { return sidewaysFriction_; }
    void SetSidewaysFriction(const WheelFrictionCurve& curve);

    // ---- driving ----
    float MotorTorque() const { return motorTorque_; }
    /// N·m; a value that is not finite counts as 0.
    void SetMotorTorque(float torque);
    float BrakeTorque() const { return brakeTorque_; }
    void SetBrakeTorque(float torque);
    /// Degrees, positive to the right; any full-turn angle works (350 is 10 to the left).
    float SteerAngle() const { return steerAngle_; }
    void SetSteerAngle(float degrees);

    // ---- state ----
    float Rpm() const { return rpm_; }
    bool IsGrounded() const { return grounded_; }
    /// Fills the hit and returns true while grounded.
    bool GetGroundHit(WheelHit& hit) const;
    /// The wheel's centre and rotation for drawing: steered, spun and dropped to the ground.
    void GetWorldPose(Vector3& position, Quaternion& rotation) const;
    /// kg of the body that rests on this wheel.
    float SprungMass() const { return sprungMass_; }

private:
    friend class PhysicsWorld;
    void OnEnable() override;
    void OnDisable() override;

    float radius_ = 0.5f;
    float suspensionDistance_ = 0.3f;
    JointSpring spring_;
    Vector3 center_{0.0f};
    float forceAppPointDistance_ = 0.0f;
    float mass_ = 20.0f;
    WheelFrictionCurve forwardFriction_{0.4f, 1.0f, 0.8f, 0.5f, 1.0f};
    WheelFrictionCurve sidewaysFriction_{0.2f, 1.0f, 0.5f, 0.75f, 1.0f};
    float motorTorque_ = 0.0f;
    float brakeTorque_ = 0.0f;
    float steerAngle_ = 0.0f;

    // Written by the world each step.
    bool grounded_ = false;
    WheelHit hit_;
    float wheelDrop_ = 0.0f;  ///< m from the hanging point down to the wheel's centre.
    float rpm_ = 0.0f;
    float spinDegrees_ = 0.0f;
    float sprungMass_ = 0.0f;

    PhysicsWorld* world_ = nullptr;
    WheelBinding* binding_ = nullptr;
};

}  // namespace skarveld
