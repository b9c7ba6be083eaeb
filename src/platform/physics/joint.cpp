/*
 * Links rigid bodies through Bullet constraints. Setters store values, and those the constraint is
 * built from call Rebuild, which tells the physics world if the joint is in one. BuildJoints
 * creates the constraints that are lacking and refreshes the break threshold of those that stand,
 * CheckJoints turns constraints that Bullet has disabled into broken joints, and DropJoints
 * removes those of one body. The joint outlives its constraint, and its broken_ flag stops further
 * building.
 */
#include "platform/physics/joint.h"

#include <cmath>

#include "platform/physics/physics_world_impl.h"

namespace skarveld {

namespace {
// NaN means unbreakable, a negative limit becomes 0, and infinity passes through.
float Positive(float v) { return std::isnan(v) ? std::numeric_limits<float>::infinity() : std::max(v, 0.0f); }
}  // namespace

Joint::~Joint() {
    if (world_ != nullptr) world_->Remove(*this);
}

void Joint::OnEnable() { PhysicsWorld::Of(GetEngine()).Add(*this); }

void Joint::OnDisable() {
    if (world_ != nullptr) world_->Remove(*this);
}

void Joint::Rebuild() {
    if (world_ != nullptr) world_->JointChanged(*this);
}

void Joint::SetConnectedBody(Rigidbody* body) {
    connectedBody_ = body;
    Rebuild();
}

void Joint::SetAnchor(const Vector3& localPoint) {
    if (!IsFinite(localPoint)) return;
    anchor_ = localPoint;
    Rebuild();
}

// No Rebuild is needed: BuildJoints reads both limits anew on each call.
void Joint::SetBreakForce(float newtons) { breakForce_ = Positive(newtons); }
void Joint::SetBreakTorque(float newtonMetres) { breakTorque_ = Positive(newtonMetres); }

void Joint::SetEnableCollision(bool enable) {
    enableCollision_ = enable;
    Rebuild();
}

void HingeJoint::SetAxis(const Vector3& localAxis) {
    if (SqrMagnitude(Normalized(localAxis)) == 0.0f) return;
    axis_ = Normalized(localAxis);
    Rebuild();
}

void HingeJoint::SetLimits(float minDegrees, float maxDegrees) {
    if (!std::isfinite(minDegrees) || !std::isfinite(maxDegrees)) return;
    // A min above max is stored as given and read as no limit, like the defaults 1 and -1.
    minLimit_ = minDegrees;
    maxLimit_ = maxDegrees;
    Rebuild();
}

void HingeJoint::SetMotor(float targetDegreesPerSecond, float maxTorque) {
    motorSpeed_ = std::isfinite(targetDegreesPerSecond) ? targetDegreesPerSecond : 0.0f;
    motorTorque_ = std::isfinite(maxTorque) ? std::max(maxTorque, 0.0f) : 0.0f;
    Rebuild();
}

void PhysicsWorld::Impl::BuildJoints(float dt) {
    for (auto& binding : joints) {
        Joint& joint = *binding->joint;
        if (joint.broken_) continue;
        if (!binding->constraint) {
            Rigidbody* own = joint.GetComponent<Rigidbody>();
            Rigidbody* other = joint.ConnectedBody();
            BodyBinding* a = own != nullptr ? own->binding_ : nullptr;
            BodyBinding* b = other != nullptr ? other->binding_ : nullptr;
            // Nothing is built until this body, and the connected one if named, is in the world;
            // the next call tries again. A named body that is absent is not replaced by the world,
            // and a body is not joined to itself.
            if (a == nullptr || !a->inWorld || (other != nullptr && (b == nullptr || !b->inWorld)) || a == b) continue;
            const Object& object = joint.GameObject();
            btTransform frameA = a->rb->getWorldTransform();
            btVector3 anchor = ToBt(object.TransformPoint(joint.Anchor()));
            // The world anchor in the body's frame: an unrotated body at (2, 0, 0) and an anchor
            // at (3, 0, 0) give (1, 0, 0).
            btVector3 pivotA = frameA.inverse() * anchor;
            // Without a connected body Bullet's fixed body takes its place, and the identity frame
            // leaves pivotB as the world point.
            btRigidBody& bodyB = b != nullptr ? *b->rb : btTypedConstraint::getFixedBody();
            btTransform frameB = b != nullptr ? b->rb->getWorldTransform() : btTransform::getIdentity();
            btVector3 pivotB = frameB.inverse() * anchor;
            if (auto* hinge = dynamic_cast<HingeJoint*>(&joint)) {
                btVector3 axis = ToBt(Normalized(object.TransformDirection(hinge->Axis())));
                // The transpose of a rotation is its inverse, so this turns the world axis into
                // the body's frame.
                btVector3 axisA = frameA.getBasis().transpose() * axis;
                btVector3 axisB = frameB.getBasis().transpose() * axis;
                auto made = std::make_unique<btHingeConstraint>(*a->rb, bodyB, pivotA, pivotB, axisA, axisB, false);
                if (hinge->MinLimit() <= hinge->MaxLimit()) {
                    made->setLimit(hinge->MinLimit() * Mathf::Deg2Rad, hinge->MaxLimit() * Mathf::Deg2Rad);
                }
                if (hinge->MotorTorque() > 0.0f) {
                    // Bullet takes rad/s and an impulse per step: 90 degrees per second is about
                    // 1.57, and 10 N·m at dt 0.02 is 0.2 N·m·s.
                    made->enableAngularMotor(true, hinge->MotorSpeed() * Mathf::Deg2Rad, hinge->MotorTorque() * dt);
                }
                binding->constraint = std::move(made);
            } else {
                // Held as built: both frames sit on the anchor with the world's axes.
                btTransform inA(frameA.getBasis().transpose(), pivotA);
                btTransform inB(frameB.getBasis().transpose(), pivotB);
                binding->constraint = std::make_unique<btFixedConstraint>(*a->rb, bodyB, inA, inB);
            }
            binding->a = a;
            binding->b = b;
            // Bullet's flag asks whether to disable collisions between the pair, hence the
            // negation.
            world.addConstraint(binding->constraint.get(), !joint.EnableCollision());
        }
        float limit = std::min(joint.BreakForce(), joint.BreakTorque());
        // Bullet has one impulse threshold per constraint, so the smaller number counts: 500 and
        // 200 at dt 0.02 give 4.
        binding->constraint->setBreakingImpulseThreshold(std::isfinite(limit) ? limit * dt : SIMD_INFINITY);
    }
}

void PhysicsWorld::Impl::CheckJoints() {
    for (auto& binding : joints) {
        // Bullet disables a constraint once its impulse reaches the threshold, so a disabled one
        // here has broken in a step.
        if (!binding->constraint || binding->constraint->isEnabled()) continue;
        world.removeConstraint(binding->constraint.get());
        binding->constraint.reset();
        binding->joint->broken_ = true;
    }
}

void PhysicsWorld::Impl::DropJoints(BodyBinding& body) {
    for (auto& binding : joints) {
        if (!binding->constraint || (binding->a != &body && binding->b != &body)) continue;
        // The world keeps a plain pointer, so the constraint has to leave it before it is freed.
        world.removeConstraint(binding->constraint.get());
        // broken_ is left alone, so BuildJoints can make the constraint again, in whatever pose
        // the bodies then have.
        binding->constraint.reset();
        binding->a = binding->b = nullptr;
    }
}

}  // namespace skarveld
