#pragma once
/// Drives the player's car through the player's own keys: it plans a route over the navigation mesh
/// and, frame by frame, holds and lets go of the arrow keys as a driver would, through the input
/// layer's event queue. What the car does is the game's own answer to those keys.

#include <span>
#include <vector>

#include "platform/math/math.h"
#include "support/game_harness.h"

namespace skarveld {
class AiRacerControl;
class CarAssistant;
class Object;
class RoadPlan;
class TrafficCarControl;
}  // namespace skarveld

namespace skarveld::testing {

/// The point of a road's centre line inside the box from `min` to `max` (x, z) nearest to `target`;
/// `target` itself when no road runs there.
Vector2 NearestRoadPoint(const RoadPlan& plan, const Vector2& target, const Vector2& min, const Vector2& max);

/// A way along the centre lines of the two-lane roads, as a driver who knows the city flees on them:
/// from the one nearest `from`, on in the direction of `heading`, and at every junction on along the
/// two-lane road that turns least, until it is `length` metres long. Empty when no such road exists.
std::vector<Vector3> WideRoadsAhead(const RoadPlan& plan, const Vector3& from, const Vector3& heading, float length);

class Autopilot {
public:
    /// A car whose up vector leans further than this from the sky (its y, 0..1) has tipped over.
    static constexpr float kTippedUpY = 0.5f;

    /// Drives the player's car of the booted game scene.
    explicit Autopilot(GameHarness& game);
    /// Lets go of every key it holds.
    ~Autopilot();
    Autopilot(const Autopilot&) = delete;
    Autopilot& operator=(const Autopilot&) = delete;

    /// The speed held on straights, km/h.
    void SetCruiseSpeed(float kmh) { cruiseSpeed_ = kmh; }
    /// The speed taken through a right-angle turn, km/h; gentler bends are taken proportionally faster.
    void SetCornerSpeed(float kmh) { cornerSpeed_ = kmh; }
    /// Gets back on the way quickly, as a chase wants: the car backs out after `standingFrames` standing with
    /// the gas down rather than two seconds, backs only until its nose faces the way again, and turns round
    /// by backing up when at a crawl its way lies behind it.
    void SetQuickRecovery(int standingFrames) {
        quickRecovery_ = true;
        standingPatience_ = standingFrames;
    }
    /// Holds the nitro key whenever the gas is down above `fromKmh` (a top-speed run saves the
    /// bottle for where the engine alone no longer gains).
    void SetNitro(bool on, float fromKmh = 0.0f) {
        nitro_ = on;
        nitroFrom_ = fromKmh;
    }
    /// Plans the road route from the car to `target`; false unless the mesh reaches it.
    bool PlanTo(const Vector3& target);
    /// Takes the given points as the route, as a driver keeping to a road he knows would: a road's
    /// centre line, say, rather than the shortest way that the mesh plans.
    void FollowRoute(std::vector<Vector3> route);
    /// Watches the cars ahead that the city drives, the traffic and the race rivals roaming after their
    /// race: the car passes a slower one up to `room` metres either side of the route, and slows behind it
    /// while no way past is clear. With a room of 0 it only slows. Off until asked for, so that runs
    /// measured without it keep their lines.
    void AvoidTraffic(float room);
    /// The cars that the car has come up behind and then left behind it.
    int CarsOvertaken() const { return overtaken_; }

    /// Drives along the planned route, a frame at a time; true once the car is within `arrival` metres
    /// of its end, false when `maxFrames` ran out first.
    bool Drive(int maxFrames, float arrival = 8.0f);

    /// Drifts round in a tight circle on the spot for `frames` frames: full lock to one side
    /// (`direction` -1 left, 1 right), the gas held near `kmh` and the handbrake pulled whenever the
    /// tail grips again. Returns the frames the car spent sliding.
    int Donuts(int frames, float kmh, int direction);

    /// Lets go of the wheel and brakes to a standstill, for `frames` frames.
    void Brake(int frames);

    std::span<const Vector3> Route() const { return route_; }
    float RouteLength() const;
    int FramesDriven() const { return frames_; }
    /// The car leaned over past `kTippedUpY` in some frame of the drive.
    bool EverTipped() const { return everTipped_; }
    /// How often the car stood against something and had to back out, over all drives.
    int BackOuts() const { return backOuts_; }
    /// The lowest height the car was seen at, m.
    float LowestHeight() const { return lowest_; }
    Vector3 CarPosition() const;

private:
    enum class Pedal { Gas, Coast, Brake };
    void DriveFrame();
    Vector3 LookAheadPoint(float distance, Vector3* along = nullptr);
    /// Where `point` lies against the route ahead: metres along it from the car's foot and metres to
    /// its right; false when it is off to the side of every leg within sight.
    bool OnRoute(const Vector3& point, float& ahead, float& right) const;
    /// Chooses the side-step past the traffic ahead and returns the speed to keep behind it, km/h
    /// (unbounded while the way is clear).
    float TrafficStep(float speed);
    float TurnAhead(float distance) const;
    void Hold(int scancode, bool down);
    void SetSteer(int direction);
    void SetPedal(Pedal pedal, bool reverse);

    GameHarness& game_;
    Object* car_ = nullptr;
    CarAssistant* assistant_ = nullptr;
    std::vector<Vector3> route_;
    std::size_t segment_ = 0;  ///< The route leg the car is on.
    std::vector<int> held_;    ///< Scancodes now down.
    int frames_ = 0;
    int stuckFrames_ = 0;
    int reverseFrames_ = 0;
    int reversedFrames_ = 0;  ///< frames backed up in this back-out so far
    int heldReversing_ = 0;   ///< frames backed up at a crawl in a row
    int turnRoundPause_ = 0;  ///< frames before a quick driver may turn round by backing again
    bool quickRecovery_ = false;
    int standingPatience_ = 0;  ///< frames standing before a quick driver backs out
    bool everTipped_ = false;
    int backOuts_ = 0;
    float lowest_ = 1e9f;
    float cruiseSpeed_;
    float cornerSpeed_;
    bool nitro_ = false;
    float nitroFrom_ = 0.0f;     // km/h
    float trafficRoom_ = -1.0f;  ///< m either side of the route for passing; below 0 traffic is not watched
    /// A car of the city's as the driver sees it: the body that one may run into, and how it moves.
    struct OtherCar {
        const Object* body;
        Vector3 velocity;  // m/s
    };
    /// The cars of the city that are out now.
    std::vector<OtherCar> OtherCars() const;

    std::vector<TrafficCarControl*> traffic_;
    std::vector<AiRacerControl*> rivals_;
    std::vector<const Object*> closingOn_;  ///< cars come up behind and not yet passed
    float sideStep_ = 0.0f;                 ///< m right of the route where the car drives now
    float sideStepGoal_ = 0.0f;             ///< m, where the side-step is heading
    int overtaken_ = 0;
};

}  // namespace skarveld::testing
