#pragma once

#include <cstdint>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace skarveld {

class CarAssistant;

/// The traffic zone: it rides on the player car with a large trigger that collects the road waypoints
/// around it, places the fixed pool of traffic cars on those waypoints and places again every car
/// that drives out of it, so that a few cars keep the player's neighbourhood busy.
class TrafficControl final : public Component {
public:
    static constexpr float kResetDelay = 0.2f;          // s after the start before the first placement
    static constexpr float kSettledLifeTime = 0.4f;     // s a car must have driven before leaving re-routes it
    static constexpr float kTrafficPush = 8000.0f;      // N per km/h of player speed on a traffic car it meets
    static constexpr float kPlayerPush = 2000.0f;       // N per km/h carrying the player car on through it
    static constexpr float kNormalScale = 0.8f;         // zone scale for normal traffic
    static constexpr float kDenseScale = 0.5f;          // a smaller zone for the same pool: denser traffic
    static constexpr int kPlacementDraws = 4;           // spots tried before a car keeps its route
    static constexpr float kPlacementClearance = 3.5f;  // m around a spot that must be free of other cars
    /// m from the player's car within which no car is placed: a placed car drives on at its speed,
    /// and one dropped just behind the player could not stop before it.
    static constexpr float kPlayerClearance = 25.0f;

    /// Moves one traffic car onto a random waypoint of the zone, in a random lane and direction.
    void TrafficCarChangeRoute(Object& TrafficCarTransform);
    /// Places every car of the pool anew, in pool order.
    void ResetAllTrafficCars();
    /// The player's traffic choice: 0 normal, 1 off, 2 much.
    void TrafficSettingApply(int traffic);

    std::vector<Ref<Object>> ActiveWaypointList;  ///< The waypoints inside the zone now.
    std::vector<Ref<Object>> SpawnedTrafficCars;  ///< The pool; each carries a traffic car control.
    Ref<Object> AllTrafficCarsParent;             ///< Hiding it switches every traffic car off.
    Ref<Object> ConnectorParent;                  ///< The parent of all junctions.
    int ReRouteCount = 0;                         ///< Placements made, for the traffic's own checks.
    /// Layers whose solid bodies keep a car from being placed onto them: a car dropped into another
    /// would be thrown over. 0 places without looking.
    std::uint32_t PlacementBlockers = 0;

    /// The player car the zone follows, or null before it exists.
    Object* PlayerCar() const;
    /// km/h, 0 without a player car.
    float PlayerSpeed() const;

private:
    void OnStart() override;
    void OnUpdate() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    void OnCollisionEnter(const Collision& collision) override;
    /// Another body than the car's own stands within the clearance of the spot, or the player's car
    /// stands too near it.
    bool Occupied(const Vector3& spot, const Object& car);

    Injected<CarAssistant> carAssistant{this};
};

}  // namespace skarveld
