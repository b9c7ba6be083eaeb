#pragma once

#include <memory>

namespace skarveld {

class Engine;
class RoadPlan;
class Sprite;

/// The map picture's side in map units, one per metre, centred on the island's middle.
constexpr float kCityMapSize = 2848.679f;

/// Draws the top-down map of the sea, the districts and the roads that the minimap and the big map show,
/// `pixels` wide and high over the whole map square.
std::shared_ptr<Sprite> PaintCityMap(const RoadPlan& plan, int pixels);
/// Registers the map picture as the resource "Map/City", painted from "City/Plan" on first use.
void RegisterCityMap(Engine& engine);

}  // namespace skarveld
