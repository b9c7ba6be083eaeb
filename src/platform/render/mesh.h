#pragma once
/// Triangle geometry built by code: positions with optional normals, uvs, colours and baked light.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/math.h"

namespace skarveld {

class Mesh {
public:
    std::string name;
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;     ///< One per position, or empty (flat normals are made).
    std::vector<Vector2> uvs;         ///< One per position, or empty.
    std::vector<Color> colors;        ///< Tint per vertex, or empty for white.
    std::vector<Vector3> bakedLight;  ///< Light added per vertex by `BakeVertexLight`, or empty.
    std::vector<std::uint32_t> indices;
    /// Index ranges drawn with the renderer's materials in order; empty means one range of all.
    struct SubMesh {
        std::uint32_t firstIndex = 0;
        std::uint32_t indexCount = 0;
    };
    std::vector<SubMesh> subMeshes;

    int TriangleCount() const { return static_cast<int>(indices.size() / 3); }
    int SubMeshCount() const { return subMeshes.empty() ? 1 : static_cast<int>(subMeshes.size()); }
    SubMesh SubMeshAt(int index) const;
    /// The box around the positions, in mesh space.
    Bounds LocalBounds() const;
    /// Smooth normals from the triangles, for meshes built without them.
    void RecalculateNormals();
    /// Call after changing the data so the copy on the graphics card is refreshed before drawing.
    void MarkChanged() { ++version_; }
    std::uint64_t Version() const { return version_; }

    // ---- shapes that content builds on ----
    /// A box of the given size centred on the origin, with its own normals per face.
    static Mesh Box(const Vector3& size, const Color& tint = Color::White());
    /// A flat square in the x-z plane facing up, uv 0..1 repeated `tiling` times, cut into
    /// `segments` × `segments` cells so that baked vertex light has vertices to land on.
    static Mesh Plane(float size, float tiling = 1.0f, int segments = 1);
    /// A quad in the x-y plane facing -z (toward a camera that looks along +z).
    static Mesh Quad(float width, float height);

private:
    std::uint64_t version_ = 1;
};

/// A light that `BakeVertexLight` pours into nearby vertices (street lamps).
struct PointLight {
    Vector3 position{};
    Color color = Color::White();
    float range = 10.0f;  // m
    float intensity = 1.0f;
};

/// Adds the lights' contribution, falling off with distance and facing, to the mesh's baked light,
/// with the mesh placed by `localToWorld`.
void BakeVertexLight(Mesh& mesh, const Matrix4& localToWorld, const std::vector<PointLight>& lights);

}  // namespace skarveld
