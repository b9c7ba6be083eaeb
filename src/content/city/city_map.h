#pragma once

#include <functional>
#include <memory>

namespace skarveld {

class Engine;
class RoadPlan;
class Sprite;

/// The map picture's side in map units, one per metre, centred on the island's middle.
constexpr float kCityMapSize = 2848.679f;
constexpr int kCityMapPixels = 2849;  // one per metre over the map's square

/// Draws the top-down map of the sea, the districts and the roads that the minimap and the big map show,
/// `pixels` wide and high over the whole map square.
std::shared_ptr<Sprite> PaintCityMap(const RoadPlan& plan, int pixels);
/// Registers the map picture as the resource "Map/City", painted from "City/Plan" on first use
/// unless `prepared` hands over one painted ahead.
void RegisterCityMap(Engine& engine, const std::function<std::shared_ptr<Sprite>()>& prepared = nullptr);

}  // namespace skarveld
