#pragma once

#include "platform/scene/component.h"

namespace skarveld {

class Animator;
class BoxCollider;
class CharacterVoiceControl;
class GameUiController;
class Rigidbody;

/// One pedestrian: walks to and fro along its sidewalk point's direction, stops while the player car
/// touches it slowly, and lies down for 4 s when a faster car hits it.
class PedestrianControl final : public Component {
public:
    /// Knocks the pedestrian down (true) or lets it get up (false).
    void isDeathStatusChange(bool status);  // NOLINT(readability-identifier-naming): the name its callers use
    /// Stops (true) or releases (false) the pedestrian; both say something.
    void AnyObstaclesStatusChange(bool status);

    static constexpr float kRevivalTime = 4.0f;  // s spent down
    static constexpr float kLegLength = 26.0f;   // m walked in one leg, whatever its duration
    static constexpr float kTurnMargin = 0.2f;   // s from either end of a leg at which it turns

    Ref<Animator> PedestrianAnimator;  ///< bools "isDeath" and "AnyObstacles"
    float WalkingDistance = 10.0f;     ///< s of walking in one leg
    float WalkingValue = 0.0f;         ///< s along the leg
    bool isReturn = false;
    bool AnyObstacles = false;
    bool isDeath = false;
    float RevivalTimer = 0.0f;  ///< s spent down
    Ref<BoxCollider> BoxCol;
    Ref<Object> PedestrianTarget;  ///< the sidewalk point, set by the placer
    Ref<Rigidbody> PedestrianRigid;
    bool deathPhysicsApplied = false;

private:
    void OnStart() override;
    void OnUpdate() override;
    void DownStep();
    void WalkStep();
    void SetDownPhysics(bool down);

    Injected<GameUiController> gameUiController{this};
    Injected<CharacterVoiceControl> characterVoiceControl{this};
};

}  // namespace skarveld
