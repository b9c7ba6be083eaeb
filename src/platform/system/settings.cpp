/*
 * Builds the settings by laying the values of a JSON file over the defaults. Load first settles
 * whether the file as a whole is usable, and returns untouched defaults if not. After that each
 * field stands alone: an absent name is skipped silently, while a value of the wrong type is
 * logged and costs only that field its default.
 */
#include "platform/system/settings.h"

#include <nlohmann/json.hpp>

#include "platform/system/files.h"
#include "platform/system/log.h"

namespace skarveld {

namespace {
struct TextField {
    const char* name;
    std::string Settings::*field;
};

// Load walks this table, so another std::string setting needs only a row here; the name is the
// exact JSON key.
const TextField kTextFields[] = {
    {"advertKey", &Settings::advertKey},
    {"advertUnitId", &Settings::advertUnitId},
    {"leaderboardId", &Settings::leaderboardId},
    {"privacyPolicyUrl", &Settings::privacyPolicyUrl},
    {"storePageUrl", &Settings::storePageUrl},
    {"videoChannelUrl", &Settings::videoChannelUrl},
    {"photoNetworkUrl", &Settings::photoNetworkUrl},
    {"chatGroupUrl", &Settings::chatGroupUrl},
    {"rallyGameUrl", &Settings::rallyGameUrl},
    {"parkingGameUrl", &Settings::parkingGameUrl},
    {"profileName", &Settings::profileName},
};
}  // namespace

Settings Settings::Load(const std::filesystem::path& file) {
    Settings settings;
    auto text = Files::ReadAll(file);
    if (!text) return settings;
    nlohmann::json json;
    try {
        json = nlohmann::json::parse(*text);
    } catch (const nlohmann::json::parse_error& error) {
        Log::Error("{} cannot be read ({}); the default settings apply", file.string(), error.what());
        return settings;
    }
    // Text such as [] parses without error but has no named fields to look up.
    if (!json.is_object()) {
        Log::Error("{} must hold one JSON object; the default settings apply", file.string());
        return settings;
    }
    auto wrongType = [&](const char* name, const char* expected) {
        Log::Error("{}: \"{}\" must be {}; its default applies", file.string(), name, expected);
    };
    for (const TextField& entry : kTextFields) {
        auto it = json.find(entry.name);
        if (it == json.end()) continue;
        if (it->is_string()) {
            settings.*entry.field = it->get<std::string>();
        } else {
            wrongType(entry.name, "a text");
        }
    }
    // Handled apart from the table because the field is a path, which a pointer to a std::string
    // member cannot address.
    if (auto it = json.find("cloudFolder"); it != json.end()) {
        if (it->is_string()) {
            settings.cloudFolder = it->get<std::string>();
        } else {
            wrongType("cloudFolder", "a text");
        }
    }
    if (auto it = json.find("offline"); it != json.end()) {
        // Only a JSON true or false counts; 1 or "true" is logged and leaves the default.
        if (it->is_boolean()) {
            settings.offline = it->get<bool>();
        } else {
            wrongType("offline", "true or false");
        }
    }
    return settings;
}

}  // namespace skarveld
