#pragma once
/// The engine's holder of the navigation mesh of the loaded map, reached as
/// `GetEngine().System<NavMeshSystem>()` by agents and by rules that query routes.

#include <memory>

#include "platform/navigation/nav_mesh.h"
#include "platform/scene/engine.h"

namespace skarveld {

class NavMeshSystem final : public EngineSystem {
public:
    /// Bakes a mesh from the geometry and puts it in place of the current one.
    const NavMesh& Bake(const NavMeshGeometry& geometry, const NavMeshSettings& settings = {});
    void SetMesh(std::unique_ptr<NavMesh> mesh);
    /// The current mesh, or null when no map has put one in place.
    const NavMesh* Mesh() const { return mesh_.get(); }
    /// Grows whenever the mesh is replaced, so that agents place themselves again.
    unsigned long long Generation() const { return generation_; }

    // The queries of the current mesh; without a mesh they find nothing.
    bool SamplePosition(const Vector3& source, NavMeshHit& hit, float maxDistance) const;
    bool CalculatePath(const Vector3& from, const Vector3& to, NavMeshPath& path) const;
    bool Raycast(const Vector3& from, const Vector3& to, NavMeshHit& hit) const;

private:
    std::unique_ptr<NavMesh> mesh_;
    unsigned long long generation_ = 0;
};

}  // namespace skarveld
