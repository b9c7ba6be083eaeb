/*
 * Walks each canvas's widget tree to lay it out, paint it and find the widget under a point.
 * Layout runs on its own through `RefreshLayout`, and neither drawing nor hit testing triggers it
 * here, so sizes must be settled beforehand. Drawing and hit testing both build positions from
 * `LocalAffine`, parent times child, which keeps a widget clickable where it appears. `Ordered`
 * gives the canvas stack: drawing goes through it bottom to top, hit testing top to bottom.
 */
#include <cairo.h>

#include <algorithm>

#include "platform/widgets/graphic.h"
#include "platform/widgets/image.h"
#include "platform/widgets/layout_group.h"
#include "platform/widgets/scroll_view.h"
#include "platform/widgets/widget_tree.h"

namespace skarveld {
namespace {
constexpr float kInvisibleAlpha = 0.002f;  // below this a subtree is not drawn at all

// Children come first, so a group measures itself after the groups nested inside it have their
// final sizes.
void FitLayouts(Object& object) {
    if (!object.ActiveInHierarchy()) return;
    for (Object* child : object.Children()) FitLayouts(*child);
    for (LayoutGroup* group : object.GetComponents<LayoutGroup>()) {
        if (group->Enabled()) group->FitSize();
    }
}

// The reverse order of `FitLayouts`: a group places its children before their own groups divide up
// the space they were given.
void ArrangeLayouts(Object& object) {
    if (!object.ActiveInHierarchy()) return;
    for (LayoutGroup* group : object.GetComponents<LayoutGroup>()) {
        if (group->Enabled()) group->Arrange();
    }
    for (Object* child : object.Children()) ArrangeLayouts(*child);
}
}  // namespace

// Multiplies the object's effects and group alpha into `alpha`, so the caller passes in the
// inherited value. A root's own transform is ignored, because canvas space starts there.
Affine LocalAffine(const Object& object, bool isRoot, float& alpha) {
    Affine m;
    if (!isRoot) {
        glm::mat3 r = glm::mat3_cast(object.LocalRotation());
        Vector3 s = object.LocalScale();
        Vector3 p = object.LocalPosition();
        // glm matrices are indexed by column, so each axis column takes its own scale. A quarter
        // turn with scale (2, 3) gives a = 0, b = 2, c = -3, d = 0, and the point (1, 0) lands on
        // (0, 2) before the translation.
        m = {r[0][0] * s.x, r[0][1] * s.x, r[1][0] * s.y, r[1][1] * s.y, p.x, p.y};
    }
    Vector2 scale{1.0f}, offset{0.0f};
    for (const auto& component : object.Components()) {
        if (component->IsDestroyed() || !component->Enabled()) continue;
        if (auto* effect = dynamic_cast<const WidgetEffect*>(component.get()))
            effect->ModifyDrawing(alpha, scale, offset);
    }
    if (auto* group = object.GetComponent<CanvasGroup>()) alpha *= group->Alpha();
    if (scale != Vector2{1.0f} || offset != Vector2{0.0f}) {
        // On the right, so effects act in the object's own space before its rotation and scale:
        // scale 2 with offset 10 takes x = 1 to 12 first.
        m = m * Affine{scale.x, 0.0f, 0.0f, scale.y, offset.x, offset.y};
    }
    return m;
}

std::vector<Canvas*> WidgetSystem::Impl::Ordered() const {
    std::vector<Canvas*> live;
    for (const Ref<Canvas>& canvas : canvases) {
        if (Canvas* c = canvas.Get(); c != nullptr && c->IsActiveAndEnabled()) live.push_back(c);
    }
    // Stable, so canvases of equal sort order keep their order in `canvases` and do not swap
    // between frames.
    std::stable_sort(live.begin(), live.end(),
                     [](const Canvas* x, const Canvas* y) { return x->SortOrder() < y->SortOrder(); });
    return live;
}

// Discards the picture: the new surface is blank until the next `Draw`. Sizes below 1 become 1.
void WidgetSystem::Impl::Resize(int w, int h) {
    width = std::max(1, w);
    height = std::max(1, h);
    if (surface != nullptr) cairo_surface_destroy(surface);
    surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    rgbaStale = true;
}

void WidgetSystem::RefreshLayout() {
    Vector2 size = CanvasSize();
    for (Canvas* canvas : impl_->Ordered()) {
        canvas->SetCanvasSize(size);
        FitLayouts(canvas->GameObject());
        ArrangeLayouts(canvas->GameObject());
    }
}

void WidgetSystem::Impl::Draw() {
    cairo_t* cr = cairo_create(surface);
    // The surface keeps the last frame, and blending over it would pile up translucent widgets.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    for (Canvas* canvas : Ordered()) DrawNode(cr, canvas->GameObject(), Affine{}, 1.0f, true);
    cairo_destroy(cr);
    // Cairo requires a flush before the pixels are read directly.
    cairo_surface_flush(surface);
    rgbaStale = true;
}

void WidgetSystem::Impl::DrawNode(cairo_t* cr, Object& object, const Affine& parent, float parentAlpha, bool isRoot) {
    if (!object.ActiveInHierarchy()) return;
    auto* rect = object.GetComponent<RectTransform>();
    if (rect == nullptr) return;
    float alpha = parentAlpha;
    Affine m = parent * LocalAffine(object, isRoot, alpha);
    if (alpha < kInvisibleAlpha) return;

    // Canvas units to window pixels: scale, and flip y so that the canvas origin is bottom left.
    float s = static_cast<float>(height) / kCanvasHeight;
    // At a height of 540, s is 0.5: canvas point (100, 1080) goes to pixel (50, 0) and (100, 0) to
    // (50, 540).
    Affine pixels{s, 0.0f, 0.0f, -s, 0.0f, static_cast<float>(height)};
    Affine full = pixels * m;
    cairo_matrix_t matrix;
    cairo_matrix_init(&matrix, full.a, full.b, full.c, full.d, full.tx, full.ty);
    Rect local = rect->LocalRect();

    auto* mask = object.GetComponent<Mask>();
    for (Graphic* graphic : object.GetComponents<Graphic>()) {
        if (!graphic->Enabled() || (mask != nullptr && !mask->ShowMaskGraphic())) continue;
        cairo_save(cr);
        // Replaces the current matrix instead of multiplying it, so `full` must hold the whole
        // chain from the window down.
        cairo_set_matrix(cr, &matrix);
        Painter painter(cr, alpha);
        engine.Guard(*graphic, "draw", [&] { graphic->Draw(painter, local); });
        cairo_restore(cr);
    }
    // The clip stays fixed in window space while children set their own matrices, and nested masks
    // intersect. It must last until the children are drawn, hence the late restore.
    if (mask != nullptr && mask->Enabled()) {
        cairo_save(cr);
        cairo_set_matrix(cr, &matrix);
        Painter painter(cr, 1.0f);
        auto* image = object.GetComponent<Image>();
        painter.RoundedRectangle(local, image != nullptr ? image->CornerRadius() : 0.0f);
        cairo_clip(cr);
        for (Object* child : std::vector<Object*>(object.Children())) DrawNode(cr, *child, m, alpha, false);
        cairo_restore(cr);
        return;
    }
    for (Object* child : std::vector<Object*>(object.Children())) DrawNode(cr, *child, m, alpha, false);
}

Object* WidgetSystem::Impl::HitTest(const Vector2& canvas) const {
    std::vector<Canvas*> ordered = Ordered();
    for (auto it = ordered.rbegin(); it != ordered.rend(); ++it) {
        if (Object* hit = HitNode((*it)->GameObject(), Affine{}, true, canvas)) return hit;
    }
    return nullptr;
}

// Mirrors the paint order: last child first, then the object's own graphics, so the first hit is
// the topmost. The alpha is dropped, so fading alone does not stop hits.
Object* WidgetSystem::Impl::HitNode(Object& object, const Affine& parent, bool isRoot, const Vector2& point) const {
    if (!object.ActiveInHierarchy()) return nullptr;
    auto* rect = object.GetComponent<RectTransform>();
    if (rect == nullptr) return nullptr;
    if (auto* group = object.GetComponent<CanvasGroup>(); group != nullptr && !group->BlocksRaycasts()) return nullptr;
    float alpha = 1.0f;
    Affine m = parent * LocalAffine(object, isRoot, alpha);
    std::optional<Affine> inverse = m.Inverse();
    // A zero scale leaves no area to hit, so the whole subtree is skipped.
    if (!inverse) return nullptr;
    Vector2 local = inverse->Apply(point);
    if (auto* mask = object.GetComponent<Mask>();
        mask != nullptr && mask->Enabled() && !rect->LocalRect().Contains(local)) {
        return nullptr;
    }
    const auto& children = object.Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (Object* hit = HitNode(**it, m, false, point)) return hit;
    }
    for (Graphic* graphic : object.GetComponents<Graphic>()) {
        if (graphic->Enabled() && graphic->RaycastTarget() && graphic->Contains(local)) return &object;
    }
    return nullptr;
}

// Climbs to the nearest canvas, then multiplies back down from it; without a canvas above there is
// no result.
std::optional<Affine> WidgetSystem::Impl::CanvasAffine(const Object& object) const {
    std::vector<const Object*> chain;
    const Object* root = nullptr;
    for (const Object* at = &object; at != nullptr; at = at->Parent()) {
        chain.push_back(at);
        if (at->GetComponent<Canvas>() != nullptr) {
            root = at;
            break;
        }
    }
    if (root == nullptr) return std::nullopt;
    Affine m;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        float alpha = 1.0f;
        m = m * LocalAffine(**it, *it == root, alpha);
    }
    return m;
}

}  // namespace skarveld
