/*
 * Each frame runs at most one step: the down step while isDeath is set, or the walk step while
 * neither isDeath nor AnyObstacles is. The two status methods set these flags and mirror them to
 * the animator; the update acts on them later, so the switch to lying physics follows the flag
 * instead of coming with it. WalkingValue is a clock that runs up and down along a leg, and the
 * walking direction follows from it.
 */
#include "core/pedestrian_control.h"

#include "platform/audio/audio_source.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/widgets/animation.h"
#include "ui/character_voice_control.h"
#include "ui/game_ui_controller.h"

namespace skarveld {

namespace {
constexpr int kStoppedVoiceLine = 1;  // the companion's word on a pedestrian bumped too slowly
}  // namespace

void PedestrianControl::OnStart() { BoxCol = GetComponent<BoxCollider>(); }

void PedestrianControl::OnUpdate() {
    if (isDeath) {
        DownStep();
    } else if (!AnyObstacles) {
        WalkStep();
    }
}

void PedestrianControl::DownStep() {
    // A further knock while down does not prolong the stay, because isDeathStatusChange leaves
    // this timer alone.
    RevivalTimer += Time().deltaTime;
    if (!deathPhysicsApplied) {
        SetDownPhysics(true);
        deathPhysicsApplied = true;
    }
    if (RevivalTimer > kRevivalTime) {
        RevivalTimer = 0.0f;
        isDeathStatusChange(false);
        SetDownPhysics(false);
    }
}

void PedestrianControl::SetDownPhysics(bool down) {
    // Lying down, the pedestrian is no obstacle: the car passes over instead of hitting it again.
    if (BoxCol) BoxCol->SetTrigger(down);
    // Forces do not move a kinematic body, so it does not sink through the ground while its
    // collider is a trigger.
    if (PedestrianRigid) PedestrianRigid->SetKinematic(down);
}

void PedestrianControl::WalkStep() {
    if (!PedestrianTarget) return;
    const float dt = Time().deltaTime;
    // With a 10 s leg the pedestrian turns back above 9.8 and forward again below 0.2; in between
    // isReturn keeps its value.
    if (WalkingValue > WalkingDistance - kTurnMargin) {
        isReturn = true;
    } else if (WalkingValue < kTurnMargin) {
        isReturn = false;
    }
    Vector3 facing = PedestrianTarget->EulerAngles();
    if (isReturn) {
        facing.y += 180.0f;
        WalkingValue -= dt;
    } else {
        WalkingValue += dt;
    }
    GameObject().SetEulerAngles(facing);
    // For example, dt 0.02, a 10 s leg and WalkingValue 5 give a span of 9.9 and a step of 26 *
    // 0.02 / 9.9, about 0.053 m.
    const float span = WalkingDistance - dt * WalkingValue;
    // A leg as short as a frame has no pace to keep; standing still beats a step to infinity.
    if (span <= 0.0f) return;
    GameObject().Translate(Vec3::Forward * (kLegLength * dt / span));
}

void PedestrianControl::isDeathStatusChange(bool status) {
    isDeath = status;
    if (PedestrianAnimator) PedestrianAnimator->SetBool("isDeath", status);
    if (!status) deathPhysicsApplied = false;
}

void PedestrianControl::AnyObstaclesStatusChange(bool status) {
    AnyObstacles = status;
    if (PedestrianAnimator) PedestrianAnimator->SetBool("AnyObstacles", status);
    if (GameUiController* ui = gameUiController.Get(); ui != nullptr && !ui->PedestrianSounds.empty()) {
        // The empty test above also guards this modulo against zero. With three sounds, order 2
        // wraps to 0.
        ui->PedestrianSoundOrder = (ui->PedestrianSoundOrder + 1) % static_cast<int>(ui->PedestrianSounds.size());
        if (ui->GameMainAudioSources) {
            ui->GameMainAudioSources->PlayOneShot(
                ui->PedestrianSounds[static_cast<std::size_t>(ui->PedestrianSoundOrder)]);
        }
    }
    if (characterVoiceControl) characterVoiceControl->PlayVoiceClip(kStoppedVoiceLine);
}

}  // namespace skarveld
