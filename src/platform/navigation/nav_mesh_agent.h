#pragma once
/// Drives its object over the navigation mesh toward a destination, within a top speed, an acceleration and
/// a turning rate, and keeps it on the mesh. Paths are planned at once when a destination is set.

#include <memory>

#include "platform/navigation/nav_mesh_path.h"
#include "platform/scene/component.h"

namespace skarveld {

class NavMesh;
class NavMeshSystem;

class NavMeshAgent final : public Component {
public:
    NavMeshAgent();
    ~NavMeshAgent() override;

    // ---- where to ----
    /// Plans a path from where the agent stands to the point; false when the agent is switched off, stands
    /// off the mesh or the point is not a number. A point off the mesh or out of reach gives a Partial path.
    bool SetDestination(const Vector3& target);
    const Vector3& Destination() const { return destination_; }
    /// Forgets the path; the agent brakes to a halt.
    void ResetPath();
    /// Puts the agent at rest, without a path, on the mesh point under a position. False, and nothing
    /// changes, when the mesh is not there.
    bool Warp(const Vector3& position);

    // ---- how it drives (negative values and values that are not numbers read as 0) ----
    float Speed() const { return speed_; }  ///< m/s, the top speed
    void SetSpeed(float metresPerSecond);
    float AngularSpeed() const { return angularSpeed_; }  ///< degrees/s, how fast it turns to face its way
    void SetAngularSpeed(float degreesPerSecond);
    float Acceleration() const { return acceleration_; }  ///< m/s², for speeding up, braking and swerving
    void SetAcceleration(float metresPerSecondSquared);
    float StoppingDistance() const { return stoppingDistance_; }  ///< m short of the path's end where it stops
    void SetStoppingDistance(float metres);
    /// On: it brakes so as to come to rest at the stopping distance. Off: it arrives at full speed and then
    /// brakes, coming to rest a little beyond.
    bool AutoBraking() const { return autoBraking_; }
    void SetAutoBraking(bool on) { autoBraking_ = on; }
    /// A stopped agent keeps its path but brakes to a halt (at once when it has no acceleration).
    bool IsStopped() const { return stopped_; }
    void SetStopped(bool stopped) { stopped_ = stopped; }

    // ---- what it is doing ----
    bool HasPath() const { return hasPath_; }
    /// Paths are planned when asked for, so none is ever waiting.
    bool PathPending() const { return false; }
    NavMeshPathStatus PathStatus() const { return status_; }
    /// Metres along the path to its end; 0 without a path.
    float RemainingDistance() const { return remaining_; }
    /// m/s, as the agent moved in its last frame.
    const Vector3& Velocity() const { return velocity_; }
    bool IsOnNavMesh() const { return onMesh_; }

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

    const NavMesh* CurrentMesh() const;
    bool Attach();
    bool PlaceAt(const Vector3& position);
    bool Plan();
    /// Reads the corners ahead and measures the way left; returns how many corners are in sight.
    int ReadCorners();
    void Drive(float dt);
    void Turn(const Vector3& heading, float dt);
    void WritePosition(const Vector3& position);

    struct Corridor;
    std::unique_ptr<Corridor> corridor_;

    // Driving values.
    float speed_ = 3.5f;             // m/s
    float angularSpeed_ = 120.0f;    // degrees/s
    float acceleration_ = 8.0f;      // m/s²
    float stoppingDistance_ = 0.0f;  // m
    bool autoBraking_ = true;
    bool stopped_ = false;

    // Path state.
    Vector3 destination_{};
    NavMeshPathStatus status_ = NavMeshPathStatus::Invalid;
    bool hasPath_ = false;
    float remaining_ = 0.0f;  // m
    bool arrived_ = false;    ///< It reached the stopping point of this path.

    // Where it stands.
    bool onMesh_ = false;
    const NavMesh* mesh_ = nullptr;
    unsigned long long meshGeneration_ = 0;
    unsigned long long writtenPose_ = 0;  ///< The pose version after the agent's own last move.
    Vector3 velocity_{};
};

}  // namespace skarveld
