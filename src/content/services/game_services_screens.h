#pragma once

#include <string>

#include "platform/scene/component.h"

namespace skarveld {

class LocalGameServices;
class Text;
enum class GameServicesScreen;

/// The local game services' two screens: the level leaderboard and the achievements.
class GameServicesScreens final : public Component {
public:
    void Open(GameServicesScreen screen, const std::string& leaderboardId);
    void Close();

    LocalGameServices* services = nullptr;
    Ref<Object> panel;
    Ref<Text> title;
    Ref<Text> rows;
};

}  // namespace skarveld
