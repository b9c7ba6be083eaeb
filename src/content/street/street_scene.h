#pragma once

namespace skarveld {

class CityModel;
class Engine;
class GameControl;
class GameUiController;
class Scene;
enum class CityHalf;

/// Registers the street's resources: the debris of each prop kind with the database that maps the
/// kinds to it, and the three experience box models.
void RegisterStreet(Engine& engine);

/// The breakable props along the sidewalks of one half of the city; the north half also gets the box
/// places' spawners and the park's ball and goals.
void BuildStreetHalf(Scene& scene, const CityModel& city, CityHalf half);

/// The game scene's part of the street: the debris pools' manager, the pedestrian pool and its placer,
/// and the experience box counter with its panels on the HUD.
void BuildStreetLife(Scene& scene, GameUiController& ui, GameControl& control);

}  // namespace skarveld
