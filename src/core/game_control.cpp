#include "core/game_control.h"

#include <limits>

#include "car/car_and_upgrades.h"
#include "car/car_assistant.h"
#include "car/car_info.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/particle_system.h"
#include "platform/scene/engine.h"
#include "platform/system/log.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_scene.h"
#include "platform/widgets/canvas.h"
#include "platform/widgets/text.h"
#include "ui/game_ui_controller.h"

namespace skarveld {

namespace {
constexpr float kFirstSpawnDelay = 0.2f;      // s, scaled, before the first spawn may happen
constexpr float kSpawnFreeze = 1.0f;          // s the car stays frozen after a spawn
constexpr float kSpawnRayLength = 30.0f;      // m searched below a spawn point for the ground
constexpr float kSpawnHeight = 0.94f;         // m above the ground hit
constexpr float kFlashFadeRate = 2.0f;        // 1/s, the respawn flash's approach to clear
constexpr float kFlashGone = 0.02f;           // alpha at which the flash counts as gone
constexpr float kElectricNitro = 20.0f;       // nitro reserve above which the cartoon spark shows
constexpr float kFlySpeed = 200.0f;           // km/h above which the cartoon speed effect shows
constexpr float kGarageMarkerRange = 240.0f;  // m, nearer than this the minimap marker hides
constexpr float kRainMaxTilt = 80.0f;         // degrees of rain slant, one per km/h
constexpr float kRainSpeedPerKmh = 0.01f;     // rain simulation speed per km/h
constexpr float kRainMinSimulation = 0.4f;
constexpr float kRainMaxSimulation = 1.4f;
constexpr float kSplashPerKmh = 1.0f / 6.0f;  // particles per second per km/h
constexpr float kSplashMaxRate = 12.0f;       // particles per second

void Show(const Ref<Object>& object, bool shown) {
    if (Object* target = object.Get(); target != nullptr && target->ActiveSelf() != shown) target->SetActive(shown);
}

void Freeze(Rigidbody* body, bool frozen) {
    if (body == nullptr) return;
    if (frozen) {
        // A spawn is a fresh start: the motion before it must not carry over.
        body->SetVelocity(Vector3(0.0f));
        body->SetAngularVelocity(Vector3(0.0f));
    }
    body->SetKinematic(frozen);
    body->SetConstraints(frozen ? kFreezeAll : kFreezeNone);
    body->SetInterpolation(frozen ? RigidbodyInterpolation::None : RigidbodyInterpolation::Interpolate);
}
}  // namespace

void GameControl::OnStart() {
    cachedRigidbody = GetComponent<Rigidbody>();
    cachedChassisRB = ChassisBody();
    if (gameUiController && gameUiController->PopupCoinText) {
        popupCoinScaleTarget = gameUiController->PopupCoinText->GameObject().Parent();
    }
    if (gameUiController && gameUiController->FlashEffect) gameUiController->FlashEffect->SetAlpha(0.0f);
    StartTask(FirstSpawn());
    Object& marker = GameObject().GetScene().CreateObject("GarageRotObject", &GameObject());
    marker.SetLocalPosition(Vector3(0.0f));
    GarageRotObject = &marker;
}

Task GameControl::FirstSpawn() {
    co_await Delay(kFirstSpawnDelay);
    co_await WaitUntil([this] { return gameUiController && gameUiController->allMapLoaded; });
    if (PlayerSpawnPosList.empty()) co_return;
    int pick = GetEngine().Rand().Range(0, static_cast<int>(PlayerSpawnPosList.size()));
    SpawnPlayer(*PlayerSpawnPosList[static_cast<std::size_t>(pick)]);
}

void GameControl::SpawnPlayer(Object& PlayerSpawnPos) {
    Spawning = true;
    spawnTimer = kSpawnFreeze;
    ReSpawn = true;
    aaPlayerSpawnPos = &PlayerSpawnPos;
    if (gameUiController) {
        GameUiController& ui = *gameUiController;
        ui.GameLoadingAlphaValue = 1.0f;
        if (ui.GarageLoading) ui.GarageLoading->SetAlpha(1.0f);
        if (ui.GameLoading) ui.GameLoading->SetAlpha(1.0f);
    }
    FreezeBodies(true);
    float drop = GroundDropBelow(PlayerSpawnPos);
    Vector3 at = PlayerSpawnPos.Position();
    GameObject().SetPosition({at.x, at.y - drop + kSpawnHeight, at.z});
    GameObject().SetEulerAngles(PlayerSpawnPos.EulerAngles());
    FreezeTruckTrailer(true);
    const Vector3 placed = GameObject().Position();
    Log::Info("player car placed at {:.1f} {:.1f} {:.1f}", placed.x, placed.y, placed.z);
}

// Where the car stood at the end tells a run's log how far the player got since the last placing.
void GameControl::OnApplicationQuit() {
    const Vector3 at = GameObject().Position();
    Log::Info("player car at {:.1f} {:.1f} {:.1f} when the game quit", at.x, at.y, at.z);
}

void GameControl::SpawnFinish() {
    FreezeBodies(false);
    FreezeTruckTrailer(false);
    Spawning = false;
}

void GameControl::FreezeBodies(bool frozen) {
    Rigidbody* own = cachedRigidbody.Get();
    Rigidbody* chassis = ChassisBody();
    Freeze(own, frozen);
    if (chassis != own) Freeze(chassis, frozen);
}

Rigidbody* GameControl::ChassisBody() {
    if (!cachedChassisRB) {
        if (VehicleController* car = Vehicle()) cachedChassisRB = car->Body();
    }
    return cachedChassisRB.Get();
}

float GameControl::GroundDropBelow(const Object& spawnPoint) {
    Vector3 origin = spawnPoint.Position();
    Vector3 down = Normalized(-spawnPoint.Up());
    // The car's own colliders are not ground: respawning where it stands must not stack it on itself.
    for (const RaycastHit& hit : PhysicsWorld::Of(GetEngine()).RaycastAll(origin, down, kSpawnRayLength, groundLayer)) {
        Object* owner = hit.rigidbody != nullptr ? &hit.rigidbody->GameObject() : nullptr;
        if (owner != nullptr && (owner == &GameObject() || owner->IsChildOf(GameObject()))) continue;
        return origin.y - hit.point.y;
    }
    return 0.0f;
}

void GameControl::OnUpdate() {
    SpawnTimerStep();
    CartoonEffectsStep();
    ComboControl();
    RespawnFlashStep();
    LastMissionTimer += Time().deltaTime;
    LastPoliceTimer += Time().deltaTime;
    CoinPopupStep();
    GarageMarkerStep();
    RainStep();
}

void GameControl::SpawnTimerStep() {
    if (!Spawning) return;
    if (spawnTimer > 0.0f) {
        spawnTimer -= Time().deltaTime;
    } else {
        SpawnFinish();
    }
}

void GameControl::CartoonEffectsStep() {
    if (!gameUiController || !gameUiController->CartoonEffects) return;
    VehicleController* car = Vehicle();
    if (car == nullptr) return;
    Show(ElectricEffect, car->boostInput > 0.0f && car->NitroAmount() > kElectricNitro);
    Show(FlyEffect, CarSpeed() > kFlySpeed);
}

void GameControl::RespawnFlashStep() {
    if (!ReSpawn) return;
    CanvasGroup* flash = gameUiController ? gameUiController->FlashEffect.Get() : nullptr;
    if (flash == nullptr) {
        ReSpawn = false;  // no flash to wait for
        return;
    }
    flash->SetAlpha(Mathf::Lerp(flash->Alpha(), 0.0f, Mathf::Clamp01(kFlashFadeRate * Time().deltaTime)));
    if (flash->Alpha() <= kFlashGone) {
        flash->SetAlpha(0.0f);
        ReSpawn = false;
    }
}

void GameControl::GarageMarkerStep() {
    if (!GaragePoint) return;
    DistanceToGarage = Distance(GaragePoint->Position(), GameObject().Position());
    bool far = DistanceToGarage > kGarageMarkerRange;
    Show(MiniMapGarageObj, far);
    if (far && GarageRotObject && MiniMapGarageObj) {
        GarageRotObject->LookAt(GaragePoint->Position());
        MiniMapGarageObj->SetLocalEulerAngles({0.0f, 0.0f, -GarageRotObject->LocalEulerAngles().y});
    }
}

void GameControl::RainStep() {
    float speed = 0.0f;
    if (VehicleController* car = Vehicle()) speed = car->Speed();
    if (rainParent) {
        Vector3 angles = rainParent->LocalEulerAngles();
        angles.x = Mathf::Clamp(speed, 0.0f, kRainMaxTilt);
        rainParent->SetLocalEulerAngles(angles);
    }
    if (rainParticle) {
        rainParticle->simulationSpeed = Mathf::Clamp(speed * kRainSpeedPerKmh, kRainMinSimulation, kRainMaxSimulation);
    }
    if (tireSplashWaterParticle) {
        bool raining = rainParent && rainParent->ActiveInHierarchy();
        tireSplashWaterParticle->emissionRate =
            raining ? Mathf::Clamp(speed * kSplashPerKmh, 0.0f, kSplashMaxRate) : 0.0f;
    }
}

VehicleController* GameControl::Vehicle() const {
    if (CarAssistant* assistant = carAssistant.Get(); assistant != nullptr && assistant->VehicleControl) {
        return assistant->VehicleControl.Get();
    }
    return vehicleScene ? vehicleScene->ActivePlayerVehicle() : nullptr;
}

float GameControl::CarSpeed() const {
    if (carAssistant) return carAssistant->Speed;
    VehicleController* car = Vehicle();
    return car != nullptr ? car->Speed() : 0.0f;
}

void GameControl::FreezeTruckTrailer(bool frozen) {
    CarInfo* body = carAndUpgrades ? carAndUpgrades->SelectedCarInfo.Get() : nullptr;
    Object* trailer = body != nullptr ? body->TruckTrailer.Get() : nullptr;
    if (trailer == nullptr || !trailer->ActiveSelf()) return;
    // A trailer left swinging from the last stop would drag the cab off the spawn point.
    if (frozen) trailer->SetLocalEulerAngles(Vector3(0.0f));
    if (Rigidbody* hitch = trailer->GetComponent<Rigidbody>()) hitch->SetKinematic(frozen);
}

}  // namespace skarveld
