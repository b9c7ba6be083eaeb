/*
 * Maps languages to their names and service codes and names back to languages, all through one
 * constant table indexed by the enumeration's number. Lookups by value check IsDefined before
 * indexing, while lookups by name scan the table in order. A new language needs its enumerator,
 * its row at the same position and a higher kSupportedLanguageCount together.
 */
#include "localization/supported_language.h"

#include <cctype>
#include <charconv>

namespace skarveld {

namespace {

// Names are unique, so they can be searched; codes are not, since Chinese and ChineseSimplified
// share "zh-CN", and a code therefore does not identify a language.
struct LanguageRow {
    std::string_view name;
    std::string_view code;
};

// In enumeration order: the row of value v is kLanguages[v].
constexpr std::array<LanguageRow, kSupportedLanguageCount> kLanguages = {{
    {"English", "en"},
    {"Turkish", "tr"},
    {"Arabic", "ar"},
    {"Basque", "eu"},
    {"Belarusian", "be"},
    {"Bulgarian", "bg"},
    {"Catalan", "ca"},
    {"Chinese", "zh-CN"},
    {"Czech", "cs"},
    {"Danish", "da"},
    {"Dutch", "nl"},
    {"Estonian", "et"},
    {"Faroese", "auto"},
    {"Finnish", "fi"},
    {"French", "fr"},
    {"German", "de"},
    {"Greek", "el"},
    {"Hebrew", "iw"},
    {"Icelandic", "is"},
    {"Indonesian", "id"},
    {"Italian", "it"},
    {"Japanese", "ja"},
    {"Korean", "ko"},
    {"Latvian", "lv"},
    {"Lithuanian", "lt"},
    {"Norwegian", "no"},
    {"Polish", "pl"},
    {"Portuguese", "pt"},
    {"Romanian", "ro"},
    {"Russian", "ru"},
    {"SerboCroatian", "hr"},
    {"Slovak", "sk"},
    {"Slovenian", "sl"},
    {"Spanish", "es"},
    {"Swedish", "sv"},
    {"Thai", "th"},
    {"Ukrainian", "uk"},
    {"Vietnamese", "vi"},
    {"ChineseSimplified", "zh-CN"},
    {"ChineseTraditional", "zh-TW"},
    {"Hungarian", "hu"},
}};

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // The casts are needed because std::tolower is undefined for negative values, which a
        // plain char outside ASCII can have.
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

}  // namespace

std::string LanguageName(SupportedLanguage language) {
    // Guards the index below: a decoded value may lie outside the table, and 99 gives "99".
    if (!IsDefined(language)) return std::to_string(static_cast<int>(language));
    return std::string(kLanguages[static_cast<std::size_t>(language)].name);
}

// Case counts and numbers are not accepted, so "turkish" and "1" both give nothing, as does the
// number text LanguageName makes for an undefined value.
std::optional<SupportedLanguage> LanguageNamed(std::string_view name) {
    for (int value = 0; value < kSupportedLanguageCount; ++value) {
        if (kLanguages[static_cast<std::size_t>(value)].name == name) return static_cast<SupportedLanguage>(value);
    }
    return std::nullopt;
}

std::optional<SupportedLanguage> LanguageNamedIgnoringCase(std::string_view name) {
    for (int value = 0; value < kSupportedLanguageCount; ++value) {
        if (EqualIgnoringCase(kLanguages[static_cast<std::size_t>(value)].name, name))
            return static_cast<SupportedLanguage>(value);
    }
    // No name matched, so the text is tried as a number. The whole text must be used up: "38"
    // gives ChineseSimplified, while "38x", "41" and "-1" give nothing.
    int number = 0;
    const auto [end, failure] = std::from_chars(name.data(), name.data() + name.size(), number);
    if (failure == std::errc() && end == name.data() + name.size() && !name.empty() &&
        IsDefined(static_cast<SupportedLanguage>(number)))
        return static_cast<SupportedLanguage>(number);
    return std::nullopt;
}

std::string LanguageCode::GetLanguageCode(SupportedLanguage language) {
    if (!IsDefined(language)) return "auto";
    return std::string(kLanguages[static_cast<std::size_t>(language)].code);
}

}  // namespace skarveld
