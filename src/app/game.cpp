#include "app/game.h"

namespace skarveld {
int RunGame(int, char**) { return 0; }
}  // namespace skarveld
