#include "platform/vehicle/exhaust_effect.h"

#include "platform/scene/engine.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_scene.h"

namespace skarveld {

void ExhaustEffect::OnUpdate() {
    // The exhaust sits under its car; a loose one follows the active player
    // vehicle.
    VehicleController* car = GameObject().GetComponentInParent<VehicleController>();
    if (car == nullptr && vehicleScene) car = vehicleScene->ActivePlayerVehicle();
    if (car == nullptr || !hooks) return;
    if (!car->engineRunning && !previewFlame) return;  // with the engine off the flag stays as it was
    bool flaming = flame_.Step(Time().deltaTime, car->gasInput, car->EngineRpm(), car->boostInput, car->exhaustFlames);
    hooks->SetExhaustActive(flaming || previewFlame);
}

}  // namespace skarveld
