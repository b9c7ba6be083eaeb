/*
 * Sizes a canvas's rectangle, registers the canvas with the widget system while it is enabled, and
 * bounds a group's alpha.
 */
#include "platform/widgets/canvas.h"

#include "platform/scene/engine.h"
#include "platform/widgets/rect_transform.h"
#include "platform/widgets/widget_system.h"

namespace skarveld {

RectTransform& Canvas::Rect() const { return RectTransform::Of(GameObject()); }

void Canvas::SetCanvasSize(const Vector2& size) {
    RectTransform& rect = Rect();
    if (GameObject().Position() != Vec3::Zero) GameObject().SetPosition(Vec3::Zero);
    // Pivot and coinciding anchors at the corner make the size delta the full size, so 1080 by
    // 1920 spans (0, 0) to (1080, 1920).
    rect.SetPivot({0.0f, 0.0f});
    rect.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    rect.SetSizeDelta(size);
}

void Canvas::OnAwake() { Rect(); }

void Canvas::OnEnable() {
    if (auto* system = GetEngine().System<WidgetSystem>()) system->Register(*this);
}

void Canvas::OnDisable() {
    if (auto* system = GetEngine().System<WidgetSystem>()) system->Unregister(*this);
}

void CanvasGroup::SetAlpha(float alpha) { alpha_ = Mathf::IsFinite(alpha) ? Mathf::Clamp01(alpha) : 0.0f; }

}  // namespace skarveld
