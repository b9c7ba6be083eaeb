#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/scene/component.h"

namespace skarveld {

class AchievementManager;
class AiRacerControl;
class BrokenObject;
class CarAndUpgrades;
class CarAssistant;
class Collider;
class CrashPoolManager;
class GameUiController;
class NavigationDebugger;
class ParticleSystem;
class PedestrianSidewalkControl;
class PlayServicesControl;
class RacePoint;
class Rigidbody;
class TrafficControl;
class VehicleController;
class VehicleScene;

/// The game controller on the player car: the gameplay state that many components share, spawning
/// the car at a spawn point with its physics frozen for a second, and the per-frame effects that
/// follow the car (cartoon nitro and speed, the respawn flash, the garage marker, the rain).
class GameControl final : public Component {
public:
    /// Places the car at a spawn point and freezes it for a second.
    void SpawnPlayer(Object& PlayerSpawnPos);
    /// Ends the frozen phase after a spawn.
    void SpawnFinish();
    /// Breaks a street prop into debris of its kind; the prop comes back 10 s later.
    void Crashed(Object& originObject, const std::string& originalMeshNameForPool);

    // ---- contacts and near misses ----
    static constexpr float kComboSpeed = 60.0f;     // km/h above which passing a traffic car opens a window
    static constexpr float kComboWindow = 2.0f;     // s a near-miss window stays open
    static constexpr float kCrashCooldown = 1.0f;   // s after a traffic crash before a window may open
    static constexpr int kNearMissCoins = 100;      // coins, and as much experience
    static constexpr float kNearMissNitro = 22.0f;  // nitro reserve added per near miss
    static constexpr float kKnockDownSpeed = 6.0f;  // km/h above which a pedestrian falls
    static constexpr int kPedestrianPenalty = 100;  // coins

    /// Each frame: runs the near-miss window and its label.
    void ComboControl();
    /// Pays one near miss: nitro, coins, experience, the counter and the label.
    void ComboComplete();
    /// The payout that knocking a pedestrian down costs: coins and the popup.
    void PedestrianPenalty();

    // ---- near-miss combo (run by the contact handlers) ----
    bool ComboActive = false;
    int ComboCount = 0;
    int nearmissCount = 0;
    float ComboTimer = 0.0f;      ///< s left in the near-miss window
    float LastCrashTimer = 0.0f;  ///< s since the last collision with a traffic car
    int TotalPassedCar = 0;       ///< near misses counted; the pass-near mission resets and reads it

    // ---- coin popup: a payout sets the timer to 1 and one of the amounts ----
    float PopupGoldTimer = 0.0f;
    int PopupEarnedCoinCount = 0;
    int PopupLoseCoinCount = 0;

    // ---- shared gameplay state ----
    Ref<RacePoint> CurrentRacePoint;  ///< the mission point being prepared or run; empty in free roam
    bool OnRace = false;              ///< a mission, a police chase or a speed-trap payout runs
    bool ReSpawn = false;             ///< the respawn flash is fading
    bool Spawning = false;            ///< the car is frozen after a spawn
    float LastMissionTimer = 0.0f;    ///< s since the last mission
    float LastPoliceTimer = 0.0f;     ///< s since the last police chase

    // ---- scene data ----
    Ref<Object> RacePointParent;
    Ref<Object> ArrowNavigator;
    Ref<Object> ArrowNavigatorHelicopter;
    std::vector<Ref<Object>> PlayerSpawnPosList;  ///< at least one
    Ref<Object> GaragePoint;
    Ref<Object> MiniMapGarageObj;
    Ref<Object> Helicopter;
    Ref<Object> HelicopterTargetImage;
    std::vector<Ref<AiRacerControl>> RacerAi;
    Ref<Object> ElectricEffect;
    Ref<Object> FlyEffect;
    Ref<Object> GoalEffect;
    Ref<Collider> TrainWayCollider;
    Ref<Object> rainParent;
    Ref<ParticleSystem> rainParticle;
    Ref<ParticleSystem> tireSplashWaterParticle;
    std::uint32_t groundLayer = 0xffffffffu;  ///< layers the spawn ray may hit

    // ---- run-time state ----
    Ref<Object> GarageRotObject;
    float DistanceToGarage = 0.0f;
    float spawnTimer = 0.0f;
    Ref<BrokenObject> activeBrokenObject;
    Ref<Rigidbody> cachedChassisRB;
    Ref<Rigidbody> cachedRigidbody;
    Ref<Object> popupCoinScaleTarget;
    Ref<Object> aaPlayerSpawnPos;

private:
    void OnStart() override;
    void OnUpdate() override;
    void OnApplicationQuit() override;
    Task FirstSpawn();

    // ---- the player car's contacts, dispatched by the other object's tag ----
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    void OnCollisionEnter(const Collision& collision) override;
    void OnCollisionExit(const Collision& collision) override;
    /// Puts the car back on the streets after it fell into the sea.
    void SeaRespawn();
    void ShowComboLabel(bool shown);
    // ---- the street's answers to the contacts ----
    void PropContact(Collider& prop);
    Object* ActiveSidewalk();
    void SidewalkContact(Object& sidewalk);
    void BoxContact(Collider& box);
    /// Knocks the pedestrian down or stops it; false when the object is no pedestrian.
    bool PedestrianContact(Object& pedestrian, bool knockDown);
    void PedestrianLeft(Object& pedestrian);
    /// True when the running mission took the car back to its checkpoint.
    bool SeaRespawnInMission();
    /// Counts a near miss toward its achievement; does nothing until the game services join.
    void NearMissAchievement();
    Task PropComeBack(Ref<Object> prop, Ref<BrokenObject> debris);

    // ---- spawning ----
    void FreezeBodies(bool frozen);
    /// Finds the chassis body again when it was not known at start.
    Rigidbody* ChassisBody();
    float GroundDropBelow(const Object& spawnPoint);
    void FreezeTruckTrailer(bool frozen);

    // ---- each frame ----
    void SpawnTimerStep();
    void CartoonEffectsStep();
    void RespawnFlashStep();
    void CoinPopupStep();
    void GarageMarkerStep();
    void RainStep();
    /// The player's vehicle controller: the driving assistant's, or the vehicle layer's active one.
    VehicleController* Vehicle() const;
    float CarSpeed() const;

    Injected<CarAssistant> carAssistant{this};
    Injected<GameUiController> gameUiController{this};
    Injected<AchievementManager> achievementManager{this};
    Injected<TrafficControl> trafficControl{this};
    Injected<CarAndUpgrades> carAndUpgrades{this};
    Injected<NavigationDebugger> navigationDebugger{this};
    Injected<PedestrianSidewalkControl> pedestrianSidewalkControl{this};
    Injected<PlayServicesControl> playServicesControl{this};
    Injected<CrashPoolManager> poolManager{this};
    Injected<VehicleScene> vehicleScene{this};
};

}  // namespace skarveld
