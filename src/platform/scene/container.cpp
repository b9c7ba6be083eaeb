/*
 * Looks up bindings by type and fills component slots from them, asking the parent container when
 * this one has no match. A single with a builder is made on first use, by ResolveErased or Inject,
 * and kept in its binding for later requests.
 */
#include "platform/scene/container.h"

#include "platform/scene/component.h"

namespace skarveld {

Container::Binding* Container::FindBinding(TypeKey key) {
    auto it = bindings_.find(key);
    if (it != bindings_.end()) return &it->second;
    // A binding here hides the parent's for the same type.
    return parent_ != nullptr ? parent_->FindBinding(key) : nullptr;
}

bool Container::IsBound(TypeKey key) const {
    return bindings_.count(key) > 0 || (parent_ != nullptr && parent_->IsBound(key));
}

void* Container::ResolveErased(TypeKey key) {
    Binding* binding = FindBinding(key);
    if (binding == nullptr) return nullptr;
    if (binding->build) {
        if (!binding->built) binding->built = binding->build();
        return binding->built.get();
    }
    if (binding->tracked) {
        auto alive = binding->token.lock();
        if (!alive || !*alive) return nullptr;
    }
    return binding->target;
}

void Container::Inject(Component& component) {
    for (InjectionSlot* slot : component.InjectionSlots()) {
        Binding* binding = FindBinding(slot->key);
        // An unbound slot is left as it was.
        if (binding == nullptr) continue;
        if (binding->build) {
            if (!binding->built) binding->built = binding->build();
            slot->target = binding->built.get();
            slot->tracked = false;
        } else {
            slot->target = binding->target;
            // The slot gets its own copy of the token, so it can later tell for itself that the
            // target has died.
            slot->token = binding->token;
            slot->tracked = binding->tracked;
        }
    }
}

void Container::Clear() {
    bindings_.clear();
    pools_.clear();
}

}  // namespace skarveld
