/*
 * Gathers a short account of the current progress from the save store and converts it to and from
 * JSON. Reading is lenient about single members but rejects text that is not an object, so a
 * caller can tell an unusable summary from one with default values.
 */
#include "services/save_summary_builder.h"

#include <ctime>

#include "garage/garage_controller.h"
#include "platform/system/json.h"
#include "save/save_keys.h"
#include "save/save_manager.h"

namespace skarveld {

namespace {
std::string LocalNow() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The format yields 16 characters and a terminator, which fit well within 32.
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
    return text;
}

// The fallback covers both a missing member and one that AsInt yields no value for.
int IntMember(const Json& root, std::string_view key, int fallback) {
    const Json* member = root.Find(key);
    return member != nullptr ? static_cast<int>(member->AsInt().value_or(fallback)) : fallback;
}
}  // namespace

// The member names must match those in FromJson; a name changed on one side only would read back
// as its default.
std::string SaveSummary::ToJson() const {
    Json root = Json::Object();
    root["ownerName"] = ownerName;
    root["lastPlayed"] = lastPlayed;
    root["racerLevel"] = racerLevel;
    root["coins"] = coins;
    root["ownedCars"] = ownedCars;
    root["careerProgress"] = careerProgress;
    return root.Dump();
}

std::optional<SaveSummary> SaveSummary::FromJson(const std::string& text) {
    if (text.empty()) return std::nullopt;
    std::optional<Json> root = Json::Parse(text);
    // Valid JSON of another kind, such as [1, 2], is refused here too.
    if (!root || !root->IsObject()) return std::nullopt;
    SaveSummary summary;
    if (const Json* owner = root->Find("ownerName"); owner != nullptr && owner->AsText() != nullptr)
        summary.ownerName = *owner->AsText();
    if (const Json* played = root->Find("lastPlayed"); played != nullptr && played->AsText() != nullptr)
        summary.lastPlayed = *played->AsText();
    summary.racerLevel = IntMember(*root, "racerLevel", 0);
    summary.coins = IntMember(*root, "coins", 0);
    summary.ownedCars = IntMember(*root, "ownedCars", 0);
    summary.careerProgress = IntMember(*root, "careerProgress", 0);
    return summary;
}

SaveSummary SaveSummaryBuilder::Create() const {
    SaveSummary summary;
    summary.ownerName = SaveManager::Load<std::string>(SaveKeys::kOwnerName, "");
    summary.lastPlayed = LocalNow();
    summary.racerLevel = SaveManager::Load<int>(SaveKeys::kLevel, 0);
    summary.coins = SaveManager::Load<int>(SaveKeys::kTotalCoin, 0);
    summary.ownedCars = OwnedCarCount();
    return summary;
}

int SaveSummaryBuilder::OwnedCarCount() const {
    // No garage gives a count of 0, the same as owning no cars.
    if (garageController == nullptr) return 0;
    int owned = 0;
    // Every car that has a name in the catalogue counts.
    int cars = static_cast<int>(garageController->CarName.size());
    for (int car = 0; car < cars; ++car) {
        // Any status other than 0 counts as owned: statuses 0, 1, 2, 0 give 2.
        if (SaveManager::Load<int>(SaveKeys::CarStatus(car), 0) != 0) ++owned;
    }
    return owned;
}

}  // namespace skarveld
