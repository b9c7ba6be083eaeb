/*
 * Finds a platform identifier by scanning the list in order, so a lookup costs time proportional
 * to its length.
 */
#include "services/achievement_manager.h"

namespace skarveld {

std::string AchievementManager::GetAchievementID(std::string_view achievementName) const {
    for (const AchievementData& entry : achievementData) {
        if (entry.name == achievementName) return entry.achievementPlatformID;
    }
    return {};
}

}  // namespace skarveld
