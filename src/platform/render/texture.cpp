/*
 * Keeps RGBA pixels in ordinary memory for flat textures and cube maps, and writes pictures out as
 * PNG. Pixels are packed four bytes each, row after row without padding, whereas Cairo's rows have
 * a stride of their own. Texture contents go in through one setter that also advances a version
 * number, and the generated sky is computed texel by texel before it is handed to the cube map's
 * constructor.
 */
#include "platform/render/texture.h"

#include <cairo.h>

#include <cmath>
#include <cstring>

#include "platform/system/files.h"

namespace skarveld {

Color Picture::At(int x, int y) const {
    // Coordinates outside the picture read as clear. Inside a picture 10 wide, (3, 2) is pixel 23
    // and starts at byte 92.
    if (x < 0 || y < 0 || x >= width || y >= height) return Color::Clear();
    const std::size_t i =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    return Color::Bytes(rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]);
}

bool SavePng(const Picture& image, const std::string& path, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    // The length check is what lets the loop below index the pixels without testing each one.
    if (image.Empty() || image.rgba.size() != static_cast<std::size_t>(image.width) * image.height * 4)
        return fail("the picture is empty");
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.width, image.height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        // Cairo reports failure through an error surface rather than a null pointer, and that
        // surface is released like any other.
        cairo_surface_destroy(surface);
        return fail("out of memory for the picture");
    }
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < image.height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < image.width; ++x) {
            const std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
            // The division rounds down: a red of 200 at alpha 128 is stored as 100. At alpha 0 the
            // colour is lost altogether.
            const unsigned a = p[3];
            // Cairo keeps premultiplied alpha in native-endian words.
            row[x] = (a << 24) | ((p[0] * a / 255) << 16) | ((p[1] * a / 255) << 8) | (p[2] * a / 255);
        }
    }
    // The pixels were written behind Cairo's back, so it must be told before it reads the surface
    // again.
    cairo_surface_mark_dirty(surface);
    std::string bytes;
    // Captures nothing, so it converts to the plain function pointer Cairo expects; the string
    // arrives through the closure argument. The PNG is complete in memory before the file is
    // touched, so a failed encoding writes nothing.
    const auto append = [](void* closure, const unsigned char* chunk, unsigned int length) {
        static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(chunk), length);
        return CAIRO_STATUS_SUCCESS;
    };
    const cairo_status_t status = cairo_surface_write_to_png_stream(surface, append, &bytes);
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) return fail(cairo_status_to_string(status));
    return Files::WriteAtomic(path, bytes, error);
}

Texture::Texture(int width, int height, const std::uint8_t* rgba) { SetPixels(width, height, rgba); }

std::shared_ptr<Texture> Texture::Solid(const Color& color) {
    // Clamped first, because a float outside the byte's range does not convert meaningfully. 0.5
    // becomes 127.5 and rounds to 128.
    const auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(Mathf::Clamp01(v) * 255.0f)); };
    const std::uint8_t pixel[4] = {byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
    return std::make_shared<Texture>(1, 1, pixel);
}

void Texture::SetPixels(int width, int height, const std::uint8_t* rgba) {
    image_.width = std::max(0, width);
    image_.height = std::max(0, height);
    // Filled with zeros first, so a null source gives transparent black at the requested size.
    // Negative sizes count as 0 and leave the picture empty.
    image_.rgba.assign(static_cast<std::size_t>(image_.width) * image_.height * 4, 0);
    if (rgba != nullptr && !image_.rgba.empty()) std::memcpy(image_.rgba.data(), rgba, image_.rgba.size());
    ++version_;
}

Cubemap::Cubemap(int size, std::array<std::vector<std::uint8_t>, 6> faces) : size_(std::max(1, size)) {
    const std::size_t bytes = static_cast<std::size_t>(size_) * size_ * 4;
    for (std::size_t i = 0; i < 6; ++i) {
        // The resize after the move also cuts a face that is too long, so each one ends up exactly
        // size * size * 4 bytes.
        faces_[i] = std::move(faces[i]);
        faces_[i].resize(bytes, 0);  // a short face is padded black rather than read past its end
    }
}

std::shared_ptr<Cubemap> Cubemap::Generated(const Color& zenith, const Color& horizon, const Color& ground, int size) {
    size = std::max(1, size);
    std::array<std::vector<std::uint8_t>, 6> faces;
    // The direction through a texel of each face, in the GL cube-map convention.
    const auto direction = [](int face, float u, float v) -> Vector3 {
        switch (face) {
            case 0: return {1, -v, -u};
            case 1: return {-1, -v, u};
            case 2: return {u, 1, v};
            case 3: return {u, -1, -v};
            case 4: return {u, -v, 1};
            default: return {-u, -v, -1};
        }
    };
    for (int face = 0; face < 6; ++face) {
        auto& pixels = faces[static_cast<std::size_t>(face)];
        pixels.resize(static_cast<std::size_t>(size) * size * 4);
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                // Samples at texel centres: with a size of 4, u runs -0.75, -0.25, 0.25, 0.75 and
                // never lands on a face's edge.
                const float u = (x + 0.5f) / size * 2.0f - 1.0f;
                const float v = (y + 0.5f) / size * 2.0f - 1.0f;
                // The y of a unit vector: 1 straight up, 0 at the horizon, -1 straight down.
                const float height = Normalized(direction(face, u, v)).y;
                // The square root leaves the horizon colour quickly: at height 0.25 the blend is
                // already halfway to the zenith. Below the horizon the factor reaches 1, full
                // ground colour, at height -0.25.
                Color c =
                    height >= 0.0f ? Lerp(horizon, zenith, std::sqrt(height)) : Lerp(horizon, ground, -height * 4.0f);
                // 1 at the horizon and about 0.17 at a height of 0.1 either way, so the warm tint
                // falls from 35% to about 6% there.
                const float band = std::exp(-std::fabs(height) * 18.0f);  // the glow right on the horizon
                c = Lerp(c, Color{1.0f, 0.85f, 0.7f, 1.0f}, band * 0.35f);
                const std::size_t i = (static_cast<std::size_t>(y) * size + x) * 4;
                pixels[i] = static_cast<std::uint8_t>(Mathf::Clamp01(c.r) * 255.0f);
                pixels[i + 1] = static_cast<std::uint8_t>(Mathf::Clamp01(c.g) * 255.0f);
                pixels[i + 2] = static_cast<std::uint8_t>(Mathf::Clamp01(c.b) * 255.0f);
                pixels[i + 3] = 255;
            }
        }
    }
    auto cube = std::make_shared<Cubemap>(size, std::move(faces));
    cube->name = "Generated sky";
    return cube;
}

}  // namespace skarveld
