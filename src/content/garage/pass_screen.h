#pragma once

#include <string>

namespace skarveld {

class GamePassControl;
class Scene;

/// Widget names of the season pass that keys and tests press.
namespace PassButtons {
inline constexpr const char* kClose = "PassCloseButton";
inline constexpr const char* kCollectAll = "PassCollectAllButton";
inline constexpr const char* kClaimClose = "PassClaimPanel";
inline constexpr const char* kScroll = "PassScroll";
/// The reward button of a track at a level (1 to 24).
inline std::string Reward(bool freeTrack, int level) {
    return (freeTrack ? "PassFree" : "PassGold") + std::to_string(level);
}
}  // namespace PassButtons

/// Builds the season pass: its panel on a canvas of its own over the city and the garage, the 48
/// reward buttons in a sideways scrolling list with their level dots, the progress bar, collect-all,
/// and the claim animation. The UI's pass button opens it.
GamePassControl& BuildGamePass(Scene& scene);

}  // namespace skarveld
