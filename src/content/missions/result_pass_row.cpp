/*
 * Builds one row of widgets on the result panel and hands the pass control pointers to the parts
 * that change. Two badges share the left end, the level stands beside them and the experience
 * fills the right end. The level and the experience start empty, so their content has to come
 * through those pointers.
 */
#include "content/missions/result_pass_row.h"

#include "content/screens/screen_text.h"
#include "garage/game_pass_control.h"
#include "platform/widgets/image.h"
#include "platform/widgets/rect_transform.h"
#include "ui/game_ui_controller.h"

namespace skarveld {

namespace {
constexpr float kRowTop = -315.0f;   // canvas units from the panel's top, just above the level bar
constexpr float kRowWidth = 600.0f;  // as wide as the level bar
constexpr float kRowHeight = 40.0f;
constexpr float kBadgeWidth = 110.0f;
constexpr float kTextSize = 30.0f;
constexpr float kBadgeTextSize = 22.0f;
constexpr float kGap = 14.0f;  // between the badge and the level
const Color kGoldInk = Color::Bytes(40, 28, 0);
const Color kSilver = Color::Bytes(190, 198, 210);

RectTransform& Box(Component& component) { return RectTransform::Of(component.GameObject()); }

/// A small rounded badge with a word of the table on it.
Object& Badge(Object& row, const char* name, const char* wordId, const Color& fill, const Color& ink) {
    Image& badge = Widgets::MakeImage(row, name, fill, kRowHeight * 0.5f);
    badge.SetRaycastTarget(false);
    Box(badge).Place({0.0f, 0.5f}, {kBadgeWidth * 0.5f, 0.0f}, {kBadgeWidth, kRowHeight});
    Text& word = Word(badge.GameObject(), "Text", wordId, kBadgeTextSize, TextAlign::Center, ink, true);
    Box(word).Stretch(8.0f, 0.0f, 8.0f, 0.0f);
    return badge.GameObject();
}
}  // namespace

void BuildResultPassRow(GameUiController& ui, GamePassControl& pass) {
    Object* panel = ui.FinalPanel.Get();
    // Without a result panel nothing is built, and the pass control's fields stay as they were.
    if (panel == nullptr) return;
    Object& row = Widgets::MakeWidget(*panel, "PassRow").GameObject();
    RectTransform::Of(row).Place({0.5f, 1.0f}, {0.0f, kRowTop}, {kRowWidth, kRowHeight});
    pass.FinishGoldPass = &Badge(row, "FinishGoldPass", "GOLD", Theme::kGold, kGoldInk);
    Object& silver = Badge(row, "FinishSilverPass", "FREE", kSilver, kGoldInk);
    // This badge lies exactly over the gold one, so one of the two has to be hidden; gold is the
    // one shown at first.
    silver.SetActive(false);
    pass.FinishSilverPass = &silver;

    Text& level = Label(row, "FinishLevelText", "", kTextSize, TextAlign::Left, Theme::kText, true);
    // Place centres the box on the offset: 110 + 14 + 100 = 224 with a width of 200 puts the left
    // edge at 124, one gap past the badge.
    Box(level).Place({0.0f, 0.5f}, {kBadgeWidth + kGap + 100.0f, 0.0f}, {200.0f, kRowHeight});
    pass.FinishLevelText = &level;
    Text& experience = Label(row, "FinishExpText", "", kTextSize, TextAlign::Right, Theme::kTextDim);
    Box(experience).Place({1.0f, 0.5f}, {-130.0f, 0.0f}, {260.0f, kRowHeight});
    pass.FinishExpText = &experience;
}

}  // namespace skarveld
