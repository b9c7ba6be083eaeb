#include "core/traffic_car_sensor.h"

#include "core/traffic_car_control.h"
#include "platform/physics/collider.h"

namespace skarveld {

namespace {
bool BlocksTheWay(const Collider& other) {
    return other.GameObject().CompareTag("Player") || other.GameObject().CompareTag("TrafficCar");
}
}  // namespace

void TrafficCarSensor::OnTriggerEnter(Collider& other) {
    if (TrafficCarControl* owner = car.Get(); owner != nullptr && BlocksTheWay(other)) owner->GasPressed = 0;
}

void TrafficCarSensor::OnTriggerExit(Collider& other) {
    if (TrafficCarControl* owner = car.Get(); owner != nullptr && BlocksTheWay(other)) owner->GasPressed = 1;
}

}  // namespace skarveld
