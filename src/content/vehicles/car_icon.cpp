/*
 * Renders a car model to a picture in plain code. Triangles of the active pieces, and of four
 * wheels unless it is a motorcycle, are gathered in the car's space, turned into view space and
 * fitted to the raster by their bounds. The shadow is written to the pixels first; then each
 * triangle that passes the facing test gets one flat colour from its surface and a fixed light.
 * PictureRaster maps points to the grid and fills the triangles.
 */
#include "content/vehicles/car_icon.h"

#include <algorithm>
#include <limits>

#include "content/vehicles/car_parts.h"
#include "content/vehicles/picture_raster.h"

namespace skarveld {

namespace {
constexpr int kSupersample = 2;
constexpr float kYaw = -62.0f;    // degrees: the left side and the nose toward the viewer
constexpr float kPitch = 16.0f;   // degrees above the horizon
constexpr float kMargin = 0.06f;  // share of the icon left clear at each edge

struct Tri {
    Vector3 p[3];
    Color colour;
    bool glows;
};

Color SurfaceColour(const CarModel& model, Surface surface) {
    switch (surface) {
        case Surface::Paint: return model.paint;
        case Surface::Glass: return Color::Bytes(40, 52, 70);
        case Surface::Trim: return Color::Bytes(28, 28, 32);
        case Surface::HeadLight: return Color::Bytes(255, 250, 225);
        case Surface::Chrome: return Color::Bytes(200, 205, 212);
        case Surface::Livery: return model.livery;
        case Surface::BarRed: return Color::Bytes(255, 40, 40);
        case Surface::BarBlue: return Color::Bytes(40, 90, 255);
        case Surface::Rubber: return Color::Bytes(18, 18, 20);
        case Surface::Rim: return Color::Bytes(170, 175, 185);
        case Surface::Skin: return Color::Bytes(210, 160, 120);
        case Surface::Cloth: return Color::Bytes(60, 70, 96);
        case Surface::Cargo: return Color::Bytes(200, 90, 30);
        case Surface::TailLight: return Color::Bytes(230, 20, 30);
        case Surface::Count: break;
    }
    return Color::White();
}

bool Glows(Surface surface) {
    return surface == Surface::HeadLight || surface == Surface::TailLight || surface == Surface::BarRed ||
           surface == Surface::BarBlue;
}

// Submesh numbers double as Surface values, so a mesh has to keep its submeshes in the enum's
// order; those from kSurfaceCount on are ignored.
void Collect(std::vector<Tri>& tris, const CarModel& model, const Mesh& mesh, const Matrix4& place) {
    for (int s = 0; s < mesh.SubMeshCount() && s < kSurfaceCount; ++s) {
        const Mesh::SubMesh range = mesh.SubMeshAt(s);
        const auto surface = static_cast<Surface>(s);
        // The test leaves out an incomplete last triple: with a first index of 12 and 8 indices,
        // triangles start at 12 and 15, and 18 fails as 20 is not below 20.
        for (std::uint32_t i = range.firstIndex; i + 2 < range.firstIndex + range.indexCount + 0; i += 3) {
            Tri tri;
            for (int k = 0; k < 3; ++k)
                tri.p[k] = Vector3(place * Vector4(mesh.positions[mesh.indices[i + static_cast<std::uint32_t>(k)]], 1));
            tri.colour = SurfaceColour(model, surface);
            tri.glows = Glows(surface);
            tris.push_back(tri);
        }
    }
}

Matrix4 PoseOf(const CarModel& model, int index) {
    Matrix4 m{1.0f};
    // Climbs from the piece to its root, each parent's transform going on the left, until a
    // negative parent ends the walk.
    for (int at = index; at >= 0; at = model.pieces[static_cast<std::size_t>(at)].parent) {
        const CarPiece& piece = model.pieces[static_cast<std::size_t>(at)];
        m = glm::translate(Matrix4{1.0f}, piece.position) * glm::mat4_cast(Euler(piece.euler)) * m;
    }
    return m;
}
}  // namespace

Picture RenderCarIcon(const CarModel& model, int width, int height) {
    std::vector<Tri> tris;
    for (std::size_t i = 0; i < model.pieces.size(); ++i) {
        const CarPiece& piece = model.pieces[i];
        // Hidden extras (a waiting passenger, a pillion) stay out of the picture; the trailer too.
        if (!piece.active || !piece.mesh) continue;
        Collect(tris, model, *piece.mesh, PoseOf(model, static_cast<int>(i)));
    }
    // A motorcycle has its two wheels among the pieces, so only the other bodies get wheels here.
    if (!model.motorcycle) {
        MeshBuilder wheel;
        BuildWheel(wheel, 0);
        const std::shared_ptr<Mesh> mesh = wheel.Build("Icon wheel");
        for (int k = 0; k < 4; ++k) {
            // Odd indices are the right-hand wheels, turned by 180 degrees; the scale is the
            // tyre's diameter.
            Matrix4 place = glm::translate(Matrix4{1.0f}, model.wheels[k]) *
                            glm::mat4_cast(Euler(0, (k % 2 == 1) ? 180.0f : 0.0f, 0)) *
                            glm::scale(Matrix4{1.0f}, Vector3{model.wheelRadius * 2.0f});
            Collect(tris, model, *mesh, place);
        }
    }

    const Quaternion view = glm::inverse(Euler(kPitch, kYaw, 0.0f));
    // Reversed extremes let the first point set both bounds.
    Vector3 lo{std::numeric_limits<float>::max()}, hi{-std::numeric_limits<float>::max()};
    for (Tri& tri : tris) {
        for (Vector3& p : tri.p) {
            // The points are overwritten, so everything below works in view space, the light
            // direction included.
            p = view * p;
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
    }
    PictureRaster raster(width, height, kSupersample);
    raster.Fit(lo, hi, kMargin);
    const int w = raster.W(), h = raster.H();

    // A soft shadow under the car first, so the body draws over it.
    const float groundY = raster.ToGrid(Vector3{0.0f}).y;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // The ellipse reaches 46% of the width and 7% of the height from its centre; the
            // opacity falls from 0.45 there to zero at the edge.
            const float dx = (x - w * 0.5f) / (w * 0.46f), dy = (y - groundY) / (h * 0.07f);
            const float shade = Mathf::Clamp01(1.0f - (dx * dx + dy * dy)) * 0.45f;
            raster.At(x, y) = Color{0, 0, 0, shade};
        }
    }

    const Vector3 light = Normalized(Vector3{-0.4f, 0.8f, -0.45f});
    for (const Tri& tri : tris) {
        Vector3 normal;
        if (!PictureRaster::FacingNormal(tri.p, normal)) continue;
        const float lambert = std::max(0.0f, glm::dot(normal, light));
        // Faces seen nearly edge-on, with normal.z near 0, gain up to 0.25, which brightens the
        // outline.
        const float rim = std::pow(1.0f - std::abs(normal.z), 3.0f) * 0.25f;
        // Lamps keep one brightness whatever their angle. Other faces run from 0.42 turned away
        // from the light to 1.12 facing it, before the rim term is added.
        const float lit = tri.glows ? 1.15f : 0.42f + 0.7f * lambert + rim;
        const Color c{Mathf::Clamp01(tri.colour.r * lit), Mathf::Clamp01(tri.colour.g * lit),
                      Mathf::Clamp01(tri.colour.b * lit), 1.0f};
        const Vector3 onGrid[3] = {raster.ToGrid(tri.p[0]), raster.ToGrid(tri.p[1]), raster.ToGrid(tri.p[2])};
        raster.FillTriangle(onGrid, c);
    }
    return raster.Result();
}

}  // namespace skarveld
