#pragma once

#include <vector>

#include "platform/math/math.h"
#include "platform/scene/component.h"

namespace skarveld {

class CarAndUpgrades;
class CarInfo;
class ChaseCamera;
class CharacterVoiceControl;
class GameControl;
class GameUiController;
class GarageController;
class Rigidbody;
class TrailRenderer;
class VehicleController;
class VehicleScene;
class WheelUnit;
enum class WheelPosition;

/// The driving assistant on the player car. It tunes the vehicle controller from the catalogue and
/// the bought upgrades and adds what makes this game's car feel like itself: the bend push, torque
/// that grows with speed, brake damping and lights, the nitro push, the chase camera's motion, the
/// recovery of a car on its side or roof and the handbrake rules. Other components read the car's
/// speed, drift state and controller here.
class CarAssistant final : public Component {
public:
    /// Runs before the police car and both before the vehicle controller, so that the controller's
    /// own step reads the torque and final drive written here.
    static constexpr int kExecutionOrder = -20;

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

    int ExecutionOrder() const override { return kExecutionOrder; }

private:
    void OnStart() override;
    void OnFixedUpdate() override;
    void OnUpdate() override;
    void OnLateUpdate() override;

    /// Fills the controller and the brake trails when unset; true when a controller is known.
    bool CacheRuntimeReferences();
    bool IsWheelGrounded(WheelPosition wheel) const;

    // ---- the physics step, in order ----
    void BendAssist(VehicleController& car, Rigidbody& body, float dt);
    void BrakeTrails();
    void DriftControl();
    void EngineAndBrakes(VehicleController& car, Rigidbody& body, CarInfo* info);
    void NitroPush(VehicleController& car, Rigidbody& body);
    void CameraMotion(VehicleController& car, CarInfo* info, bool hud, float dt);
    void HudMotion(const Vector2& target, float factor, float boost, float velocityAngle, float dt);

    // The HUD panel sways about where its layout put it: the offset is what the motion adds.
    Vector3 hudOffset_{0.0f};
    Vector3 hudRest_{0.0f};
    bool hudRestKnown_ = false;
    void RollOverRecovery(Rigidbody& body, float dt);
    void DriftModeGrip(VehicleController& car);

    // ---- drift scoring ----
    void DriftStep(float dt);
    void DriftCoast(float dt);
    void DriftPayout();
    void ShowDriftEffects(bool drifting);

    Injected<GameUiController> gameUiController{this};
    Injected<GameControl> gameControl{this};
    Injected<GarageController> garageController{this};
    Injected<CarAndUpgrades> carAndUpgrades{this};
    Injected<CharacterVoiceControl> characterVoiceControl{this};
    Injected<VehicleScene> vehicleScene{this};
    int shownDriftPoints_ = -1;  ///< The points label's figure, so the text is written only on a change.
};

}  // namespace skarveld
