// The player car's contacts with the street: props that break, sidewalks that call the pedestrians,
// experience boxes, pedestrians who stop or fall, and the sea.

#include <vector>

#include "core/broken_object.h"
#include "core/collider_close_detector.h"
#include "core/crash_pool_manager.h"
#include "core/exp_box_spawner.h"
#include "core/game_control.h"
#include "core/pedestrian_control.h"
#include "core/pedestrian_sidewalk_control.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/engine.h"
#include "platform/system/number_format.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/widgets/text.h"
#include "save/save_keys.h"
#include "save/save_manager.h"
#include "ui/game_ui_controller.h"

namespace skarveld {

namespace {
constexpr float kPropReturnDelay = 10.0f;  // s, scaled, before a broken prop stands again
constexpr float kKnockDownSpeed = 6.0f;    // km/h above which a pedestrian falls instead of stopping
constexpr int kPedestrianPenalty = 100;    // coins taken for knocking a pedestrian down
}  // namespace

void GameControl::OnTriggerEnter(Collider& other) {
    Object& object = other.GameObject();
    if (object.CompareTag("BrokenObject")) {
        if (auto* prop = object.GetComponent<ColliderCloseDetector>()) Crashed(object, prop->MeshID);
    } else if (object.CompareTag("Sea")) {
        SeaRespawn();
    } else if (object.CompareTag("Sidewalk")) {
        if (pedestrianSidewalkControl) pedestrianSidewalkControl->SidewalkSet(object);
    } else if (object.CompareTag("ExpBox")) {
        if (auto* spawner = object.GetComponent<ExpBoxSpawner>()) spawner->BoxCollect();
    }
}

void GameControl::OnCollisionEnter(const Collision& collision) {
    Object& object = collision.GameObject();
    if (!object.CompareTag("Pedestrian")) return;
    auto* pedestrian = object.GetComponent<PedestrianControl>();
    if (pedestrian == nullptr) return;
    VehicleController* car = Vehicle();
    if (car == nullptr || car->Speed() <= kKnockDownSpeed) {
        pedestrian->AnyObstaclesStatusChange(true);
        return;
    }
    pedestrian->isDeathStatusChange(true);
    if (gameUiController && gameUiController->GameMainAudioSources) {
        gameUiController->GameMainAudioSources->PlayOneShot(gameUiController->KillSound);
    }
    PopupLoseCoinCount = -kPedestrianPenalty;
    PopupGoldTimer = 1.0f;
    // The wallet may go below zero: a knock-down always costs its price.
    const int total = SaveManager::GetInt(SaveKeys::kTotalCoin, 0) - kPedestrianPenalty;
    SaveManager::SetInt(SaveKeys::kTotalCoin, total);
    if (gameUiController && gameUiController->TotalCoinTextInGame) {
        gameUiController->TotalCoinTextInGame->SetText(NumberFormat::Grouped(total));
    }
}

void GameControl::OnCollisionExit(const Collision& collision) {
    Object& object = collision.GameObject();
    if (!object.CompareTag("Pedestrian")) return;
    if (auto* pedestrian = object.GetComponent<PedestrianControl>()) pedestrian->AnyObstaclesStatusChange(false);
}

void GameControl::SeaRespawn() {
    PedestrianSidewalkControl* sidewalks = pedestrianSidewalkControl.Get();
    if (sidewalks != nullptr && sidewalks->ActiveSidewalk) SpawnPlayer(*sidewalks->ActiveSidewalk);
}

void GameControl::Crashed(Object& originObject, const std::string& originalMeshNameForPool) {
    if (!poolManager) return;
    BrokenObject* debris = poolManager->SpawnBrokenObject(originalMeshNameForPool, originObject.Position(),
                                                          originObject.Rotation(), Vector3(1.0f));
    if (debris == nullptr) return;  // a kind without debris stays standing
    if (auto* holder = debris->GetComponent<MeshRenderer>(); holder != nullptr && !holder->mesh) {
        auto* prop = originObject.GetComponent<ColliderCloseDetector>();
        if (prop != nullptr && prop->localMeshSceneEmbiended) holder->mesh = prop->localMeshSceneEmbiended->mesh;
    }
    debris->isUsing = true;
    originObject.SetActive(false);
    debris->GameObject().SetLocalScale(originObject.LossyScale());
    activeBrokenObject = debris;
    StartTask(PropComeBack(&originObject, debris));
}

Task GameControl::PropComeBack(Ref<Object> prop, Ref<BrokenObject> debris) {
    co_await Delay(kPropReturnDelay);
    if (prop) prop->SetActive(true);
    if (debris) {
        debris->isUsing = false;
        debris->ReturnToPool();
    }
}

}  // namespace skarveld
