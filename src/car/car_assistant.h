#pragma once

#include <vector>

#include "platform/math/math.h"
#include "platform/scene/component.h"

namespace skarveld {

class CarAndUpgrades;
class ChaseCamera;
class CharacterVoiceControl;
class GameControl;
class GameUiController;
class GarageController;
class TrailRenderer;
class VehicleController;

/// The driving assistant on the player car. It tunes the vehicle controller from the catalogue and
/// the bought upgrades and adds what makes this game's car feel like itself: the bend push, torque
/// that grows with speed, brake damping and lights, the nitro push, the chase camera's motion, the
/// recovery of a car on its side or roof and the handbrake rules. Other components read the car's
/// speed, drift state and controller here.
class CarAssistant final : public Component {
public:
    /// Recomputes the five tuned values for the car selected in the garage.
    void TuningRefresh();

    Ref<VehicleController> VehicleControl;
    float Speed = 0.0f;  ///< km/h, never negative; copied at the start of every physics step

    // ---- bend push ----
    float BendForce = 0.0f;
    float BendForceCurrentValue = 1000.0f;
    float BendHelperTimer = 0.0f;

    // ---- tuning: catalogue base value + 0.04 per bought level ----
    float CarSpeedUpgrade = 0.0f;
    float CarBrakeUpgrade = 0.0f;
    float CarHandlingUpgrade = 0.0f;
    float CarNitroUpgrade = 0.0f;
    float CarEcuUpgrade = 0.0f;

    // ---- drift state, scored by the drift rules ----
    bool DriftMode = false;
    float DriftScore = 0.0f;
    float DriftTimer = 0.0f;
    float DriftTotalScore = 0.0f;
    int DriftMultiplier = 0;
    int TempDriftScore = 1;

    // ---- scene data ----
    Ref<Object> CarSunLight;
    Ref<Object> ShadowReferenceTransform;
    std::vector<Ref<Object>> DriftParticle;
    std::vector<Ref<Object>> DriftParticleFinal;
    Ref<TrailRenderer> BrakeLeft;
    Ref<TrailRenderer> BrakeRight;
    Ref<ChaseCamera> VehicleCameraMain;

    // ---- recovery and camera motion ----
    float CrashTimer = 0.0f;        ///< s the car has been lying over
    Vector2 CamHeightRandom{0.0f};  ///< x in -0.1..0.1, y in 0..0.4
    float CamHeightTimer = 0.0f;
    float CamHeightSpeed = 0.0f;  ///< shake, 0..1

private:
    Injected<GameUiController> gameUiController{this};
    Injected<GameControl> gameControl{this};
    Injected<GarageController> garageController{this};
    Injected<CarAndUpgrades> carAndUpgrades{this};
    Injected<CharacterVoiceControl> characterVoiceControl{this};
};

}  // namespace skarveld
