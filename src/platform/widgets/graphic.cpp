/*
 * Turns the painter's shape calls into cairo path and paint calls, and holds the colour rules of
 * visible widgets. Shapes add to cairo's current path until Fill or Stroke paints and clears it,
 * so the colour must be set before those two calls. A widget's colour is bounded when stored,
 * multiplied by the tint when shown, and its alpha is scaled by the painter's when painted.
 */
#include "platform/widgets/graphic.h"

#include <cairo.h>

#include <algorithm>

#include "platform/widgets/rect_transform.h"

namespace skarveld {
namespace {
cairo_t* Cr(void* context) { return static_cast<cairo_t*>(context); }
float Unit(float v) { return Mathf::IsFinite(v) ? Mathf::Clamp01(v) : 0.0f; }
}  // namespace

void Painter::SetColor(const Color& color) {
    // An alpha of 0.8 under a painter alpha of 0.5 paints at 0.4; clamping comes first because a
    // tint can push alpha above 1.
    cairo_set_source_rgba(Cr(context_), color.r, color.g, color.b, Unit(color.a) * alpha_);
}

void Painter::Rectangle(const skarveld::Rect& rect) {
    cairo_rectangle(Cr(context_), rect.x, rect.y, rect.width, rect.height);
}

void Painter::RoundedRectangle(const skarveld::Rect& rect, float radius) {
    // A radius over half the shorter side would make the corners overlap: 30 on a 100 by 40 box
    // becomes 20, giving round ends.
    float r = std::clamp(radius, 0.0f, std::min(rect.width, rect.height) * 0.5f);
    if (r <= 0.0f) {
        Rectangle(rect);
        return;
    }
    cairo_t* cr = Cr(context_);
    float x0 = rect.x, y0 = rect.y, x1 = rect.x + rect.width, y1 = rect.y + rect.height;
    // Without a new sub-path cairo would draw a line from the current point to the first arc; the
    // same joining between the four arcs forms the straight sides.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x1 - r, y0 + r, r, -Mathf::Pi / 2, 0.0);
    cairo_arc(cr, x1 - r, y1 - r, r, 0.0, Mathf::Pi / 2);
    cairo_arc(cr, x0 + r, y1 - r, r, Mathf::Pi / 2, Mathf::Pi);
    cairo_arc(cr, x0 + r, y0 + r, r, Mathf::Pi, 1.5 * Mathf::Pi);
    cairo_close_path(cr);
}

void Painter::Circle(const Vector2& centre, float radius) {
    cairo_new_sub_path(Cr(context_));
    cairo_arc(Cr(context_), centre.x, centre.y, std::max(0.0f, radius), 0.0, 2 * Mathf::Pi);
    cairo_close_path(Cr(context_));
}

void Painter::Arc(const Vector2& centre, float radius, float fromDegrees, float toDegrees) {
    // No new sub-path is started, so cairo joins an existing current point to the arc's start by a
    // line; a MoveTo to the centre beforehand gives a wedge.
    cairo_arc(Cr(context_), centre.x, centre.y, std::max(0.0f, radius), fromDegrees * Mathf::Deg2Rad,
              toDegrees * Mathf::Deg2Rad);
}

void Painter::MoveTo(const Vector2& point) { cairo_move_to(Cr(context_), point.x, point.y); }
void Painter::LineTo(const Vector2& point) { cairo_line_to(Cr(context_), point.x, point.y); }
void Painter::ClosePath() { cairo_close_path(Cr(context_)); }
void Painter::Fill() { cairo_fill(Cr(context_)); }

void Painter::Stroke(float width) {
    cairo_set_line_width(Cr(context_), std::max(0.0f, width));
    cairo_stroke(Cr(context_));
}

void Painter::Save() { cairo_save(Cr(context_)); }
void Painter::Restore() { cairo_restore(Cr(context_)); }

void Graphic::SetColor(const Color& color) { color_ = {Unit(color.r), Unit(color.g), Unit(color.b), Unit(color.a)}; }

void Graphic::SetAlpha(float alpha) { color_.a = Unit(alpha); }

Color Graphic::ShownColor() const {
    return {color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b, color_.a * tint_.a};
}

RectTransform& Graphic::Rect() const { return RectTransform::Of(GameObject()); }

bool Graphic::Contains(const Vector2& local) const { return Rect().LocalRect().Contains(local); }

}  // namespace skarveld
