#pragma once
/// A plain-text conversation for services that take one running prompt instead of turns.

#include <optional>
#include <string>

namespace skarveld {

class Prompt {
public:
    enum class Speaker { User = 0, Bot = 1 };

    Prompt(std::string chatbotName, std::string initialPrompt)
        : chatbotName_(std::move(chatbotName)), initialPrompt_(std::move(initialPrompt)) {}

    /// The prompt so far; nothing before the first append.
    const std::optional<std::string>& CurrentPrompt() const { return currentPrompt_; }
    /// A user turn ends with the bot's name, so that the bot's answer follows it.
    void AppendText(Speaker speaker, const std::string& text);

private:
    std::string chatbotName_;
    std::string initialPrompt_;
    std::optional<std::string> currentPrompt_;
};

}  // namespace skarveld
