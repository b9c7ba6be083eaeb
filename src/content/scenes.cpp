#include "content/scenes.h"

#include "content/city/city_scene.h"

#include "core/game_first_scene.h"
#include "core/game_installer.h"
#include "platform/render/camera.h"
#include "platform/scene/engine.h"
#include "save/data_syncer.h"

namespace skarveld {

namespace {
constexpr Color kNightSky = Color::Bytes(8, 12, 38);

Camera& AddCamera(Scene& scene) {
    Camera& camera = scene.CreateObject("Main Camera").AddComponent<Camera>();
    camera.backgroundColor = kNightSky;
    return camera;
}

void BuildBootScene(Scene& scene) {
    AddCamera(scene);
    scene.CreateObject("GameFirstScene").AddComponent<GameFirstScene>();
}

void BuildGameScene(Scene& scene) {
    scene.CreateObject("SceneContext").AddComponent<GameInstaller>();
    scene.CreateObject("DataSyncer").AddComponent<DataSyncer>();
    // Until the player's car brings its own camera, the view stands on the downtown avenue at a car's height.
    Camera& camera = AddCamera(scene);
    camera.GameObject().SetPositionAndRotation({6.0f, 1.4f, -100.0f}, Euler(2.0f, 0.0f, 0.0f));
    scene.CreateObject("CityLoader").AddComponent<CityLoader>();
}

void BuildMapNorth(Scene& scene) { BuildCityHalf(scene, CityHalf::North); }
void BuildMapSouth(Scene& scene) { BuildCityHalf(scene, CityHalf::South); }
}  // namespace

void RegisterGameScenes(Engine& engine) {
    RegisterCity(engine);
    SceneManager& scenes = engine.Scenes();
    scenes.Register(kBootSceneIndex, "Boot", BuildBootScene);
    scenes.Register(kGameSceneIndex, "Game", BuildGameScene);
    scenes.Register(2, "MapNorth", BuildMapNorth);
    scenes.Register(3, "MapSouth", BuildMapSouth);
}

}  // namespace skarveld
