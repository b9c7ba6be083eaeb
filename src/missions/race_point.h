#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/scene/component.h"

namespace skarveld {

class AchievementManager;
class AiPlayerControl;
class CarAndUpgrades;
class CarAssistant;
class CanvasGroup;
class CharacterVoiceControl;
class Collider;
class GameControl;
class GamePassControl;
class GameUiController;
class GarageController;
class Image;
class NavigationDebugger;
class PlayServicesControl;
class PoliceCarControl;
class Sprite;
class TrafficControl;
struct MissionModeRules;

/// A mission point in the city: one mission of one mode and its whole life, from the spinning
/// marker and the acceptance by standing still inside it, through the ready panel, the countdown,
/// the mode's rule each frame and the result panel, to the point's re-opening.
class RacePoint final : public Component {
public:
    /// The fifteen mission modes; their rows live in one table (mission_modes.cpp).
    enum class Mode {
        Sprint = 0,
        Circuit = 1,
        Drift = 2,
        TimeLeft = 3,
        PassNear = 4,
        Radar = 5,
        Speed = 6,
        DriftFree = 7,
        Truck = 8,
        CopChase = 9,
        Limousine = 10,
        MotorcycleStunt = 11,
        MotorcycleTransport = 12,
        Helicopter = 13,
        CopHelicopter = 14,
    };
    static constexpr int kModeCount = 15;
    /// s without a checkpoint before the watchdog puts the car back on the route.
    static constexpr float kWatchdogLimit = 24.0f;

    // ---- the life of the point ----
    void CacheLocalizedStrings();
    void EnterDescription();
    void PrepareToRace();
    void RaceStart();
    // ---- the run ----
    void ProcessActiveRaceLogic();
    void UpdateActiveRaceUI();
    void NextCheckpoint();
    void RespawnToCheckpoint();
    // ---- the finish ----
    void FinishedRace();
    void RaceFinishContinue();
    void ReOpenPoint();
    void RadarReopen();

    /// The row of the mode table for this point's mode.
    const MissionModeRules& Rules() const;

    // ---- scene data ----
    Mode RacePointMode = Mode::Sprint;
    int RaceId = 0;                        ///< its decimal text is the save key of the won-once flag
    std::vector<Ref<Object>> CheckPoints;  ///< the route; element 0 is the start, all under one group
    int Reward = 0;                        ///< coins, and as much experience, for a win
    float TargetValue = 0.0f;              ///< the main value must end below it
    std::shared_ptr<Sprite> RaceModeSprite;
    Ref<Object> MapIconIsNew;  ///< the map icon's badge while the mission was never won
    Ref<Object> MiniMapIcon;
    Ref<Object> BigMapIcon;
    std::vector<Ref<Object>> RacerSpawnPoint;  ///< rival slots, the player's last; slot 3 starts the passenger modes
    bool TrainWayColliderClose = false;

    // ---- state ----
    Ref<Object> RacePointTransform;  ///< the marker, the point's first child
    std::string RaceDescription;
    std::string RaceModeString;
    bool RaceAccept = false;
    bool StartCountDown = false;
    bool FinishRace = true;
    float CountDown = 0.0f;          // s
    float AcceptTimer = 0.0f;        // s
    float AccepTimerChecker = 0.0f;  // s, age of the acceptance attempt
    float LeftTime = 0.0f;           ///< the main value, judged against the target at the finish
    int CurrentCheckPoint = 0;
    int TotalPassedCheckpoint = 0;
    float MinXp = 0.0f, MaxXp = 0.0f, CurrentXp = 0.0f, Level = 0.0f;
    int CircuitLapCount = 0;
    float TempTargetForTimeLeft = 0.0f;  ///< the scene's target, restored at every preparation
    int PassedCarCount = 0;
    bool RadarUsed = false;
    /// A speed trap pays a car once as it passes: a car that stays in it after the trap reopens is
    /// not paid again until it has left it.
    bool RadarPaidCarInside = false;
    bool UseFlashFx = false;
    float TempSpeedForRadar = 0.0f;           // km/h
    Ref<Object> Parent;                       ///< the group of all mission points
    float SupporterLeftTimer = 0.0f;          // s, the two-minute clock of the top-speed and free-drift modes
    float LastCheckpointContactTimer = 0.0f;  // s, -1 switches the watchdog off
    float MaxSpeedReached = 0.0f;             // km/h, the best of a top-speed run
    bool BrakeForFinish = false;
    bool BrakeForStart = false;
    float CatchScore = 0.0f;                          ///< 0..100, the offender's damage
    std::vector<Ref<Object>> checkPointNavigateList;  ///< the next four checkpoints, one list reused
    int lastUIHash = -1;
    int lastCountDownSeconds = -1;
    float FinishSteerTimer = -0.6f;
    std::string locTarget, locNow, locLaps, locYourTimeScore, locDriftScore, locYourDriftScore, locDriftTimer, locTimer,
        locYourRemainingTime, locPassed, locYourPassedCar, locSpeedTimer, locYourMaxSpeed, locDamage,
        locOffendersDamage;
    Ref<Object> tempSpawnTranfsorm;  ///< where the last placement put the car

private:
    friend struct MissionModes;

    void OnStart() override;
    void OnUpdate() override;
    void OnLateUpdate() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    // ---- each frame ----
    void IdleMarkerStep();
    void AcceptanceStep();
    void ReadyPanelStep();
    void CountdownStep();
    void RunFrame();
    void ResultPanelStep();
    void FlashStep();
    /// Fades a panel in and empties its countdown bar, which stops catching touches once empty.
    void FadeInWithCountdown(CanvasGroup* panel, float fadeRate, Image* bar, float barRate);
    void Watchdog();
    void AimArrow();
    void CheckCancel();

    // ---- helpers ----
    /// Puts the car on `start` lifted by a metre; the start object itself is left where it is.
    void PlaceCarOn(Object& start);
    void PlaceCarOnPoint();
    /// Puts the car at the start: on the point itself, or on the first gate facing the second when
    /// there are gates.
    void PlaceCarAtStart(GameUiController& ui);
    /// The ready panel with this mission's picture, name, description and reward, over a hidden HUD.
    void ShowReadyPanel(GameUiController& ui);
    void RefillRoute();
    void ShowCheckpointGroup(bool shown);
    void EnableOnlyCheckpoint(int index);
    Collider* CheckpointCollider(int index) const;
    Object* Checkpoint(int index) const;
    void SwitchToMissionCar(int carCode);
    void SwitchBackToOwnCar();
    void PayAndLevel(bool won, bool cancelled);
    void PaySpeedTrap();
    void ModeSetUp();
    void ModeRunStart();
    void ModeFinishCleanUp();
    bool PlayerCollider(const Collider& other) const;
    float CarSpeed() const;

    /// The on-screen driving controls again, when the player drives by touch.
    void ShowDrivingControls();
    /// Pays coins into the garage's wallet.
    void PayCoins(int amount);
    // ---- calls into traffic, the rivals, the offender, the game services and the season pass ----
    void HideTraffic(bool hidden);
    void ResetTraffic();
    void EndPoliceChase();
    void PlaceRivals();
    void ReleaseRivals();
    void RivalsCatchUp();
    void RivalsDriveFree();
    void OffenderEscortStart();
    void OffenderEscapeStart();
    bool OffenderCaught() const;
    void HideOffender();
    void ReportWin();
    void SubmitLevel(int level);
    void PassWidgets();

    Injected<GameUiController> gameUiController{this};
    Injected<CarAssistant> carAssistant{this};
    Injected<GameControl> gameControl{this};
    Injected<AiPlayerControl> aiPlayerControl{this};
    Injected<AchievementManager> achievementManager{this};
    Injected<GarageController> garageController{this};
    Injected<TrafficControl> trafficControl{this};
    Injected<CarAndUpgrades> carAndUpgrades{this};
    Injected<CharacterVoiceControl> characterVoiceControl{this};
    Injected<GamePassControl> gamePassControl{this};
    Injected<NavigationDebugger> navigationDebugger{this};
    Injected<PlayServicesControl> playServicesControl{this};
    Injected<PoliceCarControl> policeCarControl{this};

    bool started_ = false;
};

}  // namespace skarveld
