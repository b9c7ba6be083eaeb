#pragma once

#include <vector>

#include "platform/math/math.h"
#include "platform/render/texture.h"

namespace skarveld {

/// A supersampled colour and depth grid that the small pictures of cars and parts are drawn into
/// with flat-shaded triangles, then averaged down to their size; y runs down the grid.
class PictureRaster {
public:
    /// A clear grid of `supersample` × `supersample` samples for each pixel of a width × height picture.
    PictureRaster(int width, int height, int supersample);

    int W() const { return w_; }  ///< samples across
    int H() const { return h_; }  ///< samples down
    Color& At(int x, int y) { return colour_[static_cast<std::size_t>(y) * w_ + x]; }

    /// Fits the view-space box from `lo` to `hi` into the grid, centred, with `margin` (a share of the
    /// grid) clear at each edge; `ToGrid` follows it.
    void Fit(const Vector3& lo, const Vector3& hi, float margin);
    /// A view-space point on the grid, its view depth kept as z.
    Vector3 ToGrid(const Vector3& point) const;

    /// The unit normal of a view-space triangle, turned to the viewer; false for a degenerate one.
    static bool FacingNormal(const Vector3 (&corners)[3], Vector3& normal);
    /// Fills a triangle given on the grid where it lies nearer than what is drawn there already.
    void FillTriangle(const Vector3 (&corners)[3], const Color& colour);
    /// Forgets the depths, so that the next triangles draw over everything.
    void ClearDepth();

    /// The picture: each pixel the alpha-weighted mean of its samples.
    Picture Result() const;

private:
    int width_;
    int height_;
    int supersample_;
    int w_;
    int h_;
    std::vector<Color> colour_;
    std::vector<float> depth_;
    Vector3 lo_{0.0f};
    float scale_ = 1.0f;
    Vector2 offset_{0.0f};
};

}  // namespace skarveld
