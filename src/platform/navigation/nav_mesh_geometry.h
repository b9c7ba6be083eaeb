#pragma once
/// The triangles a navigation mesh is baked from: walkable ground and the obstacles standing on it.

#include <span>
#include <vector>

#include "platform/math/math.h"

namespace skarveld {

/// What a triangle is to the agents.
enum class NavArea : unsigned char {
    Walkable,  ///< Road or ground that agents may drive on where it is flat enough.
    /// Solid: nothing under, on or within an agent's radius of it is walkable. Obstacles are closed shapes;
    /// in each column everything between their lowest and highest surface counts as filled.
    Obstacle,
};

/// A soup of triangles with an area each, collected by code before a bake.
class NavMeshGeometry {
public:
    void AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c, NavArea area);
    /// Two triangles a-b-c and a-c-d.
    void AddQuad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d, NavArea area);
    /// A flat walkable rectangle at height y from (minX, minZ) to (maxX, maxZ).
    void AddGround(float minX, float minZ, float maxX, float maxZ, float y = 0.0f);
    /// The six faces of a box, a closed shape.
    void AddBox(const Bounds& box, NavArea area = NavArea::Obstacle);
    /// An indexed mesh, three indices a triangle. Triangles with an index out of range or a vertex that
    /// is not a real number are skipped with a logged error; the rest is kept.
    void AddMesh(std::span<const Vector3> vertices, std::span<const int> indices, NavArea area);

    const std::vector<float>& Vertices() const { return vertices_; }  ///< x, y, z per vertex.
    const std::vector<int>& Indices() const { return indices_; }      ///< Three per triangle.
    const std::vector<NavArea>& Areas() const { return areas_; }      ///< One per triangle.
    int TriangleCount() const { return static_cast<int>(areas_.size()); }
    bool Empty() const { return areas_.empty(); }
    /// The box around every vertex; empty size when there is none.
    Bounds GetBounds() const;

private:
    int AddVertex(const Vector3& v);

    std::vector<float> vertices_;
    std::vector<int> indices_;
    std::vector<NavArea> areas_;
};

}  // namespace skarveld
