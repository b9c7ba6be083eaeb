#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/scene/component.h"

namespace skarveld {

class AudioSource;
class CarAssistant;
class GameControl;
class GameUiController;
class NavMeshAgent;
class Rigidbody;
class TextMesh;
class TrafficControl;

/// The offender of the cop chase: it drives ahead of the player's police car while escorted, flees from
/// junction to junction through the road graph at the start, and counts as being caught while the
/// player stays within 28 m. It slows as the catch score rises.
class AiPlayerControl final : public Component {
public:
    enum class AiMode { FriendlyEscort = 0, FriendlyEscape = 1, GuiltyEscort = 2, GuiltyEscape = 3 };

    static constexpr float kCatchDistance = 28.0f;    // m within which the player is catching it
    static constexpr float kEscortRefresh = 0.1f;     // s between destination refreshes while escorted
    static constexpr float kEscortLost = 150.0f;      // m behind its escort target before it is put back
    static constexpr float kJunctionReached = 20.0f;  // m
    static constexpr float kGuiltyEscapeSpeed = 32.0f;
    static constexpr float kFriendlyEscapeSpeed = 28.0f;
    static constexpr float kEscapeTurn = 132.0f;
    static constexpr float kEscapeAcceleration = 22.0f;
    static constexpr float kCatchSlowdown = 10.0f;  // catch score per unit of speed lost
    static constexpr float kRamForce = 3000.0f;     // N per km/h of the ramming player

    void FriendlyEscortStart();
    void FriendlyEscapeStart();
    void GuiltyEscortStart();
    void GuiltyEscapeStart();
    void SetTarget(const Object& NewTarget);
    void AiReSpawnToPlayer();
    void SetDistanceTextIfChanged(const std::string& newText);
    /// The label while fleeing: empty while caught, else the whole metres (half to even) and " m".
    static std::string EscapeLabel(float distance);
    /// The agent speed while escorted: tied to the player's speed and the way to the escort target.
    static float EscortSpeed(float playerSpeed, float distanceToTarget);

    // ---- scene data ----
    Ref<Object> OffenderCar;
    Ref<NavMeshAgent> AiPlayer;
    Ref<Object> EscortFollowParent;  ///< on the camera rig's pose; child 1 is the respawn point
    Ref<Object> EscortFollow;        ///< the escort target, a child of the anchor
    Ref<TextMesh> DistanceText;
    Ref<Object> DistanceParent;
    Ref<Object> FriendProfile;
    Ref<Object> OffenderProfile;
    std::array<Ref<Object>, 4> AiWheels;
    Ref<AudioSource> engineSoundSource;
    std::vector<Ref<Object>> RoadConnectorList;  ///< junctions where an escape may begin; the city's own when empty
    Ref<Object> TargetLockAi;
    Ref<Rigidbody> AiPlayerRB;

    // ---- state ----
    AiMode AiPlayerMode = AiMode::GuiltyEscort;
    Ref<Object> Target;
    Ref<Object> NewTarget;
    Ref<Object> LastTarget;
    float timer = 0.0f;
    float EscortGasTimer = 0.0f;
    float DistanceToPlayer = 0.0f;
    float DistanceToTarget = 0.0f;
    Vector3 AiArrowTarget{};
    bool isCatching = false;
    std::string lastDistanceText;

private:
    void OnStart() override;
    void OnUpdate() override;
    void OnCollisionEnter(const Collision& collision) override;

    void EscortStart(AiMode mode, bool friendly);
    void EscapeStart(AiMode mode, bool friendly, float speed);
    void Profiles(bool friendly);
    void LabelStep();
    void EscortStep(float dt);
    void EscapeStep();
    void NextJunction();
    void PoseWheels(float dt);
    float PlayerSpeed() const;
    bool Escaping() const { return AiPlayerMode == AiMode::FriendlyEscape || AiPlayerMode == AiMode::GuiltyEscape; }

    Injected<GameUiController> gameUiController{this};
    Injected<CarAssistant> carAssistant{this};
    Injected<GameControl> gameControl{this};
    Injected<TrafficControl> trafficControl{this};
};

}  // namespace skarveld
