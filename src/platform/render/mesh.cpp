/*
 * Builds simple shapes as indexed triangles and derives bounds, normals and baked light from the
 * vertex arrays. The filled arrays run in parallel, one entry per vertex, while the indices name
 * vertices in threes, wound clockwise from the front. RecalculateNormals and BakeVertexLight
 * change a mesh in place and end with MarkChanged; run the first before the second, as the light
 * depends on the normals.
 */
#include "platform/render/mesh.h"

namespace skarveld {

Mesh::SubMesh Mesh::SubMeshAt(int index) const {
    // A mesh without sub-meshes counts as a single one over all its indices; otherwise an index
    // out of range takes the nearest sub-mesh.
    if (subMeshes.empty()) return {0, static_cast<std::uint32_t>(indices.size())};
    return subMeshes[static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(subMeshes.size()) - 1))];
}

Bounds Mesh::LocalBounds() const {
    if (positions.empty()) return {};
    Vector3 lo = positions.front();
    Vector3 hi = lo;
    for (const Vector3& p : positions) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return {(lo + hi) * 0.5f, hi - lo};
}

void Mesh::RecalculateNormals() {
    normals.assign(positions.size(), Vector3{0.0f});
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const std::uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
        if (a >= positions.size() || b >= positions.size() || c >= positions.size()) continue;
        // Clockwise seen from the front, as the winding of every shape here.
        const Vector3 face = Cross(positions[b] - positions[a], positions[c] - positions[a]);
        // The cross product stays unnormalised: its length is twice the triangle's area, so larger
        // triangles weigh more in a shared vertex's normal.
        normals[a] += face;
        normals[b] += face;
        normals[c] += face;
    }
    for (Vector3& n : normals) n = Normalized(n);
    MarkChanged();
}

Mesh Mesh::Box(const Vector3& size, const Color& tint) {
    Mesh mesh;
    mesh.name = "Box";
    const Vector3 h = size * 0.5f;
    // Each face: its normal and two axes spanning it, chosen so the corners run clockwise from outside.
    struct Face {
        Vector3 normal, u, v;
    };
    const Face faces[6] = {
        {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},   {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},
        {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}}, {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
    };
    for (const Face& f : faces) {
        // Faces share no vertices, so each keeps its own flat normal and uvs: 24 vertices and 36
        // indices in all.
        const auto base = static_cast<std::uint32_t>(mesh.positions.size());
        const Vector2 corners[4] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
        for (const Vector2& c : corners) {
            // Scaling by h after the sum fits every axis at once: for size (2, 4, 6) the +x face's
            // first corner (1, -1, -1) becomes (1, -2, -3).
            mesh.positions.push_back((f.normal + f.u * c.x + f.v * c.y) * h);
            mesh.normals.push_back(f.normal);
            mesh.uvs.push_back({c.x * 0.5f + 0.5f, c.y * 0.5f + 0.5f});
            mesh.colors.push_back(tint);
        }
        for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) mesh.indices.push_back(base + i);
    }
    return mesh;
}

Mesh Mesh::Plane(float size, float tiling, int segments) {
    Mesh mesh;
    mesh.name = "Plane";
    const int n = std::clamp(segments, 1, 1024);
    const float h = size * 0.5f;
    for (int z = 0; z <= n; ++z) {
        for (int x = 0; x <= n; ++x) {
            const float u = static_cast<float>(x) / n, v = static_cast<float>(z) / n;
            mesh.positions.push_back({-h + size * u, 0.0f, -h + size * v});
            mesh.normals.push_back(Vec3::Up);
            mesh.uvs.push_back({u * tiling, v * tiling});
        }
    }
    // Rows hold n + 1 vertices, one more than the cells: with n = 2, at(1, 2) is 2 × 3 + 1 = 7.
    const auto at = [n](int x, int z) { return static_cast<std::uint32_t>(z * (n + 1) + x); };
    for (int z = 0; z < n; ++z) {
        for (int x = 0; x < n; ++x) {
            for (std::uint32_t i : {at(x, z), at(x, z + 1), at(x + 1, z + 1), at(x, z), at(x + 1, z + 1), at(x + 1, z)})
                mesh.indices.push_back(i);
        }
    }
    return mesh;
}

Mesh Mesh::Quad(float width, float height) {
    Mesh mesh;
    mesh.name = "Quad";
    const float w = width * 0.5f, h = height * 0.5f;
    mesh.positions = {{-w, -h, 0}, {-w, h, 0}, {w, h, 0}, {w, -h, 0}};
    mesh.normals.assign(4, Vector3{0, 0, -1});
    mesh.uvs = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    mesh.indices = {0, 1, 2, 0, 2, 3};
    return mesh;
}

void BakeVertexLight(Mesh& mesh, const Matrix4& localToWorld, const std::vector<PointLight>& lights) {
    // Light of a matching size is kept, so repeated bakes add up; clear bakedLight first to start
    // afresh.
    if (mesh.bakedLight.size() != mesh.positions.size()) mesh.bakedLight.assign(mesh.positions.size(), Vector3{0.0f});
    const bool hasNormals = mesh.normals.size() == mesh.positions.size();
    for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
        const Vector3 world = TransformPoint(localToWorld, mesh.positions[i]);
        const Vector3 normal = hasNormals ? Normalized(TransformVector(localToWorld, mesh.normals[i])) : Vec3::Up;
        for (const PointLight& light : lights) {
            if (light.range <= 0.0f) continue;
            const Vector3 toLight = light.position - world;
            const float distance = Magnitude(toLight);
            if (distance >= light.range) continue;
            const float falloff = 1.0f - distance / light.range;
            // A vertex at the light itself has no direction to it, so it counts as fully facing,
            // which also avoids a division by zero.
            const float facing = distance > Mathf::Epsilon ? std::max(0.0f, Dot(normal, toLight / distance)) : 1.0f;
            // The squared falloff fades smoothly to zero at the range: halfway out, intensity 2 on
            // a facing vertex gives 2 × 0.5 × 0.5 = 0.5.
            const float amount = light.intensity * falloff * falloff * facing;
            mesh.bakedLight[i] += Vector3{light.color.r, light.color.g, light.color.b} * amount;
        }
    }
    mesh.MarkChanged();
}

}  // namespace skarveld
