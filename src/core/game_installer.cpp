#include "core/game_installer.h"

#include <type_traits>
#include <typeinfo>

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
/// The scene's components, inactive objects included, in the order that a search of the scene meets
/// them: one walk serves every binding below.
class SceneComponents {
public:
    explicit SceneComponents(const Scene& scene) : all_(scene.FindAll<Component>(true)) {}

    /// The first component of type T. The managers are final classes, so a component is one of them
    /// exactly when its type is T, which is cheaper to ask than a cast.
    template <class T>
    T* First() const {
        static_assert(std::is_final_v<T>);
        for (Component* component : all_) {
            if (typeid(*component) == typeid(T)) return static_cast<T*>(component);
        }
        return nullptr;
    }

private:
    std::vector<Component*> all_;
};

/// Binds the scene's one component of type T, if the scene has it.
template <class T>
void BindSceneSingle(const SceneComponents& components, Container& container) {
    if (T* found = components.First<T>()) container.BindInstance<T>(*found);
}
}  // namespace

void GameInstaller::InstallBindings(Container& container) {
    // The managers bind here, in this order, as the scene gains them.
    Scene& scene = GameObject().GetScene();
    const SceneComponents found(scene);
    BindSceneSingle<VehicleScene>(found, container);
    BindSceneSingle<GameControl>(found, container);
    BindSceneSingle<GameUiController>(found, container);
    BindSceneSingle<CarAndUpgrades>(found, container);
    BindSceneSingle<CharacterVoiceControl>(found, container);
    BindSceneSingle<CarAssistant>(found, container);
    BindSceneSingle<ExhaustControl>(found, container);
    BindSceneSingle<GarageController>(found, container);
    BindSceneSingle<TrafficControl>(found, container);
    BindSceneSingle<NavigationDebugger>(found, container);
    BindSceneSingle<AdManager>(found, container);
    BindSceneSingle<EarnCarControl>(found, container);
    BindSceneSingle<PlayServicesControl>(found, container);
    BindSceneSingle<AchievementManager>(found, container);
    BindSceneSingle<CrashPoolManager>(found, container);
    BindSceneSingle<PedestrianSidewalkControl>(found, container);
    BindSceneSingle<ExpBoxControl>(found, container);
    crashDatabase_ = GetEngine().Assets().Load<CrashPrefabDatabase>(kCrashDatabasePath);
    if (crashDatabase_) BindCrashPools(scene, container, *crashDatabase_);
    BindSceneSingle<PoliceCarControl>(found, container);
    BindSceneSingle<AiPlayerControl>(found, container);
    BindSceneSingle<GamePassControl>(found, container);
    if (CarVehicleHooks* hooks = found.First<CarVehicleHooks>()) container.BindInstance<VehicleGameHooks>(*hooks);
}

}  // namespace skarveld
