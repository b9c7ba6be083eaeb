#pragma once

#include <cstdint>

namespace skarveld {

/// The physics layers of the city's colliders, so that rays and sensors keep to their business: the
/// spawn ray and wheels look for ground, the pursuit helicopter for buildings, and the marked places'
/// triggers stay out of both.
struct CityLayers {
    static constexpr int kWater = 4;     ///< The "Sea" trigger around and below the island.
    static constexpr int kGround = 8;    ///< Roads, kerbs, sidewalks, open land, ramps and the railway.
    static constexpr int kBuilding = 9;  ///< Buildings, containers, the station, cranes and bridge railings.
    static constexpr int kPlace = 10;    ///< Triggers of marked places: sidewalks and the garage entrance.
    // Traffic: the zone meets only waypoints and traffic cars, the cars' sensors only cars.
    static constexpr int kWaypoint = 20;       ///< The road waypoints' small triggers.
    static constexpr int kTrafficZone = 21;    ///< The traffic zone's volume and its push box.
    static constexpr int kTrafficCar = 22;     ///< Traffic car bodies.
    static constexpr int kTrafficSensor = 23;  ///< Traffic cars' front sensors and near-miss triggers.

    static constexpr std::uint32_t Mask(int layer) { return 1u << layer; }
};

}  // namespace skarveld
