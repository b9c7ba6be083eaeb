#pragma once

namespace skarveld {

class GamePassControl;
class GameUiController;

/// Puts the season pass's row on the mission result panel: the pass badge, the level and the
/// experience toward the next level, above the level bar.
void BuildResultPassRow(GameUiController& ui, GamePassControl& pass);

}  // namespace skarveld
