#pragma once
/// The user's language as the environment states it, whether or not that locale is installed.

#include <string>
#include <string_view>

namespace skarveld::Locale {

/// The language code of a POSIX locale name: "tr_TR.UTF-8" gives "tr", "pt_BR" gives "pt",
/// "zh_TW.UTF-8" gives "zh". The neutral locales "C" and "POSIX", and an empty name, give "en".
std::string LanguageOfLocale(std::string_view locale);

/// The language of the first non-empty of LC_ALL, LC_MESSAGES and LANG, the order in which the C
/// library lets them override each other for messages; "en" when none is set.
std::string SystemLanguage();

}  // namespace skarveld::Locale
