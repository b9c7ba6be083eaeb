#pragma once
/// Text standing in the world (signs, plates, floating scores), set with the game's fonts.

#include <memory>
#include <string>

#include "platform/math/math.h"
#include "platform/render/material.h"
#include "platform/scene/component.h"

namespace skarveld {

class TextMesh final : public Component {
public:
    enum class Anchor { Center, Left, Right };

    void SetText(std::string text);
    const std::string& Text() const { return text_; }
    void SetColor(const Color& color) { color_ = color; }
    const Color& GetColor() const { return color_; }
    void SetFont(std::string family) {
        font_ = std::move(family);
        ++version_;
    }
    const std::string& Font() const { return font_; }

    /// Height of one line in metres.
    float characterSize = 1.0f;
    Anchor anchor = Anchor::Center;
    /// Glows like neon: drawn additively.
    bool emissive = false;
    /// Beyond this distance from the camera, times the level-of-detail bias, it is not drawn; 0 = never.
    float cullDistance = 0.0f;  // m

    /// The text drawn into a picture, white on clear, made on first use after a change.
    std::shared_ptr<const Texture> Rasterized() const;
    /// The quad's size in metres.
    Vector2 Size() const;

private:
    std::string text_;
    std::string font_ = "Inter Bold";
    Color color_ = Color::White();
    std::uint64_t version_ = 1;
    mutable std::uint64_t rasterVersion_ = 0;
    mutable std::shared_ptr<Texture> raster_;
};

}  // namespace skarveld
