/*
 * Holds the active vehicle, camera and driving settings. A newly registered vehicle or a
 * controller type choice runs the listeners synchronously, after the new value is in place;
 * camera, touch layout and unit changes are silent.
 */
#include "platform/vehicle/vehicle_scene.h"

#include <algorithm>

#include "platform/vehicle/chase_camera.h"
#include "platform/vehicle/vehicle_controller.h"

namespace skarveld {

void VehicleScene::RegisterPlayerVehicle(VehicleController* vehicle) {
    // Registering the active vehicle again sends no notice.
    if (vehicle_.Get() == vehicle) return;
    vehicle_ = vehicle;
    NotifyControllerChanged();
}

void VehicleScene::RegisterPlayerCamera(ChaseCamera* camera) { camera_ = camera; }

void VehicleScene::SetControllerType(ControllerType type) {
    settings_.controllerType = type;
    NotifyControllerChanged();
}

void VehicleScene::SetMobileControllerType(MobileControllerType type) { settings_.mobileControllerType = type; }

void VehicleScene::SetUnits(SpeedUnit units) { settings_.units = units; }

int VehicleScene::AddControllerChangedListener(Listener listener) {
    // Ids only count up, so a stale id cannot remove a later listener.
    int id = nextListenerId_++;
    listeners_.emplace_back(id, std::move(listener));
    return id;
}

void VehicleScene::RemoveControllerChangedListener(int id) {
    std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

void VehicleScene::NotifyControllerChanged() {
    // A listener may remove itself while it runs: iterate over a copy.
    auto listeners = listeners_;
    // A listener removed during this round is still called once, from the copy.
    for (auto& [id, listener] : listeners) listener();
}

}  // namespace skarveld
