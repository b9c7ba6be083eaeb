// The player car's contacts, dispatched by the other object's tag.

#include "core/game_control.h"
#include "missions/race_point.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/vehicle/vehicle_controller.h"

namespace skarveld {

namespace {
constexpr float kKnockDownSpeed = 6.0f;  // km/h above which a pedestrian falls instead of stopping
}  // namespace

void GameControl::OnTriggerEnter(Collider& other) {
    Object& object = other.GameObject();
    if (object.CompareTag("BrokenObject")) {
        PropContact(other);
    } else if (object.CompareTag("CheckPoint")) {
        // A gate counts once: passing it switches its collider off, and the car may touch it with
        // more than one collider in the same step.
        if (other.Enabled() && CurrentRacePoint) CurrentRacePoint->NextCheckpoint();
    } else if (object.CompareTag("Sea")) {
        SeaRespawn();
    } else if (object.CompareTag("Sidewalk")) {
        SidewalkContact(object);
    } else if (object.CompareTag("ExpBox")) {
        BoxContact(other);
    }
}

void GameControl::OnCollisionEnter(const Collision& collision) {
    Object& other = collision.GameObject();
    if (!other.CompareTag("Pedestrian")) return;
    const VehicleController* car = Vehicle();
    const bool knockDown = car != nullptr && car->Speed() > kKnockDownSpeed;
    if (PedestrianContact(other, knockDown) && knockDown) PedestrianPenalty();
}

void GameControl::OnCollisionExit(const Collision& collision) {
    Object& other = collision.GameObject();
    if (other.CompareTag("Pedestrian")) PedestrianLeft(other);
}

void GameControl::SeaRespawn() {
    if (Object* sidewalk = ActiveSidewalk()) SpawnPlayer(*sidewalk);
}

}  // namespace skarveld
