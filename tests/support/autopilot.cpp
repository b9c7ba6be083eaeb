#include "support/autopilot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <SDL2/SDL.h>

#include "car/car_assistant.h"
#include "content/city/road_plan.h"
#include "core/game_control.h"
#include "core/traffic_car_control.h"
#include "missions/ai_racer_control.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "platform/navigation/nav_mesh_path.h"
#include "platform/navigation/nav_mesh_system.h"
#include "platform/physics/rigidbody.h"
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
constexpr int kLeastReverseFrames = 40;     // frames a quick driver backs up at least, to clear what it hit
constexpr float kFacingAgain = 30.0f;       // degrees off the way within which a quick driver drives on
constexpr float kWayBehind = 110.0f;        // degrees off the way beyond which it lies behind the car
constexpr float kGrindingSpeed = 6.0f;      // km/h below which a quick driver with the gas down is held up
constexpr int kLeastForwardFrames = 60;     // frames a quick driver held up backing drives on before he turns round
constexpr float kTurnRoundSpeed = 15.0f;    // km/h below which a quick driver turns round by backing up
constexpr float kDegreesPerRadian = 57.29578f;
constexpr float kRoadSearchRadius = 15.0f;  // m around the car searched for a road to start a route on

// ---- keeping clear of the traffic ----
constexpr float kTrafficSight = 120.0f;     // m of route ahead watched for cars
constexpr float kRouteBreadth = 12.0f;      // m either side of the route within which a car is on it
constexpr float kCarLength = 5.0f;          // m between two cars' centres nose to tail
constexpr float kPassClearance = 2.8f;      // m between two cars' centres side by side: a hand's breadth apart
constexpr float kFollowGap = 6.0f;          // m kept behind a car at any speed
constexpr float kFollowTime = 0.5f;         // s of own speed kept behind a car besides
constexpr float kLookOut = 3.0f;            // s ahead within which a car is in the way
constexpr float kSideStepGrain = 0.5f;      // m between the side-steps weighed
constexpr float kOncomingWeight = 3.0f;     // how much more a side-step to the left, into the oncoming lanes, costs
constexpr float kSwitchCost = 1.5f;         // m of side-step worth giving up to keep to the one chosen
constexpr float kCreepSpeed = 12.0f;        // km/h kept behind a car while steering out past it
constexpr float kSideStepRate = 3.0f;       // m/s the car moves across the road
constexpr float kBrakeDeceleration = 5.0f;  // m/s², the braking planned for when slowing behind a car
constexpr float kLaneKeeping = 0.5f;        // m off the aim before the wheel turns, while passing traffic
constexpr float kFineDeadBand = 0.8f;       // degrees: the least turn of the wheel that is worth a key press
constexpr float kKmhPerMps = 3.6f;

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

std::vector<Vector3> WideRoadsAhead(const RoadPlan& plan, const Vector3& from, const Vector3& heading, float length) {
    constexpr int kWideLanes = 2;  // each way
    const Vector2 start{from.x, from.z};
    int road = -1;
    std::size_t nearest = 0;
    float best = std::numeric_limits<float>::max();
    for (std::size_t r = 0; r < plan.roads.size(); ++r) {
        if (plan.roads[r].lanes < kWideLanes) continue;
        const std::vector<Vector2> line = plan.CentreLine(static_cast<int>(r));
        for (std::size_t i = 0; i < line.size(); ++i) {
            if (const float distance = glm::length(line[i] - start); distance < best) {
                best = distance;
                road = static_cast<int>(r);
                nearest = i;
            }
        }
    }
    std::vector<Vector3> route;
    if (road < 0) return route;
    std::vector<Vector2> line = plan.CentreLine(road);
    const Vector2 ahead{heading.x, heading.z};
    const Vector2 along =
        nearest + 1 < line.size() ? line[nearest + 1] - line[nearest] : line[nearest] - line[nearest - 1];
    bool forward = glm::dot(along, ahead) >= 0.0f;
    if (!forward) {
        std::reverse(line.begin(), line.end());
        nearest = line.size() - 1 - nearest;
    }
    line.erase(line.begin(), line.begin() + static_cast<std::ptrdiff_t>(nearest));
    float travelled = 0.0f;
    for (;;) {
        for (const Vector2& point : line) {
            const Vector3 at{point.x, 0.0f, point.y};
            if (!route.empty()) {
                const float step = glm::length(Flat(at - route.back()));
                if (step < 0.5f) continue;
                travelled += step;
            }
            route.push_back(at);
        }
        if (travelled >= length || route.size() < 2) return route;
        // On through the junction at the end, along the wide road that turns least.
        const int junction =
            forward ? plan.roads[static_cast<std::size_t>(road)].to : plan.roads[static_cast<std::size_t>(road)].from;
        const Vector3 arriving = Flat(route.back() - route[route.size() - 2]);
        int next = -1;
        bool nextForward = true;
        float straightest = -2.0f;
        for (std::size_t r = 0; r < plan.roads.size(); ++r) {
            const RoadPlan::Road& other = plan.roads[r];
            if (static_cast<int>(r) == road || other.lanes < kWideLanes || junction < 0) continue;
            if (other.from != junction && other.to != junction) continue;
            std::vector<Vector2> candidate = plan.CentreLine(static_cast<int>(r));
            const bool outward = other.from == junction;
            if (!outward) std::reverse(candidate.begin(), candidate.end());
            if (candidate.size() < 2) continue;
            const Vector2 leaving =
                glm::normalize(candidate[std::min<std::size_t>(3, candidate.size() - 1)] - candidate.front());
            const float straightness =
                glm::dot(leaving, glm::normalize(Vector2{arriving.x, arriving.z} + Vector2{1e-6f, 0.0f}));
            if (straightness > straightest) {
                straightest = straightness;
                next = static_cast<int>(r);
                nextForward = outward;
            }
        }
        if (next < 0) return route;
        road = next;
        forward = nextForward;
        line = plan.CentreLine(road);
        if (!forward) std::reverse(line.begin(), line.end());
    }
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

void Autopilot::FollowRoute(std::vector<Vector3> route) {
    route_ = std::move(route);
    segment_ = 0;
    sideStep_ = sideStepGoal_ = 0.0f;
}

void Autopilot::AvoidTraffic(float room) {
    trafficRoom_ = std::max(0.0f, room);
    traffic_ = game_.GetEngine().FindObjectsOfType<TrafficCarControl>(true);
    rivals_ = game_.GetEngine().FindObjectsOfType<AiRacerControl>(true);
}

std::vector<Autopilot::OtherCar> Autopilot::OtherCars() const {
    std::vector<OtherCar> cars;
    for (const TrafficCarControl* car : traffic_) {
        if (!car->GameObject().ActiveInHierarchy()) continue;
        cars.push_back({&car->GameObject(), car->RB ? Flat(car->RB->Velocity()) : Vector3(0.0f)});
    }
    // A rival's body rides its agent on its own; after a race it roams the streets and stops short of the
    // player's car, where it stands as solid as a wall.
    for (const AiRacerControl* rival : rivals_) {
        const Object* body = rival->CarObject.Get();
        if (body == nullptr || !body->ActiveInHierarchy()) continue;
        const NavMeshAgent* agent = rival->AiPlayer.Get();
        const bool driving = agent != nullptr && agent->IsActiveAndEnabled();
        cars.push_back({body, driving ? Flat(agent->Velocity()) : Vector3(0.0f)});
    }
    return cars;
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
    const float sight = kLookAheadMin + kLookAheadPerKmh * speed;
    Vector3 along{0.0f, 0.0f, 1.0f};
    Vector3 aim = LookAheadPoint(sight, &along);
    float trafficLimit = std::numeric_limits<float>::max();
    float deadBand = kSteerDeadBand;
    if (trafficRoom_ >= 0.0f) {
        trafficLimit = TrafficStep(speed);
        aim += Vector3{along.z, 0.0f, -along.x} * sideStep_;
        // Passing a car a hand's breadth away wants the wheel kept finer than the open road does.
        deadBand = std::max(kFineDeadBand, std::atan(kLaneKeeping / sight) * kDegreesPerRadian);
    }
    const float yaw = SignedYaw(Flat(car_->Forward()), Flat(aim - position));

    // A quick driver whose way lies behind him at a crawl turns round by backing up, rather than
    // sweeping a full circle into the kerb: he backs until the nose faces the way again.
    if (quickRecovery_ && reverseFrames_ == 0 && turnRoundPause_ == 0 && std::fabs(yaw) > kWayBehind &&
        speed < kTurnRoundSpeed) {
        reverseFrames_ = kReverseFrames;
        reversedFrames_ = heldReversing_ = 0;
    }
    if (quickRecovery_ && reverseFrames_ > 0 && reversedFrames_ >= kLeastReverseFrames) {
        // Held up backing as well: forward again for a while, whatever lies behind.
        heldReversing_ = speed < kGrindingSpeed ? heldReversing_ + 1 : 0;
        if (heldReversing_ > standingPatience_) turnRoundPause_ = kLeastForwardFrames;
        if (std::fabs(yaw) < kFacingAgain || heldReversing_ > standingPatience_) reverseFrames_ = 0;
    }
    // Standing against something with the gas down: back out with the wheel turned the other way.
    if (reverseFrames_ > 0) {
        --reverseFrames_;
        ++reversedFrames_;
        SetSteer(yaw > 0.0f ? -1 : 1);
        SetPedal(Pedal::Brake, true);
    } else {
        SetSteer(yaw > deadBand ? 1 : (yaw < -deadBand ? -1 : 0));
        const float turn = std::clamp(TurnAhead(kCornerSight + kCornerSightPerKmh * speed) / 90.0f, 0.0f, 1.0f);
        const float wanted = std::min(cruiseSpeed_ + (cornerSpeed_ - cruiseSpeed_) * turn, trafficLimit);
        SetPedal(speed < wanted ? Pedal::Gas : (speed > wanted + kSpeedBand ? Pedal::Brake : Pedal::Coast), false);
        // A quick driver also counts grinding along a wall at walking pace as standing.
        stuckFrames_ = speed < (quickRecovery_ ? kGrindingSpeed : kStuckSpeed) ? stuckFrames_ + 1 : 0;
        turnRoundPause_ = std::max(0, turnRoundPause_ - 1);
        if (stuckFrames_ > (quickRecovery_ ? standingPatience_ : kStuckFrames)) {
            stuckFrames_ = 0;
            reverseFrames_ = kReverseFrames;
            reversedFrames_ = heldReversing_ = 0;
            ++backOuts_;
        }
    }
    game_.RunFrames(1);
    ++frames_;
    if (car_->Up().y < kTippedUpY) everTipped_ = true;
    lowest_ = std::min(lowest_, CarPosition().y);
}

Vector3 Autopilot::LookAheadPoint(float distance, Vector3* direction) {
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
        if (length > 0.0f && direction != nullptr) *direction = (to - from) / length;
        if (length - start >= left && length > 0.0f) return from + (to - from) * ((start + left) / length);
        left -= std::max(0.0f, length - start);
    }
    return Flat(route_.back());
}

bool Autopilot::OnRoute(const Vector3& point, float& ahead, float& right) const {
    if (route_.size() < 2) return false;
    const Vector3 p = Flat(point), car = Flat(CarPosition());
    // Distances along the route count from the car's foot on its leg; a few legs behind it are searched too.
    const Vector3 a0 = Flat(route_[segment_]), b0 = Flat(route_[segment_ + 1]);
    const float length0 = glm::length(b0 - a0);
    float start = length0 > 0.0f ? -glm::dot(car - a0, b0 - a0) / length0 : 0.0f;
    const std::size_t first = segment_ >= 3 ? segment_ - 3 : 0;
    for (std::size_t i = segment_; i > first; --i) start -= glm::length(Flat(route_[i] - route_[i - 1]));
    float nearest = kRouteBreadth;
    bool found = false;
    for (std::size_t i = first; i + 1 < route_.size() && start < kTrafficSight; ++i) {
        const Vector3 a = Flat(route_[i]), b = Flat(route_[i + 1]);
        const float length = glm::length(b - a);
        if (length <= 0.0f) continue;
        const Vector3 dir = (b - a) / length;
        const float t = glm::dot(p - a, dir);
        // A little slack at the joints, where a point outside a bend belongs to neither leg.
        if (t >= -1.0f && t <= length + 1.0f) {
            const float side = glm::dot(p - a, Vector3{dir.z, 0.0f, -dir.x});
            if (std::fabs(side) < nearest) {
                nearest = std::fabs(side);
                ahead = start + t;
                right = side;
                found = true;
            }
        }
        start += length;
    }
    return found;
}

namespace {
/// A car within sight, as it stands to the route.
struct SeenCar {
    const Object* car;
    float ahead, right, speed;  // m, m, m/s along the route
    float drift;                // m/s across it, to the right
};

/// A car is in the way of one driving at `own` m/s when it is beside it or would be reached within the
/// look-out.
bool InTheWay(const SeenCar& other, float own) {
    if (other.ahead < -kCarLength) return false;
    if (other.ahead < kCarLength) return true;
    const float gap = other.ahead - kCarLength;
    const float closing = own - other.speed;
    return gap < kFollowGap + own * kFollowTime || (closing > 0.0f && gap < closing * kLookOut);
}

/// Whether a car blocks a side-step. Across the road a car sweeps from where it is now to where it will
/// be when the car comes up to it: one that turns across at a junction blocks every lane it crosses.
bool Blocks(const SeenCar& other, float own, float side, float margin) {
    const float closing = std::max(own - other.speed, 1.0f);
    const float reach = std::clamp((other.ahead - kCarLength) / closing, 0.0f, kLookOut);
    const float later = other.right + other.drift * reach;
    const float from = std::min(other.right, later) - kPassClearance,
                to = std::max(other.right, later) + kPassClearance;
    return side > from - margin && side < to + margin;
}

/// The clear side-step nearest the route, the city keeping to the right, and nearest where the car drives
/// now (`current`), since every metre across the road costs time spent slowed in the line of the car
/// ahead; the one already chosen (`goal`) is kept unless another is clearly better, so that the car does
/// not sway between two. A side-step is chosen with the lane keeping's slack to spare: the wheel lets the
/// car wander that far off its aim, and a car that ends up short of it is still in the line of the one it
/// meant to pass.
float BestSideStep(const std::vector<SeenCar>& seen, float own, float room, float current, float goal) {
    auto clear = [&](float side) {
        for (const SeenCar& other : seen)
            if (InTheWay(other, own) && Blocks(other, own, side, kLaneKeeping)) return false;
        return true;
    };
    float best = goal, bestCost = std::numeric_limits<float>::max();
    for (float side = -room; side <= room + 0.001f; side += kSideStepGrain) {
        if (!clear(side)) continue;
        const float cost = (side < 0.0f ? -kOncomingWeight * side : side) + std::fabs(side - current) +
                           (std::fabs(side - goal) > kSideStepGrain * 0.5f ? kSwitchCost : 0.0f);
        if (cost < bestCost) {
            bestCost = cost;
            best = side;
        }
    }
    return best;
}

/// The speed (km/h) that keeps the car from what stands in its own line (`carRight`) until the side-step
/// (`goal`) has taken it out of that line.
float SpeedBehindTraffic(const std::vector<SeenCar>& seen, float own, float carRight, float goal) {
    float limit = std::numeric_limits<float>::max();
    for (const SeenCar& other : seen) {
        if (other.ahead <= 0.0f || !InTheWay(other, own) || !Blocks(other, own, carRight, 0.0f)) continue;
        const float room = std::max(0.0f, other.ahead - kCarLength - kFollowGap);
        const float theirs = std::max(0.0f, other.speed);
        float allowed = std::sqrt(theirs * theirs + 2.0f * kBrakeDeceleration * room) * kKmhPerMps;
        // A car stood still behind another cannot steer out past it.
        if (!Blocks(other, own, goal, 0.0f)) allowed = std::max(allowed, kCreepSpeed);
        limit = std::min(limit, allowed);
    }
    return limit;
}

/// Counts the slower cars that the car came up behind (`closingOn`) and has now left behind it.
void CountOvertaken(const std::vector<SeenCar>& seen, float own, std::vector<const Object*>& closingOn,
                    int& overtaken) {
    for (const SeenCar& other : seen) {
        const bool known = std::find(closingOn.begin(), closingOn.end(), other.car) != closingOn.end();
        if (!known && other.ahead > kCarLength && other.speed < own && other.speed > 0.0f) {
            closingOn.push_back(other.car);
        } else if (known && other.ahead < -kCarLength) {
            ++overtaken;
            closingOn.erase(std::find(closingOn.begin(), closingOn.end(), other.car));
        }
    }
    std::erase_if(closingOn, [&](const Object* car) {
        return std::none_of(seen.begin(), seen.end(), [&](const SeenCar& other) { return other.car == car; });
    });
}
}  // namespace

float Autopilot::TrafficStep(float speed) {
    const float own = speed / kKmhPerMps;  // m/s
    std::vector<SeenCar> seen;
    const Vector3 position = CarPosition();
    float carAhead = 0.0f, carRight = sideStep_;
    OnRoute(position, carAhead, carRight);
    for (const OtherCar& car : OtherCars()) {
        const Vector3 at = car.body->Position();
        if (glm::length(Flat(at - position)) > kTrafficSight) continue;
        float ahead = 0.0f, right = 0.0f;
        if (!OnRoute(at, ahead, right)) continue;
        Vector3 along{0.0f, 0.0f, 1.0f};
        LookAheadPoint(std::max(0.0f, ahead), &along);
        const Vector3& velocity = car.velocity;
        seen.push_back(
            {car.body, ahead, right, glm::dot(velocity, along), glm::dot(velocity, Vector3{along.z, 0.0f, -along.x})});
    }
    sideStepGoal_ = BestSideStep(seen, own, trafficRoom_, sideStep_, sideStepGoal_);
    const float step = kSideStepRate * GameHarness::kFrameTime;
    sideStep_ += std::clamp(sideStepGoal_ - sideStep_, -step, step);
    const float limit = SpeedBehindTraffic(seen, own, carRight, sideStepGoal_);
    CountOvertaken(seen, own, closingOn_, overtaken_);
    return limit;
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
