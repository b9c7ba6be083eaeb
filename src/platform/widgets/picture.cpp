/*
 * Runs a paint callback on a temporary cairo surface and copies the pixels into a sprite, undoing
 * cairo's premultiplied alpha on the way.
 */
#include "platform/widgets/picture.h"

#include <cairo.h>

#include <vector>

namespace skarveld {

std::shared_ptr<Sprite> PaintPicture(int width, int height, const Rect& area,
                                     const std::function<void(Painter&)>& paint) {
    if (width <= 0 || height <= 0 || area.width <= 0 || area.height <= 0) return nullptr;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    // Cairo reports failure through the surface's status, not a null pointer, and even a failed
    // surface is destroyed.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    cairo_t* cr = cairo_create(surface);
    // Drawing units with y up: the top of `area` lands on the image's first row.
    cairo_scale(cr, width / area.width, -height / area.height);
    // The last transform set acts first, so points are moved and then scaled. With y from 0 to 50
    // and 100 rows, 50 lands on 0 and 0 lands on 100.
    cairo_translate(cr, -area.x, -(area.y + area.height));
    Painter painter(cr, 1.0f);
    // The callback must not keep the painter, whose context is destroyed straight afterwards.
    paint(painter);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    // Cairo keeps premultiplied native-endian ARGB; sprites are straight RGBA.
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < width; ++x) {
            const std::uint32_t argb = row[x];
            const std::uint32_t a = argb >> 24;
            std::uint8_t* out = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
            // Rounds to the nearest value: 100 at alpha 128 gives (25500 + 64) / 128 = 199. Alpha
            // 0 gives 0 and avoids a division by zero.
            auto straight = [a](std::uint32_t c) { return static_cast<std::uint8_t>(a ? (c * 255 + a / 2) / a : 0); };
            out[0] = straight((argb >> 16) & 0xff);
            out[1] = straight((argb >> 8) & 0xff);
            out[2] = straight(argb & 0xff);
            out[3] = static_cast<std::uint8_t>(a);
        }
    }
    cairo_surface_destroy(surface);
    // Sides above the limit in FromRgba also end in nullptr here.
    return Sprite::FromRgba(width, height, std::move(rgba));
}

}  // namespace skarveld
