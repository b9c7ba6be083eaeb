/*
 * Formats whole numbers with a process-wide group separator that callers can set, and picks a
 * separator by language code.
 */
#include "platform/system/number_format.h"

#include <fmt/format.h>

#include <cstdlib>

namespace skarveld::NumberFormat {

namespace {
std::string& Separator() {
    static std::string separator = ",";
    return separator;
}
}  // namespace

void SetGroupSeparator(std::string separator) { Separator() = std::move(separator); }
const std::string& GroupSeparator() { return Separator(); }

std::string GroupSeparatorFor(const std::string& languageCode) {
    // Only the first two characters count, so "tr_TR.UTF-8" is looked up as "tr".
    std::string lang = languageCode.substr(0, 2);
    // Cultures that group with a dot; a few more use a space.
    for (const char* dot : {"de", "tr", "it", "es", "pt", "nl", "id", "da"}) {
        if (lang == dot) return ".";
    }
    for (const char* space : {"fr", "ru", "pl", "uk", "cs", "sv", "fi", "hu", "nb"}) {
        // A no-break space keeps an amount on one line.
        if (lang == space) return "\u00a0";
    }
    return ",";
}

std::string Grouped(long long value) {
    bool negative = value < 0;
    // Negating in unsigned arithmetic also covers the lowest long long, whose positive counterpart
    // does not fit.
    unsigned long long magnitude =
        negative ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    std::string digits = std::to_string(magnitude);
    if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
    std::string out;
    int count = 0;
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        // Digits are added from the right: for 4400, "400" is complete at count 3, so the
        // separator goes in before the 4. Testing count > 0 avoids one after the last digit.
        if (count > 0 && count % 3 == 0) out.insert(0, Separator());
        out.insert(out.begin(), *it);
        ++count;
    }
    return negative ? "-" + out : out;
}

}  // namespace skarveld::NumberFormat
