/*
 * Holds typed preferences in a map loaded from one JSON file. Reload fills the map, the getters
 * read it, DeleteKey changes it in memory, and Save brings the file into line. Two flags steer
 * Save: changed_ marks differences from the file, and unreadable_ blocks writing after a failed
 * load.
 */
#include "platform/system/preferences_store.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>

#include "platform/system/files.h"
#include "platform/system/log.h"

namespace skarveld {

namespace {
// The file holds one object per value type, each mapping keys to values.
constexpr const char* kIntSection = "int";
constexpr const char* kFloatSection = "float";
constexpr const char* kTextSection = "text";

// Types are not converted: a key holding the int 3 gives GetFloat its default, just as a missing
// key does.
template <class T>
T Typed(const std::map<std::string, std::variant<int, float, std::string>, std::less<>>& values, std::string_view key,
        T defaultValue) {
    auto it = values.find(key);
    if (it == values.end()) return defaultValue;
    const T* held = std::get_if<T>(&it->second);
    return held != nullptr ? *held : defaultValue;
}
}  // namespace

PreferencesStore::PreferencesStore(const std::filesystem::path& folder) : file_(folder / kFileName) { Reload(); }

void PreferencesStore::Reload() {
    values_.clear();
    changed_ = false;
    unreadable_ = false;
    // A missing file is a valid empty store, not a fault.
    if (!Files::Exists(file_)) return;
    auto text = Files::ReadAll(file_);
    // Neither failure throws: an unreadable file becomes a null value and malformed text a
    // discarded one, and both fail the is_object test.
    nlohmann::json json = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    bool sound = json.is_object();
    // A missing section is accepted, but a section of the wrong shape or a single refused entry
    // marks the whole file as unsound.
    auto readSection = [&](const char* name, auto accept) {
        auto section = json.find(name);
        if (section == json.end()) return;
        if (!section->is_object()) {
            sound = false;
            return;
        }
        for (const auto& [key, value] : section->items()) {
            if (!accept(key, value)) sound = false;
        }
    };
    if (sound) {
        readSection(kIntSection, [&](const std::string& key, const nlohmann::json& value) {
            if (!value.is_number_integer()) return false;
            auto number = value.get<long long>();
            // Checked before narrowing, so 3000000000 is refused instead of wrapping to another
            // int.
            if (number < INT32_MIN || number > INT32_MAX) return false;
            values_[key] = static_cast<int>(number);
            return true;
        });
        readSection(kFloatSection, [&](const std::string& key, const nlohmann::json& value) {
            // Whole numbers pass too, so a float written as 2 is still read as a float.
            if (!value.is_number()) return false;
            auto number = static_cast<float>(value.get<double>());
            // A number beyond the range of float, such as 1e39, turns infinite in the cast and is
            // refused.
            if (!std::isfinite(number)) return false;
            values_[key] = number;
            return true;
        });
        // The map has one entry per key, so a key present in several sections keeps its text
        // value, the last one read.
        readSection(kTextSection, [&](const std::string& key, const nlohmann::json& value) {
            if (!value.is_string()) return false;
            values_[key] = value.get<std::string>();
            return true;
        });
    }
    if (!sound) {
        // Nothing is migrated from a store that cannot be trusted, and it is never written over.
        values_.clear();
        unreadable_ = true;
        Log::Error("the older preferences {} cannot be read; none of its keys are moved over", file_.string());
    }
}

bool PreferencesStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

int PreferencesStore::GetInt(std::string_view key, int defaultValue) const { return Typed(values_, key, defaultValue); }

float PreferencesStore::GetFloat(std::string_view key, float defaultValue) const {
    return Typed(values_, key, defaultValue);
}

std::string PreferencesStore::GetString(std::string_view key, std::string_view defaultValue) const {
    // The default becomes a std::string so that T matches the type held in the variant.
    return Typed(values_, key, std::string(defaultValue));
}

void PreferencesStore::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    // An unknown key leaves changed_ alone and so causes no write.
    if (it == values_.end()) return;
    values_.erase(it);
    changed_ = true;
}

bool PreferencesStore::Save() {
    // Having nothing to write counts as success, and so does leaving an unreadable file as it is.
    if (!changed_ || unreadable_) return true;
    // An empty store is represented by no file at all. If removal fails, changed_ stays set and a
    // later Save tries again.
    if (values_.empty()) {
        if (!Files::Remove(file_)) {
            Log::Error("cannot remove the emptied older preferences {}", file_.string());
            return false;
        }
        changed_ = false;
        return true;
    }
    nlohmann::json json = {{kIntSection, nlohmann::json::object()},
                           {kFloatSection, nlohmann::json::object()},
                           {kTextSection, nlohmann::json::object()}};
    for (const auto& [key, value] : values_) {
        // A variant holds one type at a time, so exactly one of these tests matches and the key
        // lands in one section.
        if (const int* number = std::get_if<int>(&value)) json[kIntSection][key] = *number;
        // Stored as a double: 0.1f is written as 0.10000000149011612 and narrows back to the same
        // float.
        if (const float* number = std::get_if<float>(&value)) json[kFloatSection][key] = *number;
        if (const std::string* text = std::get_if<std::string>(&value)) json[kTextSection][key] = *text;
    }
    std::string error;
    // Invalid UTF-8 is replaced, as dump would otherwise throw.
    if (!Files::WriteAtomic(file_, json.dump(2, ' ', false, nlohmann::json::error_handler_t::replace), &error)) {
        Log::Error("cannot write the older preferences: {}", error);
        return false;
    }
    changed_ = false;
    return true;
}

}  // namespace skarveld
