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

private:
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
};

}  // namespace skarveld
