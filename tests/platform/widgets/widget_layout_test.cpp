/*
 * Checks where anchors, pivots, margins and layout groups put widgets, against rectangles worked
 * out by hand. Widgets are built under `Root()`, a layout pass or a render follows, and only then
 * are positions or pixels read. The expected values take a canvas 1080 units high whose origin is
 * at the bottom left with y pointing up. The `TEST_P` cases run at three window shapes, because
 * the canvas width follows the window's aspect.
 */
#include <gtest/gtest.h>

#include "platform/widgets/layout_group.h"
#include "widget_fixture.h"

namespace skarveld::testing {
namespace {

struct WindowShape {
    int width;
    int height;
};

class WidgetLayoutAtSize : public WidgetFixture, public ::testing::WithParamInterface<WindowShape> {
protected:
    // gtest sets the parameter before it constructs the fixture, so `GetParam()` is usable here.
    WidgetLayoutAtSize() : WidgetFixture(GetParam().width, GetParam().height) {}
};

TEST_P(WidgetLayoutAtSize, AnchorsPlaceThePivotInCanvasUnits) {
    // 1280x720 gives 1920 and 1024x768 gives 1440. The float factor comes first, so the division
    // is not an integer one.
    float width = 1080.0f * GetParam().width / GetParam().height;
    ASSERT_FLOAT_EQ(system->CanvasSize().x, width);
    struct Case {
        Vector2 anchor, pivot, position;
        Vector2 expected;  // the pivot on the canvas
    };
    // Expected is anchor times canvas size plus position: for anchor {1, 1} and {-100, -50} that
    // is width - 100 and 1080 - 50 = 1030.
    const Case cases[] = {
        {{0, 0}, {0, 0}, {40, 30}, {40, 30}},
        {{1, 1}, {1, 1}, {-100, -50}, {width - 100, 1030}},
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {width / 2, 540}},
        {{1, 0}, {0.5f, 0.5f}, {-200, 120}, {width - 200, 120}},
        {{0.5f, 1}, {0.5f, 1}, {0, -10}, {width / 2, 1070}},
    };
    for (const Case& c : cases) {
        RectTransform& rect = Widgets::MakeWidget(Root(), "W");
        rect.SetPivot(c.pivot);
        rect.Place(c.anchor, c.position, {200, 80});
        system->RefreshLayout();
        Vector3 at = rect.GameObject().Position();
        EXPECT_NEAR(at.x, c.expected.x, 1e-3f) << c.anchor.x << "," << c.anchor.y;
        EXPECT_NEAR(at.y, c.expected.y, 1e-3f) << c.anchor.x << "," << c.anchor.y;
        Rect r = rect.CanvasRect();
        // The rectangle starts at its lower left corner, so the pivot's share of the size comes
        // off: pivot {1, 1} lies 200 right of and 80 above it.
        EXPECT_NEAR(r.x, c.expected.x - c.pivot.x * 200, 1e-3f);
        EXPECT_NEAR(r.y, c.expected.y - c.pivot.y * 80, 1e-3f);
    }
}

TEST_P(WidgetLayoutAtSize, StretchedPanelsKeepTheirMarginsAndChildrenFollow) {
    RectTransform& panel = Widgets::MakeWidget(Root(), "Panel");
    // The margins run left, bottom, right, top: the height is 1080 - 50 - 150 = 880.
    panel.Stretch(100, 50, 200, 150);
    RectTransform& corner = Widgets::MakeWidget(panel.GameObject(), "Corner");
    corner.SetPivot({1, 1});
    corner.Place({1, 1}, {-10, -10}, {60, 60});
    system->RefreshLayout();
    float width = system->CanvasSize().x;
    EXPECT_EQ(panel.CanvasRect(), (Rect{100, 50, width - 300, 880}));
    Vector3 at = corner.GameObject().Position();
    // The panel's top right corner is (width - 200, 930), and the child's offset takes 10 off
    // each.
    EXPECT_NEAR(at.x, width - 210, 1e-3f);
    EXPECT_NEAR(at.y, 920, 1e-3f);
}

TEST_P(WidgetLayoutAtSize, DrawsWhereTheAnchorsSay) {
    float width = system->CanvasSize().x;
    Box(Root(), "Red", {width - 60, 1020}, {80, 80}, Color(1, 0, 0, 1));
    system->Render();
    Vector2 inside = system->CanvasToWindow({width - 60, 1020});
    Color drawn = system->PixelAt(static_cast<int>(inside.x), static_cast<int>(inside.y));
    EXPECT_NEAR(drawn.r, 1.0f, 0.01f);
    EXPECT_NEAR(drawn.g, 0.0f, 0.01f);
    // This point is 60 units left of the box's own, more than half its width of 80, so nothing may
    // be drawn there.
    Vector2 outside = system->CanvasToWindow({width - 120, 1020});
    EXPECT_EQ(system->PixelAt(static_cast<int>(outside.x), static_cast<int>(outside.y)).a, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Shapes, WidgetLayoutAtSize,
                         ::testing::Values(WindowShape{1280, 720}, WindowShape{1024, 768}, WindowShape{2560, 1080}));

using WidgetLayoutGroups = WidgetFixture;

TEST_F(WidgetLayoutGroups, ColumnStacksFromTheTopAndFitsItsContent) {
    RectTransform& column = Widgets::MakeWidget(Root(), "Column");
    column.SetPivot({0, 1});
    // The top edge sits at 1080 - 100 = 980. With the pivot on that edge, fitting the height grows
    // the column downwards.
    column.Place({0, 1}, {100, -100}, {300, 10});
    auto& group = column.GameObject().AddComponent<ColumnLayoutGroup>();
    group.SetPadding({10, 10, 20, 20});
    group.SetSpacing(5);
    group.SetStretchAcross(true);
    group.SetFitToContent(true);
    std::vector<RectTransform*> rows;
    for (float height : {40.0f, 60.0f, 30.0f}) {
        rows.push_back(&Widgets::MakeWidget(column.GameObject(), "Row"));
        rows.back()->SetSizeDelta({50, height});
    }
    // An inactive child must add neither height nor spacing: the expected total of 180 has just
    // two gaps of 5.
    Widgets::MakeWidget(column.GameObject(), "Hidden").GameObject().SetActive(false);
    system->RefreshLayout();
    EXPECT_FLOAT_EQ(column.Size().y, 20 + 40 + 5 + 60 + 5 + 30 + 20);
    float top = 980 - 20;
    for (RectTransform* row : rows) {
        Rect r = row->CanvasRect();
        EXPECT_FLOAT_EQ(r.x, 110);
        EXPECT_FLOAT_EQ(r.width, 280);
        EXPECT_FLOAT_EQ(r.y + r.height, top);
        top -= r.height + 5;
    }
}

TEST_F(WidgetLayoutGroups, GridWrapsIntoRows) {
    RectTransform& grid = Widgets::MakeWidget(Root(), "Grid");
    grid.SetPivot({0, 1});
    grid.Place({0, 1}, {0, 0}, {330, 400});
    auto& group = grid.GameObject().AddComponent<GridLayoutGroup>();
    group.SetCellSize({100, 50});
    group.SetCellSpacing({10, 10});
    std::vector<RectTransform*> cells;
    cells.reserve(5);
    for (int i = 0; i < 5; ++i) cells.push_back(&Widgets::MakeWidget(grid.GameObject(), "Cell"));
    system->RefreshLayout();
    // Three cells fit across 330 units; the fourth starts the second row.
    EXPECT_EQ(cells[2]->CanvasRect(), (Rect{220, 1030, 100, 50}));
    // The first row starts at 1080 - 50 = 1030, the second a gap and a cell lower, at 1030 - 10 -
    // 50 = 970.
    EXPECT_EQ(cells[3]->CanvasRect(), (Rect{0, 970, 100, 50}));
}

}  // namespace
}  // namespace skarveld::testing
