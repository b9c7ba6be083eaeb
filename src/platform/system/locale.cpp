/*
 * Derives a lower-case language code from locale names, falling back to the neutral language when
 * a name has no usable language part.
 */
#include "platform/system/locale.h"

#include <cctype>
#include <cstdlib>

namespace skarveld::Locale {

namespace {
constexpr std::string_view kNeutralLanguage = "en";
}

std::string LanguageOfLocale(std::string_view locale) {
    // A locale reads language[_territory][.codeset][@modifier]; only the language matters here.
    const std::size_t end = locale.find_first_of("_.@-");
    std::string_view language = locale.substr(0, end);
    // The codeset is already cut off, so "C.UTF-8" is neutral too.
    if (language.empty() || language == "C" || language == "POSIX") return std::string(kNeutralLanguage);
    std::string code;
    for (char c : language) {
        // The cast matters because isalpha is undefined for negative char values.
        if (!std::isalpha(static_cast<unsigned char>(c))) return std::string(kNeutralLanguage);
        code.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    return code;
}

std::string SystemLanguage() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        // The first non-empty variable decides alone: LC_ALL=C gives "en" even if LANG is
        // "tr_TR.UTF-8".
        if (value != nullptr && *value != '\0') return LanguageOfLocale(value);
    }
    return std::string(kNeutralLanguage);
}

}  // namespace skarveld::Locale
