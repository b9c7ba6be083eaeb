// The game controller's part in the street: breaking props into pooled debris, calling the pedestrians
// to the sidewalk that the car reaches, stopping or knocking them down, and collecting boxes.

#include "core/broken_object.h"
#include "core/collider_close_detector.h"
#include "core/crash_pool_manager.h"
#include "core/exp_box_spawner.h"
#include "core/game_control.h"
#include "core/pedestrian_control.h"
#include "core/pedestrian_sidewalk_control.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/collider.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/engine.h"
#include "platform/system/number_format.h"
#include "platform/widgets/text.h"
#include "save/save_keys.h"
#include "save/save_manager.h"
#include "ui/game_ui_controller.h"

namespace skarveld {

namespace {
constexpr float kPropReturnDelay = 10.0f;  // s, scaled, before a broken prop stands again
}  // namespace

// The tag alone doesn't break a prop: it also needs a detector, whose MeshID selects the kind of
// debris.
void GameControl::PropContact(Collider& prop) {
    if (auto* detector = prop.GameObject().GetComponent<ColliderCloseDetector>()) {
        Crashed(prop.GameObject(), detector->MeshID);
    }
}

// Null when there is no sidewalk controller or no sidewalk is active; SeaRespawn then has no last
// place to fall back on.
Object* GameControl::ActiveSidewalk() {
    return pedestrianSidewalkControl ? pedestrianSidewalkControl->ActiveSidewalk.Get() : nullptr;
}

void GameControl::SidewalkContact(Object& sidewalk) {
    if (pedestrianSidewalkControl) pedestrianSidewalkControl->SidewalkSet(sidewalk);
}

void GameControl::BoxContact(Collider& box) {
    if (auto* spawner = box.GameObject().GetComponent<ExpBoxSpawner>()) spawner->BoxCollect();
}

bool GameControl::PedestrianContact(Object& pedestrian, bool knockDown) {
    auto* walker = pedestrian.GetComponent<PedestrianControl>();
    // An object that carries the tag but no walker component reports false, so the caller charges
    // no penalty for it.
    if (walker == nullptr) return false;
    if (knockDown) {
        walker->isDeathStatusChange(true);
    } else {
        walker->AnyObstaclesStatusChange(true);  // until the car leaves it
    }
    return true;
}

// Clears the obstacle flag whatever the car's speed was, including for a walker that was knocked
// down and never had it set by this contact.
void GameControl::PedestrianLeft(Object& pedestrian) {
    if (auto* walker = pedestrian.GetComponent<PedestrianControl>()) walker->AnyObstaclesStatusChange(false);
}

void GameControl::PedestrianPenalty() {
    if (gameUiController && gameUiController->GameMainAudioSources) {
        gameUiController->GameMainAudioSources->PlayOneShot(gameUiController->KillSound);
    }
    // Stored as a negative number because CoinPopupStep recognises a loss by its sign and prints
    // it unchanged, here as "-100".
    PopupLoseCoinCount = -kPedestrianPenalty;
    PopupGoldTimer = 1.0f;
    // The wallet may go below zero: a knock-down always costs its price.
    const int total = SaveManager::GetInt(SaveKeys::kTotalCoin, 0) - kPedestrianPenalty;
    SaveManager::SetInt(SaveKeys::kTotalCoin, total);
    if (gameUiController && gameUiController->TotalCoinTextInGame) {
        gameUiController->TotalCoinTextInGame->SetText(NumberFormat::Grouped(total));
    }
}

void GameControl::Crashed(Object& originObject, const std::string& originalMeshNameForPool) {
    if (!poolManager) return;
    // The debris is fetched before the prop is touched, so a failed request leaves the prop
    // standing and starts no return task.
    BrokenObject* debris = poolManager->SpawnBrokenObject(originalMeshNameForPool, originObject.Position(),
                                                          originObject.Rotation(), Vector3(1.0f));
    if (debris == nullptr) return;  // a kind without debris stays standing
    // Debris whose renderer has no mesh of its own borrows the one the prop's detector refers to;
    // a mesh already present is kept.
    if (auto* holder = debris->GetComponent<MeshRenderer>(); holder != nullptr && !holder->mesh) {
        auto* prop = originObject.GetComponent<ColliderCloseDetector>();
        if (prop != nullptr && prop->localMeshSceneEmbiended) holder->mesh = prop->localMeshSceneEmbiended->mesh;
    }
    debris->isUsing = true;
    originObject.SetActive(false);
    // The pool was asked for unit scale. The prop's world scale is applied here, so scaling
    // inherited from its parents is included.
    debris->GameObject().SetLocalScale(originObject.LossyScale());
    activeBrokenObject = debris;
    // The task is started on this component rather than on the prop, which has just been switched
    // off.
    StartTask(PropComeBack(&originObject, debris));
}

// Holds references instead of raw pointers because either object may be gone after the 10 s wait.
// Each is tested separately, so lost debris doesn't keep the prop from returning, and a lost prop
// doesn't keep the debris from its pool.
Task GameControl::PropComeBack(Ref<Object> prop, Ref<BrokenObject> debris) {
    co_await Delay(kPropReturnDelay);
    if (prop) prop->SetActive(true);
    if (debris) {
        debris->isUsing = false;
        debris->ReturnToPool();
    }
}

}  // namespace skarveld
