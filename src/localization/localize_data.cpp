/*
 * Brings one word-table entry in line with the offered languages and reports whether texts are
 * still missing. Execute runs both passes over the same list, and both ask the same question of a
 * language: is it selected there.
 */
#include "localization/localize_data.h"

#include <algorithm>

namespace skarveld {

// An entry with no words at all gives false.
bool LocalizeData::IsAnyEmpty() const {
    return std::any_of(wordContainer.begin(), wordContainer.end(),
                       [](const Word& word) { return !word.translatedWord || word.translatedWord->empty(); });
}

void LocalizeData::Execute(const std::vector<LanguageType>& languageTypes) {
    AddWord(languageTypes);
    RemoveWord(languageTypes);
}

void LocalizeData::AddWord(const std::vector<LanguageType>& languageTypes) {
    for (const LanguageType& type : languageTypes) {
        // Checked against the growing container, so a language listed twice is added once. With
        // words English and French and English and German selected, German is appended here and
        // RemoveWord then drops French.
        if (type.selected && !ContainsInWord(type.supportedLanguage))
            wordContainer.push_back(Word{type.supportedLanguage, std::nullopt});
    }
}

void LocalizeData::RemoveWord(const std::vector<LanguageType>& languageTypes) {
    std::erase_if(wordContainer,
                  [&](const Word& word) { return !ContainsLanguageType(word.supportedLanguage, languageTypes); });
}

bool LocalizeData::ContainsInWord(SupportedLanguage language) const {
    return std::any_of(wordContainer.begin(), wordContainer.end(),
                       [&](const Word& word) { return word.supportedLanguage == language; });
}

bool LocalizeData::ContainsLanguageType(SupportedLanguage language, const std::vector<LanguageType>& languageTypes) {
    return std::any_of(languageTypes.begin(), languageTypes.end(),
                       [&](const LanguageType& type) { return type.selected && type.supportedLanguage == language; });
}

}  // namespace skarveld
