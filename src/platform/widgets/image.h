#pragma once
/// A coloured shape, picture or drawing in a widget's rectangle.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/widgets/graphic.h"

namespace skarveld {

/// An RGBA picture: 4 bytes a pixel, straight alpha, top row first.
class Sprite {
public:
    /// Nullptr when the pixels do not match the size.
    static std::shared_ptr<Sprite> FromRgba(int width, int height, std::vector<std::uint8_t> rgba);

    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::vector<std::uint8_t>& Pixels() const { return rgba_; }
    /// The picture in the drawing library's form, made on first use.
    void* Surface() const;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> rgba_;
    mutable std::shared_ptr<void> surface_;
};

/// How much of an image shows: a bar that grows sideways or upward, or a pie that sweeps round.
enum class FillMethod { None, Horizontal, Vertical, Radial };

class Image final : public Graphic {
public:
    using DrawCallback = std::function<void(Painter& painter, const skarveld::Rect& local)>;

    const std::shared_ptr<Sprite>& GetSprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }
    /// Paints in place of the plain shape or sprite, clipped by the fill.
    void SetDrawCallback(DrawCallback draw) { draw_ = std::move(draw); }
    /// Keeps a sprite's proportions inside the rectangle.
    void SetPreserveAspect(bool preserve) { preserveAspect_ = preserve; }

    float CornerRadius() const { return cornerRadius_; }
    void SetCornerRadius(float radius) { cornerRadius_ = std::max(0.0f, radius); }
    /// A line drawn along the inside of the edge (width in canvas units, 0 for none).
    void SetOutline(const Color& color, float width);

    FillMethod GetFillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod method) { fillMethod_ = method; }
    float FillAmount() const { return fillAmount_; }
    /// Kept within 0..1.
    void SetFillAmount(float amount);
    /// A bar grows from the left or the bottom and a pie sweeps clockwise from the top; reversed, a bar
    /// grows from the right or the top and a pie sweeps the other way.
    void SetFillReversed(bool reversed) { fillReversed_ = reversed; }

    void Draw(Painter& painter, const skarveld::Rect& local) override;

private:
    void PaintContent(Painter& painter, const skarveld::Rect& local);
    void ClipToFill(Painter& painter, const skarveld::Rect& local) const;

    std::shared_ptr<Sprite> sprite_;
    DrawCallback draw_;
    bool preserveAspect_ = false;
    float cornerRadius_ = 0.0f;
    Color outlineColor_ = Color::Clear();
    float outlineWidth_ = 0.0f;
    FillMethod fillMethod_ = FillMethod::None;
    float fillAmount_ = 1.0f;
    bool fillReversed_ = false;
};

}  // namespace skarveld
