/*
 * Runs the life of pooled debris. A spawn takes an item from the pool, records the pool as its
 * owner, poses it, stops its body and syncs the physics scene; a task then frees the body after
 * the next physics step. The return goes through the recorded owner, which stops the body again
 * before storing the item.
 */
#include "core/broken_object.h"

#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/engine.h"

namespace skarveld {

namespace {
void Rest(Rigidbody* body) {
    if (body == nullptr) return;
    body->SetKinematic(true);
    body->SetVelocity(Vector3(0.0f));
    body->SetAngularVelocity(Vector3(0.0f));
}
}  // namespace

BrokenObject::Pool::Pool(std::function<BrokenObject*()> create) : items_(std::move(create)) {}

BrokenObject* BrokenObject::Pool::Spawn(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
    BrokenObject* item = items_.Spawn();
    if (item != nullptr) Reinitialize(position, rotation, scale, *item);
    return item;
}

void BrokenObject::Pool::Despawn(BrokenObject& item) {
    OnDespawned(item);
    items_.Despawn(item);
}

void BrokenObject::Pool::Reinitialize(const Vector3& position, const Quaternion& rotation, const Vector3& scale,
                                      BrokenObject& item) {
    item.SetPool(this);
    Object& object = item.GameObject();
    object.SetPositionAndRotation(position, rotation);
    object.SetLocalScale(scale);
    Rest(item.rb.Get());
    // The pieces must start where the prop stood, not where the physics scene last saw them.
    PhysicsWorld::Of(item.GetEngine()).SyncTransforms();
    item.ActivatePhysicsSafe();
}

void BrokenObject::Pool::OnDespawned(BrokenObject& item) { Rest(item.rb.Get()); }

void BrokenObject::OnAwake() {
    rb = GetComponent<Rigidbody>();
    if (rb) rb->SetKinematic(true);
}

void BrokenObject::ReturnToPool() {
    if (myPool != nullptr) myPool->Despawn(*this);
}

void BrokenObject::ActivatePhysicsSafe() {
    // Debris that is inactive here starts no task, so its body stays kinematic.
    if (GameObject().ActiveInHierarchy()) StartTask(ReleaseAfterStep());
}

Task BrokenObject::ReleaseAfterStep() {
    co_await NextPhysicsStep();
    // Checked again after the wait, because the debris may have been hidden or lost its body
    // during that step.
    if (rb && GameObject().ActiveInHierarchy()) rb->SetKinematic(false);
}

}  // namespace skarveld
