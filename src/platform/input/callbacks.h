/*
 * Lets callers register handlers and drop them again through an owning token. Add stores the
 * handler under a new id and returns a token that erases this id when cancelled or destroyed;
 * Raise calls the handlers in the order they were added.
 */
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace skarveld {

/// Keeps a handler subscribed for as long as it lives; dropping it unsubscribes.
class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> cancel) : cancel_(std::move(cancel)) {}
    // The source is emptied explicitly, as a moved-from std::function may still hold its target
    // and would then cancel too.
    Subscription(Subscription&& other) noexcept : cancel_(std::exchange(other.cancel_, nullptr)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Cancel();
            cancel_ = std::exchange(other.cancel_, nullptr);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Cancel(); }

    void Cancel() {
        // Cleared before the call, so a repeated Cancel, or the destructor after it, does nothing.
        if (cancel_) std::exchange(cancel_, nullptr)();
    }

private:
    std::function<void()> cancel_;
};

/// A list of handlers that a device raises (the window closed, focus changed, text typed).
/// A handler may unsubscribe itself or others while being called.
template <class... Args>
class Callbacks {
public:
    Callbacks() : handlers_(std::make_shared<List>()) {}

    [[nodiscard]] Subscription Add(std::function<void(Args...)> handler) {
        const int id = ++handlers_->lastId;
        handlers_->entries.push_back({id, std::make_shared<std::function<void(Args...)>>(std::move(handler))});
        // Weak, so a token that outlives the list finds nothing to erase and does not keep the
        // list alive.
        std::weak_ptr<List> list = handlers_;
        return Subscription([list, id] {
            if (auto alive = list.lock()) std::erase_if(alive->entries, [id](const Entry& e) { return e.id == id; });
        });
    }

    void Raise(Args... args) const {
        // Handlers may change the list while it is walked, so a copy is used. Its shared pointers
        // keep a handler alive while it unsubscribes itself; one added during the call waits for
        // the next Raise.
        const std::vector<Entry> current = handlers_->entries;
        for (const Entry& entry : current) {
            const bool stillThere = std::any_of(handlers_->entries.begin(), handlers_->entries.end(),
                                                [&](const Entry& e) { return e.id == entry.id; });
            if (stillThere) (*entry.handler)(args...);
        }
    }

    std::size_t Count() const { return handlers_->entries.size(); }

private:
    struct Entry {
        int id;
        std::shared_ptr<std::function<void(Args...)>> handler;
    };
    struct List {
        int lastId = 0;
        std::vector<Entry> entries;
    };
    std::shared_ptr<List> handlers_;
};

}  // namespace skarveld
