// What the switches between city and garage ask of the car builder: the body's reflection and the
// height of its neon.

#include "car/car_and_upgrades.h"
#include "car/car_info.h"
#include "ui/game_ui_controller.h"

namespace skarveld {

void GameUiController::CarReflectionRefresh() {
    if (carAndUpgrades) carAndUpgrades->CarReflectionMapChange();
}

void GameUiController::PlaceNeonAnchor(float raise) {
    if (!carAndUpgrades || carAndUpgrades->NeonObj.empty()) return;
    Object* neon = carAndUpgrades->NeonObj.front().Get();
    CarInfo* body = carAndUpgrades->SelectedCarInfo.Get();
    if (neon == nullptr || body == nullptr || neon->Parent() == nullptr) return;
    neon->Parent()->SetLocalPosition(body->NeonPosition + Vector3{0.0f, raise, 0.0f});
}

}  // namespace skarveld
