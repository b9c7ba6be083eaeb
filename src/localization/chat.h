#pragma once
/// A conversation with the translation service, kept per word-table entry while the tool runs.

#include <string>
#include <vector>

namespace skarveld {

/// One turn of a conversation.
struct Message {
    Message() = default;
    Message(std::string role, std::string content) : role(std::move(role)), content(std::move(content)) {}

    std::string role;  ///< "system" or "user".
    std::string content;

    bool operator==(const Message&) const = default;
};

/// The turns sent so far; each request extends it, so later requests carry the earlier ones.
class Chat {
public:
    void SystemMessage(std::string prompt) { currentChat_.emplace_back("system", std::move(prompt)); }
    void UserMessage(std::string prompt) { currentChat_.emplace_back("user", std::move(prompt)); }
    /// Forgets every turn.
    void Dispose() { currentChat_.clear(); }
    const std::vector<Message>& CurrentChat() const { return currentChat_; }

private:
    std::vector<Message> currentChat_;
};

}  // namespace skarveld
