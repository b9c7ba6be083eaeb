#pragma once
/// A list of handlers that a widget calls when something happens to it (a click, a new value).

#include <functional>
#include <utility>
#include <vector>

namespace skarveld {

template <class... Args>
class WidgetEvent {
public:
    using Handler = std::function<void(Args...)>;

    void AddListener(Handler handler) { handlers_.push_back(std::move(handler)); }
    void RemoveAllListeners() { handlers_.clear(); }
    int ListenerCount() const { return static_cast<int>(handlers_.size()); }
    bool Empty() const { return handlers_.empty(); }

    /// Calls every handler in the order added; a handler may add or remove handlers meanwhile.
    void Invoke(Args... args) const {
        std::vector<Handler> snapshot = handlers_;
        for (const Handler& handler : snapshot) handler(args...);
    }

private:
    std::vector<Handler> handlers_;
};

}  // namespace skarveld
