#pragma once

#include "platform/math/math.h"
#include "platform/scene/component.h"

namespace skarveld {

class GameControl;
class GameUiController;

/// Pays for a goal and puts the ball back on its spot.
class BallControl final : public Component {
public:
    static constexpr int kGoalReward = 450;      // coins, and as much experience
    static constexpr float kReturnDelay = 2.0f;  // s after a goal

    void ReloadBall();

    Vector3 FirstPos{0.0f};  ///< world position at kick-off

private:
    void OnStart() override;
    void OnTriggerEnter(Collider& other) override;

    Injected<GameUiController> gameUiController{this};
    Injected<GameControl> gameControl{this};
};

}  // namespace skarveld
