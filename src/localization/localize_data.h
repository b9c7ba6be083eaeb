#pragma once
/// The records of the word table and of the offered-language list.

#include <optional>
#include <string>
#include <vector>

#include "localization/chat.h"
#include "localization/supported_language.h"

namespace skarveld {

/// One language's text of a word-table entry.
struct Word {
    SupportedLanguage supportedLanguage = SupportedLanguage::English;
    /// Absent until something writes it; an absent text is not the empty text.
    std::optional<std::string> translatedWord;

    void Write(std::string message) { translatedWord = std::move(message); }
    bool operator==(const Word&) const = default;
};

/// One entry of the offered-language list; only selected entries are offered.
struct LanguageType {
    SupportedLanguage supportedLanguage = SupportedLanguage::English;
    bool selected = false;

    bool operator==(const LanguageType&) const = default;
};

/// One entry of the word table: its id (the English text) and its texts by language.
struct LocalizeData {
    std::vector<Word> wordContainer;

    const std::string& WordId() const { return wordId_; }
    void SetWordId(std::string id) { wordId_ = std::move(id); }

    bool IsHaveProcess = false;  ///< The tool is working on this entry; never stored.
    Chat chat;                   ///< The conversation of its translations; never stored.

    /// Some word has an absent or empty text.
    bool IsAnyEmpty() const;
    /// Brings the words in line with the offered languages: adds an absent word for each selected
    /// language missing here, in list order, and removes the words of languages not offered.
    void Execute(const std::vector<LanguageType>& languageTypes);

    /// Equal stored content: id and words (the working fields do not count).
    bool operator==(const LocalizeData& other) const {
        return wordId_ == other.wordId_ && wordContainer == other.wordContainer;
    }

private:
    void AddWord(const std::vector<LanguageType>& languageTypes);
    void RemoveWord(const std::vector<LanguageType>& languageTypes);
    bool ContainsInWord(SupportedLanguage language) const;
    static bool ContainsLanguageType(SupportedLanguage language, const std::vector<LanguageType>& languageTypes);

    std::string wordId_;
};

}  // namespace skarveld
