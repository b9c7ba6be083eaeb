/*
 * Opens web addresses through SDL and moves text to and from the clipboard. An address is checked
 * before it reaches the opener, and the clipboard falls back on a local copy when SDL's cannot
 * supply text.
 */
#include "platform/input/desktop.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

#include "platform/system/log.h"

namespace skarveld {

namespace {
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    // Only the text is lowered, so the prefix must be given in lower case.
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(),
                      [](char wanted, char c) { return std::tolower(static_cast<unsigned char>(c)) == wanted; });
}
}  // namespace

// SDL_OpenURL returns 0 on success.
Desktop::Desktop() : opener_([](const std::string& address) { return SDL_OpenURL(address.c_str()) == 0; }) {}

bool Desktop::IsOpenableAddress(std::string_view address) {
    std::string_view rest;
    if (StartsWithNoCase(address, "https://")) {
        rest = address.substr(8);
    } else if (StartsWithNoCase(address, "http://")) {
        rest = address.substr(7);
    } else {
        return false;
    }
    // Nothing that a launcher could read as a second argument, an option or a line break.
    const bool clean = std::none_of(address.begin(), address.end(), [](char c) {
        // Unsigned, so bytes from 0x80 up do not count as negative and fail the test for control
        // characters.
        const auto byte = static_cast<unsigned char>(c);
        return byte <= 0x20 || byte == 0x7f || c == '"' || c == '\'' || c == '<' || c == '>' || c == '\\' || c == '`';
    });
    const std::size_t hostEnd = rest.find_first_of("/?#");
    const std::string_view host = rest.substr(0, hostEnd);
    return clean && !host.empty() && host.front() != '-' && host.front() != ':';
}

bool Desktop::OpenAddress(std::string_view address) const {
    // An empty address is turned down without a warning in the log.
    if (address.empty()) return false;
    if (!IsOpenableAddress(address)) {
        Log::Warning("Not opening \"{}\": only http and https addresses are opened", address);
        return false;
    }
    if (!opener_(std::string(address))) {
        Log::Warning("The browser could not be started for \"{}\"", address);
        return false;
    }
    return true;
}

void Desktop::SetClipboardText(const std::string& text) {
    // Kept in any case, so ClipboardText can return it when video is not running.
    localClipboard_ = text;
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) SDL_SetClipboardText(text.c_str());
}

std::string Desktop::ClipboardText() const {
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0 && SDL_HasClipboardText() == SDL_TRUE) {
        char* text = SDL_GetClipboardText();
        // Copied before SDL_free releases SDL's buffer.
        std::string copy = text != nullptr ? text : "";
        SDL_free(text);
        return copy;
    }
    return localClipboard_;
}

}  // namespace skarveld
