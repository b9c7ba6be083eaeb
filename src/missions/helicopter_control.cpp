/*
 * Flies the helicopter by choosing a slot as NewPosition, moving the slots' parent frame along
 * with whoever is followed, and easing position and rotation toward that slot. OnUpdate picks one
 * of two modes: over the offender while a cop chase is current, otherwise around the player's
 * camera rig, where marking the player and the timed departure also run. The trigger callbacks set
 * isContact, which makes both modes raise the frame.
 */
#include "missions/helicopter_control.h"

#include <algorithm>
#include <cmath>

#include "car/car_assistant.h"
#include "core/game_control.h"
#include "missions/ai_player_control.h"
#include "missions/police_car_control.h"
#include "missions/race_point.h"
#include "platform/physics/collider.h"
#include "platform/scene/engine.h"
#include "ui/game_ui_controller.h"

namespace skarveld {

namespace {
constexpr float kTurnRate = 0.5f;         // of the way to the slot's rotation per second
constexpr float kMarkerBase = 0.8f;       // the target image's scale next to the camera
constexpr float kMarkerPerMetre = 0.01f;  // and what each metre of distance adds

/// Normalized linear interpolation of two rotations, the short way round.
Quaternion Nlerp(const Quaternion& a, const Quaternion& b, float t) {
    // A quaternion and its negative describe the same rotation, so b is negated when the dot
    // product is below zero; otherwise the blend would take the longer turn.
    const float sign = a.w * b.w + a.x * b.x + a.y * b.y + a.z * b.z < 0.0f ? -1.0f : 1.0f;
    Quaternion mixed(a.w + (sign * b.w - a.w) * t, a.x + (sign * b.x - a.x) * t, a.y + (sign * b.y - a.y) * t,
                     a.z + (sign * b.z - a.z) * t);
    const float length = std::sqrt(mixed.w * mixed.w + mixed.x * mixed.x + mixed.y * mixed.y + mixed.z * mixed.z);
    if (length <= 0.0f) return b;
    return Quaternion(mixed.w / length, mixed.x / length, mixed.y / length, mixed.z / length);
}

/// The camera that follows the player car, or none without an interface.
Object* FollowingCamera(const GameUiController* ui) { return ui != nullptr ? ui->FollowingCamera() : nullptr; }
}  // namespace

bool HelicopterControl::CopChaseRuns() const {
    // The player drives the police car exactly while a cop-chase mission is current.
    const RacePoint* point = gameControl ? gameControl->CurrentRacePoint.Get() : nullptr;
    return point != nullptr && point->RacePointMode == RacePoint::Mode::CopChase;
}

void HelicopterControl::OnUpdate() {
    const float dt = Time().deltaTime;
    // kNearSlot is used as an index below without another check, so a list of fewer than five
    // slots ends the update here, searchlight included.
    if (PositionOffsetList.size() <= static_cast<std::size_t>(kNearSlot)) return;
    if (CopChaseRuns()) {
        HoverOverOffender();
        MoveTowardSlot(dt);
    } else {
        PursuePlayer(dt);
    }
    if (LightHelicopter && Target) LightHelicopter->LookAt(Target->Position());
}

void HelicopterControl::HoverOverOffender() {
    NewPosition = PositionOffsetList[kNearSlot];
    Object* frame = PositionOffsetListParent.Get();
    AiPlayerControl* offender = aiPlayerControl.Get();
    if (frame == nullptr || offender == nullptr) return;
    const Object& car = offender->GameObject();
    // Taking over just the heading keeps the slots level when the car pitches or rolls.
    frame->SetRotation(Euler(0.0f, car.EulerAngles().y, 0.0f));
    frame->SetPosition(car.Position() + Vector3{0.0f, isContact ? kContactClimb : 0.0f, 0.0f});
}

void HelicopterControl::PursuePlayer(float dt) {
    PositionTimer += dt;
    if (PositionTimer > kSlotPeriod) {
        const int last = static_cast<int>(PositionOffsetList.size()) - 1;
        NewPosition = PositionOffsetList[static_cast<std::size_t>(GetEngine().Rand().Range(0, last))];
        PositionTimer = 0.0f;
    }
    // Comes after the draw so that a slow player overrides it. Once he speeds up again, the near
    // slot stays chosen until the next draw.
    if (carAssistant && carAssistant->Speed < kSlowPlayerSpeed) NewPosition = PositionOffsetList[kNearSlot];
    Object* rig = FollowingCamera(gameUiController.Get());
    if (Object* frame = PositionOffsetListParent.Get(); frame != nullptr && rig != nullptr) {
        frame->SetPosition(rig->Position() + Vector3{0.0f, isContact ? kContactClimb : 0.0f, 0.0f});
        frame->SetRotation(Euler(0.0f, rig->EulerAngles().y, 0.0f));
    }
    MoveTowardSlot(dt);
    MarkPlayer(dt);
    if (HelicopterDeactivate) {
        NewPosition = PositionOffsetList[kNearSlot];
        // The move has already run this frame, so the near slot set above takes effect in the next
        // one. If the flag is cleared within the 3 s, the timer resets and a later departure gets
        // its full time.
        DeactivateTimer += dt;
        if (DeactivateTimer > kLeaveFor) {
            HelicopterDeactivate = false;
            DeactivateTimer = 0.0f;
            GameObject().SetActive(false);
        }
    } else {
        DeactivateTimer = 0.0f;
    }
}

void HelicopterControl::MarkPlayer(float dt) {
    Object* image = gameControl ? gameControl->HelicopterTargetImage.Get() : nullptr;
    PoliceCarControl* police = policeCarControl.Get();
    Object* rig = FollowingCamera(gameUiController.Get());
    const bool marking = police != nullptr && !police->CanEscape && police->LastContactTimer > kMarkAfterContact;
    if (image != nullptr && image->ActiveSelf() != marking) image->SetActive(marking);
    if (!marking) return;
    if (rig != nullptr) {
        DistanceToPlayer = Distance(rig->Position(), GameObject().Position());
        if (image != nullptr) {
            image->SetLocalScale(Vector3{DistanceToPlayer * kMarkerPerMetre + kMarkerBase});
            const Vector3 eye = rig->Position();
            image->LookAt({eye.x, image->Position().y, eye.z});
        }
    }
    // Reached while marking even without an image or a camera rig; half a second adds 10 to the
    // meter.
    police->TargetHealth += kMarkRate * dt;
}

void HelicopterControl::MoveTowardSlot(float dt) {
    const Object* slot = NewPosition.Get();
    if (slot == nullptr) return;
    Object& self = GameObject();
    // Covers a share of the remaining gap: 2 percent with a FollowSpeed of 1 and a 0.02 s frame.
    // The clamp keeps a long frame from overshooting the slot.
    self.SetPosition(self.Position() + (slot->Position() - self.Position()) * Mathf::Clamp01(dt * FollowSpeed));
    self.SetRotation(Nlerp(self.Rotation(), slot->Rotation(), Mathf::Clamp01(dt * kTurnRate)));
}

void HelicopterControl::OnTriggerStay(Collider& other) {
    const Object& object = other.GameObject();
    if (!object.CompareTag("CheckPoint") && !object.CompareTag("RacePoint")) isContact = true;
}

void HelicopterControl::OnTriggerExit(Collider& other) {
    (void)other;
    // Clears the flag whichever collider was left; if another obstacle still overlaps, its next
    // stay call sets it again.
    isContact = false;
}

}  // namespace skarveld
