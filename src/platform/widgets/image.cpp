/*
 * Holds RGBA pictures and paints an image widget through cairo. A sprite keeps its straight-alpha
 * bytes and builds a premultiplied cairo surface from them on first request, then reuses it.
 * Drawing clips to the fill shape first and then paints the content: a callback, a plain rounded
 * shape or the sprite. The helpers leave clips and a flipped coordinate system behind, so they
 * depend on the save and restore pair around them in Draw.
 */
#include "platform/widgets/image.h"

#include <cairo.h>

#include <algorithm>

namespace skarveld {
namespace {
cairo_t* Cr(Painter& painter) { return static_cast<cairo_t*>(painter.Native()); }
}  // namespace

std::shared_ptr<Sprite> Sprite::FromRgba(int width, int height, std::vector<std::uint8_t> rgba) {
    constexpr int kLargestSide = 16384;  // px; beyond this a picture is surely bad data
    // Signs are checked before the casts below, where a negative side would turn into a huge
    // unsigned one. The side limit also keeps the byte count at or below 16384 * 16384 * 4 =
    // 1073741824.
    if (width <= 0 || height <= 0 || width > kLargestSide || height > kLargestSide) return nullptr;
    if (rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) return nullptr;
    auto sprite = std::make_shared<Sprite>();
    sprite->width_ = width;
    sprite->height_ = height;
    sprite->rgba_ = std::move(rgba);
    return sprite;
}

// The sprite owns the surface. Callers borrow the pointer and must not destroy it or use it after
// the sprite is gone.
void* Sprite::Surface() const {
    if (surface_) return surface_.get();
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width_, height_);
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < height_; ++y) {
        // The stride is in bytes and may be more than four times the width, so the row address is
        // found in bytes before the cast to whole pixels.
        auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < width_; ++x) {
            const std::uint8_t* p = &rgba_[(static_cast<std::size_t>(y) * width_ + x) * 4];
            std::uint32_t a = p[3];
            // Cairo's ARGB32 wants colours already multiplied by alpha. A channel of 200 at alpha
            // 128 becomes 200 * 128 / 255 = 100; rounding down keeps a channel from exceeding its
            // alpha.
            std::uint32_t r = p[0] * a / 255, g = p[1] * a / 255, b = p[2] * a / 255;
            row[x] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    }
    // Cairo has to be told that pixels were written directly, or it may go on using what it knew
    // before.
    cairo_surface_mark_dirty(surface);
    // A shared_ptr<void> cannot work out how to free a cairo surface, so the deleter drops the
    // reference taken at creation.
    surface_ = std::shared_ptr<void>(surface, [](void* s) { cairo_surface_destroy(static_cast<cairo_surface_t*>(s)); });
    return surface;
}

void Image::SetOutline(const Color& color, float width) {
    outlineColor_ = color;
    // Infinity would pass through max, so a non-finite width becomes 0, which turns the outline
    // off.
    outlineWidth_ = Mathf::IsFinite(width) ? std::max(0.0f, width) : 0.0f;
}

// A non-finite amount counts as empty, which hides the image entirely once a fill method is set.
void Image::SetFillAmount(float amount) { fillAmount_ = Mathf::IsFinite(amount) ? Mathf::Clamp01(amount) : 0.0f; }

void Image::Draw(Painter& painter, const skarveld::Rect& local) {
    // Both early returns come before Save, so the pair stays balanced. An empty rectangle must not
    // go on: a zero scale would put the cairo context into an error state.
    if (local.width <= 0.0f || local.height <= 0.0f) return;
    if (fillMethod_ != FillMethod::None && fillAmount_ <= 0.0f) return;
    painter.Save();
    if (fillMethod_ != FillMethod::None && fillAmount_ < 1.0f) ClipToFill(painter, local);
    PaintContent(painter, local);
    painter.Restore();
}

void Image::PaintContent(Painter& painter, const skarveld::Rect& local) {
    Color shown = ShownColor();
    // The callback wins over sprite and shape. It is handed neither the shown colour nor the
    // corner radius, but the fill clip already applies.
    if (draw_) {
        draw_(painter, local);
        return;
    }
    if (!sprite_) {
        painter.RoundedRectangle(local, cornerRadius_);
        painter.SetColor(shown);
        painter.Fill();
        if (outlineWidth_ > 0.0f && outlineColor_.a > 0.0f) {
            // A stroke is centred on its path, so the path moves in by half the line. With width 4
            // on a side of 100, the path is 96 long from 2, and the line covers 0 to 4.
            float half = outlineWidth_ * 0.5f;
            skarveld::Rect inner{local.x + half, local.y + half, local.width - outlineWidth_,
                                 local.height - outlineWidth_};
            painter.RoundedRectangle(inner, std::max(0.0f, cornerRadius_ - half));
            painter.SetColor(outlineColor_);
            painter.Stroke(outlineWidth_);
        }
        return;
    }

    skarveld::Rect target = local;
    if (preserveAspect_) {
        // The width is the largest that fits both ways. A 200 by 100 sprite in a 100 by 100
        // rectangle has aspect 2, so it becomes 100 by 50 and moves 25 up to sit in the middle.
        float aspect = static_cast<float>(sprite_->Width()) / static_cast<float>(sprite_->Height());
        float width = std::min(local.width, local.height * aspect);
        float height = width / aspect;
        target = {local.x + (local.width - width) * 0.5f, local.y + (local.height - height) * 0.5f, width, height};
    }
    cairo_t* cr = Cr(painter);
    auto* surface = static_cast<cairo_surface_t*>(sprite_->Surface());
    // The clip is made while units are still the widget's; cairo keeps it in place when the
    // transform changes below.
    painter.RoundedRectangle(target, cornerRadius_);
    cairo_clip(cr);
    // The sprite's rows run top down while the widget's y runs up, so flip it into place.
    cairo_translate(cr, target.x, target.y + target.height);
    cairo_scale(cr, target.width / sprite_->Width(), -target.height / sprite_->Height());
    bool tinted = shown.r < 1.0f || shown.g < 1.0f || shown.b < 1.0f;
    if (tinted) {
        // The group keeps the multiply away from what is already on the canvas. Multiplying by an
        // opaque colour also fills the sprite's clear pixels, so DEST_IN with the sprite cuts the
        // result back to its alpha.
        cairo_push_group(cr);
        cairo_set_source_surface(cr, surface, 0, 0);
        cairo_paint(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_MULTIPLY);
        cairo_set_source_rgb(cr, shown.r, shown.g, shown.b);
        cairo_paint(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_DEST_IN);
        cairo_set_source_surface(cr, surface, 0, 0);
        cairo_paint(cr);
        // Popping also brings back the operator from before the group. The result becomes the
        // source, so the filter and alpha below serve both branches.
        cairo_pop_group_to_source(cr);
    } else {
        cairo_set_source_surface(cr, surface, 0, 0);
    }
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint_with_alpha(cr, shown.a * painter.Alpha());
}

void Image::ClipToFill(Painter& painter, const skarveld::Rect& local) const {
    cairo_t* cr = Cr(painter);
    switch (fillMethod_) {
        case FillMethod::Horizontal: {
            float width = local.width * fillAmount_;
            float x = fillReversed_ ? local.x + local.width - width : local.x;
            cairo_rectangle(cr, x, local.y, width, local.height);
            break;
        }
        case FillMethod::Vertical: {
            float height = local.height * fillAmount_;
            float y = fillReversed_ ? local.y + local.height - height : local.y;
            cairo_rectangle(cr, local.x, y, local.width, height);
            break;
        }
        case FillMethod::Radial: {
            Vector2 centre = local.Center();
            // The full diagonal reaches past every corner: a 300 by 400 rectangle gives 500, while
            // its corners are 250 from the centre.
            float radius = std::hypot(local.width, local.height);
            double top = Mathf::Pi / 2;
            double sweep = 2 * Mathf::Pi * fillAmount_;
            // Starting at the centre joins the arc into a wedge. An amount of 0.25 sweeps Pi / 2,
            // from the top to the right-hand side.
            cairo_move_to(cr, centre.x, centre.y);
            // y runs up, so a falling angle turns clockwise on screen.
            if (fillReversed_) {
                cairo_arc(cr, centre.x, centre.y, radius, top, top + sweep);
            } else {
                cairo_arc_negative(cr, centre.x, centre.y, radius, top, top - sweep);
            }
            cairo_close_path(cr);
            break;
        }
        // Leaves before the clip, since clipping to an empty path would hide everything.
        case FillMethod::None: return;
    }
    cairo_clip(cr);
}

}  // namespace skarveld
