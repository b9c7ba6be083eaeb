#pragma once
/// The vehicle layer's registry in a scene: the player's vehicle and camera now active, the driving
/// settings and the ground friction table, and the switch of the controller type with its notice.
/// The game binds one in the scene's container; the layer's components receive it by injection.

#include <functional>
#include <vector>

#include "platform/scene/component.h"
#include "platform/vehicle/ground_friction_table.h"
#include "platform/vehicle/vehicle_settings.h"

namespace skarveld {

class ChaseCamera;
class VehicleController;

class VehicleScene final : public Component {
public:
    using Listener = std::function<void()>;

    VehicleSettings& Settings() { return settings_; }
    const VehicleSettings& Settings() const { return settings_; }
    GroundFrictionTable& Friction() { return friction_; }

    VehicleController* ActivePlayerVehicle() const { return vehicle_.Get(); }
    ChaseCamera* ActivePlayerCamera() const { return camera_.Get(); }
    void RegisterPlayerVehicle(VehicleController* vehicle);
    void RegisterPlayerCamera(ChaseCamera* camera);

    /// Sets the controller type and tells the listeners, even when it does not change, so that a
    /// listener that missed the last notice catches up.
    void SetControllerType(ControllerType type);
    void SetMobileControllerType(MobileControllerType type);
    void SetUnits(SpeedUnit units);

    /// Called on every change of the controller type or of the active vehicle.
    int AddControllerChangedListener(Listener listener);
    void RemoveControllerChangedListener(int id);

private:
    void NotifyControllerChanged();

    VehicleSettings settings_;
    GroundFrictionTable friction_;
    Ref<VehicleController> vehicle_;
    Ref<ChaseCamera> camera_;
    std::vector<std::pair<int, Listener>> listeners_;
    int nextListenerId_ = 1;
};

}  // namespace skarveld
