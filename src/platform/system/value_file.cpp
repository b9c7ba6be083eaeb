/*
 * Converts a map of typed values to JSON text and back. Encoding sorts the values into one section
 * per type, so the section name carries the type that decoding restores. Decoding is all or
 * nothing: it checks the syntax, then the version, then each section in turn, and the first fault
 * ends it with no values returned. Both directions share the section names below, so changing one
 * makes existing entries under the old name go unread.
 */
#include "platform/system/value_file.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>

namespace skarveld {

namespace {
constexpr const char* kVersionField = "version";
constexpr const char* kIntSection = "int";
constexpr const char* kFloatSection = "float";
constexpr const char* kTextSection = "text";
}  // namespace

std::string EncodeValueFile(const StoredValues& values, int version) {
    // The ordered type keeps insertion order, so the version leads the file. The sections are
    // created up front and appear even when empty.
    nlohmann::ordered_json json = {{kVersionField, version},
                                   {kIntSection, nlohmann::ordered_json::object()},
                                   {kFloatSection, nlohmann::ordered_json::object()},
                                   {kTextSection, nlohmann::ordered_json::object()}};
    for (const auto& [key, value] : values) {
        if (const int* number = std::get_if<int>(&value)) json[kIntSection][key] = *number;
        // JSON numbers are held as double, which represents each finite float exactly, so 0.1f
        // survives the round trip.
        if (const float* number = std::get_if<float>(&value)) json[kFloatSection][key] = *number;
        if (const std::string* text = std::get_if<std::string>(&value)) json[kTextSection][key] = *text;
    }
    // Text that is not valid UTF-8 is written with replacement characters rather than failing the flush.
    return json.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

/// Reads a whole save file; nothing (and the fault in `fault`) unless every part of it is sound.
std::optional<StoredValues> DecodeValueFile(const std::string& text, int version, std::string& fault) {
    // With exceptions turned off, a syntax error comes back as a discarded value instead of being
    // thrown.
    nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded()) {
        fault = "it is not JSON or is cut short";
        return std::nullopt;
    }
    if (!json.is_object()) {
        fault = "it is not a JSON object";
        return std::nullopt;
    }
    const int version_ = version;
    auto found = json.find(kVersionField);
    if (found == json.end() || !found->is_number_integer()) {
        fault = "it has no version";
        return std::nullopt;
    }
    // Compared as long long, so a version of 4294967297 is not narrowed to 1 and taken for a
    // match.
    if (found->get<long long>() != version_) {
        fault = "it has version " + found->dump() + ", not " + std::to_string(version_);
        return std::nullopt;
    }
    StoredValues values;
    auto readSection = [&](const char* name, auto convert) {
        auto section = json.find(name);
        // A missing section counts as empty, not as a fault.
        if (section == json.end()) return true;
        if (!section->is_object()) {
            fault = std::string("\"") + name + "\" is not an object";
            return false;
        }
        for (const auto& [key, value] : section->items()) {
            std::optional<StoredValue> converted = convert(value);
            if (!converted) {
                fault = "\"" + key + "\" in \"" + name + "\" holds " + value.dump();
                return false;
            }
            // The sections fill one map, so emplace refuses a key that an earlier section already
            // added, such as "coins" under both "int" and "float".
            if (!values.emplace(key, std::move(*converted)).second) {
                fault = "\"" + key + "\" has two types";
                return false;
            }
        }
        return true;
    };
    // The && stops at the first section that fails, so the fault text names that failure and is
    // not overwritten by a later one.
    bool sound = readSection(kIntSection,
                             [](const nlohmann::json& value) -> std::optional<StoredValue> {
                                 if (!value.is_number_integer()) return std::nullopt;
                                 auto number = value.get<long long>();
                                 // Checked before narrowing: 2147483648 is refused rather than
                                 // wrapped to a negative int.
                                 if (number < INT32_MIN || number > INT32_MAX) return std::nullopt;
                                 return static_cast<int>(number);
                             }) &&
                 readSection(kFloatSection,
                             [](const nlohmann::json& value) -> std::optional<StoredValue> {
                                 // Whole numbers are accepted here too, so 3 reads as 3.0f,
                                 // whereas the int section refuses 3.0.
                                 if (!value.is_number()) return std::nullopt;
                                 auto number = static_cast<float>(value.get<double>());
                                 // A number that fits a double may exceed float, as 1e39 does, and
                                 // would become infinity.
                                 if (!std::isfinite(number)) return std::nullopt;
                                 return number;
                             }) &&
                 readSection(kTextSection, [](const nlohmann::json& value) -> std::optional<StoredValue> {
                     if (!value.is_string()) return std::nullopt;
                     return value.get<std::string>();
                 });
    // Values gathered before the fault are dropped, so a caller never gets half a file.
    if (!sound) return std::nullopt;
    return values;
}

}  // namespace skarveld
