#include "garage/garage_controller.h"

#include "save/save_keys.h"
#include "save/save_manager.h"

namespace skarveld {

void GarageController::OnAwake() {
    // Every start drives the player's own choice; a mission puts its car here later.
    SelectedCarCode = SaveManager::GetInt(SaveKeys::kRealSelectedCar, 0);
}

}  // namespace skarveld
