#include "platform/navigation/nav_mesh_agent.h"

#include <DetourPathCorridor.h>

#include <array>
#include <cmath>

#include "platform/navigation/nav_mesh_impl.h"
#include "platform/navigation/nav_mesh_system.h"
#include "platform/scene/engine.h"

namespace skarveld {

namespace {

constexpr int kLookAheadCorners = 32;       // corners read ahead each frame to measure the way left
constexpr float kArrivalTolerance = 0.01f;  // m; closer than this to the stopping point counts as there
constexpr float kFacingSpeed = 0.05f;       // m/s; below this the agent keeps facing where it faced
constexpr float kMaxMoveLength = 2.0f;      // m; a longer move in one frame goes in pieces, as each search stays local

float NonNegative(float value) { return std::isfinite(value) && value > 0.0f ? value : 0.0f; }

Vector3 Flat(const Vector3& v) { return {v.x, 0.0f, v.z}; }

}  // namespace

/// The polygons from the agent to its destination, kept up to date as it moves.
struct NavMeshAgent::Corridor {
    dtPathCorridor path;
    std::array<float, std::size_t{kLookAheadCorners} * 3> corners{};
    std::array<unsigned char, kLookAheadCorners> flags{};
    std::array<dtPolyRef, kLookAheadCorners> polygons{};

    Corridor() { path.init(NavMesh::Impl::kMaxPathPolygons); }
    Vector3 Position() const { return FromDt(path.getPos()); }
};

NavMeshAgent::NavMeshAgent() : corridor_(std::make_unique<Corridor>()) {}
NavMeshAgent::~NavMeshAgent() = default;

// ---- settings ----

void NavMeshAgent::SetSpeed(float metresPerSecond) { speed_ = NonNegative(metresPerSecond); }
void NavMeshAgent::SetAngularSpeed(float degreesPerSecond) { angularSpeed_ = NonNegative(degreesPerSecond); }
void NavMeshAgent::SetAcceleration(float metresPerSecondSquared) {
    acceleration_ = NonNegative(metresPerSecondSquared);
}
void NavMeshAgent::SetStoppingDistance(float metres) { stoppingDistance_ = NonNegative(metres); }

// ---- placing and planning ----

const NavMesh* NavMeshAgent::CurrentMesh() const {
    const NavMeshSystem* system = GetEngine().System<NavMeshSystem>();
    return system != nullptr ? system->Mesh() : nullptr;
}

bool NavMeshAgent::Attach() {
    const NavMeshSystem* system = GetEngine().System<NavMeshSystem>();
    const NavMesh* mesh = system != nullptr ? system->Mesh() : nullptr;
    if (mesh == nullptr) {
        onMesh_ = false;
        mesh_ = nullptr;
        return false;
    }
    const bool replaced = mesh != mesh_ || system->Generation() != meshGeneration_;
    // Someone else moved the object (a teleport, a respawn): drive on from where it was put.
    const bool moved = onMesh_ && GameObject().PoseVersion() != writtenPose_;
    if (!onMesh_ || replaced || moved) {
        mesh_ = mesh;
        meshGeneration_ = system->Generation();
        if (!PlaceAt(GameObject().Position())) return false;
        if (hasPath_) Plan();
    }
    return true;
}

bool NavMeshAgent::PlaceAt(const Vector3& position) {
    Vector3 onMesh{};
    const dtPolyRef ref = mesh_ != nullptr ? mesh_->Internal().Place(position, onMesh) : 0;
    onMesh_ = ref != 0;
    if (!onMesh_) {
        velocity_ = Vec3::Zero;
        return false;
    }
    const DtPoint point = ToDt(onMesh);
    corridor_->path.reset(ref, point.data());
    WritePosition(onMesh);
    return true;
}

bool NavMeshAgent::Plan() {
    const NavMesh::Impl& nav = mesh_->Internal();
    const Vector3 start = corridor_->Position();
    Vector3 reached{};
    bool complete = false;
    const int count = nav.FindPolygons(corridor_->path.getFirstPoly(), start, destination_, reached, complete);
    if (count == 0) {
        hasPath_ = false;
        status_ = NavMeshPathStatus::Invalid;
        remaining_ = 0.0f;
        return false;
    }
    const DtPoint target = ToDt(reached);
    corridor_->path.setCorridor(target.data(), nav.polygons.data(), count);
    hasPath_ = true;
    arrived_ = false;
    status_ = complete ? NavMeshPathStatus::Complete : NavMeshPathStatus::Partial;
    ReadCorners();
    return true;
}

bool NavMeshAgent::SetDestination(const Vector3& target) {
    if (!IsActiveAndEnabled() || !IsFinite(target) || !Attach()) return false;
    destination_ = target;
    hasPath_ = true;
    return Plan();
}

void NavMeshAgent::ResetPath() {
    hasPath_ = false;
    status_ = NavMeshPathStatus::Invalid;
    remaining_ = 0.0f;
    if (onMesh_) {
        const DtPoint here = ToDt(corridor_->Position());
        corridor_->path.reset(corridor_->path.getFirstPoly(), here.data());
    }
}

bool NavMeshAgent::Warp(const Vector3& position) {
    if (!IsFinite(position)) return false;
    mesh_ = CurrentMesh();
    Vector3 onMesh{};
    if (mesh_ == nullptr || mesh_->Internal().Place(position, onMesh) == 0) return false;
    meshGeneration_ = GetEngine().System<NavMeshSystem>()->Generation();
    PlaceAt(position);
    ResetPath();
    velocity_ = Vec3::Zero;
    return true;
}

void NavMeshAgent::WritePosition(const Vector3& position) {
    GameObject().SetPosition(position);
    writtenPose_ = GameObject().PoseVersion();
}

// ---- the frame ----

void NavMeshAgent::OnEnable() { Attach(); }

void NavMeshAgent::OnDisable() {
    ResetPath();
    onMesh_ = false;
    velocity_ = Vec3::Zero;
}

void NavMeshAgent::OnUpdate() {
    const float dt = Time().deltaTime;
    if (!Attach() || !(dt > 0.0f)) return;
    Drive(dt);
}

int NavMeshAgent::ReadCorners() {
    NavMesh::Impl& nav = mesh_->Internal();
    Corridor& c = *corridor_;
    const int corners = c.path.findCorners(c.corners.data(), c.flags.data(), c.polygons.data(), kLookAheadCorners,
                                           nav.query, &nav.filter);
    // The way left along the corners in sight, and in a straight line beyond them.
    remaining_ = 0.0f;
    Vector3 from = c.Position();
    for (int i = 0; i < corners; ++i) {
        const Vector3 corner = FromDt(&c.corners[static_cast<std::size_t>(i) * 3]);
        remaining_ += Distance(from, corner);
        from = corner;
    }
    const bool endInSight = corners > 0 && (c.flags[static_cast<std::size_t>(corners - 1)] & DT_STRAIGHTPATH_END) != 0;
    if (!endInSight) remaining_ += Distance(from, FromDt(c.path.getTarget()));
    return corners;
}

void NavMeshAgent::Drive(float dt) {
    NavMesh::Impl& nav = mesh_->Internal();
    Corridor& c = *corridor_;
    const Vector3 position = c.Position();

    const int corners = hasPath_ ? ReadCorners() : 0;
    const bool endInSight = corners == 0 || (c.flags[static_cast<std::size_t>(corners - 1)] & DT_STRAIGHTPATH_END) != 0;
    const float toStop = remaining_ - stoppingDistance_;
    // Once there it stays there: an agent that arrives fast coasts on and does not swing back.
    arrived_ = arrived_ || (hasPath_ && toStop <= kArrivalTolerance);
    const bool arrived = hasPath_ && arrived_;

    // The velocity it wants, and how far the acceleration lets it get there this frame.
    Vector3 wanted = Vec3::Zero;
    if (hasPath_ && !stopped_ && !arrived && corners > 0) {
        const Vector3 heading = Normalized(Flat(FromDt(c.corners.data()) - position));
        float top = speed_;
        if (autoBraking_) top = std::min(top, std::sqrt(2.0f * acceleration_ * std::max(0.0f, toStop)));
        wanted = heading * top;
    }
    Vector3 velocity = Flat(velocity_);
    if ((stopped_ && acceleration_ <= 0.0f) || (arrived && autoBraking_)) {
        velocity = Vec3::Zero;  // on arrival the braking curve has already brought it to a crawl
    } else {
        velocity = ClampMagnitude(MoveTowards(velocity, wanted, acceleration_ * dt), speed_);
    }

    Vector3 step = velocity * dt;
    if (hasPath_ && endInSight && Magnitude(step) >= std::max(0.0f, toStop)) {
        arrived_ = true;  // it gets there within this frame
        // With braking, never past the stopping point.
        if (autoBraking_) step = Normalized(step) * std::max(0.0f, toStop);
    }
    if (SqrMagnitude(step) > 0.0f) {
        const int pieces = std::max(1, static_cast<int>(std::ceil(Magnitude(step) / kMaxMoveLength)));
        for (int i = 1; i <= pieces; ++i) {
            const DtPoint target = ToDt(position + step * (static_cast<float>(i) / static_cast<float>(pieces)));
            c.path.movePosition(target.data(), nav.query, &nav.filter);
        }
        const Vector3 moved = c.Position();
        velocity_ = IsFinite(moved) ? (moved - position) / dt : Vec3::Zero;
        WritePosition(moved);
    } else {
        velocity_ = Vec3::Zero;
    }
    if (hasPath_) remaining_ = std::max(0.0f, remaining_ - Magnitude(Flat(c.Position() - position)));
    Turn(Flat(velocity_), dt);
}

void NavMeshAgent::Turn(const Vector3& heading, float dt) {
    if (Magnitude(heading) < kFacingSpeed) return;
    const Quaternion facing = LookRotation(heading, Vec3::Up);
    GameObject().SetRotation(RotateTowards(GameObject().Rotation(), facing, angularSpeed_ * dt));
    writtenPose_ = GameObject().PoseVersion();
}

}  // namespace skarveld
