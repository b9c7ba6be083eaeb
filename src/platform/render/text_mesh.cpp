/*
 * Turns a string into a white texture whose alpha holds the glyph shapes, with Pango laying out
 * the lines and Cairo drawing them. Changing the text or font only moves a version number on; the
 * drawing waits until the picture or its size is asked for. The size in metres is worked out from
 * the picture's pixels, so asking for it can itself cause a redraw.
 */
#include "platform/render/text_mesh.h"

#include <pango/pangocairo.h>

namespace skarveld {
namespace {

constexpr int kLinePixels = 64;  // px of texture per line of text: sharp at a few metres

}  // namespace

void TextMesh::SetText(std::string text) {
    // Setting the same text again leaves the version alone, so a label rewritten with an unchanged
    // string costs no redraw.
    if (text == text_) return;
    text_ = std::move(text);
    ++version_;
}

std::shared_ptr<const Texture> TextMesh::Rasterized() const {
    // The raster's version starts at 0 and the text's at 1, so the first call gets past this test
    // and draws.
    if (raster_ && rasterVersion_ == version_) return raster_;
    // One Texture object is refilled for each redraw, so pointers handed out earlier show the new
    // text too.
    if (!raster_) raster_ = std::make_shared<Texture>();
    rasterVersion_ = version_;
    if (text_.empty()) {
        raster_->SetPixels(0, 0, nullptr);
        return raster_;
    }
    // Measure on a scratch surface, then draw into one of the right size.
    cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    cairo_t* measure = cairo_create(scratch);
    PangoLayout* layout = pango_cairo_create_layout(measure);
    PangoFontDescription* font = pango_font_description_from_string(font_.c_str());
    // 64 * 0.75 gives a 48 pixel font. The absolute size is in Pango units, hence PANGO_SCALE, and
    // does not depend on the screen's DPI.
    pango_font_description_set_absolute_size(font, kLinePixels * 0.75 * PANGO_SCALE);
    pango_layout_set_font_description(layout, font);
    pango_layout_set_alignment(layout, anchor == Anchor::Left    ? PANGO_ALIGN_LEFT
                                       : anchor == Anchor::Right ? PANGO_ALIGN_RIGHT
                                                                 : PANGO_ALIGN_CENTER);
    pango_layout_set_text(layout, text_.c_str(), -1);
    int width = 0, height = 0;
    pango_layout_get_pixel_size(layout, &width, &height);
    // Two clear pixels on each side; the drawing below starts at x = 2 to match.
    width = std::max(1, width + 4);
    height = std::max(1, height);

    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    cairo_move_to(cr, 2, 0);
    // The layout was made for the measuring context and has to be brought in line with the one it
    // is drawn on.
    pango_cairo_update_layout(cr, layout);
    pango_cairo_show_layout(cr, layout);
    cairo_surface_flush(surface);

    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < width; ++x) {
            // White text: the alpha is all there is; colour comes from the material.
            const std::uint8_t a = static_cast<std::uint8_t>(row[x] >> 24);
            std::uint8_t* out = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
            out[0] = out[1] = out[2] = 255;
            out[3] = a;
        }
    }
    raster_->SetPixels(width, height, rgba.data());
    raster_->wrap = Texture::Wrap::Clamp;

    pango_font_description_free(font);
    g_object_unref(layout);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    cairo_destroy(measure);
    cairo_surface_destroy(scratch);
    return raster_;
}

Vector2 TextMesh::Size() const {
    const Texture& texture = *Rasterized();
    if (texture.Width() == 0) return {0.0f, 0.0f};
    // With a characterSize of 0.5, a picture 128 pixels wide makes a quad 1 m wide.
    const float metresPerPixel = characterSize / static_cast<float>(kLinePixels);
    return {texture.Width() * metresPerPixel, texture.Height() * metresPerPixel};
}

}  // namespace skarveld
