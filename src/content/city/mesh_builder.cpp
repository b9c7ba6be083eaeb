/*
 * Appends vertices and triangles to a mesh owned by the caller, which must outlive the builder.
 * Box and RidgeRoof work out their corners on the ground plane, lift them to height with At and
 * pass them on to Quad, Vertex and Triangle. Nothing already in the mesh is changed, so many
 * shapes can be gathered in one mesh.
 */
#include "content/city/mesh_builder.h"

#include <cmath>
#include <numbers>

namespace skarveld {

// Yaw 0 points along +z and 90 along +x; YawOf in the road plan is the inverse.
Vector2 DirectionOf(float yaw) {
    const float r = yaw * std::numbers::pi_v<float> / 180.0f;
    return {std::sin(r), std::cos(r)};
}

// The four arrays grow together, so one index fits them all. The index counts from the start of
// the mesh, including what it held before this builder.
std::uint32_t MeshBuilder::Vertex(const Vector3& position, const Vector3& normal, const Vector2& uv,
                                  const Color& color) {
    mesh_.positions.push_back(position);
    mesh_.normals.push_back(normal);
    mesh_.uvs.push_back(uv);
    mesh_.colors.push_back(color);
    return static_cast<std::uint32_t>(mesh_.positions.size() - 1);
}

void MeshBuilder::Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
}

// Splits along the diagonal from corner 0 to corner 2, so the corners should be flat and convex.
// Each quad has its own four vertices, which keeps edges between faces sharp.
void MeshBuilder::Quad(const Vector3 (&corners)[4], const Vector3& normal, const Vector2 (&uvs)[4],
                       const Color& color) {
    std::uint32_t v[4];
    for (int i = 0; i < 4; ++i) v[i] = Vertex(corners[i], normal, uvs[i], color);
    Triangle(v[0], v[1], v[2]);
    Triangle(v[0], v[2], v[3]);
}

void MeshBuilder::Box(const Vector3& base, const Vector3& size, float yaw, const Color& color, const Vector2& uvScale,
                      const Vector2& uvOffset, bool roof) {
    // The right-hand direction is forward turned by a quarter: at yaw 0 it is +x, so the size's x
    // runs along x and its z along z.
    const Vector2 forward = DirectionOf(yaw), right{forward.y, -forward.x};
    const Vector2 centre{base.x, base.z};
    const Vector2 hx = right * (size.x * 0.5f), hz = forward * (size.z * 0.5f);
    // Corners round the footprint, with the length of wall that runs to the next one.
    const Vector2 corners[4] = {centre - hx - hz, centre + hx - hz, centre + hx + hz, centre - hx + hz};
    const float lengths[4] = {size.x, size.z, size.x, size.z};
    const float top = base.y + size.y;
    // u runs on from wall to wall, so the pattern does not restart at a corner. A box 10 by 6 m
    // with a scale of 5 has its corners at u 0, 2, 3.2, 5.2 and 6.4. Both scales must be non-zero.
    float u = uvOffset.x;
    for (int i = 0; i < 4; ++i) {
        const Vector2 a = corners[i], b = corners[(i + 1) % 4];
        const Vector2 out = Normalized(Vector2{b.y - a.y, a.x - b.x});
        const float u1 = u + lengths[i] / uvScale.x;
        const float v0 = uvOffset.y, v1 = uvOffset.y + size.y / uvScale.y;
        Quad({At(a, base.y), At(b, base.y), At(b, top), At(a, top)}, {-out.x, 0, -out.y},
             {{u, v0}, {u1, v0}, {u1, v1}, {u, v1}}, color);
        u = u1;
    }
    if (roof)
        Quad({At(corners[0], top), At(corners[1], top), At(corners[2], top), At(corners[3], top)}, Vec3::Up,
             {{0, 0}, {0, 0}, {0, 0}, {0, 0}}, color);
}

void MeshBuilder::RidgeRoof(const Vector3& base, const Vector3& size, float yaw, float rise, const Color& color) {
    const Vector2 forward = DirectionOf(yaw), right{forward.y, -forward.x};
    const Vector2 c{base.x, base.z};
    const Vector2 hx = right * (size.x * 0.5f), hz = forward * (size.z * 0.5f);
    // Takes the same base and size as the box below, so the eaves sit on its walls: with a height
    // of 6 and a rise of 2 the ridge is at 8.
    const float eave = base.y + size.y, ridge = eave + rise;
    const Vector3 l0 = At(c - hx - hz, eave), l1 = At(c - hx + hz, eave), r0 = At(c + hx - hz, eave),
                  r1 = At(c + hx + hz, eave), k0 = At(c - hz, ridge), k1 = At(c + hz, ridge);
    // Despite the name, these uvs cover the whole picture once on each slope.
    const Vector2 zero[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    Quad({l0, l1, k1, k0}, Normalized(Vector3{-right.x, 1, -right.y}), zero, color);
    Quad({r0, r1, k1, k0}, Normalized(Vector3{right.x, 1, right.y}), zero, color);
    const Vector3 back{-forward.x, 0, -forward.y}, front{forward.x, 0, forward.y};
    // The order in which the three vertices are added is up to the compiler, but each index still
    // lands in its own place in the triangle.
    Triangle(Vertex(l0, back, {0, 0}, color), Vertex(r0, back, {1, 0}, color), Vertex(k0, back, {0.5f, 1}, color));
    Triangle(Vertex(l1, front, {0, 0}, color), Vertex(r1, front, {1, 0}, color), Vertex(k1, front, {0.5f, 1}, color));
}

}  // namespace skarveld
