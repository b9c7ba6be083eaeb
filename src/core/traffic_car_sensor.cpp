#include "core/traffic_car_sensor.h"

#include "core/traffic_car_control.h"
#include "platform/physics/collider.h"

namespace skarveld {

bool TrafficCarSensor::BlocksTheWay(const Collider& other) const {
    return other.GameObject().CompareTag("Player") || (seesTraffic && other.GameObject().CompareTag("TrafficCar"));
}

void TrafficCarSensor::OnTriggerEnter(Collider& other) {
    if (TrafficCarControl* owner = car.Get(); owner != nullptr && BlocksTheWay(other)) owner->GasPressed = 0;
}

// The brake is asked for again in every step while the way is blocked: a placement or a junction turn
// lets go of it, and another car leaving the sensor must not release it while the player still
// stands in front.
void TrafficCarSensor::OnTriggerStay(Collider& other) { OnTriggerEnter(other); }

void TrafficCarSensor::OnTriggerExit(Collider& other) {
    if (TrafficCarControl* owner = car.Get(); owner != nullptr && BlocksTheWay(other)) owner->GasPressed = 1;
}

}  // namespace skarveld
