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

// The brake is asked for again in every step while the way stays blocked: one of two cars leaving
// must not release it while the other still stands in front, nor a junction turn that lets go of it.
void TrafficCarSensor::OnTriggerStay(Collider& other) { OnTriggerEnter(other); }

void TrafficCarSensor::OnTriggerExit(Collider& other) {
    if (TrafficCarControl* owner = car.Get(); owner != nullptr && BlocksTheWay(other)) owner->GasPressed = 1;
}

}  // namespace skarveld
