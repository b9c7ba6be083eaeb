#pragma once
// A small town for the navigation tests: a 3 × 3 grid of 10 m roads 50 m apart, buildings on three of the four
// blocks, a walkable square with a building in its middle on the fourth, and a patch of ground far away that
// no road reaches. Tiles of 16 m make every route cross tile borders.

#include "platform/navigation/nav_mesh.h"

namespace skarveld::testing {

constexpr float kRoadHalfWidth = 5.0f;  // m
constexpr float kBlockSpacing = 50.0f;  // m between road centre lines

inline const Bounds kSquareBuilding{{75.0f, 3.0f, 75.0f}, {10.0f, 6.0f, 10.0f}};
inline const Bounds kIsland{{210.0f, 0.0f, 10.0f}, {20.0f, 0.0f, 20.0f}};

inline NavMeshSettings TownSettings() {
    NavMeshSettings settings;
    settings.cellSize = 0.5f;
    settings.agentRadius = 0.5f;
    settings.tileSize = 32;
    return settings;
}

inline NavMeshGeometry TownGeometry() {
    NavMeshGeometry town;
    const float lo = -kRoadHalfWidth;
    const float hi = 2.0f * kBlockSpacing + kRoadHalfWidth;
    for (int i = 0; i < 3; ++i) {
        const float at = static_cast<float>(i) * kBlockSpacing;
        town.AddGround(lo, at - kRoadHalfWidth, hi, at + kRoadHalfWidth);  // along x
        town.AddGround(at - kRoadHalfWidth, lo, at + kRoadHalfWidth, hi);  // along z
    }
    for (Vector3 block : {Vector3{25, 0, 25}, Vector3{75, 0, 25}, Vector3{25, 0, 75}}) {
        town.AddBox({block + Vector3(0, 10, 0), {36, 20, 36}});
    }
    town.AddGround(55, 55, 95, 95);
    town.AddBox(kSquareBuilding);
    town.AddGround(kIsland.Min().x, kIsland.Min().z, kIsland.Max().x, kIsland.Max().z);
    return town;
}

}  // namespace skarveld::testing
