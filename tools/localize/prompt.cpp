/*
 * Grows one running prompt, seeded from the initial text by the first append.
 */
#include "prompt.h"

namespace skarveld {

void Prompt::AppendText(Speaker speaker, const std::string& text) {
    if (!currentPrompt_) currentPrompt_ = initialPrompt_;
    switch (speaker) {
        case Speaker::Bot: *currentPrompt_ += text; break;
        // With bot name "Ada", "Hi" adds " \n User: Hi \n Ada: ", leaving the reply open.
        case Speaker::User: *currentPrompt_ += " \n User: " + text + " \n " + chatbotName_ + ": "; break;
    }
}

}  // namespace skarveld
