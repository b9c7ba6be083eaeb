#pragma once
/// The exhaust of the player's car: it decides when the pipes spit flame (a lift of the gas near the
/// top of the rev range, or a strong boost) and tells the game, which draws the flames.

#include "platform/scene/component.h"
#include "platform/vehicle/exhaust_flame.h"
#include "platform/vehicle/vehicle_game_hooks.h"

namespace skarveld {

class VehicleScene;

class ExhaustEffect final : public Component {
public:
    /// Shows the flame in a scene preview without a running engine.
    bool previewFlame = false;

    bool Flaming() const { return flame_.Flaming(); }

private:
    void OnUpdate() override;

    Injected<VehicleGameHooks> hooks{this};
    Injected<VehicleScene> vehicleScene{this};
    ExhaustFlame flame_;
};

}  // namespace skarveld
