#pragma once

#include <memory>

#include <vector>

#include "platform/scene/component.h"

namespace skarveld {

class GameUiController;

class Camera;
class CityModel;
class Collider;
class GameControl;
class TrafficControl;
class Engine;
class Scene;

/// The two map scenes: the north half holds the road graph, the marked places, the sea and the sky
/// beside its buildings; the south half only its buildings and roads.
enum class CityHalf { North, South };

/// Registers the city's resources: "City/Model" (the city made from the road plan) and "Map/City"
/// (the map picture for the minimap and the big map).
void RegisterCity(Engine& engine);
/// Starts making the city, its map picture and its navigation mesh on a worker thread, so that the
/// map scenes find them ready; the boot scene calls it while it waits. Later loads that come before
/// the work is done wait for it. Calling it again, or once the city is made, does nothing.
void PrepareCity(Engine& engine);
/// Fills a map scene with its half of the city; without a road plan it logs an error and stays empty.
void BuildCityHalf(Scene& scene, CityHalf half);

/// Hands the city's spawn points, garage entrance, railway collider and ground layer to the game
/// controller, which lives in the game scene and knows nothing of the map until it comes in.
class CityPlaces final : public Component {
public:
    std::vector<Ref<Object>> spawnPoints;
    Ref<Object> garagePoint;
    Ref<Collider> trainWay;
    Ref<Object> junctions;  ///< The parent of the road graph's junctions, for the traffic zone.

private:
    void OnEnable() override;

    Injected<GameControl> gameControl{this};
    Injected<TrafficControl> trafficControl{this};
};

/// Keeps the night sky's dome centred on the camera that draws the city.
class SkyDome final : public Component {
private:
    int ExecutionOrder() const override { return 10000; }  // after the cameras have moved
    void OnLateUpdate() override;

    /// The camera found last; looked for again only once it stops drawing, since a search walks
    /// every object of the loaded scenes.
    Ref<Camera> camera_;
};

/// Gives the drawing its rainy night: fog, moonlight, ambient, glow, grading and the sky's reflection.
class CityAtmosphere final : public Component {
private:
    void OnStart() override;
    /// The garage brings its own fog and reflection; the city's come back when the player does.
    void OnLateUpdate() override;
    void Apply();

    Injected<GameUiController> gameUiController{this};
    bool applied_ = false;
};

/// Bakes the navigation mesh of the whole island when the map comes in.
class CityNavigation final : public Component {
public:
    std::shared_ptr<const CityModel> model;

private:
    void OnStart() override;
};

}  // namespace skarveld
