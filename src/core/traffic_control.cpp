/*
 * The zone takes the player car's pose every frame and lists the waypoints inside its trigger,
 * which are the places where traffic can appear. TrafficCarChangeRoute draws from that list for a
 * car that leaves the zone or asks by itself, and for the whole pool in the reset after start. It
 * only writes the car's route fields and leaves the move to the car's own step. Contacts with
 * traffic cars are handled here too, as pushes that grow with the player's speed.
 */
#include "core/traffic_control.h"

#include "car/car_assistant.h"
#include "core/traffic_car_control.h"
#include "core/waypoint_connect_point.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/engine.h"

namespace skarveld {

namespace {
constexpr float kSamePlace = 0.00001f;  // m, closer than this the push has no direction
constexpr int kTrafficNormal = 0;
constexpr int kTrafficOff = 1;
constexpr int kTrafficMuch = 2;
}  // namespace

// Waypoints reach the list through trigger events, so a reset right at start could find it empty
// and place nothing.
void TrafficControl::OnStart() { Schedule(&TrafficControl::ResetAllTrafficCars, kResetDelay); }

Object* TrafficControl::PlayerCar() const {
    CarAssistant* player = carAssistant.Get();
    return player != nullptr ? &player->GameObject() : nullptr;
}

float TrafficControl::PlayerSpeed() const { return carAssistant ? carAssistant->Speed : 0.0f; }

void TrafficControl::OnUpdate() {
    if (Object* car = PlayerCar()) GameObject().SetPositionAndRotation(car->Position(), car->Rotation());
}

void TrafficControl::OnTriggerEnter(Collider& other) {
    if (other.GameObject().CompareTag("Waypoint")) ActiveWaypointList.emplace_back(&other.GameObject());
}

void TrafficControl::OnTriggerExit(Collider& other) {
    Object& object = other.GameObject();
    if (object.CompareTag("Waypoint")) {
        // One exit removes one entry, as one enter added one, so a waypoint with two colliders
        // stays listed until both have left.
        auto found = std::find_if(ActiveWaypointList.begin(), ActiveWaypointList.end(),
                                  [&](const Ref<Object>& entry) { return entry.Get() == &object; });
        if (found != ActiveWaypointList.end()) ActiveWaypointList.erase(found);
    } else if (object.CompareTag("TrafficCar")) {
        // A car placed a moment ago may still be settling across the zone's edge: leave it be.
        TrafficCarControl* car = object.GetComponent<TrafficCarControl>();
        if (car != nullptr && car->CarLifeTime > kSettledLifeTime) TrafficCarChangeRoute(object);
    }
}

void TrafficControl::OnCollisionEnter(const Collision& collision) {
    Object& other = collision.GameObject();
    if (!other.CompareTag("TrafficCar")) return;
    const Vector3 from = GameObject().Position();
    const Vector3 offset = other.Position() - from;
    const float length = Magnitude(offset);
    const Vector3 direction = length < kSamePlace ? Vector3(0.0f) : offset / length;
    // Without a player car, or with one at a standstill, this is 0 and both pushes vanish.
    const float speed = PlayerSpeed();
    if (collision.rigidbody != nullptr) collision.rigidbody->AddForceAtPosition(direction * speed * kTrafficPush, from);
    if (Object* car = PlayerCar())
        if (Rigidbody* body = car->GetComponent<Rigidbody>())
            body->AddForceAtPosition(direction * speed * kPlayerPush, from);
}

void TrafficControl::TrafficCarChangeRoute(Object& TrafficCarTransform) {
    // Waypoints that went away with their map no longer count.
    std::erase_if(ActiveWaypointList, [](const Ref<Object>& entry) { return !entry; });
    if (ActiveWaypointList.empty()) return;
    TrafficCarControl* car = TrafficCarTransform.GetComponent<TrafficCarControl>();
    if (car == nullptr) return;
    Random& random = GetEngine().Rand();
    // The number of draws is bounded, so a crowded zone cannot hang the frame. No field is written
    // before a free spot is found: if every draw fails, the car drives on along its old route.
    for (int draw = 0; draw < kPlacementDraws; ++draw) {
        Object& waypoint =
            *ActiveWaypointList[static_cast<std::size_t>(random.Range(0, static_cast<int>(ActiveWaypointList.size())))];
        Object* road = waypoint.Parent();
        if (road == nullptr) continue;
        // The first child exists, since the waypoint itself is a child of this road.
        const WaypointConnectPoint* settings = road->Child(0)->GetComponent<WaypointConnectPoint>();
        const bool twoLanes = settings == nullptr || settings->TwoLineWay;
        const float more = settings != nullptr ? settings->MoreDistanceToCenter : 0.0f;
        // The upper bound of Range is exclusive, so this draws lane 0 or 1.
        const int line = twoLanes ? random.Range(0, 2) : 0;
        const bool opposite = random.Range(0, 2) != 0;
        // This is the same sum that CarMove steers by, so the spot checked is the one beside the
        // waypoint where the car will be set down. Lane 1 on a road with 4 m extra gives 6.6 + 5 =
        // 11.6 m, to the waypoint's right or, for an opposite car, to its left.
        const float offset = TrafficCarControl::LaneOffset(line) + TrafficCarControl::RoadOffset(line, more);
        if (Occupied(waypoint.Position() + waypoint.Right() * (opposite ? -offset : offset), TrafficCarTransform))
            continue;
        ++ReRouteCount;
        // The car's next TargetControl sees this flag and teleports to the route written here.
        car->ComeFromSpawner = true;
        car->CurrentWayPoint = waypoint.SiblingIndex();
        car->CurrentWaypointParentChildCount = road->ChildCount() - 1;
        car->Target = &waypoint;
        car->GasPressed = 1;
        // Restarting the life time keeps OnTriggerExit from placing the car again until it exceeds
        // kSettledLifeTime.
        car->CarLifeTime = 0.0f;
        car->CurrentLine = line;
        car->MoreDistanceToCenterValue = TrafficCarControl::RoadOffset(line, more);
        car->LineOffset = TrafficCarControl::LaneOffset(line);
        car->OppositeWay = opposite;
        return;
    }
}

bool TrafficControl::Occupied(const Vector3& spot, const Object& car) {
    // An empty mask turns off the whole check, the player's clearance included.
    if (PlacementBlockers == 0) return false;
    if (const Object* player = PlayerCar(); player != nullptr && Distance(player->Position(), spot) < kPlayerClearance)
        return true;
    for (Collider* other : PhysicsWorld::Of(GetEngine()).OverlapSphere(spot, kPlacementClearance, PlacementBlockers)) {
        const Rigidbody* body = other->AttachedRigidbody();
        // Colliders without a body, such as fixed scenery, do not block a spot. The car's own body
        // is skipped, because it may stand close to the spot it is about to take.
        if (body != nullptr && &body->GameObject() != &car) return true;
    }
    return false;
}

void TrafficControl::ResetAllTrafficCars() {
    for (const Ref<Object>& car : SpawnedTrafficCars)
        if (Object* live = car.Get()) TrafficCarChangeRoute(*live);
}

// Normal and dense traffic differ only in the zone's scale, not in the number of cars. Off hides
// the pool and leaves the scale alone, and an unknown value changes nothing.
void TrafficControl::TrafficSettingApply(int traffic) {
    Object* pool = AllTrafficCarsParent.Get();
    if (traffic == kTrafficNormal || traffic == kTrafficMuch) {
        const float scale = traffic == kTrafficNormal ? kNormalScale : kDenseScale;
        GameObject().SetLocalScale({scale, scale, scale});
        if (pool != nullptr) pool->SetActive(true);
    } else if (traffic == kTrafficOff && pool != nullptr) {
        pool->SetActive(false);
    }
}

}  // namespace skarveld
