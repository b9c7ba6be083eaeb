#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace skarveld {

/// What the desktop does for the game beyond its window: opening web pages and the clipboard.
class Desktop {
public:
    /// Hands a checked address to the system's browser; true when it was handed over.
    using Opener = std::function<bool(const std::string& address)>;

    /// Opens through the desktop's own launcher, which starts the browser without a shell.
    Desktop();
    explicit Desktop(Opener opener) : opener_(std::move(opener)) {}

    /// Only http and https addresses with a host and no spaces or control characters count.
    static bool IsOpenableAddress(std::string_view address);
    /// Opens the page; an empty address opens nothing, and any other refused one says why in the
    /// log. True when the page was handed to the browser.
    bool OpenAddress(std::string_view address) const;

    void SetClipboardText(const std::string& text);
    /// The desktop's clipboard where there is one, else what this game put there last.
    std::string ClipboardText() const;

private:
    Opener opener_;
    std::string localClipboard_;
};

}  // namespace skarveld
