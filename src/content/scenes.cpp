/*
 * Registers the game's resources and its four scenes with the engine, and holds the function that
 * fills each scene. The boot scene shows its screen and prepares the city, sounds and
 * localization. The game scene is assembled in one long pass, where the player's car, its
 * GameControl and the GameUiController come first and are then handed from builder to builder,
 * which fill in their fields. That makes the order of the calls part of the logic: a builder that
 * looks something up finds only what earlier ones have made. The two map scenes each hold one half
 * of the city.
 */
#include "content/scenes.h"

#include "content/city/city_layers.h"
#include "content/city/city_scene.h"
#include "content/garage/garage_screens.h"
#include "content/garage/pass_screen.h"
#include "content/garage/shop_screens.h"
#include "content/garage/showroom.h"
#include "content/missions/mission_list.h"
#include "content/missions/mission_points.h"
#include "content/missions/result_pass_row.h"
#include "content/phone/phone_screens.h"
#include "content/player_car/player_car_rig.h"
#include "content/player_car/touch_controls.h"
#include "content/police/police_scene.h"
#include "content/screens/boot_screen.h"
#include "content/screens/game_hud.h"
#include "content/screens/hud_keys.h"
#include "content/services/services_screens.h"
#include "content/sounds/companion_voice.h"
#include "content/sounds/sound_bank.h"
#include "content/street/street_scene.h"
#include "content/traffic/traffic_scene.h"
#include "content/vehicles/vehicle_resources.h"
#include "core/game_control.h"
#include "core/game_first_scene.h"
#include "core/game_installer.h"
#include "localization/localize_manager.h"
#include "localization/ui_fill_dropdown.h"
#include "localization/word_resources.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/scene/engine.h"
#include "platform/vehicle/chase_camera.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_scene.h"
#include "save/data_syncer.h"
#include "ui/character_voice_control.h"
#include "ui/game_ui_controller.h"

namespace skarveld {

namespace {
constexpr Color kNightSky = Color::Bytes(8, 12, 38);
// The height of 1 m is measured from the floor's top face, which lies at y = 0, so the spawn point
// hangs 1 m clear of it.
const Vector3 kGarageSpot{1300.0f, 1.0f, 1300.0f};  // m, the showroom away from the streets
constexpr float kGarageFloorSize = 40.0f;           // m
constexpr float kFloorThickness = 1.0f;             // m

Camera& AddCamera(Scene& scene) {
    Camera& camera = scene.CreateObject("Main Camera").AddComponent<Camera>();
    camera.backgroundColor = kNightSky;
    return camera;
}

void BuildBootScene(Scene& scene) {
    AddCamera(scene);
    BuildBootScreen(scene);
    PrepareCity(scene.GetEngine());  // made during the boot scene's wait instead of after it
    PrepareSounds(scene.GetEngine());
    LocalizeManager::Prepare(scene.GetEngine());
    // Added last, so the component joins the scene only after the preparation calls above have
    // returned.
    scene.CreateObject("GameFirstScene").AddComponent<GameFirstScene>();
}

/// The player's car: the built body on its wheels and the game controller that spawns it. The spawn
/// points and the garage entrance come with the map.
GameControl& AddPlayerCar(Scene& scene, Object& car, ChaseCamera& camera) {
    car.SetTag("Player");
    // BuildPlayerCar is an argument here, so the body is complete before RigPlayerCar starts on
    // it. GameControl joins the same object after both.
    RigPlayerCar(scene, car, BuildPlayerCar(scene, &car), camera);
    return car.AddComponent<GameControl>();
}

void BuildGameScene(Scene& scene) {
    scene.CreateObject("SceneContext").AddComponent<GameInstaller>();
    scene.CreateObject("DataSyncer").AddComponent<DataSyncer>();
    scene.CreateObject("VehicleScene").AddComponent<VehicleScene>();
    Object& rig = scene.CreateObject("GameCameraParent");
    // The camera is a child of the rig, so moving the rig carries it along. AddCamera makes a
    // camera without a parent, which is why it isn't used here.
    Camera& camera = scene.CreateObject("Main Camera", &rig).AddComponent<Camera>();
    camera.backgroundColor = kNightSky;
    ChaseCamera& chase = camera.GameObject().AddComponent<ChaseCamera>();
    // What the camera may not pass into is what one sees: the traffic zone's box riding with the car,
    // the waypoints, the sensors and the marked places are not walls.
    chase.occluderMask = ~(CityLayers::Mask(CityLayers::kTrafficZone) | CityLayers::Mask(CityLayers::kWaypoint) |
                           CityLayers::Mask(CityLayers::kTrafficSensor) | CityLayers::Mask(CityLayers::kPlace) |
                           CityLayers::Mask(CityLayers::kWater));

    Object& car = scene.CreateObject("PlayerCar");
    GameControl& control = AddPlayerCar(scene, car, chase);
    GameUiController& ui = BuildGameHud(scene, car, rig);
    ui.gameCamera = &camera;
    ui.GameObject().AddComponent<HudKeys>();
    AddTouchControls(scene);
    Object& garage = scene.CreateObject("GarageSpawnPoint");
    garage.SetPosition(kGarageSpot);
    // The showroom's floor, far from the streets: the garage's car stands on it.
    Object& floor = scene.CreateObject("GarageFloor");
    floor.SetLayer(CityLayers::kGround);
    // A box is placed by its centre: at y = -0.5 with a thickness of 1, its top face is at y = 0.
    // With a side of 40 m round 1300, it spans 1280 to 1320 in x and z.
    floor.SetPosition({kGarageSpot.x, -kFloorThickness * 0.5f, kGarageSpot.z});
    floor.AddComponent<BoxCollider>().SetSize({kGarageFloorSize, kFloorThickness, kGarageFloorSize});
    ui.garageSpawnPoint = &garage;
    Showroom showroom = BuildShowroom(scene, kGarageSpot);
    ui.GarageModel = showroom.model;
    ui.MenuCamera = showroom.camera;
    // BuildGarage runs first, and its result feeds the shop screens.
    BuildShopScreens(BuildGarage(scene, ui, showroom));
    // Found by name, so whatever creates this object has to stay above this line.
    control.MiniMapGarageObj = scene.Find("MiniMapGarageObj", true);
    CharacterVoiceControl& voice =
        AddCompanionVoice(scene.CreateObject("CharacterVoice"), scene.GetEngine().Application().contentFolder);
    // The language choice: text and voice follow the stored pick, or the system language at first.
    UIFillDropdown& language = scene.CreateObject("LanguageScript").AddComponent<UIFillDropdown>();
    // The callback holds a Ref instead of a plain reference, because the dropdown may outlive the
    // voice object. Once that is gone, Get gives null and the picked index is dropped.
    language.characterVoiceControl.apply = [voice = Ref<CharacterVoiceControl>(&voice)](int index) {
        if (CharacterVoiceControl* live = voice.Get()) live->SelectedVoiceLanguageIndex = index;
    };
    ui.LanguageScript = &language;
    BuildTraffic(scene);
    BuildPhone(scene, ui);
    BuildMissionPoints(scene, ui, control, car);
    BuildMissionList(scene, ui);
    BuildServices(scene, ui);
    BuildStreetLife(scene, ui, control);
    // Must follow the HUD and the mission points. BuildPursuit hangs the police HUD on the parent
    // of the object named "Minimap" and skips it if there is none, and it gives start slots only
    // to the RacePoints already in the scene.
    BuildPursuit(scene, ui, control, car);
    BuildResultPassRow(ui, BuildGamePass(scene));
}

void BuildMapNorth(Scene& scene) { BuildCityHalf(scene, CityHalf::North); }

void BuildMapSouth(Scene& scene) { BuildCityHalf(scene, CityHalf::South); }
}  // namespace

void RegisterGameScenes(Engine& engine) {
    RegisterWordResources(engine.Assets());
    RegisterSounds(engine);
    RegisterCity(engine);
    RegisterVehicleResources(engine);
    RegisterServices(engine);
    RegisterStreet(engine);
    SceneManager& scenes = engine.Scenes();
    scenes.Register(kBootSceneIndex, "Boot", BuildBootScene);
    scenes.Register(kGameSceneIndex, "Game", BuildGameScene);
    // The map indices are plain numbers here, so code that loads a map half by index has to use
    // the same 2 and 3.
    scenes.Register(2, "MapNorth", BuildMapNorth);
    scenes.Register(3, "MapSouth", BuildMapSouth);
}

}  // namespace skarveld
