#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/math/math.h"
#include "platform/scene/component.h"

namespace skarveld {

class AudioSource;
class CarAssistant;
class GameControl;
class GameUiController;
class Material;
class MeshRenderer;
class NavMeshAgent;
class TrafficControl;

/// One rival of the street and lap races: a navigation agent that heads for the race's checkpoints at a
/// speed tied to the player's by a rubber band, and roams the city from waypoint to waypoint after its
/// race. Its visible body follows the agent on the ground.
class AiRacerControl final : public Component {
public:
    static constexpr float kReachedDistance = 8.0f;  // m from a checkpoint that counts as reached
    static constexpr float kSpeedFloorTop = 26.0f;   // the rising floor of the agent speed
    static constexpr float kSpeedFloorRate = 8.0f;   // per second
    static constexpr float kBehindFactor = 0.8f;     // of the divisor while not ahead of the player
    static constexpr float kAheadFactor = 2.4f;      // and while ahead
    static constexpr float kTopSpeed = 80.0f;
    static constexpr float kRoamRedraw = 20.0f;        // m from its waypoint at which a roaming rival draws anew
    static constexpr float kRoamAcceleration = 50.0f;  // m/s² of a roaming rival, braking too
    static constexpr float kGiveWayMargin = 10.0f;     // m kept clear beyond a roaming rival's stopping point
    static constexpr float kGiveWayWidth = 3.5f;       // m either side of its way that a roaming rival keeps clear
    static constexpr float kGiveWayPatience = 2.0f;    // s a roaming rival waits for the player before going elsewhere
    static constexpr float kGiveWayGrace = 0.3f;       // s on a new way before it looks out for the player again

    /// Places the rival on a start slot for a new race, waiting for the start.
    void SetTransform(const Object& NewTransform);
    void SetTarget(const Object& NewTarget);
    /// The rubber band's speed for the agent: the player's speed over the divisor, within the floor and the top.
    static float RacingSpeed(float playerSpeed, float speedValue, float speedFloor);
    /// The divisor's goal: larger while ahead of the player and near the end of a race.
    static float DivisorGoal(float randomSpeedValue, float loseWinFactor, bool ahead);
    static float RoamingSpeed(float distanceToTarget);
    /// Whether a car at `other` stands in the way of a rival at `at` driving along `heading` (flat, unit)
    /// at `speed` m/s: within the rival's lane and closer ahead than it can stop with `braking` m/s², plus
    /// a margin.
    static bool InTheWay(const Vector3& at, const Vector3& heading, float speed, float braking, const Vector3& other);
    /// The places a rival may drive to through the city: the traffic's active waypoints, else its junctions.
    static std::vector<Ref<Object>> CityPlaces(const TrafficControl* traffic);

    // ---- scene data ----
    Ref<Object> CarObject;  ///< the visible body, placed in world space on the ground
    Ref<NavMeshAgent> AiPlayer;
    Ref<Object> DistanceParent;
    std::array<Ref<Object>, 4> AiWheels;
    std::vector<std::shared_ptr<Material>> AiRacerSkins;
    Ref<MeshRenderer> AiCarBodyMesh;
    int AiCarBodyMaterialSlot = 0;
    Ref<AudioSource> engineSoundSource;
    std::uint32_t groundLayer = 0xffffffffu;

    // ---- the race ----
    Ref<Object> Target;
    float DistanceToPlayer = 0.0f;
    float DistanceToTarget = 0.0f;
    bool AiRaceStart = false;
    int AiCurrentCheckpoint = 0;
    int AiTotalPassedCheckpoint = 0;
    float RandomSpeedValue = 3.0f;
    float SpeedValue = 3.0f;
    float SpeedTimer = 0.0f;
    float LoseWinFactor = 0.0f;
    bool FreeCityDrive = false;
    float Ai_CarSpeed = 0.0f;

private:
    void OnStart() override;
    void OnUpdate() override;

    void Race(float dt);
    void NextCheckpoint();
    void Roam(float dt);
    void GiveWay(float dt);
    void PutBodyOnGround();
    void MarkerStep();
    void SpinWheels(float dt);

    float waitedForPlayer_ = 0.0f;  ///< s a roaming rival has stood giving way to the player
    float giveWayGrace_ = 0.0f;     ///< s left before a rival on a new way looks out for the player again

    Injected<GameUiController> gameUiController{this};
    Injected<CarAssistant> carAssistant{this};
    Injected<GameControl> gameControl{this};
    Injected<TrafficControl> trafficControl{this};
};

}  // namespace skarveld
