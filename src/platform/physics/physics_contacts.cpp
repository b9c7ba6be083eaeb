// Contacts: which colliders touch after a step, and the enter, stay and exit steps that follow.

#include <algorithm>

#include "platform/physics/physics_world_impl.h"

namespace skarveld {

namespace {
constexpr float kTouchDistance = 0.01f;  // m; resting contacts hover about this close without a gap

using PairKey = std::pair<unsigned, unsigned>;
using ContactMap = std::map<PairKey, ContactRecord>;

// Finds or creates the one record of a pair, whichever way round the two arrive. The smaller id
// goes first: ids 7 and 3 give the key {3, 7} and set swapped, which tells the caller that its a
// is the record's b and that directions need turning round.
ContactRecord& RecordFor(ContactMap& map, ColliderBinding* a, ColliderBinding* b, bool& swapped) {
    swapped = a->id > b->id;
    if (swapped) std::swap(a, b);
    ContactRecord& record = map[{a->id, b->id}];
    record.a = a;
    record.b = b;
    record.trigger = a->collider->IsTrigger() || b->collider->IsTrigger();
    return record;
}

/// Collects every trigger that a swept shape passes.
struct TriggerSweep final : btCollisionWorld::ConvexResultCallback {
    const PhysicsWorld::Impl* impl = nullptr;
    const btCollisionObject* mover = nullptr;
    std::vector<ColliderBinding*> found;

    // Replaces Bullet's own group and mask test. Only objects owned by a collider carry a
    // ColliderBinding as user pointer, so the kind is checked before the cast.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* other = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (PhysicsWorld::Impl::KindOf(other) != OwnerKind::Collider) return false;
        auto* binding = static_cast<ColliderBinding*>(other->getUserPointer());
        return binding->collider->IsTrigger() && impl->MayMeet(mover, other);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool) override {
        auto* binding = PhysicsWorld::Impl::Resolve(result.m_hitCollisionObject, -1);
        // A trigger may be hit more than once in a sweep, but is listed once.
        if (binding != nullptr && std::find(found.begin(), found.end(), binding) == found.end())
            found.push_back(binding);
        return m_closestHitFraction;  // keep sweeping: every trigger on the way counts
    }
};

// The velocity from before the step, because the solver has already changed the present one by the
// time contacts are read. A collider without a body counts as standing still.
Vector3 VelocityBefore(const ColliderBinding& binding) {
    return binding.body != nullptr ? binding.body->preVelocity : Vector3(0.0f);
}

/// A contact copied out of the solver's bookkeeping, which a step may tear down while it runs.
struct ContactData {
    Vector3 relativeVelocityOfA{0.0f};
    Vector3 impulseOnA{0.0f};
    std::vector<ContactPoint> points;
};

/// Calls a contact step on the components of the collider's own object and of its body's object. Those
/// whose step has shown itself empty (`skipBit`) are passed over.
template <class F>
void SendToSide(Collider& self, const Ref<Collider>& other, const char* step, unsigned skipBit, F&& call) {
    Object* owners[2] = {&self.GameObject(), nullptr};
    // The body's object is added only when it differs from the collider's own, so no component
    // gets the same step twice.
    if (Rigidbody* body = self.AttachedRigidbody(); body != nullptr && &body->GameObject() != owners[0]) {
        owners[1] = &body->GameObject();
    }
    Engine& engine = self.GetEngine();
    // The targets are listed first, as weak references, because a step may add, remove or destroy
    // components while the list is being walked.
    std::vector<Ref<Component>> targets;
    for (Object* owner : owners) {
        if (owner == nullptr || !owner->ActiveInHierarchy()) continue;
        targets.clear();
        for (const auto& component : owner->Components()) {
            if ((component->SkipMask() & skipBit) == 0) targets.emplace_back(component.get());
        }
        for (const Ref<Component>& target : targets) {
            Component* component = target.Get();
            // Checked again for each target: an earlier one may have destroyed this component or
            // the other collider, which ends delivery for the rest.
            if (component == nullptr || !other.IsAlive()) continue;
            if (component->IsDestroyed() || !component->HasAwoken() || !component->IsActiveAndEnabled()) continue;
            engine.Guard(*component, step, [&] { call(*component); });
        }
    }
}

// The values index the step and skip tables in Deliver, so their order must match.
enum class Phase { Enter, Stay, Exit };

// Tells both sides of a pair about one phase, first a, then b, each seeing the other as the
// stranger. Trigger pairs pass on just the other collider. Solid pairs get a Collision built
// afresh for each side; a null record, as on exit, leaves its velocity, impulse and contacts
// empty.
void Deliver(const PairState& pair, const ContactData* record, Phase phase) {
    static constexpr const char* kTriggerSteps[] = {"trigger enter", "trigger stay", "trigger exit"};
    static constexpr const char* kCollisionSteps[] = {"collision enter", "collision stay", "collision exit"};
    static constexpr unsigned kTriggerSkips[] = {Component::kSkipTriggerEnter, Component::kSkipTriggerStay,
                                                 Component::kSkipTriggerExit};
    static constexpr unsigned kCollisionSkips[] = {Component::kSkipCollisionEnter, Component::kSkipCollisionStay,
                                                   Component::kSkipCollisionExit};
    const int index = static_cast<int>(phase);
    const Ref<Collider>* sides[2] = {&pair.a, &pair.b};
    for (int side = 0; side < 2; ++side) {
        const Ref<Collider>& self = *sides[side];
        const Ref<Collider>& other = *sides[1 - side];
        // A step before may have switched either collider off or destroyed it.
        Collider* selfCollider = self.Get();
        Collider* otherCollider = other.Get();
        if (selfCollider == nullptr || otherCollider == nullptr) return;
        if (pair.trigger) {
            SendToSide(*selfCollider, other, kTriggerSteps[index], kTriggerSkips[index], [&](Component& c) {
                Collider* o = other.Get();
                if (phase == Phase::Enter) c.OnTriggerEnter(*o);
                if (phase == Phase::Stay) c.OnTriggerStay(*o);
                if (phase == Phase::Exit) c.OnTriggerExit(*o);
            });
            continue;
        }
        Collision collision;
        collision.collider = otherCollider;
        collision.rigidbody = otherCollider->AttachedRigidbody();
        if (record != nullptr) {
            bool isA = side == 0;
            // The record is kept from a's view, so b gets it negated: a moving at 5 m/s toward a
            // resting b reads 5 along its path, and b reads -5.
            collision.relativeVelocity = isA ? record->relativeVelocityOfA : -record->relativeVelocityOfA;
            collision.impulse = isA ? record->impulseOnA : -record->impulseOnA;
            // Copied by value, since the second side needs the record's points unturned.
            for (ContactPoint point : record->points) {
                if (!isA) point.normal = -point.normal;
                point.thisCollider = selfCollider;
                point.otherCollider = otherCollider;
                collision.contacts.push_back(point);
            }
        }
        SendToSide(*selfCollider, other, kCollisionSteps[index], kCollisionSkips[index], [&](Component& c) {
            // Fetched again for each component, as an earlier one ran code of its own in between.
            collision.collider = other.Get();
            if (phase == Phase::Enter) c.OnCollisionEnter(collision);
            if (phase == Phase::Stay) c.OnCollisionStay(collision);
            if (phase == Phase::Exit) c.OnCollisionExit(collision);
        });
    }
}
}  // namespace

Object& Collision::GameObject() const {
    if (collider == nullptr) throw EmptyRefError("a collision without a collider");
    return collider->GameObject();
}

// Turns Bullet's contact manifolds into one record per pair of colliders. Points of the same pair
// add up in one record even when they come from several manifolds, as compound shapes can give.
ContactMap PhysicsWorld::Impl::GatherContacts() {
    ContactMap current;
    int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
        const btCollisionObject* objectA = manifold->getBody0();
        const btCollisionObject* objectB = manifold->getBody1();
        for (int j = 0; j < manifold->getNumContacts(); ++j) {
            const btManifoldPoint& point = manifold->getContactPoint(j);
            // Bullet also keeps points of shapes that are merely near: a gap of 0.005 m still
            // counts as touching, one of 0.02 m does not. Overlaps are negative and pass.
            if (point.getDistance() > kTouchDistance) continue;
            // The index names the child within a compound shape, which is how a body with several
            // solids leads back to a single collider.
            ColliderBinding* a = Resolve(objectA, point.m_index0);
            ColliderBinding* b = Resolve(objectB, point.m_index1);
            if (a == nullptr || b == nullptr || a == b) continue;
            bool swapped = false;
            ContactRecord& record = RecordFor(current, a, b, swapped);
            // The solver's normal points from the second object toward the first.
            Vector3 towardA = FromBt(point.m_normalWorldOnB) * (swapped ? -1.0f : 1.0f);
            Vector3 where = (FromBt(point.getPositionWorldOnA()) + FromBt(point.getPositionWorldOnB())) * 0.5f;
            // The two collider pointers stay null here; Deliver fills them in for each side.
            record.points.push_back({where, towardA, point.getDistance(), nullptr, nullptr});
            // Sums the normal impulses only, without friction: two points with the same normal and
            // 3 and 4 N·s give 7 N·s.
            record.impulseOnA += towardA * point.getAppliedImpulse();
        }
    }
    return current;
}

void PhysicsWorld::Impl::SweepTriggers(ContactMap& current) {
    // A body that moved further than its own thickness in the step may have skipped a trigger.
    for (auto& body : bodies) {
        // Sleeping bodies, those built as kinematic and those without solid colliders are not
        // swept.
        if (!body->inWorld || body->builtKinematic || body->solids.empty() || !body->rb->isActive()) continue;
        const btTransform& from = body->preStep;
        const btTransform& to = body->rb->getWorldTransform();
        // With a sweepRadius of 0.5 a move of 0.8 m is swept, while one of 0.3 m is left to the
        // ordinary contacts. Only the straight distance counts, not the turning.
        if ((to.getOrigin() - from.getOrigin()).length() <= body->sweepRadius) continue;
        for (ColliderBinding* solid : body->solids) {
            // Bullet sweeps convex shapes only, so a solid of another kind is passed over.
            auto* convex = dynamic_cast<btConvexShape*>(solid->shape.get());
            if (convex == nullptr) continue;
            TriggerSweep sweep;
            sweep.impl = this;
            sweep.mover = body->rb.get();
            // local places the solid within its body, so each end of the sweep is the body's pose
            // times that offset.
            world.convexSweepTest(convex, from * solid->local, to * solid->local, sweep);
            for (ColliderBinding* trigger : sweep.found) {
                bool swapped = false;
                // Adds a record without points. A trigger that GatherContacts has already found
                // keeps its record, so it is not reported twice.
                RecordFor(current, solid, trigger, swapped);
            }
        }
    }
}

// Compares the pairs of the last step with the current ones, updates pairs, and only then calls
// the steps. With {1,2} and {1,5} before and {1,5} and {2,3} now, it sends exit for {1,2}, stay
// for {1,5} and enter for {2,3}. events and records run in parallel: each event has a record at
// the same index, empty for an exit.
void PhysicsWorld::Impl::Dispatch(ContactMap& current) {
    std::vector<std::pair<PairState, Phase>> events;
    std::vector<std::optional<ContactData>> records;
    // Enough in every case: an old pair gives at most one exit, and a current pair gives exactly
    // one enter or stay.
    events.reserve(pairs.size() + current.size());
    records.reserve(pairs.size() + current.size());
    // Exits first, so a teleport leaves the old place before it enters the new one. The pairs that stay
    // keep their entries; the steps below get copies, since they may switch colliders off meanwhile.
    // Both maps are ordered by the same key, so each is walked once alongside the other.
    auto now = current.begin();
    for (auto it = pairs.begin(); it != pairs.end();) {
        while (now != current.end() && now->first < it->first) ++now;
        if (now != current.end() && now->first == it->first) {
            ++it;
            continue;
        }
        // Copied before the erase below, because the exit still has to name both colliders.
        events.push_back({it->second, Phase::Exit});
        records.emplace_back();
        it = pairs.erase(it);
    }
    auto previous = pairs.begin();
    for (auto& [key, record] : current) {
        PairState state{record.a->collider, record.b->collider, record.trigger};
        while (previous != pairs.end() && previous->first < key) ++previous;
        const bool known = previous != pairs.end() && previous->first == key;
        // A pair that is still touching but has changed between solid and trigger does not stay:
        // it exits as the old kind and enters as the new.
        bool staying = known && previous->second.trigger == record.trigger;
        if (!known) {
            // Inserting into a map leaves its iterators valid, so previous can go on serving the
            // later keys.
            pairs.emplace_hint(previous, key, state);  // just before the first later pair
        } else if (!staying) {
            // Queued before the state is overwritten, so that the exit goes out with the old
            // trigger flag.
            events.push_back({previous->second, Phase::Exit});
            records.emplace_back();
            previous->second = state;
        }
        events.push_back({std::move(state), staying ? Phase::Stay : Phase::Enter});
        // Velocities and points are taken over now, because a step may remove the bindings that
        // the record points to.
        records.push_back(ContactData{VelocityBefore(*record.a) - VelocityBefore(*record.b), record.impulseOnA,
                                      std::move(record.points)});
    }
    // Runs when pairs is already up to date, so whatever a step changes cannot disturb the two
    // walks above.
    for (std::size_t i = 0; i < events.size(); ++i) {
        Deliver(events[i].first, records[i] ? &*records[i] : nullptr, events[i].second);
    }
}

}  // namespace skarveld
