/*
 * Gathers triangles into three arrays that grow together: every kept triangle adds three vertices,
 * three indices and one area. Ground, boxes and indexed meshes all end in AddTriangle, which turns
 * away corners that are not finite, so a bad corner costs its triangles and not the whole shape.
 * Vertices are not shared between triangles. Readers look up indices and areas by triangle number,
 * so the arrays must stay in step.
 */
#include "platform/navigation/nav_mesh_geometry.h"

#include "platform/system/log.h"

namespace skarveld {

int NavMeshGeometry::AddVertex(const Vector3& v) {
    vertices_.insert(vertices_.end(), {v.x, v.y, v.z});
    return static_cast<int>(vertices_.size() / 3) - 1;
}

void NavMeshGeometry::AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c, NavArea area) {
    if (!IsFinite(a) || !IsFinite(b) || !IsFinite(c)) {
        Log::Error("navigation geometry: a triangle with a corner that is not a number is skipped");
        return;
    }
    // A braced list is evaluated left to right, so the corners get rising indices in the order a,
    // b, c.
    indices_.insert(indices_.end(), {AddVertex(a), AddVertex(b), AddVertex(c)});
    areas_.push_back(area);
}

void NavMeshGeometry::AddQuad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d, NavArea area) {
    AddTriangle(a, b, c, area);
    AddTriangle(a, c, d, area);
}

void NavMeshGeometry::AddGround(float minX, float minZ, float maxX, float maxZ, float y) {
    AddQuad({minX, y, minZ}, {minX, y, maxZ}, {maxX, y, maxZ}, {maxX, y, minZ}, NavArea::Walkable);
}

void NavMeshGeometry::AddBox(const Bounds& box, NavArea area) {
    const Vector3 lo = box.Min();
    const Vector3 hi = box.Max();
    // Each flag picks the low (0) or high (1) side of its axis.
    auto corner = [&](bool x, bool y, bool z) { return Vector3{x ? hi.x : lo.x, y ? hi.y : lo.y, z ? hi.z : lo.z}; };
    AddQuad(corner(0, 1, 0), corner(0, 1, 1), corner(1, 1, 1), corner(1, 1, 0), area);  // top
    AddQuad(corner(0, 0, 0), corner(1, 0, 0), corner(1, 0, 1), corner(0, 0, 1), area);  // bottom
    AddQuad(corner(0, 0, 0), corner(0, 1, 0), corner(1, 1, 0), corner(1, 0, 0), area);  // -z
    AddQuad(corner(1, 0, 1), corner(1, 1, 1), corner(0, 1, 1), corner(0, 0, 1), area);  // +z
    AddQuad(corner(0, 0, 1), corner(0, 1, 1), corner(0, 1, 0), corner(0, 0, 0), area);  // -x
    AddQuad(corner(1, 0, 0), corner(1, 1, 0), corner(1, 1, 1), corner(1, 0, 1), area);  // +x
}

void NavMeshGeometry::AddMesh(std::span<const Vector3> vertices, std::span<const int> indices, NavArea area) {
    if (indices.size() % 3 != 0) {
        Log::Error("navigation geometry: {} indices do not make whole triangles; the last {} are skipped",
                   indices.size(), indices.size() % 3);
    }
    const auto count = static_cast<long long>(vertices.size());
    int skipped = 0;
    // Stops before an incomplete triangle: of 7 indices, those at 0-2 and 3-5 are used.
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const int a = indices[i], b = indices[i + 1], c = indices[i + 2];
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) {
            ++skipped;
            continue;
        }
        AddTriangle(vertices[static_cast<std::size_t>(a)], vertices[static_cast<std::size_t>(b)],
                    vertices[static_cast<std::size_t>(c)], area);
    }
    // One message covers all bad indices, while corners that are not finite are logged one by one
    // in AddTriangle.
    if (skipped > 0) {
        Log::Error("navigation geometry: {} triangles point past the {} vertices and are skipped", skipped, count);
    }
}

Bounds NavMeshGeometry::GetBounds() const {
    if (vertices_.empty()) return {};
    Vector3 lo{vertices_[0], vertices_[1], vertices_[2]};
    Vector3 hi = lo;
    for (std::size_t i = 3; i < vertices_.size(); i += 3) {
        const Vector3 v{vertices_[i], vertices_[i + 1], vertices_[i + 2]};
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    // Bounds takes centre and size: 2 to 10 becomes 6 and 8.
    return {(lo + hi) * 0.5f, hi - lo};
}

}  // namespace skarveld
