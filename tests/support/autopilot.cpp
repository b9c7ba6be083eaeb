#include "support/autopilot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <SDL2/SDL.h>

#include "car/car_assistant.h"
#include "content/city/road_plan.h"
#include "core/game_control.h"
#include "platform/navigation/nav_mesh_path.h"
#include "platform/navigation/nav_mesh_system.h"
#include "platform/scene/object.h"
#include "platform/vehicle/vehicle_controller.h"

namespace skarveld::testing {

namespace {

constexpr float kCruiseSpeed = 45.0f;       // km/h on a straight
constexpr float kCornerSpeed = 18.0f;       // km/h through a right-angle turn
constexpr float kSpeedBand = 4.0f;          // km/h over the wanted speed before braking
constexpr float kLookAheadMin = 6.0f;       // m ahead that the car aims at when slow
constexpr float kLookAheadPerKmh = 0.22f;   // m more per km/h
constexpr float kCornerSight = 30.0f;       // m of route ahead judged for the next turn
constexpr float kCornerSightPerKmh = 0.3f;  // m more per km/h, for the longer braking
constexpr float kSteerDeadBand = 3.0f;      // degrees either side where the wheel is let go
constexpr float kStuckSpeed = 2.0f;         // km/h below which the car counts as standing
constexpr int kStuckFrames = 120;           // frames standing with the gas held before backing up
constexpr int kReverseFrames = 90;          // frames backing up out of a wall
constexpr float kCornerReached = 5.0f;      // m from a corner that counts as there
constexpr float kDegreesPerRadian = 57.29578f;
constexpr float kRoadSearchRadius = 15.0f;  // m around the car searched for a road to start a route on

/// The angle (degrees, right positive) from `from` to `to` on the ground.
float SignedYaw(const Vector3& from, const Vector3& to) {
    float angle = std::atan2(to.x, to.z) - std::atan2(from.x, from.z);
    while (angle > 3.14159265f) angle -= 6.2831853f;
    while (angle < -3.14159265f) angle += 6.2831853f;
    return angle * kDegreesPerRadian;
}

Vector3 Flat(const Vector3& v) { return {v.x, 0.0f, v.z}; }

}  // namespace

Vector2 NearestRoadPoint(const RoadPlan& plan, const Vector2& target, const Vector2& min, const Vector2& max) {
    Vector2 best = target;
    float bestDistance = std::numeric_limits<float>::max();
    for (std::size_t r = 0; r < plan.roads.size(); ++r) {
        for (const Vector2& point : plan.CentreLine(static_cast<int>(r))) {
            const bool inside = point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
            const float distance = glm::length(point - target);
            if (inside && distance < bestDistance) {
                bestDistance = distance;
                best = point;
            }
        }
    }
    return best;
}

Autopilot::Autopilot(GameHarness& game) : game_(game), cruiseSpeed_(kCruiseSpeed), cornerSpeed_(kCornerSpeed) {
    Engine& engine = game.GetEngine();
    if (GameControl* control = engine.FindObjectOfType<GameControl>(true)) car_ = &control->GameObject();
    assistant_ = engine.FindObjectOfType<CarAssistant>(true);
}

Autopilot::~Autopilot() {
    for (int scancode : std::vector<int>(held_)) Hold(scancode, false);
    game_.RunFrames(1);
}

Vector3 Autopilot::CarPosition() const { return car_ != nullptr ? car_->Position() : Vector3(0.0f); }

bool Autopilot::PlanTo(const Vector3& target) {
    route_.clear();
    segment_ = 0;
    const NavMeshSystem* navigation = game_.GetEngine().System<NavMeshSystem>();
    if (navigation == nullptr || car_ == nullptr) return false;
    // A car left on a kerb or a forecourt beside the roads starts from the nearest road.
    Vector3 from = CarPosition();
    if (NavMeshHit hit; navigation->SamplePosition(from, hit, kRoadSearchRadius)) from = hit.position;
    NavMeshPath path;
    if (!navigation->CalculatePath(from, target, path) || path.Status() != NavMeshPathStatus::Complete) {
        return false;
    }
    route_.assign(path.Corners().begin(), path.Corners().end());
    return route_.size() >= 2;
}

float Autopilot::RouteLength() const {
    float length = 0.0f;
    for (std::size_t i = 1; i < route_.size(); ++i) length += glm::length(Flat(route_[i] - route_[i - 1]));
    return length;
}

bool Autopilot::Drive(int maxFrames, float arrival) {
    if (route_.empty() || car_ == nullptr || assistant_ == nullptr) return false;
    for (int i = 0; i < maxFrames; ++i) {
        if (glm::length(Flat(route_.back() - CarPosition())) <= arrival) {
            SetSteer(0);
            SetPedal(Pedal::Brake, false);
            game_.RunFrames(1);
            return true;
        }
        DriveFrame();
    }
    return false;
}

void Autopilot::DriveFrame() {
    const Vector3 position = CarPosition();
    // Move on to the next leg once the car is close to the end of this one or has passed it.
    while (segment_ + 2 < route_.size()) {
        const Vector3 end = Flat(route_[segment_ + 1]);
        const bool passed = glm::dot(end - Flat(route_[segment_]), Flat(position) - end) > 0.0f;
        if (!passed && glm::length(end - Flat(position)) > kCornerReached) break;
        ++segment_;
    }
    const float speed = assistant_->Speed;
    const Vector3 aim = LookAheadPoint(kLookAheadMin + kLookAheadPerKmh * speed);
    const float yaw = SignedYaw(Flat(car_->Forward()), Flat(aim - position));

    // Standing against something with the gas down: back out with the wheel turned the other way.
    if (reverseFrames_ > 0) {
        --reverseFrames_;
        SetSteer(yaw > 0.0f ? -1 : 1);
        SetPedal(Pedal::Brake, true);
    } else {
        SetSteer(yaw > kSteerDeadBand ? 1 : (yaw < -kSteerDeadBand ? -1 : 0));
        const float turn = std::clamp(TurnAhead(kCornerSight + kCornerSightPerKmh * speed) / 90.0f, 0.0f, 1.0f);
        const float wanted = cruiseSpeed_ + (cornerSpeed_ - cruiseSpeed_) * turn;
        SetPedal(speed < wanted ? Pedal::Gas : (speed > wanted + kSpeedBand ? Pedal::Brake : Pedal::Coast), false);
        stuckFrames_ = speed < kStuckSpeed ? stuckFrames_ + 1 : 0;
        if (stuckFrames_ > kStuckFrames) {
            stuckFrames_ = 0;
            reverseFrames_ = kReverseFrames;
            ++backOuts_;
        }
    }
    game_.RunFrames(1);
    ++frames_;
    if (car_->Up().y < kTippedUpY) everTipped_ = true;
    lowest_ = std::min(lowest_, CarPosition().y);
}

Vector3 Autopilot::LookAheadPoint(float distance) {
    // From the car's foot on its leg, walk `distance` metres along the route.
    const Vector3 position = Flat(CarPosition());
    Vector3 a = Flat(route_[segment_]), b = Flat(route_[std::min(segment_ + 1, route_.size() - 1)]);
    const Vector3 leg = b - a;
    const float legLength = glm::length(leg);
    float along = legLength > 0.0f ? std::clamp(glm::dot(position - a, leg) / legLength, 0.0f, legLength) : 0.0f;
    float left = distance;
    for (std::size_t i = segment_; i + 1 < route_.size(); ++i) {
        const Vector3 from = Flat(route_[i]), to = Flat(route_[i + 1]);
        const float length = glm::length(to - from);
        const float start = i == segment_ ? along : 0.0f;
        if (length - start >= left && length > 0.0f) return from + (to - from) * ((start + left) / length);
        left -= std::max(0.0f, length - start);
    }
    return Flat(route_.back());
}

float Autopilot::TurnAhead(float distance) const {
    // The sharpest bend among the corners within sight.
    float sharpest = 0.0f,
          travelled = glm::length(Flat(route_[std::min(segment_ + 1, route_.size() - 1)] - CarPosition()));
    for (std::size_t i = segment_ + 1; i + 1 < route_.size() && travelled <= distance; ++i) {
        const Vector3 in = Flat(route_[i] - route_[i - 1]), out = Flat(route_[i + 1] - route_[i]);
        sharpest = std::max(sharpest, std::fabs(SignedYaw(in, out)));
        travelled += glm::length(out);
    }
    return sharpest;
}

int Autopilot::Donuts(int frames, float kmh, int direction) {
    if (car_ == nullptr || assistant_ == nullptr || assistant_->VehicleControl == nullptr) return 0;
    constexpr int kHandbrakeFrames = 12;  // a pull long enough to break the rear loose
    int sliding = 0, pull = 0;
    for (int i = 0; i < frames; ++i) {
        const bool drifting = assistant_->VehicleControl->Drifting();
        sliding += drifting ? 1 : 0;
        SetSteer(direction);
        SetPedal(assistant_->Speed < kmh ? Pedal::Gas : Pedal::Coast, false);
        if (!drifting && pull == 0 && assistant_->Speed > kmh * 0.7f) pull = kHandbrakeFrames;
        Hold(SDL_SCANCODE_SPACE, pull > 0);
        pull = std::max(0, pull - 1);
        game_.RunFrames(1);
        ++frames_;
        if (car_->Up().y < kTippedUpY) everTipped_ = true;
    }
    Hold(SDL_SCANCODE_SPACE, false);
    return sliding;
}

void Autopilot::Brake(int frames) {
    Hold(SDL_SCANCODE_SPACE, false);
    SetSteer(0);
    for (int i = 0; i < frames; ++i) {
        // Held at a standstill the brake would back the car up.
        SetPedal(assistant_ != nullptr && assistant_->Speed > kStuckSpeed ? Pedal::Brake : Pedal::Coast, false);
        game_.RunFrames(1);
        ++frames_;
    }
}

void Autopilot::Hold(int scancode, bool down) {
    const auto found = std::find(held_.begin(), held_.end(), scancode);
    if (down == (found != held_.end())) return;
    game_.HoldKey(scancode, down);
    if (down) {
        held_.push_back(scancode);
    } else {
        held_.erase(found);
    }
}

void Autopilot::SetSteer(int direction) {
    Hold(SDL_SCANCODE_LEFT, direction < 0);
    Hold(SDL_SCANCODE_RIGHT, direction > 0);
}

void Autopilot::SetPedal(Pedal pedal, bool reverse) {
    Hold(SDL_SCANCODE_UP, pedal == Pedal::Gas);
    Hold(SDL_SCANCODE_DOWN, pedal == Pedal::Brake || reverse);
    const bool boost =
        nitro_ && pedal == Pedal::Gas && !reverse && assistant_ != nullptr && assistant_->Speed >= nitroFrom_;
    Hold(SDL_SCANCODE_LSHIFT, boost);
}

}  // namespace skarveld::testing
