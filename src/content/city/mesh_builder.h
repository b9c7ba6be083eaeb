#pragma once

#include <cstdint>

#include "platform/render/mesh.h"

namespace skarveld {

/// Adds world-space quads, boxes and strips to a mesh, for the city's generators.
class MeshBuilder {
public:
    explicit MeshBuilder(Mesh& mesh) : mesh_(mesh) {}

    std::uint32_t Vertex(const Vector3& position, const Vector3& normal, const Vector2& uv,
                         const Color& color = Color::White());
    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    /// Corners in order round the quad; the uvs go with them.
    void Quad(const Vector3 (&corners)[4], const Vector3& normal, const Vector2 (&uvs)[4],
              const Color& color = Color::White());
    /// A box standing on `base` (the centre of its floor), turned by `yaw` degrees, with walls whose uvs
    /// run in metres divided by `uvScale` (u along, v up) from `uvOffset`, and a roof unless `roof` is off.
    void Box(const Vector3& base, const Vector3& size, float yaw, const Color& color, const Vector2& uvScale = {1, 1},
             const Vector2& uvOffset = {0, 0}, bool roof = true);
    /// A ridge roof on a box's top: two slopes along the box's length (its z size) and two gables.
    void RidgeRoof(const Vector3& base, const Vector3& size, float yaw, float rise, const Color& color);

private:
    Mesh& mesh_;
};

/// The point (x, z) lifted to height y.
inline Vector3 At(const Vector2& p, float y = 0.0f) { return {p.x, y, p.y}; }
/// The ground direction of a yaw in degrees.
Vector2 DirectionOf(float yaw);

}  // namespace skarveld
