/*
 * Gathers triangles into one list per surface and turns the lists into an indexed, flat-shaded
 * mesh. The shape methods break down into Quad and Triangle calls, and Triangle works out the
 * normal from a point the caller knows to lie behind the face. Append copies another builder's
 * finished faces through a matrix. Build reads the lists without changing them, so more can be
 * added and built afterwards.
 */
#include "content/vehicles/mesh_builder.h"

namespace skarveld {

// The corners are stored in the order given and only the normal is turned, so the winding says
// nothing about which side is outside. Lighting relies on the stored normal.
void MeshBuilder::Triangle(Surface surface, const Vector3& a, const Vector3& b, const Vector3& c,
                           const Vector3& inside) {
    Vector3 normal = glm::cross(b - a, c - a);
    // The cross product's length is twice the triangle's area; the division below needs it above
    // zero.
    const float length = glm::length(normal);
    if (length < 1e-9f) return;  // a degenerate sliver adds nothing
    normal /= length;
    const Vector3 centre = (a + b + c) / 3.0f;
    // With `inside` at the origin and the centre at (0, 0, 1), a normal of (0, 0, -1) gives -1 and
    // is flipped. A point in the triangle's own plane gives 0 and leaves the side to the corner
    // order.
    if (glm::dot(normal, centre - inside) < 0.0f) normal = -normal;
    faces_[static_cast<std::size_t>(surface)].push_back({{a, b, c}, normal});
}

// The corners must run round the edge, since the split is along a-c; a crossed order would give
// overlapping triangles.
void MeshBuilder::Quad(Surface surface, const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d,
                       const Vector3& inside) {
    Triangle(surface, a, b, c, inside);
    Triangle(surface, a, c, d, inside);
}

void MeshBuilder::Box(Surface surface, const Vector3& centre, const Vector3& size, const Quaternion& rotation) {
    const Vector3 h = size * 0.5f;
    Vector3 corner[8];
    for (int i = 0; i < 8; ++i) {
        // The bits of i pick the signs of x, y and z: corner 5 (binary 101) is +x, -y, +z.
        const Vector3 local{(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z};
        corner[i] = centre + rotation * local;
    }
    // Neighbours in a row differ in one bit, so each row walks round its face. The faces come as
    // -z, +z, -y, +y, -x, +x.
    const int quads[6][4] = {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}};
    for (const auto& q : quads) Quad(surface, corner[q[0]], corner[q[1]], corner[q[2]], corner[q[3]], centre);
}

void MeshBuilder::CylinderX(Surface surface, const Vector3& centre, float radius, float width, int segments) {
    const float hw = width * 0.5f;
    for (int i = 0; i < segments; ++i) {
        const float a0 = 2.0f * Mathf::Pi * static_cast<float>(i) / static_cast<float>(segments);
        const float a1 = 2.0f * Mathf::Pi * static_cast<float>(i + 1) / static_cast<float>(segments);
        const Vector3 r0{0.0f, std::cos(a0) * radius, std::sin(a0) * radius};
        const Vector3 r1{0.0f, std::cos(a1) * radius, std::sin(a1) * radius};
        const Vector3 l{-hw, 0, 0}, r{hw, 0, 0};
        Quad(surface, centre + l + r0, centre + l + r1, centre + r + r1, centre + r + r0, centre);
        Triangle(surface, centre + l, centre + l + r0, centre + l + r1, centre + Vector3{hw, 0, 0});
        Triangle(surface, centre + r, centre + r + r0, centre + r + r1, centre - Vector3{hw, 0, 0});
    }
}

void MeshBuilder::DiscX(Surface surface, const Vector3& centre, float innerRadius, float outerRadius, int segments,
                        float facing) {
    // A step back from the ring: `facing` -1 puts this point on the +x side, which turns the
    // normals to -x.
    const Vector3 behind = centre - Vector3{facing, 0, 0};
    for (int i = 0; i < segments; ++i) {
        const float a0 = 2.0f * Mathf::Pi * static_cast<float>(i) / static_cast<float>(segments);
        const float a1 = 2.0f * Mathf::Pi * static_cast<float>(i + 1) / static_cast<float>(segments);
        const Vector3 d0{0.0f, std::cos(a0), std::sin(a0)}, d1{0.0f, std::cos(a1), std::sin(a1)};
        // Without a hole the inner edge shrinks to a point, so one triangle a segment is enough.
        if (innerRadius <= 0.0f) {
            Triangle(surface, centre, centre + d0 * outerRadius, centre + d1 * outerRadius, behind);
        } else {
            Quad(surface, centre + d0 * innerRadius, centre + d0 * outerRadius, centre + d1 * outerRadius,
                 centre + d1 * innerRadius, behind);
        }
    }
}

void MeshBuilder::Append(const MeshBuilder& other, const Matrix4& place) {
    // The inverse transpose keeps normals square to their faces under uneven scale, and outward
    // ones outward under mirroring. `place` must be invertible, so no axis may be scaled to zero.
    const glm::mat3 turn = glm::transpose(glm::inverse(glm::mat3(place)));
    for (int s = 0; s < kSurfaceCount; ++s) {
        for (const Face& face : other.faces_[static_cast<std::size_t>(s)]) {
            Face moved;
            for (int i = 0; i < 3; ++i) moved.p[i] = Vector3(place * Vector4(face.p[i], 1.0f));
            moved.normal = Normalized(turn * face.normal);
            faces_[static_cast<std::size_t>(s)].push_back(moved);
        }
    }
}

int MeshBuilder::TriangleCount() const {
    int count = 0;
    for (const auto& list : faces_) count += static_cast<int>(list.size());
    return count;
}

// A surface with no faces still gets an empty range, which keeps sub-mesh numbers equal to Surface
// values and material slots. Corners are not shared between triangles, as each needs its own face
// normal.
std::shared_ptr<Mesh> MeshBuilder::Build(const char* name) const {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = name;
    for (const auto& list : faces_) {
        Mesh::SubMesh range;
        range.firstIndex = static_cast<std::uint32_t>(mesh->indices.size());
        for (const Face& face : list) {
            // Skins are laid flat: the sides take length by height, the tops length by width.
            const bool side = std::abs(face.normal.x) > 0.6f;
            for (const Vector3& p : face.p) {
                mesh->indices.push_back(static_cast<std::uint32_t>(mesh->positions.size()));
                mesh->positions.push_back(p);
                mesh->normals.push_back(face.normal);
                // With the default span of 2 along z, z = -1 gives 0 and z = 1 gives 1. Height has
                // no half shift: it counts up from y = 0.
                const float u = p.z / uvSpan_.z + 0.5f;
                mesh->uvs.push_back(side ? Vector2{u, p.y / uvSpan_.y} : Vector2{u, p.x / uvSpan_.x + 0.5f});
            }
        }
        range.indexCount = static_cast<std::uint32_t>(mesh->indices.size()) - range.firstIndex;
        mesh->subMeshes.push_back(range);
    }
    return mesh;
}

}  // namespace skarveld
