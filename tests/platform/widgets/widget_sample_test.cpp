/*
 * Builds a complete settings screen in code and checks that it holds together at three window
 * shapes. `Build()` has to run first, since it creates the widgets and sets `panel`, through which
 * the test finds the rest. The engine then ticks so that the panel's entrance can play before
 * rectangles are compared and glyphs counted. Last, the test taps, hovers and types, and saves the
 * result as a picture.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/widgets/animation.h"
#include "platform/widgets/layout_group.h"
#include "widget_fixture.h"

namespace skarveld::testing {
namespace {

/// A settings screen that uses every kind of control in the shared look; it is also written to a
/// picture beside the game's binary, for a person to look at.
class WidgetSample : public WidgetFixture, public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    WidgetSample() : WidgetFixture(GetParam().first, GetParam().second) {}

    // Lays out the screen under `Root()`. The names "Controls", "Words" and "Buttons" are looked
    // up again by the test, so they must change together.
    void Build() {
        Image& shade = Widgets::MakeImage(Root(), "Backdrop", Color::Bytes(8, 12, 32));
        RectTransform::Of(shade.GameObject()).Stretch();
        // The callback captures nothing, so it can be run after `Build()` has returned.
        shade.SetDrawCallback([](Painter& painter, const Rect& local) {
            // A night sky with a glow on the horizon, so that the translucent panel has something to show.
            painter.Rectangle(local);
            painter.SetColor(Color::Bytes(8, 12, 32));
            painter.Fill();
            constexpr int kBands = 40;
            for (int i = 0; i < kBands; ++i) {
                float t = static_cast<float>(i) / kBands;
                // The bands all start at `local.y` and get shorter, from 55% of the height down to
                // about 1.4%. Their faint colours add up where they overlap, so the glow is
                // strongest along that edge.
                painter.Rectangle({local.x, local.y, local.width, local.height * 0.55f * (1.0f - t)});
                painter.SetColor(Color::Bytes(110, 40, 170, 5));
                painter.Fill();
            }
        });

        panel = &Widgets::MakePanel(Root(), "Settings Panel");
        RectTransform& panelRect = RectTransform::Of(panel->GameObject());
        // The narrowest canvas, 1440 units at 1024x768, leaves 100 on each side of the panel; the
        // height of 1080 leaves 60 above and below.
        panelRect.Place({0.5f, 0.5f}, {0, 0}, {1240, 960});
        panel->GameObject().AddComponent<AppearAnimation>().SetStyle(AppearStyle::Pop);
        Object& p = panel->GameObject();

        Text& title = Widgets::MakeText(p, "Title", "Settings", Theme::kTitleSize);
        title.SetBold(true);
        RectTransform::Of(title.GameObject()).Place({0, 1}, {330, -70}, {560, 80});
        Text& coins = Widgets::MakeText(p, "Coins", "12,450", Theme::kBodySize, TextAlign::Right);
        coins.SetColor(Theme::kGold);
        coins.SetBold(true);
        RectTransform::Of(coins.GameObject()).Place({1, 1}, {-150, -70}, {160, 60});
        Text& coin = Widgets::MakeIcon(p, "Coin Icon", "monetization_on", 44);
        coin.SetColor(Theme::kGold);
        RectTransform::Of(coin.GameObject()).Place({1, 1}, {-44, -70}, {48, 48});

        RectTransform& left = Widgets::MakeWidget(p, "Controls");
        left.SetPivot({0, 1});
        // Covers x 50 to 590 inside the panel and ends 960 - 140 - 560 = 260 above its bottom
        // edge, clear of the button row.
        left.Place({0, 1}, {50, -140}, {540, 560});
        auto& column = left.GameObject().AddComponent<ColumnLayoutGroup>();
        // Seven children make six gaps, 132 units; with three captions of 30 that leaves 338 of
        // the 560 for the four controls.
        column.SetSpacing(22);
        column.SetStretchAcross(true);
        auto caption = [&](const char* name, const char* text) {
            Text& label = Widgets::MakeText(left.GameObject(), name, text, Theme::kSmallSize);
            label.SetColor(Theme::kTextDim);
            // The width of 0 is only a placeholder, as the column stretches its children across.
            RectTransform::Of(label.GameObject()).SetSize({0, 30});
        };
        caption("Volume Caption", "Music volume");
        Widgets::MakeSlider(left.GameObject(), "Volume", 0, 1, 0.65f);
        Widgets::MakeToggle(left.GameObject(), "Rain", "Rain on the windscreen", true);
        caption("Language Caption", "Language");
        Widgets::MakeDropdown(left.GameObject(), "Language", {"English", "Deutsch", "Русский", "العربية"});
        caption("Name Caption", "Driver name");
        Widgets::MakeInputField(left.GameObject(), "Driver Name", "Type your name");

        RectTransform& right = Widgets::MakeWidget(p, "Words");
        right.SetPivot({1, 1});
        // Covers x 630 to 1190 inside the panel, 40 units clear of the controls on the left.
        right.Place({1, 1}, {-50, -140}, {560, 560});
        Image& card = right.GameObject().AddComponent<Image>();
        card.SetColor(Color(1, 1, 1, 0.05f));
        card.SetCornerRadius(Theme::kControlRadius);
        auto& lines = right.GameObject().AddComponent<ColumnLayoutGroup>();
        // Six lines of 72, five gaps of 12 and 48 of padding come to 540, which fits the card's
        // 560. A seventh line would not.
        lines.SetPadding({28, 28, 24, 24});
        lines.SetSpacing(12);
        lines.SetStretchAcross(true);
        // The second string is only tested for being non-empty, which aligns the line to the
        // right.
        const char* words[][2] = {{"Garage", ""},           {"Гараж и тюнинг", ""},         {"المرآب والتعديل", "ar"},
                                  {"โรงรถและการแต่งรถ", ""}, {"ガレージとチューニング", ""}, {"车库与改装", ""}};
        for (auto& word : words) {
            Text& line = Widgets::MakeText(right.GameObject(), "Line", word[0], Theme::kBodySize);
            // A line has 560 - 2 * 28 = 504 units of width, so a longer wording has to shrink
            // instead of running out of the card.
            line.SetShrinkToFit(true, 12);
            if (word[1][0] != '\0') line.SetAlignment(TextAlign::Right);
            RectTransform::Of(line.GameObject()).SetSize({0, 72});
        }

        RectTransform& buttons = Widgets::MakeWidget(p, "Buttons");
        buttons.SetPivot({0.5f, 0});
        buttons.SetAnchors({0, 0}, {1, 0});
        // The anchors span the panel's width, so the size is relative to it: 1240 - 100 = 1140,
        // which leaves 50 at each end.
        buttons.SetSizeDelta({-100, Theme::kControlHeight});
        buttons.SetAnchoredPosition({0, 50});
        auto& row = buttons.GameObject().AddComponent<RowLayoutGroup>();
        row.SetSpacing(24);
        // The three buttons split what the two gaps leave: (1140 - 48) / 3 = 364 units each.
        row.SetShareLength(true);
        row.SetStretchAcross(true);
        Widgets::MakeButton(buttons.GameObject(), "Back", "Back", "arrow_back", ButtonStyle::Quiet);
        Widgets::MakeButton(buttons.GameObject(), "Shop", "Coin shop", "shopping_cart", ButtonStyle::Gold);
        Widgets::MakeButton(buttons.GameObject(), "Drive", "Drive", "play_arrow", ButtonStyle::Accent);
    }

    // Null until `Build()` has run; the fixture never deletes it.
    Image* panel = nullptr;
};

TEST_P(WidgetSample, FitsWithoutOverlapAtEveryShape) {
    Build();
    // Half a second of frames, so that layout and the pop animation have run before anything is
    // measured.
    for (int i = 0; i < 30; ++i) engine.Tick(1.0f / 60);
    Rect panelRect = RectTransform::Of(panel->GameObject()).CanvasRect();
    EXPECT_GE(panelRect.x, 0.0f);
    EXPECT_LE(panelRect.x + panelRect.width, system->CanvasSize().x);
    // Every control lies inside the panel, and no two siblings overlap.
    std::vector<std::pair<std::string, Rect>> parts;
    for (const char* group : {"Controls", "Words", "Buttons"}) {
        // Only direct children are collected, so a label inside a button is not compared with its
        // own button. All three groups share one list, so controls are also checked against the
        // words and the buttons.
        for (Object* child : panel->GameObject().Find(group)->Children()) {
            parts.emplace_back(child->Name(), RectTransform::Of(*child).CanvasRect());
        }
    }
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const Rect& a = parts[i].second;
        EXPECT_TRUE(a.x >= panelRect.x && a.x + a.width <= panelRect.x + panelRect.width && a.y >= panelRect.y &&
                    a.y + a.height <= panelRect.y + panelRect.height)
            << parts[i].first;
        for (std::size_t j = i + 1; j < parts.size(); ++j) {
            const Rect& b = parts[j].second;
            // A gap on either axis is enough, and edges that merely touch count as apart.
            bool apart = a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y || b.y + b.height <= a.y;
            EXPECT_TRUE(apart) << parts[i].first << " overlaps " << parts[j].first;
        }
    }
    // This reaches the texts nested inside controls too, and covers the word list's Cyrillic,
    // Arabic, Thai, Japanese and Chinese.
    for (Text* text : panel->GameObject().GetComponentsInChildren<Text>()) {
        EXPECT_EQ(text->MissingGlyphCount(), 0) << text->GetText();
    }
    EXPECT_TRUE(system->Tap("Rain"));
    EXPECT_FALSE(system->Tap("Drive"));  // nobody has wired it yet

    // Hover the accent button so that the picture shows a lit state too.
    system->PointerMove(WidgetSystem::kMousePointerId, *system->WindowCentreOf(*system->FindWidget("Drive")));
    // The tap comes before the typing because it gives the field the focus that receives the text.
    system->Tap("Driver Name");
    system->TextInput("Tavessa");
    // A second tap undoes the first, so the picture shows the toggle as `Build()` set it.
    system->Tap("Rain");
    for (int i = 0; i < 10; ++i) engine.Tick(1.0f / 60);
    // The window size goes into the file name, as in widgets_sample_1024x768.png, so the three
    // runs don't overwrite each other's picture.
    auto name = std::to_string(GetParam().first) + "x" + std::to_string(GetParam().second);
    std::filesystem::path picture =
        std::filesystem::path(SKARVELD_BINARY).parent_path() / ("widgets_sample_" + name + ".png");
    EXPECT_TRUE(system->SavePng(picture));
}

INSTANTIATE_TEST_SUITE_P(Shapes, WidgetSample,
                         ::testing::Values(std::pair{1920, 1080}, std::pair{1024, 768}, std::pair{2560, 1080}));

}  // namespace
}  // namespace skarveld::testing
