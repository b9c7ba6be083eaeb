/*
 * Builds the rows of the phone's mission page from the points held by the scene's
 * RacePointManager. For each point it looks up the mode's colour and glyph, paints or reuses that
 * mode's tile, and adds a row whose MissionButton is given the point and the widgets that show it.
 * Both the manager with its points and the phone's mission panel must exist before this runs.
 */
#include "content/missions/mission_list.h"

#include <string>
#include <vector>

#include "content/missions/mission_looks.h"
#include "content/phone/phone_screens.h"
#include "content/screens/screen_text.h"
#include "missions/mission_button.h"
#include "missions/race_point.h"
#include "missions/race_point_manager.h"
#include "platform/scene/scene.h"
#include "platform/widgets/image.h"
#include "platform/widgets/rect_transform.h"
#include "platform/widgets/selectable.h"
#include "platform/widgets/sprite_painting.h"
#include "ui/game_ui_controller.h"

namespace skarveld {

namespace {
// Canvas units.
constexpr float kRowHeight = 112.0f;
constexpr float kPicture = 84.0f;
constexpr float kIndexWidth = 46.0f;
constexpr float kMarkSize = 52.0f;
constexpr float kRowRadius = 22.0f;
constexpr int kPicturePixels = 96;  // px of a mode picture's side
constexpr Color kRowFill = Color::Bytes(255, 255, 255, 22);
constexpr Color kDoneGreen = Color::Bytes(52, 199, 89);

/// The tile under a mode's glyph: its colour, lit from the top, with a soft rim.
std::shared_ptr<Sprite> PaintModeTile(const Color& color) {
    constexpr float kSide = static_cast<float>(kPicturePixels);
    // Flat stripes that stand in for a smooth gradient.
    constexpr int kBands = 24;
    constexpr float kShade = 0.45f;  // brightness of the tile's foot against its top
    return PaintSprite(kPicturePixels, kPicturePixels, [&](Painter& p) {
        for (int i = 0; i < kBands; ++i) {
            float t = static_cast<float>(i) / (kBands - 1);
            // t is 0 at the foot, where the colour is darkened to 0.45, and 1 at the full colour.
            p.SetColor(Lerp(Color(color.r * kShade, color.g * kShade, color.b * kShade), color, t));
            // Stripes start 96 / 23, about 4.2 px, apart and are 5 px tall, so neighbours overlap
            // and no seam shows between them.
            p.Rectangle({0.0f, kSide * t, kSide, kSide / kBands + 1.0f});
            p.Fill();
        }
        p.SetColor(Color(1.0f, 1.0f, 1.0f, 0.25f));
        p.Circle({kSide * 0.5f, kSide * 0.5f}, kSide * 0.36f);
        p.Stroke(3.0f);
    });
}

RectTransform& Rect(Component& component) { return RectTransform::Of(component.GameObject()); }

// Lays out one row from left to right: index, mode picture, mode name above the reward, and the
// mark at the right edge. The texts start empty, and the row's MissionButton receives a pointer to
// each part that depends on the mission.
void AddRow(Object& list, RacePoint& point, const std::shared_ptr<Sprite>& tile, const char* glyph) {
    Image& back = Widgets::MakeImage(list, "Mission " + std::to_string(point.RaceId), kRowFill, kRowRadius);
    Rect(back).SetSizeDelta({0.0f, kRowHeight});
    Object& row = back.GameObject();
    MissionButton& entry = row.AddComponent<MissionButton>();
    entry.MissionInfo = &point;
    Button& button = row.AddComponent<Button>();
    button.SetTargetGraphic(&back);
    // The captured reference is to the component, which sits on the same row object as the button,
    // so it stays valid after this function returns.
    button.OnClick().AddListener([&entry] { entry.GoRacePoint(); });

    Text& index = Label(row, "MissionIndexText", "", 30.0f, TextAlign::Center, Theme::kTextDim, true);
    Rect(index).Place({0.0f, 0.5f}, {8.0f + kIndexWidth * 0.5f, 0.0f}, {kIndexWidth, 50.0f});
    entry.MissionIndexText = &index;

    // The tile is stored on the point; the picture made below starts plain white.
    point.RaceModeSprite = tile;
    Image& picture = Widgets::MakeImage(row, "MissionModeImage", Color::White(), 20.0f);
    // Graphics lying on the row take no taps, so that a tap on them reaches the row's background
    // and its button.
    picture.SetRaycastTarget(false);
    Rect(picture).Place({0.0f, 0.5f}, {8.0f + kIndexWidth + kPicture * 0.5f, 0.0f}, {kPicture, kPicture});
    Text& icon = Widgets::MakeIcon(picture.GameObject(), "Glyph", glyph, kPicture * 0.55f);
    icon.SetRaycastTarget(false);
    Rect(icon).Stretch();
    entry.MissionModeImage = &picture;

    // Adds up to 156 units, just right of the picture; the right inset of 76 keeps the texts clear
    // of the mark.
    constexpr float kTextLeft = 8.0f + kIndexWidth + kPicture + 18.0f;
    constexpr float kTextRight = kMarkSize + 24.0f;
    Text& mode = Label(row, "MissionModeText", "", 32.0f, TextAlign::Left, Theme::kText, true);
    // The two texts share the row's 112 units: the mode takes 52 to 102 above the foot, the reward
    // 10 to 52.
    Rect(mode).Stretch(kTextLeft, kRowHeight * 0.5f - 4.0f, kTextRight, 10.0f);
    entry.MissionModeText = &mode;
    Text& coin = Widgets::MakeIcon(row, "Coin", "monetization_on", 30.0f);
    coin.SetColor(Theme::kGold);
    coin.SetRaycastTarget(false);
    Rect(coin).Place({0.0f, 0.0f}, {kTextLeft + 16.0f, kRowHeight * 0.3f}, {34.0f, 34.0f});
    Text& reward = Label(row, "MissionRewardText", "", 30.0f, TextAlign::Left, Theme::kGold, true);
    Rect(reward).Stretch(kTextLeft + 40.0f, 10.0f, kTextRight, kRowHeight * 0.5f + 4.0f);
    entry.MissionRewardText = &reward;

    // The way there, under the done mark that covers it once the mission was won.
    Text& go = Widgets::MakeIcon(row, "Go", "chevron_right", kMarkSize);
    go.SetColor(Theme::kTextDim);
    go.SetRaycastTarget(false);
    Rect(go).Place({1.0f, 0.5f}, {-kMarkSize * 0.5f - 14.0f, 0.0f}, {kMarkSize, kMarkSize});
    // Has the same place and size as the chevron and is made after it, so it hides the chevron
    // when switched on.
    Image& done = Widgets::MakeImage(row, "CompleteImage", kDoneGreen, kMarkSize * 0.5f);
    done.SetRaycastTarget(false);
    Rect(done).Place({1.0f, 0.5f}, {-kMarkSize * 0.5f - 14.0f, 0.0f}, {kMarkSize, kMarkSize});
    Text& check = Widgets::MakeIcon(done.GameObject(), "Check", "check", kMarkSize * 0.7f);
    check.SetRaycastTarget(false);
    Rect(check).Stretch();
    done.GameObject().SetActive(false);
    // Unlike the other parts, this one is handed over as an object, so that the disc and its check
    // are switched on together.
    entry.CompleteImage = &done.GameObject();
}
}  // namespace

// Adds no rows if the scene has no manager or the phone has no mission list. Rows are only ever
// added, so a second call would list the missions twice.
void BuildMissionList(Scene& scene, GameUiController& ui) {
    std::vector<RacePointManager*> managers = scene.FindAll<RacePointManager>(true);
    RacePointManager* manager = managers.empty() ? nullptr : managers.front();
    Object* list = ui.PhoneMissionPanel ? ui.PhoneMissionPanel->FindDeep(PhoneWidgets::kMissionList) : nullptr;
    if (manager == nullptr || list == nullptr) return;
    // One tile for each mode, painted when the first point of that mode comes up and then shared
    // by the others. The mode's number is the index, so it must stay below kModeCount.
    std::shared_ptr<Sprite> tiles[RacePoint::kModeCount];
    for (const Ref<RacePoint>& point : manager->points) {
        const auto mode = static_cast<std::size_t>(point->RacePointMode);
        const ModeLook look = LookOf(point->RacePointMode);
        if (!tiles[mode]) tiles[mode] = PaintModeTile(look.color);
        AddRow(*list, *point, tiles[mode], look.glyph);
    }
}

}  // namespace skarveld
