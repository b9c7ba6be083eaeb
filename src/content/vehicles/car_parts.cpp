/*
 * Generates car parts from code: meshes put together from boxes, cylinders and discs, and RGBA
 * pictures computed pixel by pixel. The mesh functions add shapes to the builder the caller passes
 * in, and a wheel also returns the finish its rim should have. For wheels and spoilers, remainders
 * and quotients of the index select the features, so one number always gives the same shape. A
 * skin picture comes from a pattern function looked up by index and called for every pixel, with
 * Hash and Noise supplying repeatable variation. No state is kept between calls, so they can come
 * in any order.
 */
#include "content/vehicles/car_parts.h"

#include <array>
#include <cmath>

namespace skarveld {

namespace {
// Several patterns work in cells of 8, 16, 32 or 64 pixels, which all divide 256 evenly. Another
// size would change how many cells fit and could cut the last one short.
constexpr int kSkinSize = 256;  // px, square
constexpr int kGlowSize = 64;   // px, square
// The car wheel's tyre and rim discs share this count, so their polygon edges line up.
constexpr int kTyreSegments = 18;

// Clamping first keeps the rounded result within 0..255, so the narrowing cast cannot wrap a value
// that is too bright.
std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::lround(Mathf::Clamp01(v) * 255.0f)); }

// Repeatable pseudo-random value in 0..1, both ends included, for a grid cell. Unsigned arithmetic
// wraps by definition, so the large products are well defined. A different salt gives an unrelated
// field over the same cells.
float Hash(int x, int y, int salt) {
    unsigned h = static_cast<unsigned>(x) * 374761393u + static_cast<unsigned>(y) * 668265263u +
                 static_cast<unsigned>(salt) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xffffu) / 65535.0f;
}

// The remainder of a negative number is negative in C++, so it is shifted up by one period: -1
// with period 6 gives 5. The period must be above zero.
int FloorToIntWrap(float v, int period) {
    const int i = static_cast<int>(std::floor(v)) % period;
    return i < 0 ? i + period : i;
}

/// Smooth value noise that tiles every `period` cells.
float Noise(float x, float y, int period, int salt) {
    const int x0 = FloorToIntWrap(x, period), y0 = FloorToIntWrap(y, period);
    const float fx = x - std::floor(x), fy = y - std::floor(y);
    const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    // The far corners wrap too, so the last cell blends back into cell 0. The picture tiles only
    // when the caller scales u and v by the same number it passes as the period, as in u * 6 with
    // period 6.
    const int x1 = (x0 + 1) % period, y1 = (y0 + 1) % period;
    const float a = Hash(x0, y0, salt), b = Hash(x1, y0, salt), c = Hash(x0, y1, salt), d = Hash(x1, y1, salt);
    // Bilinear blend of the four corners in expanded form: with sx and sy both 1 everything
    // cancels except d. The smoothed weights have zero slope at the cell borders, which hides the
    // grid.
    return a + (b - a) * sx + (c - a) * sy + (a - b - c + d) * sx * sy;
}

Color Mix(const Color& a, const Color& b, float t) { return Lerp(a, b, t); }
}  // namespace

Color CarPalette::Colour(int index) {
    static constexpr std::array<Color, kSize> kPalette = {
        Color::Bytes(214, 28, 36),   Color::Bytes(242, 112, 20), Color::Bytes(245, 200, 24), Color::Bytes(36, 184, 60),
        Color::Bytes(16, 170, 190),  Color::Bytes(30, 72, 210),  Color::Bytes(116, 50, 200), Color::Bytes(220, 40, 150),
        Color::Bytes(240, 242, 245), Color::Bytes(12, 12, 14),   Color::Bytes(66, 70, 78),
    };
    // An index outside the palette takes the nearest end colour instead of reading past the array.
    return kPalette[static_cast<std::size_t>(Mathf::Clamp(index, 0, kSize - 1))];
}

// The wheel is centred on the origin with its axle along X, and its detail lies on the negative X
// side. The index must not be negative, or the remainders would be negative too. Index 45 gives 4
// + 5 = 9 spokes, a rim radius of 0.33 (45 / 8 = 5, 5 % 4 = 1), twin spokes (45 / 32 = 1), no
// twist and a chrome finish.
RimFinish BuildWheel(MeshBuilder& mesh, int index) {
    const float tyreRadius = 0.5f, width = 0.36f;
    // Spoke count, rim size and twin spokes together tell every wheel apart; the rest adds variety.
    // Four at least: three thin spokes in a ring read as a badge, not a wheel.
    const int spokes = 4 + index % 8;
    const float rimRadius = 0.3f + static_cast<float>((index / 8) % 4) * 0.03f;  // low profile on the bigger rims
    const bool split = (index / 32) % 2 == 1;                                    // twin spokes
    const float spokeWidth = 0.025f + static_cast<float>((index * 3) % 4) * 0.018f;
    const float twist = (index % 5 == 4) ? 18.0f : 0;  // a turbine sweep
    const float face = -width * 0.5f - 0.005f;

    mesh.CylinderX(Surface::Rubber, Vec3::Zero, tyreRadius, width, kTyreSegments);
    // The barrel sits 0.03 behind the rim ring and the hub 0.004 in front of it, so no two discs
    // share a plane and flicker.
    mesh.DiscX(Surface::Trim, {face + 0.03f, 0, 0}, 0.0f, rimRadius, kTyreSegments, -1.0f);  // the dark barrel
    mesh.DiscX(Surface::Rim, {face, 0, 0}, rimRadius * 0.88f, rimRadius, kTyreSegments, -1.0f);
    mesh.DiscX(index % 3 == 0 ? Surface::Chrome : Surface::Rim, {face - 0.004f, 0, 0}, 0.0f, rimRadius * 0.2f, 10,
               -1.0f);
    for (int i = 0; i < spokes; ++i) {
        const float angle = 360.0f * static_cast<float>(i) / static_cast<float>(spokes);
        // Both branches need the same array type, so a single spoke is written as two zero
        // offsets, and the break below stops the second from drawing an identical box.
        for (float offset : split ? std::array<float, 2>{-6.0f, 6.0f} : std::array<float, 2>{0.0f, 0.0f}) {
            // The right-hand rotation applies first: the spoke tilts about Z, then turns around
            // the axle to its place in the ring.
            const Quaternion turn = AngleAxis(angle + offset, Vec3::Right) * AngleAxis(twist, Vec3::Forward);
            const float length = rimRadius * 0.72f;
            // An untwisted spoke runs from 0.18 to 0.90 of the rim radius, so it overlaps both the
            // hub (0.2) and the ring (from 0.88) without a gap.
            const Vector3 centre = turn * Vector3{0.0f, rimRadius * 0.18f + length * 0.5f, 0.0f};
            mesh.Box(Surface::Rim, Vector3{face + 0.01f, 0, 0} + centre, {0.03f, length, spokeWidth}, turn);
            if (!split) break;
        }
    }
    // The finish is only reported to the caller; the geometry above does not depend on it.
    if (index >= 55 && index <= 59) return RimFinish::Gold;
    if (index >= 45 && index <= 54) return RimFinish::Chrome;
    return RimFinish::Painted;
}

// The spoiler stands on y = 0, centred on x = 0. Index 27 gives kind 3 and size 6: a double wing
// with a span of 1.86, raised 0.44.
void BuildSpoiler(MeshBuilder& mesh, int index) {
    const int kind = index % 4;  // lip, wing, wing with end plates, double wing
    const int size = index / 4;  // 0..6: each step taller and wider
    const float span = 1.5f + static_cast<float>(size) * 0.06f;
    if (kind == 0) {
        const float height = 0.05f + static_cast<float>(size) * 0.015f;
        mesh.Box(Surface::Rim, {0.0f, height * 0.5f, 0.0f}, {span, height, 0.22f},
                 AngleAxis(-8.0f - static_cast<float>(size) * 2.0f, Vec3::Right));
        return;
    }
    const float height = 0.14f + static_cast<float>(size) * 0.05f;
    const float chord = 0.22f + static_cast<float>(size % 3) * 0.05f;
    const float angle = -6.0f - static_cast<float>(index % 3) * 4.0f;
    // Lips have already returned, and an odd index means kind 1 or 3, so only kind 2 gets the
    // closer uprights at 0.3.
    const float uprightX = span * (index % 2 == 0 ? 0.3f : 0.38f);
    for (float side : {-1.0f, 1.0f})
        mesh.Box(Surface::Trim, {side * uprightX, height * 0.5f, -0.02f}, {0.04f, height, 0.12f});
    mesh.Box(Surface::Rim, {0.0f, height + 0.02f, -0.04f}, {span, 0.035f, chord}, AngleAxis(angle, Vec3::Right));
    // The double wing gets end plates as well, not just kind 2.
    if (kind >= 2) {
        for (float side : {-1.0f, 1.0f})
            mesh.Box(Surface::Trim, {side * span * 0.5f, height + 0.02f, -0.04f}, {0.02f, 0.16f, chord + 0.06f});
    }
    if (kind == 3) {
        mesh.Box(Surface::Rim, {0.0f, height + 0.11f, -0.1f}, {span * 0.96f, 0.025f, chord * 0.6f},
                 AngleAxis(angle * 2.0f, Vec3::Right));
    }
}

namespace {
// The skins' patterns: a pixel's colour from its place in pixels (x, y) and in 0..1 (u, v).

Color CarbonWeave(int x, int y, float, float) {
    // Neighbouring 8-pixel cells shade along x and along y in turn. The half sine is 0 at the
    // cell's first pixel and 1 at its middle, so each thread looks rounded.
    const int cx = x / 8, cy = y / 8;
    const float weave = ((cx + cy) % 2 == 0) ? std::sin(static_cast<float>(x % 8) / 8.0f * Mathf::Pi)
                                             : std::sin(static_cast<float>(y % 8) / 8.0f * Mathf::Pi);
    return Mix(Color::Bytes(18, 18, 22), Color::Bytes(70, 72, 80), weave);
}

/// Twin racing stripes over white.
Color RacingStripes(int, int, float, float v) {
    return (std::abs(v - 0.5f) > 0.06f && std::abs(v - 0.5f) < 0.16f) ? Color::Bytes(20, 40, 160)
                                                                      : Color::Bytes(240, 240, 236);
}

Color WoodlandCamouflage(int, int, float u, float v) {
    // The weights add up to 1, which keeps k in 0..1 for the thresholds below. Both layers span
    // whole periods, so the sum still tiles.
    const float k = Noise(u * 6, v * 6, 6, 2) * 0.6f + Noise(u * 12, v * 12, 12, 3) * 0.4f;
    return k < 0.4f    ? Color::Bytes(60, 72, 40)
           : k < 0.55f ? Color::Bytes(110, 90, 50)
           : k < 0.7f  ? Color::Bytes(30, 34, 24)
                       : Color::Bytes(140, 150, 100);
}

Color CityCamouflage(int, int, float u, float v) {
    const float k = Noise(u * 8, v * 8, 8, 5);
    return k < 0.35f ? Color::Bytes(60, 62, 68) : k < 0.6f ? Color::Bytes(130, 134, 140) : Color::Bytes(200, 204, 210);
}

Color ChequeredFlag(int x, int y, float, float) {
    return ((x / 32 + y / 32) % 2 == 0) ? Color::Bytes(245, 245, 245) : Color::Bytes(15, 15, 15);
}

Color TigerStripes(int, int, float u, float v) {
    // 6.2832 is one full turn and 12.566 two, so there are ten stripes along u that sway twice
    // across v and meet at the picture's edges. The 0.45 threshold leaves the dark stripes
    // narrower than the orange.
    const float wave = std::sin((u * 10 + std::sin(v * 12.566f) * 0.35f) * 6.2832f);
    return wave > 0.45f ? Color::Bytes(20, 14, 10) : Color::Bytes(240, 130, 20);
}

Color Honeycomb(int, int, float u, float v) {
    const float hx = u * 16, hy = v * 16 * 1.1547f;
    const float row = std::floor(hy);
    // Odd rows shift by half a cell. The lines are drawn where a pixel is more than 0.42 from its
    // cell's centre, making them 0.16 of a cell wide.
    const float cx = hx + (static_cast<int>(row) % 2) * 0.5f;
    const float dx = std::abs(cx - std::floor(cx) - 0.5f), dy = std::abs(hy - row - 0.5f);
    return (dx > 0.42f || dy > 0.42f) ? Color::Bytes(10, 40, 46) : Color::Bytes(20, 190, 190);
}

Color PolkaDots(int, int, float u, float v) {
    const float dx = std::fmod(u * 12, 1.0f) - 0.5f, dy = std::fmod(v * 12, 1.0f) - 0.5f;
    // 0.09 is the squared radius, so a dot reaches 0.3 of a cell from its centre and no square
    // root is needed.
    return dx * dx + dy * dy < 0.09f ? Color::Bytes(255, 255, 255) : Color::Bytes(235, 60, 140);
}

Color SunsetFade(int, int, float, float v) { return Mix(Color::Bytes(255, 170, 30), Color::Bytes(170, 20, 140), v); }

Color Chevrons(int, int, float u, float v) {
    // The distance from the middle line bends the bands into a V. It adds two whole bands at v = 0
    // and close to two at the far edge, so the pattern also meets itself across v.
    return std::fmod(u * 8 + std::abs(v - 0.5f) * 4, 1.0f) < 0.5f ? Color::Bytes(250, 210, 20)
                                                                  : Color::Bytes(20, 20, 20);
}

Color DigitalCamouflage(int x, int y, float u, float v) {
    // The hash is constant within a 16-pixel block and gives the hard squares, while the slow
    // noise gathers similar blocks into patches.
    const float k = Hash(x / 16, y / 16, 10) * 0.5f + Noise(u * 4, v * 4, 4, 11) * 0.5f;
    return k < 0.4f ? Color::Bytes(20, 40, 90) : k < 0.6f ? Color::Bytes(60, 110, 190) : Color::Bytes(170, 200, 235);
}

Color OceanWaves(int, int, float u, float v) {
    const float wave = std::sin((v * 6 + std::sin(u * 18.85f) * 0.12f) * 6.2832f);
    return Mix(Color::Bytes(10, 30, 80), Color::Bytes(40, 210, 230), wave * 0.5f + 0.5f);
}

/// Flames licking from the front.
Color Flames(int, int, float u, float v) {
    // The flame edge moves between 0.1 and 0.75 of the length: 0.35 plus or minus 0.25, plus up to
    // 0.15 of noise. Past it the colour goes from yellow to red over a third of the length.
    const float edge = 0.35f + 0.25f * std::sin(v * 25.13f) + Noise(u * 8, v * 8, 8, 12) * 0.15f;
    const float heat = Mathf::Clamp01((u - edge) * 3.0f);
    return u < edge ? Color::Bytes(20, 20, 24) : Mix(Color::Bytes(255, 220, 40), Color::Bytes(230, 30, 10), heat);
}

Color Zebra(int, int, float u, float v) {
    const float wave = std::sin((u * 7 + Noise(u * 3, v * 3, 3, 13) * 0.8f) * 6.2832f);
    return wave > 0 ? Color::Bytes(245, 245, 245) : Color::Bytes(15, 15, 15);
}

Color TriangleMosaic(int x, int y, float, float) {
    const int tx = x / 32, ty = y / 32;
    const bool upper = (x % 32) > (y % 32);
    // The hue hash takes a different row number for each half of the tile, so the two triangles
    // differ in hue but share one brightness.
    return Color::Hsv(0.72f + Hash(tx, ty * 2 + (upper ? 1 : 0), 14) * 0.16f, 0.7f, 0.45f + Hash(ty, tx, 15) * 0.5f);
}

/// Glowing circuit lines.
Color CircuitLines(int x, int y, float, float) {
    const bool line =
        (x % 32 < 2 && Hash(x / 32, y / 64, 16) > 0.4f) || (y % 32 < 2 && Hash(x / 64, y / 32, 17) > 0.4f);
    return line ? Color::Bytes(60, 255, 140) : Color::Bytes(8, 14, 12);
}

/// Rainbow bands, scrolled along the body while it drives.
Color RainbowBands(int, int, float u, float v) { return Color::Hsv(std::fmod(u + v * 0.5f, 1.0f), 0.85f, 1.0f); }

using SkinPattern = Color (*)(int x, int y, float u, float v);
/// By skin index; every index past them is the rainbow.
constexpr std::array<SkinPattern, 16> kSkinPatterns = {
    CarbonWeave, RacingStripes, WoodlandCamouflage, CityCamouflage, ChequeredFlag,     TigerStripes,
    Honeycomb,   PolkaDots,     SunsetFade,         Chevrons,       DigitalCamouflage, OceanWaves,
    Flames,      Zebra,         TriangleMosaic,     CircuitLines,
};
}  // namespace

Picture MakeSkinImage(int index) {
    // The table's order is the skin numbering, so moving an entry changes what existing indices
    // show. Negative indices also fall back to the rainbow.
    const SkinPattern pattern = index >= 0 && index < static_cast<int>(kSkinPatterns.size())
                                    ? kSkinPatterns[static_cast<std::size_t>(index)]
                                    : RainbowBands;
    Picture image;
    image.width = image.height = kSkinSize;
    image.rgba.resize(static_cast<std::size_t>(kSkinSize) * kSkinSize * 4);
    const float n = static_cast<float>(kSkinSize);
    for (int y = 0; y < kSkinSize; ++y) {
        for (int x = 0; x < kSkinSize; ++x) {
            // u and v stop at 255/256 and never reach 1, so a tiling pattern does not repeat its
            // first column or row at the far edge.
            const Color c = pattern(x, y, static_cast<float>(x) / n, static_cast<float>(y) / n);
            const std::size_t at = (static_cast<std::size_t>(y) * kSkinSize + x) * 4;
            image.rgba[at] = Byte(c.r);
            image.rgba[at + 1] = Byte(c.g);
            image.rgba[at + 2] = Byte(c.b);
            image.rgba[at + 3] = 255;
        }
    }
    return image;
}

Color NeonColour(int index) {
    static constexpr std::array<Color, 9> kNeon = {
        Color::Black(),
        Color::Bytes(255, 40, 200),
        Color::Bytes(30, 230, 255),
        Color::Bytes(255, 170, 20),
        Color::Bytes(60, 255, 90),
        Color::Bytes(40, 90, 255),
        Color::Bytes(255, 40, 40),
        Color::Bytes(170, 60, 255),
        Color::Bytes(240, 240, 255),
    };
    // The limit 8 is the last entry of the array above and has to change along with its length.
    // Index 0 and anything below it give black.
    return kNeon[static_cast<std::size_t>(Mathf::Clamp(index, 0, 8))];
}

Picture MakeNeonGlowImage() {
    Picture image;
    image.width = image.height = kGlowSize;
    image.rgba.resize(static_cast<std::size_t>(kGlowSize) * kGlowSize * 4);
    for (int y = 0; y < kGlowSize; ++y) {
        for (int x = 0; x < kGlowSize; ++x) {
            // A rounded rectangle that fades out toward its rim, as light spilling from under a car.
            const float u = std::abs((static_cast<float>(x) + 0.5f) / kGlowSize * 2 - 1);
            const float v = std::abs((static_cast<float>(y) + 0.5f) / kGlowSize * 2 - 1);
            // The fourth-power distance makes the rounded rectangle: it is 1 at the middle of each
            // side and above 1 in the corners.
            const float d = std::pow(std::pow(u, 4.0f) + std::pow(v, 4.0f), 0.25f);
            // Clamping before squaring matters in the corners, where 1 - d is negative and its
            // square would light them up again. The factor 1.6 saturates the middle, up to d of
            // about 0.21; at d = 0.5 the glow is 0.25 * 1.6 = 0.4.
            const float glow = Mathf::Clamp01(1.0f - d) * Mathf::Clamp01(1.0f - d) * 1.6f;
            const std::size_t at = (static_cast<std::size_t>(y) * kGlowSize + x) * 4;
            image.rgba[at] = image.rgba[at + 1] = image.rgba[at + 2] = Byte(glow);
            image.rgba[at + 3] = Byte(glow);
        }
    }
    return image;
}

// Both poses face positive Z. The seated figure has its origin at the hips, with the shins
// reaching down to -0.46, while the standing one has it at the feet, so the two need different
// placement.
void BuildPerson(MeshBuilder& mesh, bool seated) {
    if (seated) {
        mesh.Box(Surface::Cloth, {0.0f, 0.3f, 0.0f}, {0.38f, 0.56f, 0.24f});   // torso
        mesh.Box(Surface::Trim, {0.0f, 0.74f, 0.02f}, {0.26f, 0.28f, 0.28f});  // helmet
        mesh.Box(Surface::Glass, {0.0f, 0.74f, 0.16f}, {0.2f, 0.1f, 0.02f});   // visor
        for (float side : {-1.0f, 1.0f}) {
            mesh.Box(Surface::Cloth, {side * 0.14f, 0.0f, 0.22f}, {0.14f, 0.14f, 0.46f});
            mesh.Box(Surface::Cloth, {side * 0.16f, -0.24f, 0.42f}, {0.12f, 0.44f, 0.12f});
            mesh.Box(Surface::Cloth, {side * 0.25f, 0.36f, 0.28f}, {0.1f, 0.1f, 0.52f}, AngleAxis(20.0f, Vec3::Right));
        }
        return;
    }
    for (float side : {-1.0f, 1.0f}) {
        mesh.Box(Surface::Trim, {side * 0.1f, 0.44f, 0.0f}, {0.14f, 0.88f, 0.16f});  // trousers
        mesh.Box(Surface::Cloth, {side * 0.27f, 1.2f, 0.0f}, {0.1f, 0.58f, 0.12f});  // sleeves
        mesh.Box(Surface::Skin, {side * 0.27f, 0.86f, 0.0f}, {0.08f, 0.1f, 0.08f});  // hands
    }
    mesh.Box(Surface::Cloth, {0.0f, 1.2f, 0.0f}, {0.44f, 0.66f, 0.24f});  // coat
    mesh.Box(Surface::Skin, {0.0f, 1.66f, 0.0f}, {0.2f, 0.24f, 0.22f});   // head
    mesh.Box(Surface::Trim, {0.0f, 1.82f, 0.0f}, {0.3f, 0.06f, 0.3f});    // hat brim
    mesh.Box(Surface::Trim, {0.0f, 1.9f, 0.0f}, {0.2f, 0.14f, 0.2f});
}

void BuildMotorcycleWheel(MeshBuilder& mesh, float radius) {
    mesh.CylinderX(Surface::Rubber, Vec3::Zero, radius, 0.14f, kTyreSegments);
    for (float face : {-0.072f, 0.072f}) {
        mesh.DiscX(Surface::Chrome, {face, 0, 0}, radius * 0.6f, radius * 0.68f, kTyreSegments, face);
        mesh.DiscX(Surface::Trim, {face * 0.9f, 0, 0}, 0.0f, radius * 0.6f, kTyreSegments, face);
        for (int i = 0; i < 5; ++i) {
            const Quaternion turn = AngleAxis(72.0f * static_cast<float>(i), Vec3::Right);
            mesh.Box(Surface::Chrome, Vector3{face, 0, 0} + turn * Vector3{0, radius * 0.32f, 0},
                     {0.01f, radius * 0.6f, 0.03f}, turn);
        }
    }
}

// The ground is y = 0 and the trailer extends backwards along negative Z, from -1.2 to -13.
void BuildLoadedTrailer(MeshBuilder& mesh) {
    const float front = -1.2f, rear = -13.0f, deck = 1.35f, width = 2.5f;
    mesh.Box(Surface::Trim, {0.0f, deck, (front + rear) * 0.5f}, {width, 0.2f, front - rear});
    mesh.Box(Surface::Paint, {0.0f, deck - 0.2f, (front + rear) * 0.5f}, {0.8f, 0.3f, front - rear});
    for (int axle = 0; axle < 3; ++axle) {
        // The axles are placed from the rear end, at z = -11.8, -10.5 and -9.2.
        const float z = rear + 1.2f + static_cast<float>(axle) * 1.3f;
        for (float side : {-1.0f, 1.0f}) {
            mesh.CylinderX(Surface::Rubber, {side * 0.95f, 0.52f, z}, 0.52f, 0.5f, kTyreSegments);
            mesh.DiscX(Surface::Chrome, {side * 1.21f, 0.52f, z}, 0.0f, 0.3f, 12, side);
        }
    }
    for (float side : {-1.0f, 1.0f}) mesh.Box(Surface::Trim, {side * 0.9f, 0.6f, front - 2.5f}, {0.1f, 1.3f, 0.1f});
    // Two containers end to end, ribbed so they read as steel boxes.
    for (int box = 0; box < 2; ++box) {
        // The containers are centred at z = -4.3 and -10.1, which leaves 0.2 between them and
        // keeps both on the deck. Their undersides are at deck + 0.1, exactly the deck's top.
        const float z = front - 3.1f - static_cast<float>(box) * 5.8f;
        mesh.Box(Surface::Cargo, {0.0f, deck + 1.35f, z}, {2.44f, 2.5f, 5.6f});
        for (int rib = 0; rib < 9; ++rib) {
            // Nine ribs 0.65 apart run from 2.6 behind the container's centre to 2.6 ahead of it,
            // just inside its ends at 2.8.
            const float rz = z - 2.6f + static_cast<float>(rib) * 0.65f;
            for (float side : {-1.0f, 1.0f})
                mesh.Box(Surface::Trim, {side * 1.23f, deck + 1.35f, rz}, {0.03f, 2.3f, 0.08f});
        }
    }
    for (float side : {-1.0f, 1.0f})
        mesh.Box(Surface::TailLight, {side * 1.05f, deck - 0.1f, rear - 0.02f}, {0.3f, 0.1f, 0.05f});
}

}  // namespace skarveld
