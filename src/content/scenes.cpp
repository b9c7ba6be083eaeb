#include "content/scenes.h"

#include "content/vehicles/vehicle_resources.h"
#include "core/game_first_scene.h"
#include "core/game_installer.h"
#include "platform/render/camera.h"
#include "platform/scene/engine.h"
#include "save/data_syncer.h"

namespace skarveld {

namespace {
constexpr Color kNightSky = Color::Bytes(8, 12, 38);

void AddCamera(Scene& scene) {
    Camera& camera = scene.CreateObject("Main Camera").AddComponent<Camera>();
    camera.backgroundColor = kNightSky;
}

void BuildBootScene(Scene& scene) {
    AddCamera(scene);
    scene.CreateObject("GameFirstScene").AddComponent<GameFirstScene>();
}

void BuildGameScene(Scene& scene) {
    scene.CreateObject("SceneContext").AddComponent<GameInstaller>();
    scene.CreateObject("DataSyncer").AddComponent<DataSyncer>();
    AddCamera(scene);
    BuildPlayerCar(scene);
}

void BuildMapScene(Scene& scene) { (void)scene; }
}  // namespace

void RegisterGameScenes(Engine& engine) {
    RegisterVehicleResources(engine);
    SceneManager& scenes = engine.Scenes();
    scenes.Register(kBootSceneIndex, "Boot", BuildBootScene);
    scenes.Register(kGameSceneIndex, "Game", BuildGameScene);
    scenes.Register(2, "MapNorth", BuildMapScene);
    scenes.Register(3, "MapSouth", BuildMapScene);
}

}  // namespace skarveld
