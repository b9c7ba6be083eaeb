/*
 * Owns the current mesh and passes queries on to it. Without one, sampling and planning fail with
 * cleared results, and a raycast returns true at its start point.
 */
#include "platform/navigation/nav_mesh_system.h"

namespace skarveld {

const NavMesh& NavMeshSystem::Bake(const NavMeshGeometry& geometry, const NavMeshSettings& settings) {
    SetMesh(NavMesh::Bake(geometry, settings));
    return *mesh_;
}

void NavMeshSystem::SetMesh(std::unique_ptr<NavMesh> mesh) {
    mesh_ = std::move(mesh);
    // Replacing the mesh destroys the old one, so the count tells holders of a pointer to fetch it
    // again.
    ++generation_;
}

bool NavMeshSystem::SamplePosition(const Vector3& source, NavMeshHit& hit, float maxDistance) const {
    hit = {};
    return mesh_ != nullptr && mesh_->SamplePosition(source, hit, maxDistance);
}

bool NavMeshSystem::CalculatePath(const Vector3& from, const Vector3& to, NavMeshPath& path) const {
    path.Clear();
    return mesh_ != nullptr && mesh_->CalculatePath(from, to, path);
}

bool NavMeshSystem::Raycast(const Vector3& from, const Vector3& to, NavMeshHit& hit) const {
    hit = {from, Vec3::Zero, 0.0f, true};
    return mesh_ == nullptr || mesh_->Raycast(from, to, hit);
}

}  // namespace skarveld
