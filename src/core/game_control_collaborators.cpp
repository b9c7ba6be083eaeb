// The near-miss achievement, which the game services answer once they join the game; until then the
// call has one place here and does nothing.

#include "core/game_control.h"

namespace skarveld {

void GameControl::NearMissAchievement() {}

}  // namespace skarveld
