/*
 * Implements what a component can ask of its engine: switching itself on and off, destroying
 * itself, timers, tasks and named messages. Most calls pass through the engine reached by way of
 * the owning object, so they need a component that is attached to one. Timers live in the engine's
 * shared list and are matched by owner and method key.
 */
#include "platform/scene/component.h"

#include <algorithm>

#include "platform/scene/engine.h"

namespace skarveld {

Component::~Component() { Expire(); }

const TimeState& Component::Time() const { return GetEngine().Time(); }

void Component::SetEnabled(bool enabled) {
    // A repeated value changes nothing, so the enable and disable steps follow real changes only.
    if (enabled_ == enabled || destroyed_) return;
    enabled_ = enabled;
    if (enabled) {
        GetEngine().Wake(*this);
    } else {
        GetEngine().Disable(*this);
    }
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && awoken_ && !destroyed_ && object_ != nullptr && object_->ActiveInHierarchy();
}

void Component::Destroy() {
    if (destroyed_) return;
    Engine& engine = GetEngine();
    // The disable step comes before the destroy step, and OnDestroy is kept for components that
    // have awoken.
    engine.Disable(*this);
    if (awoken_) engine.Guard(*this, "destroy", [&] { OnDestroy(); });
    destroyed_ = true;
    Expire();
    auto& list = object_->components_;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& owned) { return owned.get() == this; });
    if (it != list.end()) {
        // Ownership moves to the engine instead of ending here, so this object outlives the
        // running method.
        std::unique_ptr<Component> owned = std::move(*it);
        list.erase(it);
        engine.Bury(std::move(owned));
    }
}

void Component::AddTimer(MethodKey key, std::function<void()> call, float delay, float interval) {
    Engine& engine = GetEngine();
    // A negative delay counts as 0, and a negative interval marks a timer that fires once.
    engine.AddTimer({this, LifeToken(), std::move(key), std::move(call), engine.Time().time + std::max(0.0f, delay),
                     interval, engine.NextSequence()});
}

void Component::RemoveTimers(const MethodKey& key) {
    auto& timers = GetEngine().Timers();
    for (auto& timer : timers) {
        // Clearing the call only marks the timer as cancelled; RunTimers erases it later, so the
        // list keeps its shape for whoever is walking it.
        if (timer.owner == this && timer.key == key) timer.call = nullptr;
    }
}

bool Component::HasTimer(const MethodKey& key) const {
    for (const auto& timer : GetEngine().Timers()) {
        if (timer.owner == this && timer.key == key && timer.call) return true;
    }
    return false;
}

void Component::CancelAllSchedules() {
    for (auto& timer : GetEngine().Timers()) {
        if (timer.owner == this) timer.call = nullptr;
    }
}

TaskHandle Component::StartTask(Task task) { return GetEngine().Tasks().Start(std::move(task), LifeToken(), true); }

TaskHandle Component::StartTask(Task task, CancellationSource& source) {
    return GetEngine().Tasks().Start(std::move(task), LifeToken(), true, source.State());
}

void Component::Listen(std::string message, std::function<void()> handler) {
    listeners_.emplace_back(std::move(message), std::move(handler));
}

bool Component::HandleMessage(std::string_view message) {
    bool handled = false;
    for (auto& [name, handler] : listeners_) {
        if (name == message) {
            handler();
            handled = true;
        }
    }
    return handled;
}

}  // namespace skarveld
