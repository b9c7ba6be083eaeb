#pragma once
/// A memory pool of components made from a template: spawned items are active, despawned ones
/// wait inactive under the pool's group object for their next use.

#include <functional>
#include <vector>

#include "platform/scene/object.h"
#include "platform/scene/ref.h"

namespace skarveld {

template <class T>
class ComponentPool {
public:
    /// `create` makes one new item (a new copy of the template) and returns its component.
    explicit ComponentPool(std::function<T*()> create, int initialSize = 0) : create_(std::move(create)) {
        for (int i = 0; i < initialSize; ++i) {
            if (T* item = Make()) Despawn(*item);
        }
    }

    /// An item from the pool, or a new one; nullptr when none can be made.
    T* Spawn() {
        while (!free_.empty()) {
            Ref<T> item = free_.back();
            free_.pop_back();
            if (T* live = item.Get()) {
                live->GameObject().SetActive(true);
                ++active_;
                return live;
            }
        }
        T* made = Make();
        if (made != nullptr) {
            made->GameObject().SetActive(true);
            ++active_;
        }
        return made;
    }

    void Despawn(T& item) {
        item.GameObject().SetActive(false);
        free_.push_back(Ref<T>(&item));
        if (active_ > 0) --active_;
    }

    int NumActive() const { return active_; }
    int NumInactive() const { return static_cast<int>(free_.size()); }

private:
    T* Make() { return create_ ? create_() : nullptr; }

    std::function<T*()> create_;
    std::vector<Ref<T>> free_;
    int active_ = 0;
};

}  // namespace skarveld
