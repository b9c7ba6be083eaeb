#pragma once
/// A body that the physics world moves: mass, velocities, forces, damping and the kinematic switch.
///
/// The body takes its pose from its object and writes it back after every physics step; writing the
/// object's transform yourself moves the body there (a teleport: its velocity is kept). Linear damping d
/// means `v *= max(0, 1 - d * dt)` each step, and the same law holds for angular damping. A force acts for
/// one step; a velocity change ignores mass. Every dynamic body sweeps its motion, so a fast one passes
/// through no wall and misses no trigger.

#include <cstdint>

#include "platform/physics/collision.h"
#include "platform/scene/component.h"

namespace skarveld {

class PhysicsWorld;
struct BodyBinding;

class Rigidbody final : public Component {
public:
    ~Rigidbody() override;

    // ---- mass and damping ----
    float Mass() const { return mass_; }
    /// kg; values below 1e-4 become 1e-4.
    void SetMass(float mass);
    float LinearDamping() const { return linearDamping_; }
    /// Per second; negative values become 0.
    void SetLinearDamping(float damping);
    float AngularDamping() const { return angularDamping_; }
    void SetAngularDamping(float damping);
    /// In the object's local space. Unless set, the volume-weighted centre of the solid colliders.
    Vector3 CenterOfMass() const;
    void SetCenterOfMass(const Vector3& localPoint);
    void ResetCenterOfMass();
    Vector3 WorldCenterOfMass() const;

    // ---- behaviour switches ----
    bool IsKinematic() const { return kinematic_; }
    /// A kinematic body is moved only by its transform and `MovePosition`/`MoveRotation`, ignores forces
    /// and pushes dynamic bodies. Its velocity is kept across the switch.
    void SetKinematic(bool kinematic);
    bool UseGravity() const { return useGravity_; }
    void SetUseGravity(bool use);
    std::uint32_t Constraints() const { return constraints_; }
    /// `RigidbodyConstraints` flags.
    void SetConstraints(std::uint32_t constraints);
    /// J/kg of kinetic energy below which the body may fall asleep.
    float SleepThreshold() const { return sleepThreshold_; }
    void SetSleepThreshold(float energyPerKilogram);
    bool IsSleeping() const;
    void Sleep();
    void WakeUp();
    RigidbodyInterpolation Interpolation() const { return interpolation_; }
    void SetInterpolation(RigidbodyInterpolation interpolation);

    // ---- motion ----
    Vector3 Velocity() const;
    void SetVelocity(const Vector3& velocity);
    /// rad/s about world axes.
    Vector3 AngularVelocity() const;
    void SetAngularVelocity(const Vector3& velocity);
    /// The velocity of a world point that moves with the body.
    Vector3 GetPointVelocity(const Vector3& worldPoint) const;
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(const Vector3& localForce, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vector3& force, const Vector3& worldPoint, ForceMode mode = ForceMode::Force);
    /// A kinematic body travels to the pose in the next step, carrying what it meets; a dynamic one is
    /// put there.
    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);

    // ---- drawing ----
    /// The pose to draw the body's object with: between the last two steps when interpolating, else
    /// where the object is.
    Vector3 RenderPosition() const;
    Quaternion RenderRotation() const;

private:
    friend class PhysicsWorld;
    void OnEnable() override;
    void OnDisable() override;

    float mass_ = 1.0f;
    float linearDamping_ = 0.0f;
    float angularDamping_ = 0.05f;
    bool kinematic_ = false;
    bool useGravity_ = true;
    std::uint32_t constraints_ = kFreezeNone;
    float sleepThreshold_ = 0.005f;
    RigidbodyInterpolation interpolation_ = RigidbodyInterpolation::None;
    bool customCenterOfMass_ = false;
    Vector3 centerOfMass_{0.0f};

    // Held while the body is not in a world; the world's body holds them otherwise.
    Vector3 velocity_{0.0f};
    Vector3 angularVelocity_{0.0f};

    PhysicsWorld* world_ = nullptr;
    BodyBinding* binding_ = nullptr;
};

}  // namespace skarveld
