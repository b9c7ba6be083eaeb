// The chase-camera modes, the drift-mode switch and the nitro remark.

#include "car/car_assistant.h"
#include "platform/render/camera.h"
#include "platform/vehicle/chase_camera.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_scene.h"
#include "ui/game_ui_controller.h"

namespace skarveld {

namespace {
/// One row per camera mode: the chase camera's view and the extra distance of the mode.
struct CameraModeRow {
    CameraMode view;
    float extraDistance;  // m
};
constexpr CameraModeRow kCameraModes[GameUiController::kCameraModeCount] = {
    {CameraMode::ThirdPerson, 0.0f},
    {CameraMode::ThirdPerson, GameUiController::kFartherCameraDistance},
    {CameraMode::FirstPerson, 0.0f},
    {CameraMode::Wheel, 0.0f},
};
constexpr int kVoiceNitro = 3;
constexpr int kVoiceDriftOn = 13;
constexpr int kVoiceDriftOff = 14;
constexpr float kNitroRemarkReserve = 60.0f;  // reserve above which a full boost earns a remark

void Show(const Ref<Object>& object, bool shown) {
    if (Object* target = object.Get(); target != nullptr && target->ActiveSelf() != shown) target->SetActive(shown);
}
}  // namespace

Object* GameUiController::FollowingCamera() const {
    if (Camera* camera = gameCamera.Get()) return &camera->GameObject();
    return GameCameraParent.Get();
}

void GameUiController::CameraChange() {
    while (true) {
        ++ActiveCameraMode;
        ChaseCamera* camera = vehicleScene ? vehicleScene->ActivePlayerCamera() : nullptr;
        if (camera == nullptr) return;  // the index stays advanced
        if (ActiveCameraMode >= 0 && ActiveCameraMode < kCameraModeCount) {
            const CameraModeRow& row = kCameraModes[ActiveCameraMode];
            camera->SetMode(row.view);
            CameraExtraDistance = row.extraDistance;
            return;
        }
        ActiveCameraMode = -1;
    }
}

void GameUiController::DriftModeSwitch() {
    // The driving assistant holds the mode; the buttons only show it.
    if (!carAssistant) return;
    bool on = !carAssistant->DriftMode;
    carAssistant->DriftMode = on;
    Show(DriftModeOnButton, on);
    Show(DriftModeOffButton, !on);
    PlayClick();
    VoiceLine(on ? kVoiceDriftOn : kVoiceDriftOff);
}

void GameUiController::NitroButon() {
    VehicleController* car = Vehicle();
    if (car != nullptr && car->boostInput == 1.0f && car->NitroAmount() > kNitroRemarkReserve) VoiceLine(kVoiceNitro);
}

}  // namespace skarveld
