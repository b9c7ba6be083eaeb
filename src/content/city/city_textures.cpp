/*
 * Draws the city's surface textures pixel by pixel into a Canvas, which turns float colours into
 * bytes and then into a Texture. The random detail comes from Noise, a pure function of seed and
 * coordinates, so the functions share no state and can be called in any order. Facade and Grain
 * take a seed from the caller, while the other pictures look the same on each call. Apart from
 * Facade, sizes are fixed and the band widths divide the picture evenly where stripes or sleepers
 * must repeat across tiles.
 */
#include "content/city/city_textures.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace skarveld::CityTextures {

namespace {
/// A small deterministic hash, so every generated picture is the same on every run.
std::uint32_t Hash(std::uint32_t x) {
    // The shifts carry high bits down and the multiplications carry low bits up, so neighbouring
    // inputs give unrelated outputs. Unsigned arithmetic makes the overflow well defined. Zero
    // hashes to zero.
    x ^= x >> 16;
    x *= 0x7feb352du;
    x ^= x >> 15;
    x *= 0x846ca68bu;
    x ^= x >> 16;
    return x;
}
// Gives a value from 0 to 1, both included, from the low 16 bits of the hash. Each input is
// multiplied by its own large odd number first, so that swapping x and y or moving one pixel gives
// a different hash.
float Noise(std::uint32_t seed, int x, int y) {
    return static_cast<float>(Hash(seed * 73856093u ^ static_cast<std::uint32_t>(x) * 19349663u ^
                                   static_cast<std::uint32_t>(y) * 83492791u) &
                              0xffffu) /
           65535.0f;
}

// A picture in memory, four bytes a pixel in the order red, green, blue, alpha, row after row from
// y 0. It starts as transparent black.
class Canvas {
public:
    Canvas(int width, int height)
        : width_(width), height_(height), rgba_(static_cast<std::size_t>(width) * height * 4) {}
    // The caller keeps x and y inside the picture, as nothing is checked here. The index is
    // widened before multiplying so that it does not overflow an int.
    void Set(int x, int y, const Color& c) {
        std::uint8_t* p = &rgba_[(static_cast<std::size_t>(y) * width_ + x) * 4];
        p[0] = Byte(c.r), p[1] = Byte(c.g), p[2] = Byte(c.b), p[3] = Byte(c.a);
    }
    std::shared_ptr<Texture> Make(const char* name) {
        auto texture = std::make_shared<Texture>(width_, height_, rgba_.data());
        texture->name = name;
        return texture;
    }

private:
    // Clamping comes first, so callers may overshoot: 1.15 becomes 255 instead of wrapping round
    // to a dark value.
    static std::uint8_t Byte(float v) {
        return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    }
    int width_, height_;
    std::vector<std::uint8_t> rgba_;
};

Color Mix(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
// Leaves alpha alone, so shading a colour never makes it transparent.
Color Scaled(const Color& c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }
}  // namespace

std::shared_ptr<Texture> Facade(std::uint32_t seed, int columns, int floors, const Color& wall, const Color& lit,
                                float litShare) {
    constexpr int kCell = 16;  // pixels per window bay
    // A facade of 4 columns and 8 floors is 64 by 128 pixels.
    const int width = columns * kCell, height = floors * kCell;
    Canvas canvas(width, height);
    const Color dark = Color{0.05f, 0.06f, 0.09f, 1};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int cx = x / kCell, cy = y / kCell, lx = x % kCell, ly = y % kCell;
            // Halving the coordinates gives blotches of 2 by 2 pixels, within 6% of the wall's
            // colour.
            Color c = Scaled(wall, 0.94f + 0.12f * Noise(seed, x / 2, y / 2));
            // The pane is 10 pixels wide and 9 high within its 16-pixel bay; the rest is wall.
            if (lx >= 3 && lx <= 12 && ly >= 4 && ly <= 12) {
                // Sampled by bay, not by pixel, so a whole window is lit or dark. The seeds from
                // +1 to +4 keep lighting, warmth, brightness and dark tint independent of one
                // another. A share of 0 lights none.
                const float pick = Noise(seed + 1, cx, cy);
                if (pick < litShare) {
                    // Lit rooms vary in warmth and brightness, with a blind or a lamp lower in the pane.
                    const float warmth = Noise(seed + 2, cx, cy);
                    Color room = Mix(lit, Color{1.0f, 0.78f, 0.45f, 1}, warmth * 0.5f);
                    room = Scaled(room, 0.65f + 0.35f * Noise(seed + 3, cx, cy) + (ly > 9 ? 0.15f : 0.0f));
                    c = room;
                } else {
                    c = Mix(dark, Color{0.1f, 0.14f, 0.24f, 1}, Noise(seed + 4, cx, cy) * 0.6f);
                }
            }
            // Rows are stored in reverse: y 0 goes into the last row.
            canvas.Set(x, height - 1 - y, c);
        }
    }
    auto texture = canvas.Make("Facade");
    texture->smooth = false;  // crisp panes read as windows from afar
    return texture;
}

std::shared_ptr<Texture> Grain(std::uint32_t seed, float contrast, bool slabs) {
    constexpr int kSize = 64;
    Canvas canvas(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // Fine noise per pixel plus half as much in 4-pixel patches. The value stays within
            // 0.75 times the contrast of 0.8, so a contrast of 0.2 gives 0.65 to 0.95.
            float v =
                0.8f + contrast * (Noise(seed, x, y) - 0.5f) + 0.5f * contrast * (Noise(seed, x / 4, y / 4) - 0.5f);
            // Joints one pixel wide at 0 and 32 split the tile into four slabs; the joint at the
            // far edge comes from the next tile.
            if (slabs && (x % 32 == 0 || y % 32 == 0)) v *= 0.6f;
            canvas.Set(x, y, Color{v, v, v, 1});
        }
    return canvas.Make("Grain");
}

std::shared_ptr<Texture> Stripes() {
    constexpr int kSize = 32;
    Canvas canvas(kSize, kSize);
    // Bands 8 pixels wide repeat every 16, which divides 32, so the diagonals meet at the tile's
    // edges.
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            canvas.Set(x, y, ((x + y) / 8) % 2 ? Color{0.9f, 0.6f, 0.1f, 1} : Color{0.08f, 0.08f, 0.08f, 1});
    return canvas.Make("Stripes");
}

std::shared_ptr<Texture> TrackBed() {
    constexpr int kSize = 64;
    Canvas canvas(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float gravel = 0.35f + 0.3f * Noise(5, x, y);
            Color c{gravel, gravel * 0.95f, gravel * 0.9f, 1};
            // Six rows of wood and ten of gravel, four times in the tile, with gravel left free at
            // both sides.
            if (y % 16 < 6 && x > 6 && x < 58) c = Color{0.25f, 0.18f, 0.12f, 1};  // a sleeper every quarter
            canvas.Set(x, y, c);
        }
    return canvas.Make("Track bed");
}

std::shared_ptr<Texture> SoftSpot() {
    constexpr int kSize = 64;
    Canvas canvas(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float dx = (x + 0.5f) / kSize * 2 - 1, dy = (y + 0.5f) / kSize * 2 - 1;
            // Halfway out the value is 0.25. Without the lower bound of 0 the square would turn
            // the negative values in the corners positive and light them up again.
            const float v = std::pow(std::max(0.0f, 1.0f - std::sqrt(dx * dx + dy * dy)), 2.0f);
            // Alpha fades with the colour, so the spot dies away whichever of the two a blend
            // uses.
            canvas.Set(x, y, Color{v, v, v, v});
        }
    auto texture = canvas.Make("Soft spot");
    // Keeps filtering at one edge from picking up pixels of the opposite one.
    texture->wrap = Texture::Wrap::Clamp;
    return texture;
}

std::shared_ptr<Texture> Corrugated() {
    constexpr int kSize = 32;
    Canvas canvas(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // A rib is about 7.9 pixels wide, so roughly four fit in the tile; values lie between
            // 0.4 and 1.
            const float v = 0.75f + 0.25f * std::sin(x * 0.8f) - 0.1f * Noise(9, x, y);
            canvas.Set(x, y, Color{v, v, v, 1});
        }
    return canvas.Make("Corrugated");
}

std::shared_ptr<Texture> MownGrass() {
    constexpr int kSize = 64;
    Canvas canvas(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // Four bands of 16 pixels, light and dark in turn, so the alternation carries on into
            // the next tile.
            const float v = ((x / 16) % 2 ? 0.85f : 1.0f) * (0.9f + 0.1f * Noise(11, x, y));
            canvas.Set(x, y, Color{v, v, v, 1});
        }
    return canvas.Make("Mown grass");
}

}  // namespace skarveld::CityTextures
