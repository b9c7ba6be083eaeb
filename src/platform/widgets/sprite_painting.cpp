/*
 * Runs a paint callback on an off-screen Cairo surface and copies the pixels into a sprite,
 * changing their format on the way.
 */
#include "platform/widgets/sprite_painting.h"

#include <cairo.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace skarveld {

namespace {
constexpr int kLargestSide = 4096;  // px
}  // namespace

std::shared_ptr<Sprite> PaintSprite(int width, int height, const std::function<void(Painter& painter)>& paint) {
    // The limit also bounds the memory: 4096 × 4096 pixels of 4 bytes are 67,108,864 bytes for
    // each of the two buffers.
    if (width <= 0 || height <= 0 || width > kLargestSide || height > kLargestSide) return nullptr;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    // The painter's units: y up from the bottom edge.
    cairo_translate(cr, 0.0, height);
    cairo_scale(cr, 1.0, -1.0);
    Painter painter(cr, 1.0f);
    if (paint) paint(painter);
    cairo_destroy(cr);
    // Cairo must finish pending drawing before its pixels are read directly.
    cairo_surface_flush(surface);

    // Cairo keeps premultiplied 32-bit words; sprites hold straight RGBA bytes.
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::uint32_t word = 0;
            std::memcpy(&word, data + static_cast<std::ptrdiff_t>(y) * stride + static_cast<std::ptrdiff_t>(x) * 4,
                        sizeof word);
            // The word is in native byte order, so shifts find alpha in the top byte and red,
            // green and blue below it on any machine.
            const std::uint32_t a = word >> 24;
            std::uint8_t* out = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
            for (int c = 0; c < 3; ++c) {
                const std::uint32_t premultiplied = (word >> (16 - 8 * c)) & 0xFFu;
                // Adding a / 2 rounds to nearest: 64 at alpha 128 gives (16320 + 64) / 128 = 128.
                // Alpha 0 has no colour to recover and would divide by zero.
                out[c] = static_cast<std::uint8_t>(a == 0 ? 0 : (premultiplied * 255 + a / 2) / a);
            }
            out[3] = static_cast<std::uint8_t>(a);
        }
    }
    // The pixel data belongs to the surface, so it is released after the copy.
    cairo_surface_destroy(surface);
    return Sprite::FromRgba(width, height, std::move(rgba));
}

}  // namespace skarveld
