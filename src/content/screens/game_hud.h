#pragma once

namespace skarveld {

class GameControl;
class GameUiController;
class Object;
class Scene;

/// The keys and gamepad buttons that press the HUD's buttons, by the buttons' widget names.
namespace HudButtons {
inline constexpr const char* kCamera = "CameraButton";
inline constexpr const char* kDriftMode = "DriftModeButton";
inline constexpr const char* kPhone = "PhoneButton";
inline constexpr const char* kPause = "PauseButton";
inline constexpr const char* kGarage = "GarageButton";
inline constexpr const char* kPass = "GamePassButton";
inline constexpr const char* kReady = "RaceReadyButton";
inline constexpr const char* kContinue = "RaceFinishContinueButton";
inline constexpr const char* kCancelMission = "CancelMissionButton";
inline constexpr const char* kBackToCity = "GarageDriveButton";
}  // namespace HudButtons

/// Builds the city HUD, the garage's canvas, the loading overlays and the touch driving controls on
/// one interface object, wires every button to the interface controller and returns it. The map,
/// the car and the camera rig are handed over so the registry can point at them.
GameUiController& BuildGameHud(Scene& scene, Object& playerCar, Object& cameraRig);

}  // namespace skarveld
