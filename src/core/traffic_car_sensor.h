#pragma once

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace skarveld {

class TrafficCarControl;

/// The trigger in front of a traffic car: the car brakes while the player or another traffic car is
/// inside it.
class TrafficCarSensor final : public Component {
public:
    Ref<TrafficCarControl> car;
    /// False on a sensor that looks out for the player alone: it reaches farther ahead than the one
    /// that keeps the traffic apart, so that a car at town speed stops before a standing player car.
    bool seesTraffic = true;

private:
    bool BlocksTheWay(const Collider& other) const;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
};

}  // namespace skarveld
