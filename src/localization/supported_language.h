#pragma once
/// The text languages the game knows, their names as shown and stored, and their service codes.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace skarveld {

/// A text language; stored as its number, so the values never change.
enum class SupportedLanguage : std::int32_t {
    English = 0,
    Turkish = 1,
    Arabic = 2,
    Basque = 3,
    Belarusian = 4,
    Bulgarian = 5,
    Catalan = 6,
    Chinese = 7,
    Czech = 8,
    Danish = 9,
    Dutch = 10,
    Estonian = 11,
    Faroese = 12,
    Finnish = 13,
    French = 14,
    German = 15,
    Greek = 16,
    Hebrew = 17,
    Icelandic = 18,
    Indonesian = 19,
    Italian = 20,
    Japanese = 21,
    Korean = 22,
    Latvian = 23,
    Lithuanian = 24,
    Norwegian = 25,
    Polish = 26,
    Portuguese = 27,
    Romanian = 28,
    Russian = 29,
    SerboCroatian = 30,
    Slovak = 31,
    Slovenian = 32,
    Spanish = 33,
    Swedish = 34,
    Thai = 35,
    Ukrainian = 36,
    Vietnamese = 37,
    ChineseSimplified = 38,
    ChineseTraditional = 39,
    Hungarian = 40,
};

constexpr int kSupportedLanguageCount = 41;

/// True for the 41 defined values.
constexpr bool IsDefined(SupportedLanguage language) {
    return static_cast<int>(language) >= 0 && static_cast<int>(language) < kSupportedLanguageCount;
}

/// Whether the language's sentences run from right to left, whatever letter they start with.
constexpr bool ReadsRightToLeft(SupportedLanguage language) {
    return language == SupportedLanguage::Arabic || language == SupportedLanguage::Hebrew;
}

/// The language's name ("ChineseSimplified"): the drop-down's label and the CSV column header.
/// A value outside the enumeration gives its number as text.
std::string LanguageName(SupportedLanguage language);

/// The language of exactly that name; nothing for any other text.
std::optional<SupportedLanguage> LanguageNamed(std::string_view name);

/// The language whose name matches ignoring ASCII case, or whose number the text is.
std::optional<SupportedLanguage> LanguageNamedIgnoringCase(std::string_view name);

/// The translation-service codes of the languages.
class LanguageCode {
public:
    /// "tr" for Turkish; "auto" for a language without a code of its own and for undefined values.
    static std::string GetLanguageCode(SupportedLanguage language);
};

}  // namespace skarveld
