#pragma once
/// The file format of typed values by key: {"version": V, "int": {…}, "float": {…}, "text": {…}}.

#include <map>
#include <optional>
#include <string>
#include <variant>

namespace skarveld {

using StoredValue = std::variant<int, float, std::string>;
using StoredValues = std::map<std::string, StoredValue, std::less<>>;

/// The file's text. Text values that are not valid UTF-8 are written with replacement characters.
std::string EncodeValueFile(const StoredValues& values, int version);

/// The values of a whole file, or nothing with the fault named when any part of it is unsound: not
/// JSON, cut short, another version, a section or value of the wrong shape, a key with two types.
std::optional<StoredValues> DecodeValueFile(const std::string& text, int version, std::string& fault);

}  // namespace skarveld
