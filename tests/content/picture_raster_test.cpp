#include <gtest/gtest.h>

#include <cmath>

#include "content/vehicles/picture_raster.h"

namespace skarveld {
namespace {

// A triangle on the grid that covers every sample of a 4 × 4 grid, at one depth.
void Cover(PictureRaster& raster, float depth, const Color& colour) {
    const Vector3 corners[3] = {{-1.0f, -1.0f, depth}, {9.0f, -1.0f, depth}, {-1.0f, 9.0f, depth}};
    raster.FillTriangle(corners, colour);
}

TEST(PictureRaster, TheNearerTriangleWinsUntilTheDepthsAreForgotten) {
    PictureRaster raster(2, 2, 2);
    Cover(raster, 1.0f, Color::Bytes(255, 0, 0));
    Cover(raster, 2.0f, Color::Bytes(0, 0, 255));
    EXPECT_EQ(raster.Result().rgba[0], 255) << "the farther blue must stay behind the red";
    raster.ClearDepth();
    Cover(raster, 2.0f, Color::Bytes(0, 0, 255));
    const Picture picture = raster.Result();
    EXPECT_EQ(picture.rgba[0], 0);
    EXPECT_EQ(picture.rgba[2], 255);
}

TEST(PictureRaster, APixelHalfCoveredKeepsItsColourAndHalfItsAlpha) {
    PictureRaster raster(1, 1, 2);
    // Only the top row of the pixel's four samples is filled, with opaque white.
    raster.At(0, 0) = Color::White();
    raster.At(1, 0) = Color::White();
    const Picture picture = raster.Result();
    ASSERT_EQ(picture.rgba.size(), 4u);
    EXPECT_EQ(picture.rgba[0], 255) << "the clear samples must not darken the colour";
    EXPECT_EQ(picture.rgba[3], 128);
}

TEST(PictureRaster, FitCentresTheBoxWithItsMarginAndYDown) {
    PictureRaster raster(100, 50, 1);
    raster.Fit({0.0f, 0.0f, 0.0f}, {2.0f, 1.0f, 0.0f}, 0.1f);
    // The box is as wide for its height as the grid, so it fills the grid inside the margin.
    const Vector3 low = raster.ToGrid({0.0f, 0.0f, 3.0f});
    const Vector3 high = raster.ToGrid({2.0f, 1.0f, 3.0f});
    EXPECT_NEAR(low.x, 10.0f, 1e-4f);
    EXPECT_NEAR(low.y, 45.0f, 1e-4f);
    EXPECT_NEAR(high.x, 90.0f, 1e-4f);
    EXPECT_NEAR(high.y, 5.0f, 1e-4f);
    EXPECT_FLOAT_EQ(low.z, 3.0f);
    // A box with no extent (one point) still maps to finite numbers.
    raster.Fit({1.0f, 1.0f, 0.0f}, {1.0f, 1.0f, 0.0f}, 0.1f);
    const Vector3 point = raster.ToGrid({1.0f, 1.0f, 0.0f});
    EXPECT_TRUE(std::isfinite(point.x) && std::isfinite(point.y));
}

}  // namespace
}  // namespace skarveld
