// The HUD's own work each frame and late in each frame: notification timers, the jump distance and
// its record, the screen glitch, the bust fade, the minimap and nitro bar, the garage and pass
// buttons, and the loading overlays.

#include <cmath>

#include "core/game_control.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/engine.h"
#include "platform/system/random.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/wheel_unit.h"
#include "platform/widgets/canvas.h"
#include "platform/widgets/image.h"
#include "platform/widgets/rect_transform.h"
#include "platform/widgets/slider.h"
#include "platform/widgets/text.h"
#include "save/save_keys.h"
#include "save/save_manager.h"
#include "ui/game_ui_controller.h"

namespace skarveld {

namespace {
constexpr float kMinimumAirTime = 0.05f;         // s airborne before a jump is measured
constexpr float kMinimumJumpSpeedSquared = 600;  // (m/s)², about 24.5 m/s
constexpr float kShownJumpDistance = 10.0f;      // m, shorter jumps are measured but not shown
constexpr float kJumpRecordShown = 3.0f;         // s the record panel stays
constexpr int kGlitchFlashes = 8;                // flashes of one screen-glitch burst
constexpr float kGlitchMinInterval = 0.04f;      // s between flashes
constexpr float kGlitchMaxInterval = 0.08f;      // s
constexpr float kGlitchMinAlpha = 0.01f;
constexpr float kBustFadeRate = 0.5f;        // alpha per second of the bust result
constexpr float kContinueDrainRate = 0.25f;  // fill per second of the continue countdown
constexpr float kMinimapStandingZoom = 0.96f;
constexpr float kMinimapZoomPerKmh = 1.0f / 700.0f;
constexpr float kMinimapZoomRate = 8.0f;  // 1/s
constexpr float kLoadingFadeRate = 2.0f;  // alpha per second
constexpr float kUnsetFlyPoint = 1e-10f;  // m², a jump start this close to the origin is unset

void Show(const Ref<Object>& object, bool shown) {
    if (Object* target = object.Get(); target != nullptr && target->ActiveSelf() != shown) target->SetActive(shown);
}

bool Shown(const Ref<Object>& object) { return object && object->ActiveInHierarchy(); }

/// "23 M": a whole distance prints without decimals.
std::string MetresText(float metres) {
    if (metres == std::floor(metres)) return std::to_string(static_cast<long long>(metres)) + " M";
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g M", metres);
    return buffer;
}
}  // namespace

void GameUiController::NotificationTimers() {
    if (!Shown(NotificationPanel)) return;
    if (MissionPending() || Shown(PhonePanel) || IsPlayerInGarage) {
        NotificationDismiss();
        NotificationCloseTimer = 0.0f;
    } else if (NotificationCloseTimer < 0.0f) {
        NotificationDismiss();
    } else {
        NotificationCloseTimer -= Time().deltaTime;
    }
    if (NotificationReadTimerSlider) NotificationReadTimerSlider->SetValue(NotificationCloseTimer);
}

void GameUiController::DialogueTimerStep() {
    if (MissionPending() || Shown(PhonePanel) || IsPlayerInGarage) return;
    if (DialogueTimer < 0.0f) {
        OpenMessagesNotification();
    } else {
        DialogueTimer -= Time().deltaTime;
    }
}

void GameUiController::JumpStep() {
    VehicleController* car = Vehicle();
    if (car == nullptr || (gameControl && gameControl->ReSpawn)) return;
    bool grounded = false;
    for (WheelUnit* wheel : car->Wheels()) grounded = grounded || wheel->IsGrounded();
    if (grounded) {
        LandJump();
        return;
    }
    flyTimer += Time().deltaTime;
    if (HelicopterPlayerActive || IsPlayerInGarage || flyTimer <= kMinimumAirTime) return;
    Rigidbody* body = car->Body();
    if (body == nullptr || SqrMagnitude(body->Velocity()) <= kMinimumJumpSpeedSquared) return;
    Vector3 at = car->GameObject().Position();
    if (SqrMagnitude(FlyPoint) < kUnsetFlyPoint) FlyPoint = at;
    FlyDistance = std::nearbyint(Distance(FlyPoint, at));  // halves to even, the default rounding mode
    if (FlyDistance > kShownJumpDistance) {
        Show(FlyPanel, true);
        if (FlyDistanceText) FlyDistanceText->SetText(MetresText(FlyDistance));
    }
}

void GameUiController::LandJump() {
    if (FlyDistance > 0.0f) {
        // Only a greater distance is a record; a tie leaves the saved one alone.
        if (FlyDistance > SaveManager::GetFloat(SaveKeys::kFlyDistance, 0.0f)) {
            SaveManager::SetFloat(SaveKeys::kFlyDistance, FlyDistance);
            Show(FlyRecordPanel, true);
            if (FlyRecordText) FlyRecordText->SetText(MetresText(FlyDistance));
            Schedule(&GameUiController::FlyRecordClose, kJumpRecordShown);
        }
        FlyDistance = 0.0f;
        flyTimer = 0.0f;
        Show(FlyPanel, false);
    }
    FlyPoint = Vector3(0.0f);
}

void GameUiController::ScreenGlitchStep() {
    if (ScreenErrorCount >= kGlitchFlashes) {
        if (ScreenErrorEffect) ScreenErrorEffect->SetAlpha(0.0f);
        return;
    }
    if (ScreenErrorTimer > 0.0f) {
        ScreenErrorTimer -= Time().deltaTime;
        return;
    }
    Random& random = GetEngine().Rand();
    ScreenErrorTimer = random.Range(kGlitchMinInterval, kGlitchMaxInterval);
    ++ScreenErrorCount;
    if (ScreenErrorEffect) ScreenErrorEffect->SetAlpha(random.Range(kGlitchMinAlpha, 1.0f));
    if (ScreenErrorSprite.empty()) return;  // without pictures only the alpha flashes
    for (const Ref<Image>& image : ScreenErrorImage) {
        int pick = random.Range(0, static_cast<int>(ScreenErrorSprite.size()));
        if (image) image->SetSprite(ScreenErrorSprite[static_cast<std::size_t>(pick)]);
    }
}

void GameUiController::BustFadeStep() {
    if (!PoliceBusted) return;
    float dt = Time().deltaTime;
    if (FinalPanelAlpha) FinalPanelAlpha->SetAlpha(FinalPanelAlpha->Alpha() + kBustFadeRate * dt);
    if (Image* countdown = ContinueCountdownSlider.Get()) {
        countdown->SetFillAmount(countdown->FillAmount() - kContinueDrainRate * dt);
        if (countdown->FillAmount() == 0.0f) countdown->SetRaycastTarget(false);
    }
}

void GameUiController::MinimapStep() {
    if (!PlayerCar) return;
    Vector3 at = PlayerCar->Position();
    float yaw = PlayerCar->EulerAngles().y;
    VehicleController* car = Vehicle();
    if (RectTransform* rotation = MiniMapRotationObject.Get()) {
        Object& turning = rotation->GameObject();
        turning.SetLocalEulerAngles({0.0f, 0.0f, yaw});
        if (car != nullptr) {
            // Faster driving zooms the minimap out.
            float t = Mathf::Clamp01(kMinimapZoomRate * Time().deltaTime);
            float zoom = kMinimapStandingZoom - car->Speed() * kMinimapZoomPerKmh;
            Vector3 scale = turning.LocalScale();
            turning.SetLocalScale(
                {Mathf::Lerp(scale.x, zoom, t), Mathf::Lerp(scale.y, zoom, t), Mathf::Lerp(scale.z, 1.0f, t)});
        }
    }
    if (MiniMapPositionObject) MiniMapPositionObject->SetAnchoredPosition({-at.x, -at.z});
    if (BigMapPlayerIcon) {
        BigMapPlayerIcon->GameObject().SetLocalEulerAngles({0.0f, 0.0f, -yaw});
        BigMapPlayerIcon->SetAnchoredPosition({at.x, at.z});
    }
    // Markers are anchored at their map's centre, so the anchored position is the local one.
    if (minimapNavigatorImage) minimapNavigatorImage->SetAnchoredPosition({at.x, at.z});
    if (car != nullptr && NosCapacity) NosCapacity->SetValue(car->NitroAmount());
}

void GameUiController::GarageAndPassButtonsStep() {
    bool busy = gameControl && (gameControl->OnRace || Shown(gameControl->Helicopter));
    Show(mainMenuGarageButton, !busy);
    Show(gamePassButton, !busy);
}

void GameUiController::DrivingHudStep() {
    // A flight has no speedometer, nitro or chase camera of the car it carries.
    for (const Ref<Object>& widget : DrivingHud) Show(widget, !HelicopterPlayerActive);
}

void GameUiController::LoadingFadeStep() {
    if (IsPlayerInGarage) {
        if (VehicleController* car = Vehicle()) car->handbrakeInput = 1.0f;
    }
    CanvasGroup* overlay = IsPlayerInGarage ? GarageLoading.Get() : GameLoading.Get();
    bool spawning = gameControl && gameControl->Spawning;
    if (GameLoadingAlphaValue > 0.0f && !spawning) {
        GameLoadingAlphaValue -= kLoadingFadeRate * Time().deltaTime;
        if (overlay != nullptr) overlay->SetAlpha(GameLoadingAlphaValue);
    }
}

}  // namespace skarveld
