/*
 * Works out where the active children of a row, column or grid go and writes that into their
 * rectangles. FitSize has to run before Arrange, because it can change the group size that Arrange
 * reads. Both gather the children afresh, so nothing is cached between passes. Positions are
 * computed from the top left with y down, and PlaceChild turns them into anchored positions with y
 * up.
 */
#include "platform/widgets/layout_group.h"

#include <algorithm>
#include <cmath>

#include "platform/widgets/rect_transform.h"

namespace skarveld {

// Inactive children and those without a RectTransform take no room; the rest keep the order of the
// child list.
std::vector<RectTransform*> LayoutGroup::ActiveChildren() const {
    std::vector<RectTransform*> found;
    for (Object* child : GameObject().Children()) {
        if (!child->ActiveSelf()) continue;
        if (auto* rect = child->GetComponent<RectTransform>()) found.push_back(rect);
    }
    return found;
}

// Replaces the child's anchors with the parent's top left corner, so the size delta is the whole
// size. The position refers to the pivot: (10, 20) with size 100 by 40 and a centred pivot gives
// (60, -40).
void LayoutGroup::PlaceChild(RectTransform& child, float x, float y, const Vector2& size) {
    child.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    child.SetSizeDelta(size);
    Vector2 pivot = child.Pivot();
    child.SetAnchoredPosition({x + pivot.x * size.x, -y - (1.0f - pivot.y) * size.y});
}

// Depends on the enum's order, three to a row. MiddleRight is 5, so 5 % 3 = 2 gives 1 across, and
// 5 / 3 = 1 gives 0.5 down.
float LayoutGroup::AlignX() const { return static_cast<float>(static_cast<int>(alignment_) % 3) * 0.5f; }
float LayoutGroup::AlignY() const {
    const int row = static_cast<int>(alignment_) / 3;  // the alignments run left to right, then top to bottom
    return static_cast<float>(row) * 0.5f;
}

void LinearLayoutGroup::FitSize() {
    if (!fitToContent_) return;
    auto children = ActiveChildren();
    float total = 0.0f;
    for (RectTransform* child : children) total += child->Size()[axis_];
    // Without the check, an empty list would wrap size() - 1 to a huge number. Three children of
    // 50 with spacing 10 total 170 before padding.
    if (!children.empty()) total += spacing_ * static_cast<float>(children.size() - 1);
    RectTransform& self = RectTransform::Of(GameObject());
    if (axis_ == 0) {
        self.SetWidth(total + padding_.left + padding_.right);
    } else {
        self.SetHeight(total + padding_.top + padding_.bottom);
    }
}

void LinearLayoutGroup::Arrange() {
    auto children = ActiveChildren();
    if (children.empty()) return;
    int across = 1 - axis_;
    Vector2 size = RectTransform::Of(GameObject()).Size();
    Vector2 inner{size.x - padding_.left - padding_.right, size.y - padding_.top - padding_.bottom};
    float count = static_cast<float>(children.size());
    // The gaps come off before sharing: 320 with three children and spacing 10 gives (320 - 20) /
    // 3 = 100 each.
    float shared = (inner[axis_] - spacing_ * (count - 1.0f)) / count;

    float total = spacing_ * (count - 1.0f);
    for (RectTransform* child : children) total += shareLength_ ? shared : child->Size()[axis_];
    // Children that are too long for the group leave no free room, so they start at the padding
    // and run over the far end.
    float free = std::max(0.0f, inner[axis_] - total);
    float along = free * (axis_ == 0 ? AlignX() : AlignY());

    for (RectTransform* child : children) {
        Vector2 childSize = child->Size();
        if (shareLength_) childSize[axis_] = std::max(0.0f, shared);
        if (stretchAcross_) childSize[across] = std::max(0.0f, inner[across]);
        // Not held at zero, so a centred child that is wider than the group sticks out equally on
        // both sides.
        float acrossAt = (inner[across] - childSize[across]) * (axis_ == 0 ? AlignY() : AlignX());
        float x = padding_.left + (axis_ == 0 ? along : acrossAt);
        float y = padding_.top + (axis_ == 0 ? acrossAt : along);
        PlaceChild(*child, x, y, childSize);
        along += childSize[axis_] + spacing_;
    }
}

int GridLayoutGroup::Columns() const {
    if (columns_ > 0) return columns_;
    float width = RectTransform::Of(GameObject()).Size().x - padding_.left - padding_.right;
    float step = cellSize_.x + cellSpacing_.x;
    // The last column needs no gap after it, so one gap is added to the width. For 320 with cells
    // of 100 and gaps of 10, 330 / 110 gives 3 columns. The result is at least 1, as callers
    // divide by it.
    return step > 0.0f ? std::max(1, static_cast<int>(std::floor((width + cellSpacing_.x) / step))) : 1;
}

void GridLayoutGroup::FitSize() {
    if (!fitToContent_) return;
    int count = static_cast<int>(ActiveChildren().size());
    int columns = Columns();
    // Rounds up, so a part-filled row counts: 7 children in 3 columns give 9 / 3 = 3 rows.
    int rows = (count + columns - 1) / columns;
    float height = rows > 0 ? rows * cellSize_.y + (rows - 1) * cellSpacing_.y : 0.0f;
    RectTransform::Of(GameObject()).SetHeight(height + padding_.top + padding_.bottom);
}

void GridLayoutGroup::Arrange() {
    auto children = ActiveChildren();
    if (children.empty()) return;
    int columns = Columns();
    int count = static_cast<int>(children.size());
    // Only filled columns count towards the block's width, so two children in a four-column grid
    // are aligned as a block of two.
    int used = std::min(columns, count);
    int rows = (count + columns - 1) / columns;
    Vector2 size = RectTransform::Of(GameObject()).Size();
    float width = used * cellSize_.x + (used - 1) * cellSpacing_.x;
    float height = rows * cellSize_.y + (rows - 1) * cellSpacing_.y;
    float x0 = padding_.left + std::max(0.0f, size.x - padding_.left - padding_.right - width) * AlignX();
    float y0 = padding_.top + std::max(0.0f, size.y - padding_.top - padding_.bottom - height) * AlignY();
    for (int i = 0; i < count; ++i) {
        float x = x0 + static_cast<float>(i % columns) * (cellSize_.x + cellSpacing_.x);
        const int row = i / columns;
        float y = y0 + static_cast<float>(row) * (cellSize_.y + cellSpacing_.y);
        PlaceChild(*children[i], x, y, cellSize_);
    }
}

}  // namespace skarveld
