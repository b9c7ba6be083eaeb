#include "platform/vehicle/wheel_unit.h"

#include <cmath>

#include "platform/physics/wheel_collider.h"
#include "platform/vehicle/ground_friction_table.h"

namespace skarveld {
namespace {

// How far past its grip (as a share of it) the tyre is asked, beyond the threshold, at the strongest effects.
constexpr float kFullSlide = 1.0f;

}  // namespace

void WheelUnit::OnAwake() {
    collider_ = GetComponent<WheelCollider>();
    if (collider_ != nullptr) {
        baseForwardStiffness_ = collider_->ForwardFriction().stiffness;
        baseSidewaysStiffness_ = collider_->SidewaysFriction().stiffness;
    }
}

WheelCollider* WheelUnit::Collider() const { return collider_ != nullptr ? collider_ : GetComponent<WheelCollider>(); }

bool WheelUnit::IsFront() const {
    return position == WheelPosition::FrontLeft || position == WheelPosition::FrontRight ||
           position == WheelPosition::Front;
}

bool WheelUnit::IsLeft() const { return position == WheelPosition::FrontLeft || position == WheelPosition::RearLeft; }

bool WheelUnit::IsGrounded() const {
    WheelCollider* wheel = Collider();
    return wheel != nullptr && wheel->IsGrounded();
}

void WheelUnit::ParticleRefresh() {
    bool motorcycle = hooks && hooks->BodyIsMotorcycle();
    float x = GameObject().LocalPosition().x;
    for (Object* child : GameObject().Children()) {
        child->SetLocalPosition(motorcycle ? Vector3(-x, 0.0f, 0.0f) : Vec3::Zero);
    }
}

void WheelUnit::ApplyGroundFriction(const GroundFriction* ground, float sidewaysFactor) {
    WheelCollider* wheel = Collider();
    if (wheel == nullptr) return;
    float forward = ground != nullptr ? ground->forwardStiffness : 1.0f;
    float sideways = ground != nullptr ? ground->sidewaysStiffness : 1.0f;
    slipThreshold_ = ground != nullptr ? ground->slip : slipThreshold_;
    WheelFrictionCurve forwardCurve = wheel->ForwardFriction();
    forwardCurve.stiffness = baseForwardStiffness_ * forward;
    wheel->SetForwardFriction(forwardCurve);
    WheelFrictionCurve sidewaysCurve = wheel->SidewaysFriction();
    sidewaysCurve.stiffness = baseSidewaysStiffness_ * sideways * sidewaysFactor;
    wheel->SetSidewaysFriction(sidewaysCurve);
}

void WheelUnit::UpdateEffects(bool leavesSkidmarks) {
    WheelCollider* wheel = Collider();
    WheelHit hit;
    if (wheel == nullptr || !wheel->GetGroundHit(hit)) {
        slide_ = 0.0f;
    } else {
        // The slip grows past the extremum only once the tyre is asked for more than it holds: a tyre at
        // the edge of its grip, as under traction control, leaves no marks.
        float along = std::fabs(hit.forwardSlip) / std::max(wheel->ForwardFriction().extremumSlip, 1e-3f);
        float across = std::fabs(hit.sidewaysSlip) / std::max(wheel->SidewaysFriction().extremumSlip, 1e-3f);
        slide_ = Mathf::Clamp01((std::max(along, across) - 1.0f - slipThreshold_) / kFullSlide);
    }
    if (effects == nullptr) return;
    // Marks need a car body that is not a motorcycle; smoke and squeal come from
    // any tyre.
    bool marks = leavesSkidmarks && hooks && hooks->HasCarBody() && !hooks->BodyIsMotorcycle();
    effects->Skid(hit.point, hit.normal, marks ? slide_ : 0.0f);
    effects->Smoke(hit.point, slide_);
    effects->Squeal(slide_);
}

void WheelUnit::OnLateUpdate() {
    WheelCollider* wheel = Collider();
    if (wheel == nullptr || !model) return;
    Vector3 position;
    Quaternion rotation;
    wheel->GetWorldPose(position, rotation);
    // The camber tilts the spinning wheel about the car's forward axis, the top
    // toward the car.
    float lean = IsLeft() ? -camber : camber;
    model->SetPositionAndRotation(position, AngleAxis(lean, GameObject().Forward()) * rotation);
}

}  // namespace skarveld
