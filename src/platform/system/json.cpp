/*
 * Bridges the Json variant and the nlohmann library, which the header does not need to include.
 * Dump copies the value into a library tree and lets the library print it; Parse lets the library
 * read the text and copies its tree back. The accessors look straight into the variant and answer
 * a mismatched kind with nothing, null or an empty list instead of throwing.
 */
#include "platform/system/json.h"

#include <nlohmann/json.hpp>

namespace skarveld {

namespace {
using Native = nlohmann::ordered_json;

// Recurses through arrays and objects. The dereferences rely on the switch having matched the
// kind, and GetKind relies on Kind listing its names in the order of the variant's alternatives.
Native ToNative(const Json& value) {
    switch (value.GetKind()) {
        case Json::Kind::Null: return nullptr;
        case Json::Kind::Bool: return *value.AsBool();
        case Json::Kind::Int: return *value.AsInt();
        case Json::Kind::Real: return *value.AsNumber();
        case Json::Kind::Text: return *value.AsText();
        case Json::Kind::Array: {
            // Started explicitly as an array, so that an empty one is written as [] and not as
            // null; objects below do the same.
            Native array = Native::array();
            for (const Json& item : value.ArrayItems()) array.push_back(ToNative(item));
            return array;
        }
        case Json::Kind::Object: {
            Native object = Native::object();
            for (const auto& [key, member] : value.ObjectMembers()) object[key] = ToNative(member);
            return object;
        }
    }
    return nullptr;
}

Json FromNative(const Native& value) {
    if (value.is_boolean()) return value.get<bool>();
    // Must come before the is_number_integer test, which is also true for unsigned numbers.
    if (value.is_number_unsigned()) {
        auto number = value.get<std::uint64_t>();
        // 9223372036854775807 still fits and stays whole; 9223372036854775808 becomes a real, at
        // the price of exactness for larger values.
        return number <= static_cast<std::uint64_t>(INT64_MAX) ? Json(static_cast<std::int64_t>(number))
                                                               : Json(static_cast<double>(number));
    }
    if (value.is_number_integer()) return value.get<std::int64_t>();
    if (value.is_number_float()) return value.get<double>();
    if (value.is_string()) return value.get<std::string>();
    if (value.is_array()) {
        Json array = Json::Array();
        for (const Native& item : value) array.Push(FromNative(item));
        return array;
    }
    if (value.is_object()) {
        Json object = Json::Object();
        for (const auto& [key, member] : value.items()) object[key] = FromNative(member);
        return object;
    }
    return nullptr;
}
}  // namespace

std::optional<bool> Json::AsBool() const {
    if (const bool* value = std::get_if<bool>(&value_)) return *value;
    return std::nullopt;
}

// Reals are not converted: 2.0 gives nothing here, while AsNumber accepts both kinds.
std::optional<std::int64_t> Json::AsInt() const {
    if (const std::int64_t* value = std::get_if<std::int64_t>(&value_)) return *value;
    return std::nullopt;
}

std::optional<double> Json::AsNumber() const {
    if (const double* value = std::get_if<double>(&value_)) return *value;
    if (const std::int64_t* value = std::get_if<std::int64_t>(&value_)) return static_cast<double>(*value);
    return std::nullopt;
}

const std::string* Json::AsText() const { return std::get_if<std::string>(&value_); }

const Json::Items& Json::ArrayItems() const {
    // A shared empty list lets callers loop over the returned reference without checking the kind
    // first.
    static const Items kNone;
    const Items* items = std::get_if<Items>(&value_);
    return items != nullptr ? *items : kNone;
}

void Json::Push(Json item) {
    if (IsNull()) value_ = Items{};
    // On a value that is neither null nor an array, the item is dropped.
    if (Items* items = std::get_if<Items>(&value_)) items->push_back(std::move(item));
}

const Json::Members& Json::ObjectMembers() const {
    static const Members kNone;
    const Members* members = std::get_if<Members>(&value_);
    return members != nullptr ? *members : kNone;
}

// Searches in member order. The pointer leads into the member vector, so adding a member can
// invalidate it.
const Json* Json::Find(std::string_view key) const {
    for (const auto& [name, member] : ObjectMembers()) {
        if (name == key) return &member;
    }
    return nullptr;
}

Json& Json::operator[](std::string_view key) {
    if (IsNull()) value_ = Members{};
    Members* members = std::get_if<Members>(&value_);
    // Any other kind, such as text or an array, is discarded and replaced by an empty object,
    // unlike in Push.
    if (members == nullptr) {
        value_ = Members{};
        members = std::get_if<Members>(&value_);
    }
    for (auto& [name, member] : *members) {
        if (name == key) return member;
    }
    members->emplace_back(std::string(key), Json());
    // The reference holds only until another member is added, since the vector may then move its
    // elements.
    return members->back().second;
}

std::string Json::Dump(int indent) const {
    // The library's default handler would throw on invalid UTF-8.
    return ToNative(*this).dump(indent, ' ', false, Native::error_handler_t::replace);
}

std::optional<Json> Json::Parse(std::string_view text, std::string* error) {
    try {
        // Empty text and trailing characters after the document count as faults as well; error is
        // written only on failure.
        return FromNative(Native::parse(text));
    } catch (const Native::exception& failure) {
        if (error != nullptr) *error = failure.what();
        return std::nullopt;
    }
}

}  // namespace skarveld
