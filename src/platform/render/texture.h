#pragma once
/// Pictures for materials: RGBA textures and the six-sided reflection cube.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/math.h"

namespace skarveld {

/// An RGBA picture, rows from the top, 8 bits per channel.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    bool Empty() const { return width <= 0 || height <= 0; }
    /// The colour at a pixel, with y counted from the top.
    Color At(int x, int y) const;
};

/// Writes the image as a PNG file, atomically; false with `error` set when it cannot.
bool SavePng(const Picture& image, const std::string& path, std::string* error = nullptr);

class Texture {
public:
    enum class Wrap { Repeat, Clamp };

    Texture() = default;
    /// Copies `width` × `height` RGBA pixels, rows from the top.
    Texture(int width, int height, const std::uint8_t* rgba);
    static std::shared_ptr<Texture> Solid(const Color& color);

    int Width() const { return image_.width; }
    int Height() const { return image_.height; }
    const Picture& Pixels() const { return image_; }
    void SetPixels(int width, int height, const std::uint8_t* rgba);

    std::string name;
    Wrap wrap = Wrap::Repeat;
    bool smooth = true;  ///< Linear filtering with mipmaps; off gives crisp pixels.

    std::uint64_t Version() const { return version_; }

private:
    Picture image_;
    std::uint64_t version_ = 1;
};

/// A reflection environment: six square faces in the order +x, -x, +y, -y, +z, -z.
class Cubemap {
public:
    Cubemap(int size, std::array<std::vector<std::uint8_t>, 6> faces);
    /// A night sky made by code: `zenith` overhead fading to `horizon` with a glow band, and
    /// `ground` below, so glossy paint shows a bright streak at the horizon.
    static std::shared_ptr<Cubemap> Generated(const Color& zenith, const Color& horizon, const Color& ground,
                                              int size = 32);

    int Size() const { return size_; }
    const std::vector<std::uint8_t>& Face(int index) const { return faces_[static_cast<std::size_t>(index)]; }
    std::uint64_t Version() const { return version_; }
    std::string name;

private:
    int size_;
    std::array<std::vector<std::uint8_t>, 6> faces_;
    std::uint64_t version_ = 1;
};

}  // namespace skarveld
