#pragma once
/// The small value types of the physics layer: force modes, materials, contacts and query hits.

#include <cstdint>
#include <vector>

#include "platform/math/math.h"

namespace skarveld {

class Collider;
class Object;
class Rigidbody;

/// How a force or torque given to a rigid body is read.
enum class ForceMode {
    Force,           ///< N, acting for one physics step.
    Acceleration,    ///< m/s², acting for one physics step whatever the mass.
    Impulse,         ///< N·s, at once.
    VelocityChange,  ///< m/s, at once whatever the mass.
};

/// Whether a query reports trigger colliders.
enum class QueryTriggerInteraction { Ignore, Collide };

/// Axes along or about which a rigid body may not move.
enum RigidbodyConstraints : std::uint32_t {
    kFreezeNone = 0,
    kFreezePositionX = 1u << 0,
    kFreezePositionY = 1u << 1,
    kFreezePositionZ = 1u << 2,
    kFreezeRotationX = 1u << 3,
    kFreezeRotationY = 1u << 4,
    kFreezeRotationZ = 1u << 5,
    kFreezePosition = kFreezePositionX | kFreezePositionY | kFreezePositionZ,
    kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ,
    kFreezeAll = kFreezePosition | kFreezeRotation,
};

/// Whether drawing shows a body where the last step left it or between the last two steps.
enum class RigidbodyInterpolation { None, Interpolate };

/// The surface of a collider. Two touching surfaces use the mean of their values.
struct PhysicMaterial {
    float friction = 0.6f;    ///< Coulomb coefficient, 0 is ice.
    float bounciness = 0.0f;  ///< Restitution, 0..1.
};

/// One point of a contact between two colliders.
struct ContactPoint {
    Vector3 point{};
    Vector3 normal{};         ///< Unit, from the other collider toward this one.
    float separation = 0.0f;  ///< m, negative while the two overlap.
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

/// What a collision step receives: the other side and how the two met.
struct Collision {
    Collider* collider = nullptr;        ///< The other collider.
    Rigidbody* rigidbody = nullptr;      ///< The rigid body of the other collider, if it has one.
    Vector3 relativeVelocity{};          ///< m/s, this side's velocity minus the other's before the step.
    Vector3 impulse{};                   ///< N·s that the solver applied to this side in the step.
    std::vector<ContactPoint> contacts;  ///< Empty on exit.

    /// The object of the other collider.
    Object& GameObject() const;
    /// The normal of the first contact, or zero when there is none.
    Vector3 Normal() const { return contacts.empty() ? Vector3(0.0f) : contacts.front().normal; }
};

/// Where a ray or a swept sphere met a collider.
struct RaycastHit {
    Vector3 point{};
    Vector3 normal{};
    float distance = 0.0f;  ///< m along the direction from the origin.
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
};

/// Every layer, for queries.
inline constexpr std::uint32_t kAllLayers = 0xffffffffu;

}  // namespace skarveld
