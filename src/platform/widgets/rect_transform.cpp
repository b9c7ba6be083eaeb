/*
 * Turns anchors, a pivot, a position and a size delta into an object's local position within its
 * parent's rectangle. The size is not stored but worked out on request by going up through the
 * parents. A change to the fields ends in Apply, which moves this object and then goes down the
 * tree, because the children's places depend on this rectangle.
 */
#include "platform/widgets/rect_transform.h"

#include <algorithm>

namespace skarveld {

RectTransform& RectTransform::Of(Object& object) {
    if (auto* found = object.GetComponent<RectTransform>()) return *found;
    RectTransform& added = object.AddComponent<RectTransform>();
    // Gives a newly added rectangle its place at once, even if no setter is called afterwards.
    added.Apply();
    return added;
}

void RectTransform::SetAnchorMin(const Vector2& anchor) { SetAnchors(anchor, anchorMax_); }
void RectTransform::SetAnchorMax(const Vector2& anchor) { SetAnchors(anchorMin_, anchor); }

void RectTransform::SetAnchors(const Vector2& min, const Vector2& max) {
    if (min == anchorMin_ && max == anchorMax_) return;
    anchorMin_ = min;
    anchorMax_ = max;
    Apply();
}

void RectTransform::SetPivot(const Vector2& pivot) {
    if (pivot == pivot_) return;
    pivot_ = pivot;
    Apply();
}

void RectTransform::SetAnchoredPosition(const Vector2& position) {
    if (position == anchoredPosition_) return;
    anchoredPosition_ = position;
    Apply();
}

void RectTransform::SetSizeDelta(const Vector2& size) {
    if (size == sizeDelta_) return;
    sizeDelta_ = size;
    Apply();
}

// Both anchors share one point, so the size delta is the full size. Setting the fields together
// needs just one pass down the tree.
void RectTransform::Place(const Vector2& anchor, const Vector2& position, const Vector2& size) {
    anchorMin_ = anchor;
    anchorMax_ = anchor;
    anchoredPosition_ = position;
    sizeDelta_ = size;
    Apply();
}

void RectTransform::Stretch(float left, float bottom, float right, float top) {
    anchorMin_ = {0.0f, 0.0f};
    anchorMax_ = {1.0f, 1.0f};
    Vector2 offsetMin{left, bottom};
    Vector2 offsetMax{-right, -top};
    sizeDelta_ = offsetMax - offsetMin;
    // Uses the pivot as it is now, so set the pivot first or the margins shift. In a parent 200
    // wide, margins 10 and 20 give a delta of -30 and, with a centred pivot, a position of -5: the
    // rectangle runs from 10 to 180.
    anchoredPosition_ = offsetMin + sizeDelta_ * pivot_;
    Apply();
}

void RectTransform::SetSize(const Vector2& size) {
    // Solves the formula in Size for the delta: to be 150 wide while stretched over a parent of
    // 200, the delta is -50. A later change of the parent's size still changes this one.
    Vector2 stretched = (anchorMax_ - anchorMin_) * (ParentRect() ? ParentRect()->Size() : Vector2{0.0f});
    SetSizeDelta(size - stretched);
}

void RectTransform::SetWidth(float width) { SetSize({width, Size().y}); }
void RectTransform::SetHeight(float height) { SetSize({Size().x, height}); }

RectTransform* RectTransform::ParentRect() const {
    Object* parent = GameObject().Parent();
    return parent != nullptr ? parent->GetComponent<RectTransform>() : nullptr;
}

Vector2 RectTransform::Size() const {
    RectTransform* parent = ParentRect();
    // Only the direct parent counts. If it has no RectTransform, the anchors add nothing and the
    // size delta alone remains.
    Vector2 parentSize = parent != nullptr ? parent->Size() : Vector2{0.0f};
    Vector2 size = (anchorMax_ - anchorMin_) * parentSize + sizeDelta_;
    // A negative size has no area; drawing and hit tests treat it as empty.
    return {std::max(0.0f, size.x), std::max(0.0f, size.y)};
}

Rect RectTransform::LocalRect() const {
    Vector2 size = Size();
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Rect RectTransform::CanvasRect() const {
    Rect local = LocalRect();
    // With rotation, different corners can be the outermost, so all four are measured. The result
    // is the upright box around them: a 100 by 100 square turned by 45 degrees gives about 141 a
    // side.
    Vector2 lo{1e30f}, hi{-1e30f};
    for (const Vector2& corner :
         {Vector2{local.x, local.y}, Vector2{local.x + local.width, local.y}, Vector2{local.x, local.y + local.height},
          Vector2{local.x + local.width, local.y + local.height}}) {
        Vector3 world = GameObject().TransformPoint({corner.x, corner.y, 0.0f});
        lo = glm::min(lo, Vector2{world.x, world.y});
        hi = glm::max(hi, Vector2{world.x, world.y});
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Vector2 RectTransform::LayoutPosition() const {
    const RectTransform* parent = ParentRect();
    if (parent == nullptr) return Vector2(GameObject().LocalPosition());
    Rect parentRect = parent->LocalRect();
    Vector2 parentSize{parentRect.width, parentRect.height};
    // The pivot picks a point between the anchors. In a parent 200 wide with a centred pivot, both
    // anchors at 1 and a position of -10 give -100 + 200 - 10 = 90, which is 10 in from the right
    // edge.
    Vector2 anchorPoint = anchorMin_ + (anchorMax_ - anchorMin_) * pivot_;
    return Vector2{parentRect.x, parentRect.y} + anchorPoint * parentSize + anchoredPosition_;
}

void RectTransform::Apply() {
    // Without a parent rectangle the object keeps its own position. Otherwise x and y are replaced
    // and z is kept.
    if (ParentRect() != nullptr) {
        Vector2 pivotAt = LayoutPosition();
        Object& self = GameObject();
        Vector3 position{pivotAt.x, pivotAt.y, self.LocalPosition().z};
        if (position != self.LocalPosition()) self.SetLocalPosition(position);
    }
    // Children are updated even if this object did not move, as its size may have changed. The
    // walk stops at a child without a RectTransform.
    for (Object* child : GameObject().Children()) {
        if (auto* rect = child->GetComponent<RectTransform>()) rect->Apply();
    }
}

}  // namespace skarveld
