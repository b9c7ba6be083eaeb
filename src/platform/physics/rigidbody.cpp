/*
 * Keeps a body's settings and fallback velocities in its own fields and passes work to the Bullet
 * body through its binding. Most physical settings are stored first and then reported with
 * BodyChanged when a world holds the body. Velocity, force and torque calls go through Live; when
 * it yields nothing, velocities are read from the stored fields and forces are dropped. Pose
 * requests wait on the binding, or go straight to the object when there is none.
 */
#include "platform/physics/rigidbody.h"

#include <cmath>

#include "platform/physics/physics_world_impl.h"

namespace skarveld {

namespace {
constexpr float kMinimumMass = 1e-4f;  // kg

// NaN, infinities and negatives all give 0, so a bad setting acts as none at all.
float NonNegative(float v) { return std::isfinite(v) && v > 0.0f ? v : 0.0f; }
}  // namespace

Rigidbody::~Rigidbody() {
    // The binding points back at this object, so the body must leave its world before its memory
    // goes.
    if (world_ != nullptr) world_->Remove(*this);
}

void Rigidbody::OnEnable() { PhysicsWorld::Of(GetEngine()).Add(*this); }

void Rigidbody::OnDisable() {
    if (world_ != nullptr) world_->Remove(*this);
}

// ---- mass and damping ----

void Rigidbody::SetMass(float mass) {
    // A NaN or infinite mass keeps the previous one, while 0 or -5 becomes 1e-4, so the products
    // with mass_ below stay finite and nonzero for ordinary input.
    mass_ = std::isfinite(mass) ? std::max(mass, kMinimumMass) : mass_;
    if (world_ != nullptr) world_->BodyChanged(*this);
}

void Rigidbody::SetLinearDamping(float damping) { linearDamping_ = NonNegative(damping); }

void Rigidbody::SetAngularDamping(float damping) { angularDamping_ = NonNegative(damping); }

Vector3 Rigidbody::CenterOfMass() const {
    // The binding's offset is rotated and added to the position without scale, giving a world
    // point; InverseTransformPoint then makes it local, so that WorldCenterOfMass can apply
    // TransformPoint to either kind of centre.
    if (binding_ == nullptr || customCenterOfMass_) return centerOfMass_;
    const Object& object = GameObject();
    return object.InverseTransformPoint(object.Position() + Rotate(object.Rotation(), binding_->comOffset));
}

void Rigidbody::SetCenterOfMass(const Vector3& localPoint) {
    if (!IsFinite(localPoint)) return;
    customCenterOfMass_ = true;
    centerOfMass_ = localPoint;
    if (world_ != nullptr) world_->BodyChanged(*this);
}

void Rigidbody::ResetCenterOfMass() {
    customCenterOfMass_ = false;
    if (world_ != nullptr) world_->BodyChanged(*this);
}

Vector3 Rigidbody::WorldCenterOfMass() const { return GameObject().TransformPoint(CenterOfMass()); }

// ---- switches ----

void Rigidbody::SetKinematic(bool kinematic) {
    if (kinematic == kinematic_) return;
    // This must run before kinematic_ changes: afterwards Live returns nullptr and Velocity reads
    // velocity_, which may be long out of date. For a body set to 1 m/s and since sped up to 3,
    // the copy makes it report 3.
    if (kinematic && binding_ != nullptr && !binding_->builtKinematic) {
        velocity_ = FromBt(binding_->rb->getLinearVelocity());
        angularVelocity_ = FromBt(binding_->rb->getAngularVelocity());
    }
    kinematic_ = kinematic;
    if (world_ != nullptr) world_->BodyChanged(*this);
}

void Rigidbody::SetUseGravity(bool use) {
    useGravity_ = use;
    if (world_ != nullptr) world_->BodyChanged(*this);
}

void Rigidbody::SetConstraints(std::uint32_t constraints) {
    constraints_ = constraints & kFreezeAll;
    if (world_ != nullptr) world_->BodyChanged(*this);
}

void Rigidbody::SetSleepThreshold(float energyPerKilogram) {
    sleepThreshold_ = NonNegative(energyPerKilogram);
    if (world_ != nullptr) world_->BodyChanged(*this);
}

bool Rigidbody::IsSleeping() const {
    // A binding can exist while its Bullet body is outside the world; such a body counts as awake.
    return binding_ != nullptr && binding_->inWorld && binding_->rb->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::Sleep() {
    if (binding_ == nullptr || kinematic_) return;
    // Clearing the velocities first keeps the old motion from resuming when the body wakes.
    binding_->rb->setLinearVelocity(btVector3(0, 0, 0));
    binding_->rb->setAngularVelocity(btVector3(0, 0, 0));
    binding_->rb->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    if (binding_ != nullptr) binding_->rb->activate(true);
}

void Rigidbody::SetInterpolation(RigidbodyInterpolation interpolation) { interpolation_ = interpolation; }

// ---- motion ----

namespace {
/// The solver's body while it holds the velocity, else nullptr.
btRigidBody* Live(BodyBinding* binding, bool kinematic) {
    // The requested state and the state the Bullet body was built with are separate flags; if
    // either says kinematic, the stored velocities count.
    if (binding == nullptr || kinematic || binding->builtKinematic) return nullptr;
    return binding->rb.get();
}
}  // namespace

Vector3 Rigidbody::Velocity() const {
    if (btRigidBody* rb = Live(binding_, kinematic_)) return FromBt(rb->getLinearVelocity());
    return velocity_;
}

void Rigidbody::SetVelocity(const Vector3& velocity) {
    if (!IsFinite(velocity)) return;
    // Stored even when a live body exists, so there is a value to return whenever Live gives none.
    velocity_ = velocity;
    if (btRigidBody* rb = Live(binding_, kinematic_)) {
        // The factor works per axis and setLinearVelocity does not apply it: with (1, 0, 1), a
        // velocity of (3, 2, 1) becomes (3, 0, 1). Waking follows because a sleeping body would
        // not move.
        rb->setLinearVelocity(ToBt(velocity) * rb->getLinearFactor());
        rb->activate(true);
    }
}

Vector3 Rigidbody::AngularVelocity() const {
    if (btRigidBody* rb = Live(binding_, kinematic_)) return FromBt(rb->getAngularVelocity());
    return angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vector3& velocity) {
    if (!IsFinite(velocity)) return;
    angularVelocity_ = velocity;
    if (btRigidBody* rb = Live(binding_, kinematic_)) {
        rb->setAngularVelocity(ToBt(velocity) * rb->getAngularFactor());
        rb->activate(true);
    }
}

Vector3 Rigidbody::GetPointVelocity(const Vector3& worldPoint) const {
    // Spin adds angular velocity cross arm: at rest, turning at (0, 2, 0) rad/s, a point 3 m along
    // x moves at (0, 0, -6) m/s.
    return Velocity() + Cross(AngularVelocity(), worldPoint - WorldCenterOfMass());
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    btRigidBody* rb = Live(binding_, kinematic_);
    if (rb == nullptr || !IsFinite(force)) return;
    btVector3 f = ToBt(force);
    // For a 2 kg body, a value of 10 and a 0.02 s step, Force adds 0.1 m/s, Acceleration 0.2,
    // Impulse 5 and VelocityChange 10. The first two accumulate until the step; the others alter
    // the velocity at once.
    switch (mode) {
        case ForceMode::Force: rb->applyCentralForce(f); break;
        case ForceMode::Acceleration: rb->applyCentralForce(f * mass_); break;
        case ForceMode::Impulse: rb->applyCentralImpulse(f); break;
        case ForceMode::VelocityChange:
            rb->setLinearVelocity(rb->getLinearVelocity() + f * rb->getLinearFactor());
            break;
    }
    rb->activate(true);
}

void Rigidbody::AddRelativeForce(const Vector3& localForce, ForceMode mode) {
    AddForce(GameObject().TransformDirection(localForce), mode);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    btRigidBody* rb = Live(binding_, kinematic_);
    if (rb == nullptr || !IsFinite(torque)) return;
    btVector3 t = ToBt(torque);
    // Inverting Bullet's world-space inverse inertia gives the inertia itself, which turns an
    // angular acceleration into the torque that produces it.
    btMatrix3x3 inertia = rb->getInvInertiaTensorWorld().inverse();
    switch (mode) {
        case ForceMode::Force: rb->applyTorque(t); break;
        case ForceMode::Acceleration: rb->applyTorque(inertia * t); break;
        case ForceMode::Impulse: rb->applyTorqueImpulse(t); break;
        case ForceMode::VelocityChange:
            rb->setAngularVelocity(rb->getAngularVelocity() + t * rb->getAngularFactor());
            break;
    }
    rb->activate(true);
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& worldPoint, ForceMode mode) {
    btRigidBody* rb = Live(binding_, kinematic_);
    if (rb == nullptr || !IsFinite(force) || !IsFinite(worldPoint)) return;
    btVector3 f = ToBt(force);
    // Bullet expects the arm from the centre of mass in world axes, not a world point; 10 N along
    // y at 2 m along x gives a torque of 20 about z.
    btVector3 arm = ToBt(worldPoint) - rb->getCenterOfMassPosition();
    switch (mode) {
        case ForceMode::Force: rb->applyForce(f, arm); break;
        case ForceMode::Acceleration: rb->applyForce(f * mass_, arm); break;
        case ForceMode::Impulse: rb->applyImpulse(f, arm); break;
        // Scaling by mass makes the linear change equal f; the off-centre part still turns the
        // body according to its inertia.
        case ForceMode::VelocityChange: rb->applyImpulse(f * mass_, arm); break;
    }
    rb->activate(true);
}

void Rigidbody::MovePosition(const Vector3& position) {
    if (!IsFinite(position)) return;
    if (binding_ == nullptr) {
        GameObject().SetPosition(position);
        return;
    }
    // Only the latest request is kept: a second call before it is used replaces the first.
    binding_->movePosition = position;
}

void Rigidbody::MoveRotation(const Quaternion& rotation) {
    if (!std::isfinite(rotation.w) || !std::isfinite(rotation.x) || !std::isfinite(rotation.y) ||
        !std::isfinite(rotation.z)) {
        return;
    }
    // A quaternion of almost no length has no direction to normalize, so it counts as no rotation.
    Quaternion unit = glm::length(rotation) > 1e-6f ? glm::normalize(rotation) : Identity();
    if (binding_ == nullptr) {
        GameObject().SetRotation(unit);
        return;
    }
    binding_->moveRotation = unit;
}

// ---- drawing ----

Vector3 Rigidbody::RenderPosition() const {
    return binding_ != nullptr && binding_->renderValid ? binding_->renderPosition : GameObject().Position();
}

Quaternion Rigidbody::RenderRotation() const {
    return binding_ != nullptr && binding_->renderValid ? binding_->renderRotation : GameObject().Rotation();
}

}  // namespace skarveld
