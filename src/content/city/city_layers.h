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

    static constexpr std::uint32_t Mask(int layer) { return 1u << layer; }
};

}  // namespace skarveld
