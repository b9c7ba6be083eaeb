#include "core/game_installer.h"

namespace skarveld {

void GameInstaller::InstallBindings(Container& container) {
    // The managers bind here, in this order, as the scene gains them.
    (void)container;
}

}  // namespace skarveld
