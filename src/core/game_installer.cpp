#include "core/game_installer.h"

#include "car/car_and_upgrades.h"
#include "car/car_assistant.h"
#include "car/car_vehicle_hooks.h"
#include "car/exhaust_control.h"
#include "core/crash_pool_manager.h"
#include "core/crash_prefab_database.h"
#include "core/exp_box_control.h"
#include "core/game_control.h"
#include "core/pedestrian_sidewalk_control.h"
#include "core/traffic_control.h"
#include "garage/game_pass_control.h"
#include "garage/garage_controller.h"
#include "missions/ai_player_control.h"
#include "missions/navigation_debugger.h"
#include "missions/police_car_control.h"
#include "platform/scene/engine.h"
#include "platform/vehicle/vehicle_scene.h"
#include "services/achievement_manager.h"
#include "services/ad_manager.h"
#include "services/earn_car_control.h"
#include "services/play_services_control.h"
#include "ui/character_voice_control.h"
#include "ui/game_ui_controller.h"

namespace skarveld {

namespace {
/// Binds the scene's one component of type T, if the scene has it.
template <class T>
void BindSceneSingle(Scene& scene, Container& container) {
    std::vector<T*> found = scene.FindAll<T>(true);
    if (!found.empty()) container.BindInstance<T>(*found.front());
}
}  // namespace

void GameInstaller::InstallBindings(Container& container) {
    // The managers bind here, in this order, as the scene gains them.
    Scene& scene = GameObject().GetScene();
    BindSceneSingle<VehicleScene>(scene, container);
    BindSceneSingle<GameControl>(scene, container);
    BindSceneSingle<GameUiController>(scene, container);
    BindSceneSingle<CarAndUpgrades>(scene, container);
    BindSceneSingle<CharacterVoiceControl>(scene, container);
    BindSceneSingle<CarAssistant>(scene, container);
    BindSceneSingle<ExhaustControl>(scene, container);
    BindSceneSingle<GarageController>(scene, container);
    BindSceneSingle<TrafficControl>(scene, container);
    BindSceneSingle<NavigationDebugger>(scene, container);
    BindSceneSingle<AdManager>(scene, container);
    BindSceneSingle<EarnCarControl>(scene, container);
    BindSceneSingle<PlayServicesControl>(scene, container);
    BindSceneSingle<AchievementManager>(scene, container);
    BindSceneSingle<CrashPoolManager>(scene, container);
    BindSceneSingle<PedestrianSidewalkControl>(scene, container);
    BindSceneSingle<ExpBoxControl>(scene, container);
    crashDatabase_ = GetEngine().Assets().Load<CrashPrefabDatabase>(kCrashDatabasePath);
    if (crashDatabase_) BindCrashPools(scene, container, *crashDatabase_);
    BindSceneSingle<PoliceCarControl>(scene, container);
    BindSceneSingle<AiPlayerControl>(scene, container);
    BindSceneSingle<GamePassControl>(scene, container);
    std::vector<CarVehicleHooks*> hooks = scene.FindAll<CarVehicleHooks>(true);
    if (!hooks.empty()) container.BindInstance<VehicleGameHooks>(*hooks.front());
}

}  // namespace skarveld
