#pragma once
/// Rows, columns and grids that place their active children one after another.

#include <vector>

#include "platform/math/math.h"
#include "platform/scene/component.h"

namespace skarveld {

class RectTransform;

struct Padding {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
};

/// Where the children sit when they take less room than the group has.
enum class ChildAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class LayoutGroup : public Component {
public:
    Padding& GetPadding() { return padding_; }
    void SetPadding(const Padding& padding) { padding_ = padding; }
    void SetSpacing(float spacing) { spacing_ = spacing; }
    void SetChildAlignment(ChildAlignment alignment) { alignment_ = alignment; }
    /// Grows or shrinks the group along its flow to hold all its children (for scroll content).
    void SetFitToContent(bool fit) { fitToContent_ = fit; }

    /// Sizes the group to its content when asked; the widget system calls it children first.
    virtual void FitSize() = 0;
    /// Places the children.
    virtual void Arrange() = 0;

protected:
    std::vector<RectTransform*> ActiveChildren() const;
    /// Puts a child's top left corner at (x, y) from the group's top left (y down) with a size.
    static void PlaceChild(RectTransform& child, float x, float y, const Vector2& size);
    /// 0, 0.5 or 1: the share of free room left of (or above) the children.
    float AlignX() const;
    float AlignY() const;

    Padding padding_;
    float spacing_ = 0.0f;
    ChildAlignment alignment_ = ChildAlignment::UpperLeft;
    bool fitToContent_ = false;
};

/// Children side by side, left to right, or top to bottom.
class LinearLayoutGroup : public LayoutGroup {
public:
    /// Stretches each child across the group (its height in a row, its width in a column).
    void SetStretchAcross(bool stretch) { stretchAcross_ = stretch; }
    /// Shares the length of the group equally among the children.
    void SetShareLength(bool share) { shareLength_ = share; }

    void FitSize() override;
    void Arrange() override;

protected:
    explicit LinearLayoutGroup(int axis) : axis_(axis) {}

private:
    int axis_;  ///< 0 a row, 1 a column.
    bool stretchAcross_ = false;
    bool shareLength_ = false;
};

class RowLayoutGroup final : public LinearLayoutGroup {
public:
    RowLayoutGroup() : LinearLayoutGroup(0) {}
};

class ColumnLayoutGroup final : public LinearLayoutGroup {
public:
    ColumnLayoutGroup() : LinearLayoutGroup(1) {}
};

/// Cells of one size in rows, left to right and top to bottom.
class GridLayoutGroup final : public LayoutGroup {
public:
    void SetCellSize(const Vector2& size) { cellSize_ = size; }
    void SetCellSpacing(const Vector2& spacing) { cellSpacing_ = spacing; }
    /// A fixed number of columns; 0 fits as many as the width allows.
    void SetColumns(int columns) { columns_ = columns < 0 ? 0 : columns; }

    void FitSize() override;
    void Arrange() override;

private:
    int Columns() const;

    Vector2 cellSize_{100.0f, 100.0f};
    Vector2 cellSpacing_{0.0f, 0.0f};
    int columns_ = 0;
};

}  // namespace skarveld
