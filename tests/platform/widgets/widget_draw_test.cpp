/*
 * Renders widgets into a window buffer and judges them by the pixels that come out, not just by
 * their stored values. A test places widgets at canvas coordinates, then measures the bounds of
 * the visible ink or samples single pixels, converting from canvas to window first. Ink is
 * measured over the whole window, so tests that loop over cases destroy their widgets before the
 * next round.
 */
#include <gtest/gtest.h>

#include "platform/widgets/layout_group.h"
#include "widget_fixture.h"

namespace skarveld::testing {
namespace {

using WidgetDrawing = WidgetFixture;

// Allows a pixel of overhang on each side, since smoothed edges and fractional positions may spill
// that far. An empty rectangle can pass too, which is why the label test checks the ink's width
// separately.
bool Inside(const Rect& inner, const Rect& outer, float slack = 1.0f) {
    return inner.x >= outer.x - slack && inner.y >= outer.y - slack &&
           inner.x + inner.width <= outer.x + outer.width + slack &&
           inner.y + inner.height <= outer.y + outer.height + slack;
}

TEST_F(WidgetDrawing, ShrinkToFitKeepsLongLabelsInsideTheirBox) {
    // The German word has no space to break at, so wrapping alone cannot make it fit, while the
    // Russian label can be split in two.
    for (const char* label : {"Geschwindigkeitsbegrenzungsüberschreitung", "Достопримечательности города"}) {
        for (bool wrap : {false, true}) {
            RectTransform& box = Widgets::MakeWidget(Root(), "Box");
            box.Place({0, 0}, {600, 540}, {300, 70});
            Text& text = Widgets::MakeText(box.GameObject(), "Label", label, 40);
            text.SetWrap(wrap);
            Rect window = WindowRect(box.CanvasRect());
            // Unshrunk the label spills out, which shows that the check below can fail.
            EXPECT_FALSE(Inside(InkBounds(), window)) << label;
            text.SetShrinkToFit(true, 6);
            Rect ink = InkBounds();
            EXPECT_GT(ink.width, 0.0f);
            EXPECT_TRUE(Inside(ink, window)) << label << " wrap " << wrap;
            EXPECT_LT(text.ShownFontSize(), 40.0f);
            // Without this the next label's ink would be measured together with this one's.
            box.GameObject().Destroy();
        }
    }
}

TEST_F(WidgetDrawing, SixScriptsRenderRealGlyphs) {
    const char* lines[] = {"Garage", "Гараж", "المرآب", "โรงรถ", "ガレージ", "车库"};
    for (const char* line : lines) {
        Text& text = Widgets::MakeText(Root(), "Line", line, 60, TextAlign::Center);
        RectTransform::Of(text.GameObject()).Place({0, 0}, {600, 540}, {600, 120});
        EXPECT_EQ(text.MissingGlyphCount(), 0) << line;
        Rect ink = InkBounds();
        EXPECT_GT(ink.width, 40.0f) << line;
        EXPECT_GT(ink.height, 15.0f) << line;
        text.GameObject().Destroy();
    }
}

TEST_F(WidgetDrawing, ArabicJoinsAndRunsRightToLeft) {
    Text& joined = Widgets::MakeText(Root(), "Joined", "سلام", 60);
    // U+200C is the zero width non-joiner. Put between the letters, it keeps them in their
    // isolated forms without adding a visible character.
    Text& apart = Widgets::MakeText(Root(), "Apart", "س\u200Cل\u200Cا\u200Cم", 60);
    // Joined letters take their connected forms, which are narrower than the isolated ones.
    EXPECT_LT(joined.TextSize().x, apart.TextSize().x * 0.9f);
    // Caret positions count in reading order, so index 0 is the start of the word: the right end
    // in Arabic, the left end in Latin.
    EXPECT_GT(joined.CaretX(0), joined.CaretX(joined.Length()));
    Text& latin = Widgets::MakeText(Root(), "Latin", "Road", 60);
    EXPECT_LT(latin.CaretX(0), latin.CaretX(latin.Length()));
    latin.SetDirection(TextDirection::RightToLeft);
    latin.SetText("Road 66!");
    EXPECT_EQ(latin.MissingGlyphCount(), 0);
}

TEST_F(WidgetDrawing, AlignmentPutsTextAtTheRightEdge) {
    struct Case {
        TextAlign align;
        float expectedShare;  // where the ink's centre lies across the box
    };
    // Left and right mean the sides of the box, not the start and end of the line, so the Arabic
    // word must land where the Latin one does.
    for (Case c : {Case{TextAlign::Left, 0.1f}, Case{TextAlign::Center, 0.5f}, Case{TextAlign::Right, 0.9f}}) {
        for (const char* line : {"Go", "اذهب"}) {
            RectTransform& box = Widgets::MakeWidget(Root(), "Box");
            box.Place({0, 0}, {600, 540}, {800, 100});
            Widgets::MakeText(box.GameObject(), "Label", line, 50, c.align);
            Rect window = WindowRect(box.CanvasRect());
            Rect ink = InkBounds();
            // Share of the box's width at which the ink's centre lies. With an 800 unit box and a
            // tolerance of 0.1, left-aligned ink must be centred in the first 160 units.
            float share = (ink.x + ink.width * 0.5f - window.x) / window.width;
            EXPECT_NEAR(share, c.expectedShare, 0.1f) << line;
            box.GameObject().Destroy();
        }
    }
}

TEST_F(WidgetDrawing, FillAndAlphaStayWithinZeroToOne) {
    Image& bar = Box(Root(), "Bar", {600, 540}, {400, 100}, Color(0, 1, 0, 1));
    bar.SetFillMethod(FillMethod::Horizontal);
    struct Case {
        float amount;
        float kept;
    };
    for (Case c : {Case{0.5f, 0.5f}, Case{1.7f, 1.0f}, Case{-0.3f, 0.0f}}) {
        bar.SetFillAmount(c.amount);
        EXPECT_EQ(bar.FillAmount(), c.kept);
        Rect ink = InkBounds();
        // Half of 400 units is 200, scaled to window pixels. At a fill of 0 nothing is drawn, and
        // the empty ink bounds give the width 0.
        EXPECT_NEAR(ink.width, c.kept * 400 * system->PixelsPerUnit(), 1.5f) << c.amount;
    }
    bar.SetAlpha(4.0f);
    EXPECT_EQ(bar.Alpha(), 1.0f);
    // Every channel is limited on its own: 2 becomes 1, -1 becomes 0, 0.5 stays, and the alpha of
    // -2 becomes 0.
    bar.SetColor(Color(2, -1, 0.5f, -2));
    EXPECT_EQ(bar.GetColor(), Color(1, 0, 0.5f, 0));
}

TEST_F(WidgetDrawing, RadialFillSweepsClockwiseFromTheTop) {
    Image& dial = Box(Root(), "Dial", {600, 540}, {200, 200});
    dial.SetFillMethod(FillMethod::Radial);
    dial.SetFillAmount(0.25f);
    // PixelAt reads the last rendered picture, so rendering has to come first.
    system->Render();
    auto alphaAt = [&](const Vector2& canvasPoint) {
        Vector2 p = system->CanvasToWindow(canvasPoint);
        return system->PixelAt(static_cast<int>(p.x), static_cast<int>(p.y)).a;
    };
    // The dial spans 500 to 700 across and 440 to 640 up, with canvas y growing upwards. A quarter
    // turn clockwise from the top covers just the upper right.
    EXPECT_GT(alphaAt({650, 590}), 0.5f);  // upper right quarter
    EXPECT_EQ(alphaAt({550, 590}), 0.0f);  // upper left
    EXPECT_EQ(alphaAt({650, 490}), 0.0f);  // lower right
}

TEST_F(WidgetDrawing, MaskClipsDrawingOfChildren) {
    Image& window = Box(Root(), "Window", {600, 540}, {200, 200}, Color(0, 0, 1, 1));
    // With the mask's own graphic hidden, the ink comes from the child alone. A visible blue panel
    // would fill the same area and hide a child that was not drawn.
    window.GameObject().AddComponent<Mask>().SetShowMaskGraphic(false);
    Image& wide = Box(window.GameObject(), "Wide", {100, 100}, {800, 100}, Color(1, 0, 0, 1));
    (void)wide;
    Rect ink = InkBounds();
    EXPECT_TRUE(Inside(ink, WindowRect(RectTransform::Of(window.GameObject()).CanvasRect())));
    // The child is 800 units wide and only the mask's 200 remain visible.
    EXPECT_NEAR(ink.width, 200 * system->PixelsPerUnit(), 1.5f);
}

TEST_F(WidgetDrawing, SpriteAndDrawingCallbackPaintTheirRectangles) {
    // Four bytes per pixel, so these eight bytes make an image of 2 by 1. Asking for 3 by 1 would
    // need twelve, and FromRgba answers with null.
    std::vector<std::uint8_t> pixels = {255, 0, 0, 255, 0, 0, 255, 255};  // red left, blue right
    Image& picture = Box(Root(), "Picture", {400, 540}, {200, 100});
    picture.SetSprite(Sprite::FromRgba(2, 1, pixels));
    EXPECT_EQ(Sprite::FromRgba(3, 1, pixels), nullptr);
    Image& drawn = Box(Root(), "Drawn", {1000, 540}, {200, 200});
    drawn.SetDrawCallback([](Painter& painter, const Rect& local) {
        // The radius is a quarter of the 200 unit width, so 50 units around the centre. The corner
        // sampled at the end lies 90 units away on both axes.
        painter.Circle(local.Center(), local.width * 0.25f);
        painter.SetColor(Color(0, 1, 0, 1));
        painter.Fill();
    });
    system->Render();
    auto at = [&](const Vector2& canvasPoint) {
        Vector2 p = system->CanvasToWindow(canvasPoint);
        return system->PixelAt(static_cast<int>(p.x), static_cast<int>(p.y));
    };
    // The picture runs from 300 to 500. Both samples sit near its ends, away from the middle where
    // red and blue may blend.
    EXPECT_GT(at({320, 540}).r, 0.9f);
    EXPECT_GT(at({480, 540}).b, 0.9f);
    EXPECT_GT(at({1000, 540}).g, 0.9f);
    EXPECT_EQ(at({1090, 630}).a, 0.0f);  // the callback's circle leaves the corners empty
}

}  // namespace
}  // namespace skarveld::testing
