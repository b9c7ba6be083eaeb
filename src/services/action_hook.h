#pragma once
/// A list of actions without arguments that run in the order they were added.

#include <functional>
#include <utility>
#include <vector>

namespace skarveld {

class ActionHook {
public:
    using Id = int;

    Id Add(std::function<void()> action) {
        entries_.push_back({++lastId_, std::move(action)});
        return lastId_;
    }
    void Remove(Id id) {
        std::erase_if(entries_, [id](const Entry& entry) { return entry.id == id; });
    }
    bool Empty() const { return entries_.empty(); }
    /// Runs a copy of the list, so that an action may add or remove subscribers.
    void Raise() const {
        std::vector<Entry> snapshot = entries_;
        for (const Entry& entry : snapshot) entry.action();
    }

private:
    struct Entry {
        Id id;
        std::function<void()> action;
    };
    std::vector<Entry> entries_;
    Id lastId_ = 0;
};

}  // namespace skarveld
