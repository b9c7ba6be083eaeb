#pragma once

namespace skarveld {

class Engine;

/// Registers the four scenes by build index: 0 boot, 1 game, 2 and 3 the two halves of the map.
void RegisterGameScenes(Engine& engine);

}  // namespace skarveld
