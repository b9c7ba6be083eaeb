// The result panel's calls into the police chase.

#include "missions/police_car_control.h"
#include "ui/game_ui_controller.h"

namespace skarveld {

// A scene without a police car counts as having no chase.
bool GameUiController::PoliceCarActive() const {
    const PoliceCarControl* police = policeCarControl.Get();
    return police != nullptr && police->GameObject().ActiveSelf();
}

void GameUiController::PoliceBustedNext() {
    if (PoliceCarControl* police = policeCarControl.Get()) police->PoliceBustedNextButton();
}

// Returns false without a police car, so the caller can tell that no chase was started.
bool GameUiController::PoliceStartChase() {
    PoliceCarControl* police = policeCarControl.Get();
    if (police == nullptr) return false;
    police->PoliceActivating(true);
    return true;
}

}  // namespace skarveld
