#pragma once

#include <functional>

#include "platform/math/math.h"
#include "platform/scene/component.h"
#include "platform/scene/pool.h"

namespace skarveld {

class Rigidbody;

/// Debris that stands in for a broken prop: spawned kinematic from its kind's pool, released to physics
/// one step later and handed back, at rest, when the prop comes back.
class BrokenObject final : public Component {
public:
    /// The debris pool of one prop kind; debris is made on first need and reused, never destroyed.
    class Pool {
    public:
        /// `create` makes a new debris object from the kind's template and returns its component.
        explicit Pool(std::function<BrokenObject*()> create);

        /// A free or new debris object at that pose and local scale; nullptr when none can be made.
        BrokenObject* Spawn(const Vector3& position, const Quaternion& rotation, const Vector3& scale);
        void Despawn(BrokenObject& item);

        int NumActive() const { return items_.NumActive(); }
        int NumInactive() const { return items_.NumInactive(); }

    private:
        void Reinitialize(const Vector3& position, const Quaternion& rotation, const Vector3& scale,
                          BrokenObject& item);
        void OnDespawned(BrokenObject& item);

        ComponentPool<BrokenObject> items_;
    };

    /// Hands the debris back to its pool; nothing happens without one.
    void ReturnToPool();
    void SetPool(Pool* pool) { myPool = pool; }
    /// Makes the body dynamic one physics step from now, if the debris is still out by then.
    void ActivatePhysicsSafe();

    Pool* myPool = nullptr;
    Ref<Rigidbody> rb;
    bool isUsing = false;  ///< stands in for a hidden prop

private:
    void OnAwake() override;
    Task ReleaseAfterStep();
};

}  // namespace skarveld
