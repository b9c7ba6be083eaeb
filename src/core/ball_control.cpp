/*
 * Rewards a goal and resets the ball. A trigger contact with an object named GoalCollider restarts
 * the goal effect, fills the popup fields, adds to the saved coins and experience, refreshes the
 * in-game texts and schedules the reload, which moves the ball back to the position stored at
 * start.
 */
#include "core/ball_control.h"

#include "core/game_control.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/system/number_format.h"
#include "platform/widgets/text.h"
#include "save/save_keys.h"
#include "save/save_manager.h"
#include "ui/game_ui_controller.h"

namespace skarveld {

void BallControl::OnStart() { FirstPos = GameObject().Position(); }

void BallControl::OnTriggerEnter(Collider& other) {
    if (other.GameObject().Name() != "GoalCollider") return;
    if (GameControl* control = gameControl.Get()) {
        if (Object* effect = control->GoalEffect.Get()) {
            // Off and then on, because activating an effect still active from an earlier goal
            // would change nothing.
            effect->SetActive(false);
            effect->SetActive(true);
        }
        control->PopupGoldTimer = 1.0f;
        control->PopupEarnedCoinCount = kGoalReward;
    }
    // Missing keys count as 0, so the first goal on an empty save stores 450 coins and 450
    // experience.
    const int total = SaveManager::GetInt(SaveKeys::kTotalCoin, 0) + kGoalReward;
    SaveManager::SetInt(SaveKeys::kTotalCoin, total);
    SaveManager::SetFloat(SaveKeys::kXp, SaveManager::GetFloat(SaveKeys::kXp, 0.0f) + kGoalReward);
    if (GameUiController* ui = gameUiController.Get()) {
        if (ui->TotalCoinTextInGame) ui->TotalCoinTextInGame->SetText(NumberFormat::Grouped(total));
        if (ui->LevelTextInGame) ui->LevelTextInGame->SetText(std::to_string(SaveManager::GetInt(SaveKeys::kLevel, 0)));
    }
    Schedule(&BallControl::ReloadBall, kReturnDelay);
}

void BallControl::ReloadBall() {
    auto* body = GetComponent<Rigidbody>();
    // Kinematic during the move, so that physics doesn't drive the ball meanwhile.
    if (body != nullptr) body->SetKinematic(true);
    GameObject().SetPosition(FirstPos);
    if (body != nullptr) {
        // The ball comes back at rest: the kick that scored must not roll it off its spot again.
        body->SetVelocity(Vector3(0.0f));
        body->SetAngularVelocity(Vector3(0.0f));
        body->SetKinematic(false);
    }
}

}  // namespace skarveld
