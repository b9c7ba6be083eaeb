/*
 * Rasterises flat-coloured triangles into a sample grid finer than the finished picture, with a
 * depth test, then averages the samples down. Fit sets the scale and offset that ToGrid uses, so
 * it comes first; the corners ToGrid returns are what FillTriangle expects. Depth is smaller
 * nearer the viewer throughout. Result only reads the grid, so drawing may go on after it.
 */
#include "content/vehicles/picture_raster.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace skarveld {

namespace {
constexpr float kSmallestExtent = 0.01f;  // view units: a flat box still gets a finite scale
constexpr float kSmallestNormal = 1e-9f;  // squared view units of a triangle with no area
constexpr float kSmallestArea = 1e-6f;    // samples² of a triangle too thin to cover one
constexpr float kFarthest = std::numeric_limits<float>::max();
}  // namespace

// The members are initialised in the order the class declares them: w_ and h_ must come before
// colour_, and colour_ before depth_, which takes its size. The farthest depth lets the first
// triangle win at any sample.
PictureRaster::PictureRaster(int width, int height, int supersample)
    : width_(width),
      height_(height),
      supersample_(supersample),
      w_(width * supersample),
      h_(height * supersample),
      colour_(static_cast<std::size_t>(w_) * h_, Color::Clear()),
      depth_(colour_.size(), kFarthest) {}

void PictureRaster::Fit(const Vector3& lo, const Vector3& hi, float margin) {
    lo_ = lo;
    // The smaller scale fits both directions and keeps the shape. A 4 by 1 box in a 200 by 100
    // grid with margin 0.1 gets min(160 / 4, 80 / 1) = 40, and the offsets centre it at 20 and 30.
    scale_ = std::min(w_ * (1 - 2 * margin) / std::max(kSmallestExtent, hi.x - lo.x),
                      h_ * (1 - 2 * margin) / std::max(kSmallestExtent, hi.y - lo.y));
    offset_ = {(w_ - (hi.x - lo.x) * scale_) * 0.5f, (h_ - (hi.y - lo.y) * scale_) * 0.5f};
}

Vector3 PictureRaster::ToGrid(const Vector3& point) const {
    // Flips y, because view space runs up and the grid down: in that example the box's bottom
    // lands at 70 and its top at 30.
    return {offset_.x + (point.x - lo_.x) * scale_, h_ - offset_.y - (point.y - lo_.y) * scale_, point.z};
}

// The viewer looks along +z, so a normal toward the viewer has a negative z. After a false return
// `normal` is not of unit length.
bool PictureRaster::FacingNormal(const Vector3 (&corners)[3], Vector3& normal) {
    normal = glm::cross(corners[1] - corners[0], corners[2] - corners[0]);
    if (glm::length(normal) < kSmallestNormal) return false;
    normal = Normalized(normal);
    if (normal.z > 0) normal = -normal;  // the side toward the viewer
    return true;
}

void PictureRaster::FillTriangle(const Vector3 (&s)[3], const Color& colour) {
    // Twice the signed area. The weights are divided by it, so its sign cancels and either winding
    // fills.
    const float area = (s[1].x - s[0].x) * (s[2].y - s[0].y) - (s[2].x - s[0].x) * (s[1].y - s[0].y);
    if (std::abs(area) < kSmallestArea) return;
    // The bounds are clamped to the grid; a triangle wholly outside leaves the loops empty.
    const int x0 = std::max(0, static_cast<int>(std::floor(std::min({s[0].x, s[1].x, s[2].x}))));
    const int x1 = std::min(w_ - 1, static_cast<int>(std::ceil(std::max({s[0].x, s[1].x, s[2].x}))));
    const int y0 = std::max(0, static_cast<int>(std::floor(std::min({s[0].y, s[1].y, s[2].y}))));
    const int y1 = std::min(h_ - 1, static_cast<int>(std::ceil(std::max({s[0].y, s[1].y, s[2].y}))));
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            // Barycentric weights of the sample's centre; a sample outside the triangle has a negative one.
            const float px = x + 0.5f, py = y + 0.5f;
            const float b0 = ((s[1].x - px) * (s[2].y - py) - (s[2].x - px) * (s[1].y - py)) / area;
            const float b1 = ((s[2].x - px) * (s[0].y - py) - (s[0].x - px) * (s[2].y - py)) / area;
            const float b2 = 1.0f - b0 - b1;
            if (b0 < 0 || b1 < 0 || b2 < 0) continue;
            const float z = b0 * s[0].z + b1 * s[1].z + b2 * s[2].z;
            const std::size_t at = static_cast<std::size_t>(y) * w_ + x;
            // On equal depth the earlier triangle stays.
            if (z >= depth_[at]) continue;
            depth_[at] = z;
            colour_[at] = colour;
        }
    }
}

void PictureRaster::ClearDepth() { std::fill(depth_.begin(), depth_.end(), kFarthest); }

Picture PictureRaster::Result() const {
    Picture picture;
    picture.width = width_;
    picture.height = height_;
    picture.rgba.resize(static_cast<std::size_t>(width_) * height_ * 4);
    const float samples = static_cast<float>(supersample_ * supersample_);
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            float r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < supersample_; ++sy) {
                for (int sx = 0; sx < supersample_; ++sx) {
                    const Color& c = colour_[(static_cast<std::size_t>(y) * supersample_ + sy) * w_ +
                                             static_cast<std::size_t>(x) * supersample_ + sx];
                    // Weighting by alpha keeps clear samples from darkening an edge: two opaque
                    // red and two clear samples give full red at alpha 2 / 4, stored as 128.
                    r += c.r * c.a;
                    g += c.g * c.a;
                    b += c.b * c.a;
                    a += c.a;
                }
            }
            const std::size_t at = (static_cast<std::size_t>(y) * width_ + x) * 4;
            // A pixel with no covered sample would divide by zero; it comes out as four zero
            // bytes.
            const float inv = a > 0.0f ? 1.0f / a : 0.0f;
            picture.rgba[at] = static_cast<std::uint8_t>(std::lround(Mathf::Clamp01(r * inv) * 255.0f));
            picture.rgba[at + 1] = static_cast<std::uint8_t>(std::lround(Mathf::Clamp01(g * inv) * 255.0f));
            picture.rgba[at + 2] = static_cast<std::uint8_t>(std::lround(Mathf::Clamp01(b * inv) * 255.0f));
            picture.rgba[at + 3] = static_cast<std::uint8_t>(std::lround(Mathf::Clamp01(a / samples) * 255.0f));
        }
    }
    return picture;
}

}  // namespace skarveld
