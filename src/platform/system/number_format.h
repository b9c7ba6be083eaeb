#pragma once
/// Number formats of the current culture: grouped coin amounts and mission clocks.

#include <string>

namespace skarveld::NumberFormat {

/// Sets the culture's digit-group separator ("," by default).
void SetGroupSeparator(std::string separator);
const std::string& GroupSeparator();
/// The group separator of a language code such as "de" or "tr_TR.UTF-8".
std::string GroupSeparatorFor(const std::string& languageCode);

/// "0,0": thousands grouped with the culture's separator and at least two digits (5 reads "05",
/// 4400 reads "4,400", -50 reads "-50").
std::string Grouped(long long value);

}  // namespace skarveld::NumberFormat
