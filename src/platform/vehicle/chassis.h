#pragma once
/// The chassis of the player's car: it sizes the collider object to the car body now fitted.

#include "platform/scene/component.h"
#include "platform/vehicle/vehicle_game_hooks.h"

namespace skarveld {

class Chassis final : public Component {
public:
    /// The object whose colliders hold the body's shape.
    Ref<Object> colliderObject;

    /// Gives the collider object the scale of the body now shown; nothing while no body is built.
    void ResizeColliderScale();

private:
    Injected<VehicleGameHooks> hooks{this};
};

}  // namespace skarveld
