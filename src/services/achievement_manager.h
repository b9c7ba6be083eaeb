#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/component.h"

namespace skarveld {

/// One achievement: the game's name for it and its identifier on the game-services platform.
struct AchievementData {
    std::string name;
    std::string description;
    std::string achievementPlatformID;
};

/// Turns the game's achievement names into the platform's identifiers.
class AchievementManager final : public Component {
public:
    /// The identifier of the first entry with exactly this name; empty when none has it.
    std::string GetAchievementID(std::string_view achievementName) const;

    std::vector<AchievementData> achievementData;
};

}  // namespace skarveld
