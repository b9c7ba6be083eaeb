/*
 * Checks how a locale name is cut down to a language code, and which environment variable decides
 * the system's language. LocaleEnvironment clears the variables first, so the machine's own
 * settings cannot affect the result.
 */
#include "platform/system/locale.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace skarveld {
namespace {

TEST(Locale, LanguageOfLocaleNames) {
    // Region, encoding and modifier are cut off and the rest is put in lower case. The C and POSIX
    // locales, an empty name and a code that is not made of letters fall back to English.
    const struct {
        const char* locale;
        const char* language;
    } cases[] = {
        {"tr_TR.UTF-8", "tr"}, {"pt_BR", "pt"},   {"zh_TW.UTF-8", "zh"}, {"de_DE@euro", "de"}, {"sv", "sv"},
        {"C", "en"},           {"C.UTF-8", "en"}, {"POSIX", "en"},       {"", "en"},           {"FR_fr", "fr"},
        {"1x_YY", "en"},
    };
    for (const auto& c : cases) EXPECT_EQ(Locale::LanguageOfLocale(c.locale), c.language) << c.locale;
}

/// Sets the locale variables for one test and puts the old values back.
class LocaleEnvironment {
public:
    LocaleEnvironment() {
        for (int i = 0; i < 3; ++i) {
            const char* value = std::getenv(kNames[i]);
            // Unset and empty are kept apart, so the destructor can restore either.
            saved_[i] = value ? std::optional<std::string>(value) : std::nullopt;
            unsetenv(kNames[i]);
        }
    }
    ~LocaleEnvironment() {
        for (int i = 0; i < 3; ++i) {
            if (saved_[i]) {
                setenv(kNames[i], saved_[i]->c_str(), 1);
            } else {
                unsetenv(kNames[i]);
            }
        }
    }
    static constexpr const char* kNames[3] = {"LC_ALL", "LC_MESSAGES", "LANG"};

private:
    std::optional<std::string> saved_[3];
};

TEST(Locale, SystemLanguageTakesTheFirstSetVariable) {
    LocaleEnvironment environment;
    EXPECT_EQ(Locale::SystemLanguage(), "en");
    setenv("LANG", "tr_TR.UTF-8", 1);  // need not be installed
    EXPECT_EQ(Locale::SystemLanguage(), "tr");
    setenv("LC_MESSAGES", "ja_JP.UTF-8", 1);
    EXPECT_EQ(Locale::SystemLanguage(), "ja");
    // LC_ALL ranks highest, yet an empty value lets LC_MESSAGES through.
    setenv("LC_ALL", "", 1);  // empty counts as unset
    EXPECT_EQ(Locale::SystemLanguage(), "ja");
    setenv("LC_ALL", "hu_HU", 1);
    EXPECT_EQ(Locale::SystemLanguage(), "hu");
}

}  // namespace
}  // namespace skarveld
