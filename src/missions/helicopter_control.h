#pragma once

#include <vector>

#include "platform/scene/component.h"

namespace skarveld {

class AiPlayerControl;
class CarAssistant;
class GameControl;
class GameUiController;
class PoliceCarControl;

/// The pursuit helicopter: hovers at one of its slots around the player's camera rig (or over the
/// fleeing offender in the cop chase), climbs off what it touches, points its searchlight and, while
/// the police cannot be shaken off yet, marks the player and fills the bust meter.
class HelicopterControl final : public Component {
public:
    static constexpr float kSlotPeriod = 4.0f;        // s between slot draws
    static constexpr float kSlowPlayerSpeed = 60.0f;  // km/h under which the helicopter holds the near slot
    static constexpr float kContactClimb = 16.0f;     // m the slots rise while the helicopter touches something
    static constexpr float kMarkAfterContact = 8.0f;  // s without police contact before the marker shows
    static constexpr float kMarkRate = 20.0f;         // meter per s while marked
    static constexpr float kLeaveFor = 3.0f;          // s of leaving before it switches off
    static constexpr int kNearSlot = 4;

    float FollowSpeed = 1.0f;
    std::vector<Ref<Object>> PositionOffsetList;  ///< at least five slots
    Ref<Object> PositionOffsetListParent;
    Ref<Object> NewPosition;
    float PositionTimer = 100.0f;  ///< starts high so that the first frame draws a slot
    Ref<Object> LightHelicopter;
    Ref<Object> Target;  ///< what the searchlight points at
    bool isContact = false;
    float DistanceToPlayer = 0.0f;
    bool HelicopterDeactivate = false;
    float DeactivateTimer = 0.0f;

private:
    void OnUpdate() override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    void HoverOverOffender();
    void PursuePlayer(float dt);
    void MarkPlayer(float dt);
    void MoveTowardSlot(float dt);
    bool CopChaseRuns() const;

    Injected<CarAssistant> carAssistant{this};
    Injected<GameUiController> gameUiController{this};
    Injected<GameControl> gameControl{this};
    Injected<AiPlayerControl> aiPlayerControl{this};
    Injected<PoliceCarControl> policeCarControl{this};
};

}  // namespace skarveld
