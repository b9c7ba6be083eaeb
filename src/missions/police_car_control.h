#pragma once

#include <array>

#include "car/follow_steering.h"
#include "platform/physics/wheel_collider.h"
#include "platform/scene/component.h"
#include "platform/scene/task.h"

namespace skarveld {

class AchievementManager;
class AudioSource;
class CarAssistant;
class CharacterVoiceControl;
class GameControl;
class GameUiController;
class Graphic;
class Image;
class NavigationDebugger;
class PlayServicesControl;
class Rigidbody;
class VehicleController;

/// The city's one police car: after a mission it chases the player on its own four wheels, aiming
/// beside and ahead of the player, and fills a bust meter that ends the chase in a bust above 1000 or
/// in an escape when it drains to 0 once escaping is possible.
class PoliceCarControl final : public Component {
public:
    static constexpr float kBustAt = 1000.0f;              // meter above which the player is busted
    static constexpr float kEscapeOpensAfter = 30.0f;      // s after the chase start
    static constexpr float kContactBase = 40.0f;           // meter per contact, less the police speed in m/s
    static constexpr float kSlowPlayerSpeed = 20.0f;       // km/h under which a close player is being caught
    static constexpr float kCloseDistance = 10.0f;         // m from the aim point that counts as close
    static constexpr float kCatchRate = 80.0f;             // meter per s while slow and close
    static constexpr float kDrainRate = 80.0f;             // meter per s while the player keeps clear
    static constexpr float kClearDistance = 12.0f;         // m from the aim point that counts as clear
    static constexpr float kClearAfterContact = 10.0f;     // s since the last contact before the meter drains
    static constexpr float kHelicopterMeter = 200.0f;      // meter above which the helicopter joins
    static constexpr float kHelicopterOpenMeter = 700.0f;  // the same once escaping is possible
    static constexpr float kSideOffset = 3.0f;             // m either side of the target
    static constexpr float kSideOffsetPeriod = 5.0f;       // s between side changes
    static constexpr float kAimAhead = 4.0f;               // m ahead of the target
    static constexpr float kTeleportDistance = 60.0f;      // m behind the aim point that brings the car back
    static constexpr float kTeleportBehind = 10.0f;        // m behind the target where it comes back
    static constexpr float kStuckSpeed = 5.0f;             // km/h under which the police car counts as standing
    static constexpr float kStuckFor = 3.0f;               // s standing short of its aim point before it comes back
    static constexpr float kBaseFinalDrive = 4.0f;         // the player car's final drive ratio off the chase
    static constexpr float kFinalDrivePerMeter = 1.0f / 500.0f;
    static constexpr int kEscapeReward = 1200;  // coins, and as much experience
    static constexpr int kBustReward = 500;     // coins, and as much experience

    /// Starts (true) or ends (false) a chase; a chase begun from an inactive car starts on an empty meter.
    void PoliceActivating(bool Status);
    /// Ends a bust: the meter empties, the chase ends and the timers of the police rule restart.
    void PoliceBustedNextButton();
    void ClosePoliceWarning();
    void BackOrjColor();
    void StartSideOffsetRoutine();
    void StopSideOffsetRoutine();
    /// One physics step of driving toward the aim point.
    void CarMove();
    void Busted();

    // ---- scene data ----
    Ref<Object> Target;                        ///< moves with the player car; its forward is the chase direction
    Ref<Object> LookAtObject;                  ///< under the police car; its local yaw is the steer angle
    std::array<Ref<WheelCollider>, 4> Wheels;  ///< FL, FR (driven hard and steered), RL, RR
    std::array<Ref<Object>, 4> WheelTransform;
    Ref<AudioSource> Siren;
    Ref<Graphic> miniMapPositionImage;  ///< the player's minimap marker, pulsing red during a chase

    // ---- the chase ----
    float SideOffset = 1.0f;        ///< m sideways of the aim point; -3 and 3 once a chase runs
    float DistanceToPlayer = 0.0f;  ///< m from the police car to its aim point
    bool CanEscape = false;
    float TargetHealth = 0.0f;      ///< the bust meter
    float LastContactTimer = 0.0f;  ///< s since the last contact with the player
    float EscapeTrashold = 200.0f;  ///< meter above which the escape grip law takes over; 0 once it has
    bool BustedPlayer = false;
    float PoliceCarSpeed = 0.0f;     ///< km/h
    float EscapeTimer = 0.0f;        ///< s since the chase started
    float FinishSteerTimer = -0.6f;  ///< steering of the pulled-over player car after a bust
    float Saturation = 1.0f;         ///< the game camera's colour saturation that the chase drives
    float StuckTimer = 0.0f;         ///< s the police car has stood short of its aim point
    WheelFrictionCurve ForwardFriction;

private:
    void OnStart() override;
    void OnDisable() override;
    void OnUpdate() override;
    void OnFixedUpdate() override;
    void OnLateUpdate() override;
    void OnCollisionEnter(const Collision& collision) override;

    Task SideOffsetChangeAsync();
    void SaturationStep(float dt);
    void HudStep(float dt);
    void HelicopterStep();
    void Escaped();
    void SetFinalDrive(float ratio);
    void ApplySaturation();
    void Teleport();
    float PlayerSpeed() const;
    VehicleController* PlayerCar() const;

    Injected<GameUiController> gameUiController{this};
    Injected<CarAssistant> carAssistant{this};
    Injected<GameControl> gameControl{this};
    Injected<CharacterVoiceControl> characterVoiceControl{this};
    Injected<NavigationDebugger> navigationDebugger{this};
    Injected<AchievementManager> achievementManager{this};
    Injected<PlayServicesControl> playServicesControl{this};

    Ref<Rigidbody> RB;
    Ref<Object> FirstParent;
    Color markerColour = Color::White();  ///< the marker's own colour, given back after a chase
    Ref<Image> policeWarningPanelImage;
    FollowSteering steering;
    CancellationSource sideOffsetCts;
    bool sideOffsetRunning = false;
};

}  // namespace skarveld
