#pragma once

#include <array>
#include <memory>
#include <vector>

#include "platform/math/math.h"
#include "platform/render/mesh.h"

namespace skarveld {

/// The surfaces of a generated car part; each is one sub-mesh and one material slot, in this order.
enum class Surface {
    Paint,      ///< the painted body; skins go here too
    Glass,      ///< windows, tinted by the window paint
    Trim,       ///< black plastic: bumpers, grille, arches, bed floor
    HeadLight,  ///< glowing white
    Chrome,     ///< bright metal
    Livery,     ///< the body's own stripe colour
    BarRed,     ///< light bar, red half
    BarBlue,    ///< light bar, blue half
    Rubber,     ///< tyres
    Rim,        ///< wheel rims and spoiler wings, painted by the wheel or spoiler paint
    Skin,       ///< people's faces and hands
    Cloth,      ///< people's clothes and seats
    Cargo,      ///< loads and containers
    TailLight,  ///< red rear lights (their own renderer swaps it when braking)
    Count,
};
inline constexpr int kSurfaceCount = static_cast<int>(Surface::Count);

/// Collects flat-shaded triangles by surface and makes one mesh with a sub-mesh per surface.
class MeshBuilder {
public:
    /// A triangle; its normal is turned to face away from `inside`.
    void Triangle(Surface surface, const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& inside);
    /// A quad a-b-c-d; its normal is turned to face away from `inside`.
    void Quad(Surface surface, const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d,
              const Vector3& inside);
    /// A box of `size` at `centre`, turned by `rotation` about its centre.
    void Box(Surface surface, const Vector3& centre, const Vector3& size, const Quaternion& rotation = Identity());
    /// A closed cylinder along x: `segments` sides, centred at `centre`.
    void CylinderX(Surface surface, const Vector3& centre, float radius, float width, int segments);
    /// A flat ring in the plane x = `x`, facing along `facing` x.
    void DiscX(Surface surface, const Vector3& centre, float innerRadius, float outerRadius, int segments,
               float facing);
    /// Every triangle, placed by a matrix (to merge parts into one mesh).
    void Append(const MeshBuilder& other, const Matrix4& place);

    /// The size that body uvs span: skins wrap once over the body's length and height.
    void SetUvSpan(const Vector3& span) { uvSpan_ = span; }
    int TriangleCount() const;
    std::shared_ptr<Mesh> Build(const char* name) const;

private:
    struct Face {
        Vector3 p[3];
        Vector3 normal;
    };
    std::array<std::vector<Face>, kSurfaceCount> faces_;
    Vector3 uvSpan_{4.0f, 1.5f, 2.0f};
};

}  // namespace skarveld
