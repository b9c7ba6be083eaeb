/*
 * Drives the selected car body's engine sounds from the vehicle controller. Init takes the
 * controller and the list of sounds, so it has to run again after either changes; without a
 * controller the frame steps do nothing. Each update feeds the current readings to the active
 * sound alone, and the late update then picks the exterior or interior sound from the camera mode.
 */
#include "car/engine_sound_link.h"

#include "car/car_and_upgrades.h"
#include "car/car_assistant.h"
#include "car/car_info.h"
#include "platform/audio/engine_sound.h"
#include "platform/scene/engine.h"
#include "platform/vehicle/chase_camera.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_scene.h"

namespace skarveld {
namespace {

void SetShown(EngineSound* sound, bool shown) {
    // Compares the object's own flag, so SetActive is called only on a real change.
    if (sound != nullptr && sound->GameObject().ActiveSelf() != shown) sound->GameObject().SetActive(shown);
}

}  // namespace

EngineSoundLink::DriveReading EngineSoundLink::Read(const VehicleController& car) {
    DriveReading drive;
    drive.engineRpm = car.EngineRpm();
    drive.maxEngineRpm = car.MaxEngineRpm();
    drive.speed = car.Speed();
    drive.maxSpeed = car.MaxSpeed();
    drive.gas = car.gasInput;
    drive.direction = car.Direction();
    drive.engineRunning = car.engineRunning;
    drive.changingGear = car.ChangingGear();
    return drive;
}

void EngineSoundLink::Init() {
    vehicleControl = carAssistant ? carAssistant->VehicleControl.Get() : nullptr;
    if (vehicleControl == nullptr) return;
    CarInfo* info = carAndUpgrades ? carAndUpgrades->SelectedCarInfo.Get() : nullptr;
    engineSounds = info != nullptr ? info->engineSounds : std::vector<EngineSound*>{};
    // The controller makes no engine audio of its own, so the body's sounds are all that is heard.
    const DriveReading drive = Read(*vehicleControl);
    // Every sound is primed, not just one, because a sound switched on in a late update gets its
    // first feed in the next update.
    for (EngineSound* sound : engineSounds)
        if (sound != nullptr) Prime(*sound, drive);
    currentActivePrefab = kNoneChosen;
}

void EngineSoundLink::Prime(EngineSound& sound, const DriveReading& drive) {
    sound.currentRpm = drive.engineRpm;
    sound.currentSpeed = drive.speed;
    sound.maxSpeed = drive.maxSpeed;
    // Feed never writes the limit or the top speed, so both hold until the next Init.
    sound.rpmLimit = drive.maxEngineRpm - kRpmLimitMargin;
    sound.gasPedalPressed = drive.gas > 0.0f;
}

void EngineSoundLink::Feed(EngineSound& sound, const DriveReading& drive) const {
    sound.currentRpm = drive.engineRunning ? drive.engineRpm : 0.0f;
    sound.currentSpeed = drive.speed;
    sound.isShifting = drive.changingGear;
    // The open band between minus and plus gasPedalSensity counts as a released pedal. If it were
    // 0.1, a gas of 0.05 would release and exactly 0.1 would press.
    const bool released = drive.gas > -gasPedalSensity && drive.gas < gasPedalSensity;
    if (drive.direction == -1) {
        if (sound.enableReverseGear) sound.isReversing = true;
        // Reverse drive is asked for with a negative gas input; a positive one leaves the pedal as it was.
        if (drive.gas <= -gasPedalSensity)
            sound.gasPedalPressed = !sound.isShifting;
        else if (released)
            sound.gasPedalPressed = false;
    } else if (drive.direction == 1) {
        sound.isReversing = false;
        if (drive.gas >= gasPedalSensity)
            sound.gasPedalPressed = !sound.isShifting;
        else if (released)
            sound.gasPedalPressed = false;
    }
}

// Null when the index is outside the list or the chosen sound is disabled or inactive, so such a
// sound is not fed.
EngineSound* EngineSoundLink::ActiveSound() const {
    if (currentActivePrefab < 0 || currentActivePrefab >= static_cast<int>(engineSounds.size())) return nullptr;
    EngineSound* sound = engineSounds[static_cast<std::size_t>(currentActivePrefab)];
    if (sound == nullptr || !sound->Enabled() || !sound->GameObject().ActiveInHierarchy()) return nullptr;
    return sound;
}

void EngineSoundLink::OnUpdate() {
    if (vehicleControl == nullptr || engineSounds.empty()) return;
    // Looked up each frame until a camera is found, then kept.
    if (vehicleCamera == nullptr && vehicleScene) vehicleCamera = vehicleScene->ActivePlayerCamera();
    EngineSound* sound = ActiveSound();
    if (sound != nullptr) Feed(*sound, Read(*vehicleControl));
}

void EngineSoundLink::OnLateUpdate() {
    if (vehicleControl == nullptr || engineSounds.empty()) return;
    if (engineSounds.size() > 1) {
        if (vehicleCamera != nullptr) ChooseSound(vehicleCamera->Mode() == CameraMode::FirstPerson);
    } else if (currentActivePrefab == kNoneChosen) {
        // A lone sound serves every view, so it is shown once and needs no camera.
        currentActivePrefab = kExterior;
        SetShown(engineSounds[0], true);
    }
}

void EngineSoundLink::ChooseSound(bool firstPerson) {
    if (engineSounds.size() < 2) return;
    const int wanted = firstPerson ? kInterior : kExterior;
    // Leaves early while the view is unchanged, so the objects are touched only on a switch.
    // Entries after the first two are never switched here.
    if (currentActivePrefab == wanted) return;
    SetShown(engineSounds[kExterior], !firstPerson);
    SetShown(engineSounds[kInterior], firstPerson);
    currentActivePrefab = wanted;
}

}  // namespace skarveld
