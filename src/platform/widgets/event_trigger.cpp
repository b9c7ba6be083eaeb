/*
 * Keeps pointer handlers in the order added and calls those whose type matches an event.
 */
#include "platform/widgets/pointer_event.h"

namespace skarveld {

void EventTrigger::AddListener(PointerEventType type, Handler handler) {
    entries_.emplace_back(type, std::move(handler));
}

void EventTrigger::RemoveAllListeners() { entries_.clear(); }

bool EventTrigger::HandlesPointer(PointerEventType type) const {
    for (const auto& entry : entries_) {
        if (entry.first == type) return true;
    }
    return false;
}

void EventTrigger::OnPointer(PointerEventType type, const PointerEvent& event) {
    // A handler may add or clear listeners while it runs; iterating over a copy keeps the loop
    // valid, and such changes take effect from the next event.
    auto snapshot = entries_;
    for (const auto& entry : snapshot) {
        if (entry.first == type) entry.second(event);
    }
}

}  // namespace skarveld
