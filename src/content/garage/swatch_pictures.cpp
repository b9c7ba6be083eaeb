/*
 * Paints the garage's swatch pictures in software. Each public function makes a Canvas of its own,
 * draws on it and returns the averaged-down result, so no canvas is shared between calls. Wheels
 * and spoilers are built as meshes by the car's part builders and rasterised with a depth buffer,
 * skins sample their pattern image, and the rest are put together from soft discs and turned
 * boxes. Shapes are mostly placed as fractions of the canvas size with y running downward, and
 * flat shapes cover one another in the order they are drawn.
 */
#include "content/garage/swatch_pictures.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "car/car_and_upgrades.h"
#include "content/vehicles/car_parts.h"
#include "content/vehicles/mesh_builder.h"
#include "content/vehicles/picture_raster.h"
#include "platform/render/mesh.h"

namespace skarveld::SwatchPictures {

namespace {
// Canvas pixels per swatch pixel along each side. Lengths given as plain numbers, such as a
// feather or rounding of 2, count canvas pixels, so raising this makes them finer in the swatch,
// while sizes taken from W() and H() keep their share.
constexpr int kSupersample = 2;
constexpr float kMargin = 0.1f;  // share of the picture left clear at each edge
constexpr Color kRubber = Color::Bytes(30, 30, 34);
constexpr Color kRim = Color::Bytes(196, 202, 212);
constexpr Color kChrome = Color::Bytes(230, 234, 240);
constexpr Color kGoldRim = Color::Bytes(232, 184, 64);
constexpr Color kWing = Color::Bytes(150, 160, 182);  // light enough to read on the dark tile
constexpr Color kBodyShadow = Color::Bytes(20, 24, 36);

/// A supersampled RGBA canvas that is averaged down to the swatch size.
class Canvas {
public:
    Canvas() : raster_(kSize, kSize, kSupersample) {}

    int W() const { return raster_.W(); }
    int H() const { return raster_.H(); }

    /// Blends a colour over the pixel (straight alpha).
    void Blend(int x, int y, const Color& c) {
        // Shapes may reach past the canvas: Disc and Box walk their whole bounding square and rely
        // on this test to drop what lies outside.
        if (x < 0 || y < 0 || x >= W() || y >= H()) return;
        Color& d = raster_.At(x, y);
        const float a = c.a + d.a * (1.0f - c.a);
        // Two fully clear colours leave nothing to mix, and the division below would be by zero.
        if (a <= 0.0f) return;
        // Colours are stored unmultiplied, so the weighted sum is divided by the new alpha.
        // Half-transparent white over a clear pixel gives alpha 0.5 and stays white; without the
        // division it would turn grey.
        d = Color{(c.r * c.a + d.r * d.a * (1.0f - c.a)) / a, (c.g * c.a + d.g * d.a * (1.0f - c.a)) / a,
                  (c.b * c.a + d.b * d.a * (1.0f - c.a)) / a, a};
    }

    /// A soft disc: full inside `radius`, fading to nothing over `feather` (canvas pixels).
    void Disc(const Vector2& centre, float radius, const Color& c, float feather = 2.0f) {
        const int x0 = static_cast<int>(centre.x - radius - feather),
                  x1 = static_cast<int>(centre.x + radius + feather);
        const int y0 = static_cast<int>(centre.y - radius - feather),
                  y1 = static_cast<int>(centre.y + radius + feather);
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                // Distances are measured from the pixel's middle, hence the half added to each
                // index.
                const float d = glm::length(Vector2{x + 0.5f, y + 0.5f} - centre);
                // Coverage falls in a straight line: with radius 10 and feather 2 it is 1 up to
                // distance 10, 0.5 at 11 and 0 from 12 on. The lower bound on the divisor lets a
                // feather of 0 give a hard edge.
                const float cover = Mathf::Clamp01((radius + feather - d) / std::max(feather, 0.001f));
                if (cover > 0.0f) Blend(x, y, {c.r, c.g, c.b, c.a * cover});
            }
    }

    /// A rectangle of half size `half` turned by `degrees` about its centre, corners rounded by `round`.
    void Box(const Vector2& centre, const Vector2& half, float degrees, float round, const Color& c) {
        const float r = glm::radians(degrees), cs = std::cos(r), sn = std::sin(r);
        // The half diagonal reaches the corners at any angle, so the same square of pixels serves
        // every turn; the 2 leaves room for the soft edge.
        const float reach = glm::length(half) + 2.0f;
        for (int y = static_cast<int>(centre.y - reach); y <= static_cast<int>(centre.y + reach); ++y)
            for (int x = static_cast<int>(centre.x - reach); x <= static_cast<int>(centre.x + reach); ++x) {
                const Vector2 p{x + 0.5f - centre.x, y + 0.5f - centre.y};
                // Turns the pixel back into the box's own axes, where the box is upright. With y
                // downward, positive degrees tip the right end of the box down.
                const Vector2 local{p.x * cs + p.y * sn, -p.x * sn + p.y * cs};
                // Measured from the centre of the corner's rounding circle; both parts are
                // positive only in the corner region.
                const Vector2 q = glm::abs(local) - half + Vector2{round};
                // Signed distance to the rounded outline: negative inside, 0 on the edge, positive
                // outside.
                const float d = glm::length(glm::max(q, Vector2{0.0f})) + std::min(std::max(q.x, q.y), 0.0f) - round;
                // The edge fades over one canvas pixel, centred on the outline.
                const float cover = Mathf::Clamp01(0.5f - d);
                if (cover > 0.0f) Blend(x, y, {c.r, c.g, c.b, c.a * cover});
            }
    }

    /// Draws a mesh's triangles seen along the view rotation, fitted to the canvas, lit from the upper left.
    void DrawMesh(const Mesh& mesh, const Quaternion& view, const std::vector<Color>& surfaceColours) {
        struct Tri {
            Vector3 p[3];
            Color colour;
        };
        std::vector<Tri> tris;
        // Start inverted, so that the first vertex sets both bounds.
        Vector3 lo{std::numeric_limits<float>::max()}, hi{-std::numeric_limits<float>::max()};
        for (int s = 0; s < mesh.SubMeshCount(); ++s) {
            const Mesh::SubMesh range = mesh.SubMeshAt(s);
            // Colours are looked up by submesh number; a submesh beyond the end of the list takes
            // the plain rim colour.
            const Color colour =
                s < static_cast<int>(surfaceColours.size()) ? surfaceColours[static_cast<std::size_t>(s)] : kRim;
            // The i + 2 test leaves out an incomplete triangle at the end of a submesh.
            for (std::uint32_t i = range.firstIndex; i + 2 < range.firstIndex + range.indexCount; i += 3) {
                Tri tri;
                for (int k = 0; k < 3; ++k) {
                    // Vertices are turned into view space here and kept, because the fit below
                    // needs the bounds of the whole mesh before the first triangle can be filled.
                    tri.p[k] = view * mesh.positions[mesh.indices[i + static_cast<std::uint32_t>(k)]];
                    lo = glm::min(lo, tri.p[k]);
                    hi = glm::max(hi, tri.p[k]);
                }
                tri.colour = colour;
                tris.push_back(tri);
            }
        }
        // With no triangles the bounds are still inverted and cannot be fitted.
        if (tris.empty()) return;
        raster_.Fit(lo, hi, kMargin);
        raster_.ClearDepth();  // a mesh draws over what the canvas holds already
        // The light is fixed in view space, so it comes from the same side of the picture
        // whichever way the model is turned.
        const Vector3 light = Normalized(Vector3{-0.45f, 0.7f, -0.55f});
        for (const Tri& tri : tris) {
            Vector3 normal;
            if (!PictureRaster::FacingNormal(tri.p, normal)) continue;
            // Runs from 0.45 for faces turned away from the light to 1.2 for faces straight toward
            // it. A channel above about 0.83 can therefore pass 1, which is why the products are
            // clamped.
            const float lit = 0.45f + 0.75f * std::max(0.0f, glm::dot(normal, light));
            const Color c{Mathf::Clamp01(tri.colour.r * lit), Mathf::Clamp01(tri.colour.g * lit),
                          Mathf::Clamp01(tri.colour.b * lit), 1.0f};
            const Vector3 onGrid[3] = {raster_.ToGrid(tri.p[0]), raster_.ToGrid(tri.p[1]), raster_.ToGrid(tri.p[2])};
            raster_.FillTriangle(onGrid, c);
        }
    }

    /// Averages the supersampled pixels down to the swatch.
    Picture Result() const { return raster_.Result(); }

private:
    PictureRaster raster_;
};

// The list is indexed by Surface while DrawMesh looks it up by submesh number, so the colours fit
// only if submesh s holds surface s. Surfaces without an entry of their own keep kRim.
std::vector<Color> PartColours(const Color& rim) {
    std::vector<Color> colours(static_cast<std::size_t>(kSurfaceCount), kRim);
    colours[static_cast<std::size_t>(Surface::Rubber)] = kRubber;
    colours[static_cast<std::size_t>(Surface::Rim)] = rim;
    colours[static_cast<std::size_t>(Surface::Chrome)] = kChrome;
    colours[static_cast<std::size_t>(Surface::Trim)] = Color::Bytes(36, 38, 44);
    return colours;
}
}  // namespace

Picture Wheel(int index) {
    MeshBuilder builder;
    // Fills the builder and also reports the finish, so it has to run before Build and before the
    // rim colour is chosen.
    const RimFinish finish = BuildWheel(builder, index);
    const Color rim = finish == RimFinish::Gold ? kGoldRim : finish == RimFinish::Chrome ? kChrome : kRim;
    Canvas canvas;
    // The wheel's face looks toward -x: turn it to the viewer with a little of its tread showing.
    canvas.DrawMesh(*builder.Build("Swatch wheel"), glm::inverse(Euler(8.0f, 70.0f, 0.0f)), PartColours(rim));
    return canvas.Result();
}

Picture Spoiler(int item) {
    Canvas canvas;
    // Item 0 and below return from this branch, so the model index item - 1 further down is never
    // negative.
    if (item <= 0) {
        // No spoiler: a struck-out ring.
        const Vector2 c{canvas.W() * 0.5f, canvas.H() * 0.5f};
        canvas.Disc(c, canvas.W() * 0.3f, Color(1, 1, 1, 0.5f));
        canvas.Disc(c, canvas.W() * 0.25f, Color::Clear(), 1.0f);
        canvas.Box(c, {canvas.W() * 0.32f, canvas.W() * 0.03f}, -45.0f, 2.0f, Color(1, 1, 1, 0.5f));
        return canvas.Result();
    }
    MeshBuilder builder;
    BuildSpoiler(builder, item - 1);
    // The wing colour goes into the rim's slot of the part colours; rubber, chrome and trim keep
    // theirs.
    canvas.DrawMesh(*builder.Build("Swatch spoiler"), glm::inverse(Euler(38.0f, 155.0f, 0.0f)), PartColours(kWing));
    return canvas.Result();
}

Picture Skin(int index) {
    const Picture pattern = MakeSkinImage(index);
    Canvas canvas;
    // A pattern without pixels leaves the tile blank; the sampling below needs a width and height
    // of at least 1.
    if (pattern.Empty()) return canvas.Result();
    // The middle of the pattern on a rounded tile.
    const float radius = canvas.W() * 0.14f;
    for (int y = 0; y < canvas.H(); ++y)
        for (int x = 0; x < canvas.W(); ++x) {
            const Vector2 p{x + 0.5f, y + 0.5f};
            // The same corner test as in Box, but with a hard cut; averaging the canvas down
            // softens the edge.
            const Vector2 q =
                glm::abs(p - Vector2{canvas.W() * 0.5f, canvas.H() * 0.5f}) - Vector2{canvas.W() * 0.5f - radius};
            if (glm::length(glm::max(q, Vector2{0.0f})) > radius) continue;
            // Samples the middle half of the pattern each way: for a pattern 512 wide, the canvas
            // runs from column 128 at its left edge to 383 at its right.
            const int sx = std::clamp(static_cast<int>(p.x / canvas.W() * pattern.width * 0.5f + pattern.width * 0.25f),
                                      0, pattern.width - 1);
            const int sy =
                std::clamp(static_cast<int>(p.y / canvas.H() * pattern.height * 0.5f + pattern.height * 0.25f), 0,
                           pattern.height - 1);
            canvas.Blend(x, y, pattern.At(sx, sy));
        }
    return canvas.Result();
}

Picture Camber(int item) {
    Canvas canvas;
    const Vector2 angles = CarAndUpgrades::CamberOf(item);
    const float w = static_cast<float>(canvas.W()), h = static_cast<float>(canvas.H());
    // The front axle above and the rear axle below, both seen from behind: the tops lean inward.
    for (int axle = 0; axle < 2; ++axle) {
        const float y = h * (axle == 0 ? 0.27f : 0.73f);
        const float lean = axle == 0 ? angles.x : angles.y;
        // Drawn before the wheels, which cover its ends: the bar starts at 0.24 of the width,
        // while the left tyre, when upright, spans 0.07 to 0.27.
        canvas.Box({w * 0.5f, y}, {w * 0.26f, h * 0.025f}, 0.0f, 1.0f, Color(1, 1, 1, 0.5f));
        for (float side : {-1.0f, 1.0f}) {
            const Vector2 at{w * (0.5f + 0.33f * side), y};
            // The side flips the sign, so the pair mirrors: a positive lean tips the top of the
            // right wheel to the left and that of the left wheel to the right.
            canvas.Box(at, {w * 0.1f, h * 0.2f}, -lean * side, w * 0.04f, Color::Bytes(70, 72, 80));
            canvas.Box(at, {w * 0.05f, h * 0.13f}, -lean * side, w * 0.02f, kRim);
        }
    }
    return canvas.Result();
}

Picture Neon(int item) {
    Canvas canvas;
    const float w = static_cast<float>(canvas.W()), h = static_cast<float>(canvas.H());
    if (item > 0) {
        const Color glow = NeonColour(item);
        // All six boxes share one faint alpha and overlap in the middle, so the glow builds up
        // inward: 0.22 where only the widest lies, about 0.77 where all six do.
        for (int ring = 6; ring >= 1; --ring) {
            const float spread = static_cast<float>(ring) / 6.0f;
            canvas.Box({w * 0.5f, h * 0.66f}, {w * (0.3f + 0.14f * spread), h * (0.04f + 0.1f * spread)}, 0.0f,
                       h * 0.08f, {glow.r, glow.g, glow.b, 0.22f});
        }
    }
    // The car over the light: body, glass and wheels.
    canvas.Box({w * 0.5f, h * 0.48f}, {w * 0.38f, h * 0.1f}, 0.0f, h * 0.06f, kBodyShadow);
    canvas.Box({w * 0.48f, h * 0.34f}, {w * 0.2f, h * 0.07f}, 0.0f, h * 0.05f, kBodyShadow);
    canvas.Disc({w * 0.27f, h * 0.58f}, w * 0.08f, kRubber);
    canvas.Disc({w * 0.73f, h * 0.58f}, w * 0.08f, kRubber);
    return canvas.Result();
}

Picture Smoke(int index) {
    Canvas canvas;
    const float w = static_cast<float>(canvas.W()), h = static_cast<float>(canvas.H());
    // A drift of puffs, growing and thinning as they trail away.
    constexpr int kPuffs = 7;
    for (int i = 0; i < kPuffs; ++i) {
        // Runs from 0 at the first puff to 1 at the last. Over that range the radius doubles from
        // 0.1 to 0.2 of the width and the alpha drops from 0.85 to 0.4.
        const float t = static_cast<float>(i) / (kPuffs - 1);
        // For the colourful smoke, puff i takes palette colour i; any other index colours all
        // puffs alike.
        const Color base =
            index == CarAndUpgrades::kColorfulSmoke ? CarPalette::Colour(i % 8) : CarPalette::Colour(index);
        const Color puff{base.r, base.g, base.b, 0.85f - 0.45f * t};
        canvas.Disc({w * (0.25f + 0.5f * t), h * (0.62f - 0.25f * t + 0.06f * std::sin(t * 9.0f))},
                    w * (0.1f + 0.1f * t), puff, w * 0.04f);
    }
    return canvas.Result();
}

Picture UpgradeBadge(int upgrade, int level) {
    static constexpr Color kHues[] = {Color::Bytes(32, 196, 255), Color::Bytes(255, 84, 84),
                                      Color::Bytes(120, 230, 120), Color::Bytes(255, 140, 40),
                                      Color::Bytes(190, 120, 255)};
    Canvas canvas;
    const float w = static_cast<float>(canvas.W()), h = static_cast<float>(canvas.H());
    // An upgrade or level out of range is drawn as the nearest valid one.
    const Color hue = kHues[std::clamp(upgrade, 0, 4)];
    const float warmth = static_cast<float>(std::clamp(level, 0, 4)) / 4.0f;
    const Color gold = Color::Bytes(255, 198, 52);
    // Mixes from the upgrade's hue to gold: the first hue (32, 196, 255) at level 2 is halfway,
    // about (144, 197, 154). At level 4 the ring is plain gold for all upgrades.
    const Color ring{hue.r + (gold.r - hue.r) * warmth, hue.g + (gold.g - hue.g) * warmth,
                     hue.b + (gold.b - hue.b) * warmth, 1.0f};
    canvas.Disc({w * 0.5f, h * 0.5f}, w * 0.44f, ring);
    // Covers the inside of the disc just drawn, which leaves a ring 0.07 of the width thick.
    canvas.Disc({w * 0.5f, h * 0.5f}, w * 0.37f, Color::Bytes(14, 18, 30));
    // Chevrons stacked upward, one per level counted from 1.
    const int chevrons = std::clamp(level, 0, 4) + 1;
    for (int i = 0; i < chevrons; ++i) {
        // The last term lifts short stacks so that they stay near the middle: a single chevron
        // sits at 0.50 of the height, and five run from 0.66 up to 0.32.
        const float y = h * (0.66f - 0.085f * static_cast<float>(i) - 0.04f * static_cast<float>(5 - chevrons));
        // The two bars slope up toward each other and meet in the middle as the chevron's tip.
        canvas.Box({w * 0.41f, y}, {w * 0.12f, h * 0.022f}, -35.0f, 2.0f, ring);
        canvas.Box({w * 0.59f, y}, {w * 0.12f, h * 0.022f}, 35.0f, 2.0f, ring);
    }
    return canvas.Result();
}

}  // namespace skarveld::SwatchPictures
