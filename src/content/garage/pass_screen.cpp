/*
 * Builds the season pass screen in code and returns its GamePassControl. PassBuilder creates the
 * control on an object of its own, lays out a header, a sideways list with a free and a gold
 * reward button per level, and a claim overlay, and stores each widget the control works with in
 * the control's fields. A button's look is a Template, a name and a build function, which is run
 * once for the list and then kept on the button. Clicks reach the control through Ref handles, so
 * no listener depends on the builder, which is gone once BuildGamePass returns. Both the pass and
 * the overlay start hidden.
 */
#include "content/garage/pass_screen.h"
#include "content/screens/screen_text.h"

#include <memory>
#include <string>

#include "car/car_and_upgrades.h"
#include "content/garage/swatch_pictures.h"
#include "content/garage/swatch_sprite.h"
#include "content/screens/screen_widgets.h"
#include "garage/game_pass_buttons.h"
#include "garage/game_pass_control.h"
#include "garage/pass_rewards.h"
#include "localization/ui_localize.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene.h"
#include "platform/system/number_format.h"
#include "platform/widgets/animation.h"
#include "platform/widgets/canvas.h"
#include "platform/widgets/image.h"
#include "platform/widgets/rect_transform.h"
#include "platform/widgets/scroll_view.h"
#include "platform/widgets/selectable.h"
#include "platform/widgets/slider.h"
#include "platform/widgets/text.h"
#include "platform/widgets/theme.h"
#include "platform/widgets/widget_factory.h"

namespace skarveld {

namespace {
// Canvas units throughout; the canvas is 1080 high and at least 1440 wide from 4:3 up.
constexpr int kPassSortOrder = 3;  // over the city's HUD and the garage's pages
// Offsets measured from a top edge are negative downward. The frame is 1080 - 2 * 24 = 1032 high.
// Below the 210 header and above a 30 inset the list keeps 792, and one column needs 86 + 318 + 22
// + 318 = 744. Raising the dot row, button height or track gap by more than 48 in total pushes the
// gold row out of the masked list.
constexpr float kMargin = 24.0f;
constexpr float kHeaderHeight = 210.0f;
constexpr float kTrackLabelWidth = 190.0f;
// A reward button is kColumn - kColumnGap = 228 wide, centred in its column, which leaves 11 on
// either side. Texts inside a button take off another 24 and are 204 wide.
constexpr float kColumn = 250.0f;    // one level's column in the list
constexpr float kColumnGap = 22.0f;  // between two reward buttons side by side
constexpr float kDotRow = 86.0f;     // the band of level dots above the buttons
constexpr float kDotSize = 58.0f;
constexpr float kButtonHeight = 318.0f;
constexpr float kTrackGap = 22.0f;  // between the free and the gold button of a level
constexpr float kPictureSize = 150.0f;
constexpr float kRoundButton = 96.0f;
constexpr float kRoundGlyphShare = 0.5f;
constexpr float kClaimCopyLift = 40.0f;  // the copy sits a little above the middle, under the title

// The first three are the states of a reward button. They are handed to the control in
// PassBuilder's constructor, and kLocked is also the colour each Status image is created with, so
// the two agree before any state is applied.
constexpr Color kLocked = Color::Bytes(44, 48, 66, 235);
constexpr Color kCollectable = Color::Bytes(18, 120, 214);
constexpr Color kCollected = Color::Bytes(28, 78, 58, 235);
constexpr Color kDotIdle = Color::Bytes(255, 255, 255, 40);
constexpr Color kGoldEdge = Color::Bytes(255, 198, 52, 200);
constexpr Color kShade = Color::Bytes(0, 0, 0, 190);
constexpr Color kBackdrop = Color::Bytes(6, 9, 24, 240);

/// The picture and the line that tell what a reward is.
void BuildPrizeFace(Object& root, const PassPrize& prize, Engine& engine) {
    // The face is a 150 square whose top edge lies 24 below the top of the button: its centre is
    // at -24 - 75 = -99. Icon and picture both stretch to fill it, so each kind of prize lines up
    // the same way.
    RectTransform& face = Widgets::MakeWidget(root, "Face");
    face.Place({0.5f, 1.0f}, {0.0f, -24.0f - kPictureSize * 0.5f}, {kPictureSize, kPictureSize});
    auto icon = [&](const char* glyph, const Color& color) {
        Text& mark = Widgets::MakeIcon(face.GameObject(), "Icon", glyph, kPictureSize * 0.62f);
        mark.SetColor(color);
        Rect(mark).Stretch();
    };
    // The drawing is handed to SwatchSprite as a function instead of being done here. It can
    // therefore run after this function has returned, which is why the callers below capture the
    // item number by value and not a reference to prize.
    auto picture = [&](std::function<Picture()> draw) {
        Image& image = Widgets::MakeImage(face.GameObject(), "Picture", Color::White());
        image.SetRaycastTarget(false);
        Rect(image).Stretch();
        image.GameObject().AddComponent<SwatchSprite>().draw = std::move(draw);
    };
    std::string line;
    bool lineIsWord = true;
    switch (prize.kind) {
        // The only kind that leaves line empty, so it gets a dim icon and returns below before a
        // value text is made.
        case PassPrizeKind::Nothing: icon("more_horiz", Theme::kTextDim); break;
        case PassPrizeKind::Coins:
            icon("monetization_on", Theme::kGold);
            line = NumberFormat::Grouped(prize.Value());
            lineIsWord = false;
            break;
        case PassPrizeKind::Wallpapers:
            icon("wallpaper", Theme::kAccent);
            line = "WALLPAPER";
            break;
        case PassPrizeKind::Car: {
            const std::string path = CarParts::CarSpritePath(prize.Value());
            // Not every car needs a sprite among the assets: the path is tested with Has before
            // Load, and a car without one shows the generic car icon instead.
            if (engine.Assets().Has<Sprite>(path)) {
                Image& image = Widgets::MakeImage(face.GameObject(), "Picture", Color::White());
                image.SetRaycastTarget(false);
                image.SetSprite(engine.Assets().Load<Sprite>(path));
                image.SetPreserveAspect(true);
                // The negative insets widen the box by 40 on each side, to 230 by 150. With the
                // aspect kept, a wide car picture can use that width instead of shrinking to fit
                // the square.
                Rect(image).Stretch(-40.0f, 0.0f, -40.0f, 0.0f);
            } else {
                icon("directions_car", Theme::kText);
            }
            line = "CAR";
            break;
        }
        case PassPrizeKind::Wheel:
            picture([item = prize.Value()] { return SwatchPictures::Wheel(item); });
            line = "WHEEL";
            break;
        case PassPrizeKind::Spoiler:
            picture([item = prize.Value()] { return SwatchPictures::Spoiler(item); });
            line = "SPOILER";
            break;
        case PassPrizeKind::Smoke:
            picture([item = prize.Value()] { return SwatchPictures::Smoke(item); });
            line = "SMOKE";
            break;
        case PassPrizeKind::Skin:
            picture([item = prize.Value()] { return SwatchPictures::Skin(item); });
            line = "SKIN";
            break;
    }
    // Coins clear lineIsWord because their line is a formatted number: it goes through Label in
    // larger gold type, while the names go through Word.
    if (line.empty()) return;
    Text& value = lineIsWord ? Word(root, "Value", line, 34.0f, TextAlign::Center, Theme::kText, true)
                             : Label(root, "Value", line, 40.0f, TextAlign::Center, Theme::kGold, true);
    // The line is centred at -24 - 150 - 30 = -204 and is 48 high, so it starts at -180, 6 below
    // the picture.
    Rect(value).Place({0.5f, 1.0f}, {0.0f, -24.0f - kPictureSize - 30.0f}, {kColumn - kColumnGap - 24.0f, 48.0f});
}

/// The look of one reward button, without its pass component: status background, the prize, the two
/// lines of its state and the lock mark.
Template ButtonLook(bool freeTrack, int level, Engine& engine) {
    // The prize is looked up once and copied into the build function, so a later run shows the
    // same reward. The engine is captured by reference and must outlive the template, which
    // RewardButton stores on its component.
    const PassPrize prize = PassRewards::Of(freeTrack, level);
    return {PassButtons::Reward(freeTrack, level), [freeTrack, prize, &engine](Object& root) {
                RectTransform& rect = Rect(root);
                // The look sets only its size. Anchors and position are left to whoever builds it,
                // so the same look can stand in the list or under another parent.
                rect.SetSizeDelta({kColumn - kColumnGap, kButtonHeight});
                Image& status = Widgets::MakeImage(root, "Status", kLocked, Theme::kControlRadius);
                status.SetRaycastTarget(false);
                if (!freeTrack) status.SetOutline(kGoldEdge, 3.0f);
                Rect(status).Stretch();
                BuildPrizeFace(root, prize, engine);
                // The child names Status, Thin, Bold and Lock are a contract with RewardButton,
                // which finds them by name and uses the first three without a null check. Both
                // texts start empty. Thin covers 61 to 95 above the bottom edge and Bold 19 to 61,
                // so they meet without overlapping.
                Text& thin = Label(root, "Thin", "", Theme::kSmallSize, TextAlign::Center, Theme::kTextDim);
                Rect(thin).Place({0.5f, 0.0f}, {0.0f, 78.0f}, {kColumn - kColumnGap - 24.0f, 34.0f});
                Text& bold = Label(root, "Bold", "", 34.0f, TextAlign::Center, Theme::kText, true);
                Rect(bold).Place({0.5f, 0.0f}, {0.0f, 40.0f}, {kColumn - kColumnGap - 24.0f, 42.0f});
                Text& lock = Widgets::MakeIcon(root, "Lock", "lock", 36.0f);
                lock.SetColor(Theme::kTextDim);
                Rect(lock).Place({1.0f, 1.0f}, {-30.0f, -30.0f}, {44.0f, 44.0f});
            }};
}

// Holds only references to the scene and to the control, so it can be a temporary that lives for a
// single Build call.
class PassBuilder {
public:
    explicit PassBuilder(Scene& scene)
        : scene_(scene), pass_(scene.CreateObject("GamePassControl").AddComponent<GamePassControl>()) {
        pass_.CollectedColor = kCollected;
        pass_.CollectColor = kCollectable;
        pass_.LockedColor = kLocked;
        pass_.ActiveLevelPointColor = Theme::kAccent;
    }

    // The control sits on a separate object, so it stays active while the pass it shows is
    // switched off. The backdrop is deactivated last, after everything is built and wired.
    GamePassControl& Build() {
        Canvas& canvas = Widgets::MakeCanvas(scene_, "GamePassCanvas", kPassSortOrder);
        // A dark backdrop hides the screen beneath and takes its touches.
        Image& backdrop = Widgets::MakeImage(canvas.GameObject(), "GamePassPanel", kBackdrop);
        Rect(backdrop).Stretch();
        backdrop.GameObject().AddComponent<AppearAnimation>().SetStyle(AppearStyle::Fade);
        Image& panel = Widgets::MakePanel(backdrop.GameObject(), "GamePassFrame");
        Rect(panel).Stretch(kMargin, kMargin, kMargin, kMargin);
        // The panel given to the control is the backdrop and not the frame inside it, so switching
        // it off removes the dark layer as well as the contents.
        pass_.gamePassPanel = &backdrop.GameObject();
        Header(panel.GameObject());
        Tracks(panel.GameObject());
        // Parented to the canvas beside the backdrop, so the overlay's active state does not
        // depend on the pass panel's.
        ClaimPanel(canvas.GameObject());
        backdrop.GameObject().SetActive(false);
        return pass_;
    }

private:
    void Header(Object& panel) {
        Text& title = Word(panel, "PassTitle", "SEASON PASS", Theme::kTitleSize, TextAlign::Left, Theme::kGold, true);
        Rect(title).SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
        Rect(title).SetPivot({0.0f, 1.0f});
        Rect(title).SetAnchoredPosition({48.0f, -34.0f});
        Rect(title).SetSizeDelta({560.0f, 72.0f});

        Text& level = Label(panel, "PassLevelText", "Lv. 1", 46.0f, TextAlign::Left, Theme::kText, true);
        Rect(level).SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
        Rect(level).SetPivot({0.0f, 1.0f});
        Rect(level).SetAnchoredPosition({48.0f, -118.0f});
        Rect(level).SetSizeDelta({180.0f, 60.0f});
        pass_.PassLevelText = &level;

        // Level 24 and its fraction fill the bar to its end.
        Slider& progress = Widgets::MakeSlider(panel, "PassProgressSlider", 0.0f,
                                               static_cast<float>(PassRewards::kLevelCount + 1), 1.0f);
        // The slider is a display only: it takes no input, lets touches through and loses its
        // handle. Its starting value of 1 matches the "Lv. 1" text.
        progress.SetInteractable(false);
        progress.GetComponent<Image>()->SetRaycastTarget(false);
        if (Object* handle = progress.GameObject().Find("Track/Handle")) handle->SetActive(false);
        if (Object* bar = progress.GameObject().Find("Track/Fill")) bar->GetComponent<Image>()->SetColor(Theme::kGold);
        Rect(progress).SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
        Rect(progress).SetPivot({0.5f, 1.0f});
        Rect(progress).SetAnchoredPosition({-150.0f, -126.0f});
        // With stretched anchors the size is relative to the panel: 628 narrower than it. Together
        // with the x offset of (288 - 340) / 2 = -26 this leaves 288 free on the left for the
        // level text and 340 on the right for the experience text, at any panel width.
        Rect(progress).SetSizeDelta({-(240.0f + 48.0f + 300.0f + 40.0f), 44.0f});
        Rect(progress).SetAnchoredPosition({(240.0f + 48.0f - 300.0f - 40.0f) * 0.5f, -126.0f});
        pass_.PassProgressSlider = &progress;

        Text& exp = Label(panel, "PassExpText", "0/2500", Theme::kSmallSize, TextAlign::Right, Theme::kTextDim);
        Rect(exp).SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
        Rect(exp).SetPivot({1.0f, 1.0f});
        Rect(exp).SetAnchoredPosition({-48.0f, -124.0f});
        Rect(exp).SetSizeDelta({300.0f, 48.0f});
        pass_.PassExpText = &exp;

        Button& collectAll =
            Widgets::MakeButton(panel, PassButtons::kCollectAll, "COLLECT ALL", "done_all", ButtonStyle::Gold);
        // The button is created with a plain string, so the word id for localization is attached
        // to its Label child afterwards. If that child is not found, the button keeps the literal
        // text.
        if (Object* label = collectAll.GameObject().Find("Label"))
            label->AddComponent<UILocalize>().wordId = "COLLECT ALL";
        // The centre lies at x = -48 - 96 - 24 - 190 = -358, so the button's right edge is at
        // -168, 24 left of the close button. Both are centred at y = -76; changing kRoundButton
        // moves the two together sideways.
        Rect(collectAll)
            .Place({1.0f, 1.0f}, {-48.0f - kRoundButton - 24.0f - 190.0f, -34.0f - 42.0f},
                   {380.0f, Theme::kControlHeight});
        collectAll.OnClick().AddListener([pass = Ref<GamePassControl>(&pass_)] {
            if (GamePassControl* live = pass.Get()) live->CollectAll();
        });

        Button& close = IconButton(
            panel, PassButtons::kClose, "close", kRoundButton, Theme::kControl,
            [pass = Ref<GamePassControl>(&pass_)] {
                if (GamePassControl* live = pass.Get()) live->GamePassCanvasClose();
            },
            kRoundGlyphShare);
        close.GetComponent<Image>()->SetOutline(Theme::kPanelEdge, 2.0f);
        Rect(close).Place({1.0f, 1.0f}, {-48.0f - kRoundButton * 0.5f, -34.0f - kRoundButton * 0.5f + 6.0f},
                          {kRoundButton, kRoundButton});
    }

    void Tracks(Object& panel) {
        const float top = kHeaderHeight;
        // The two track names on the left, each beside its row.
        const float freeY = -(top + kDotRow + kButtonHeight * 0.5f);
        // These must match the rows in the scrolled content, which starts 210 lower. The free row
        // is at -(210 + 86 + 159) = -455 here and -245 in the content; the gold row is at -795
        // here and -585 there.
        const float goldY = freeY - kButtonHeight - kTrackGap;
        TrackLabel(panel, "FreeTrackLabel", "FREE", "redeem", Theme::kAccent, freeY);
        TrackLabel(panel, "GoldTrackLabel", "GOLD", "workspace_premium", Theme::kGold, goldY);

        Image& viewport = Widgets::MakeImage(panel, PassButtons::kScroll, Color::Clear());
        // The left inset of 230 is where the track labels end (40 + 190), so scrolled buttons are
        // cut off by the mask before they reach them.
        Rect(viewport).Stretch(kTrackLabelWidth + 40.0f, 30.0f, 40.0f, top);
        viewport.GameObject().AddComponent<Mask>();
        ScrollView& scroll = viewport.GameObject().AddComponent<ScrollView>();
        scroll.SetAxes(true, false);
        RectTransform& content = Widgets::MakeWidget(viewport.GameObject(), "Content");
        // Anchored to the viewport's left edge and stretched to its height, with a fixed width of
        // one column per level. With its pivot at the left, an x of 0 shows level 1 first.
        content.SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
        content.SetPivot({0.0f, 1.0f});
        content.SetAnchoredPosition({0.0f, 0.0f});
        content.SetSizeDelta({kColumn * PassRewards::kLevelCount, 0.0f});
        scroll.SetContent(&content);

        // The edges of the visible part: buttons fade in inside them and vanish outside.
        RectTransform& left = Widgets::MakeWidget(viewport.GameObject(), "ButtonClose_LeftTarget");
        left.SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
        left.SetSizeDelta({0.0f, 0.0f});
        RectTransform& right = Widgets::MakeWidget(viewport.GameObject(), "ButtonClose_RightTarget");
        right.SetAnchors({1.0f, 0.5f}, {1.0f, 0.5f});
        right.SetSizeDelta({0.0f, 0.0f});
        // Both markers are children of the viewport and not of the content, so they stay at its
        // edges while the list scrolls.
        pass_.ButtonClose_LeftTarget = &left.GameObject();
        pass_.ButtonClose_RightTarget = &right.GameObject();

        // A rail through the level dots.
        Image& rail = Widgets::MakeImage(content.GameObject(), "LevelRail", kDotIdle, 3.0f);
        rail.SetRaycastTarget(false);
        rail.GameObject().SetActive(true);
        Rect(rail).SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
        Rect(rail).SetPivot({0.0f, 0.5f});
        Rect(rail).SetAnchoredPosition({kColumn * 0.5f, -kDotRow * 0.5f});
        // One column fewer than there are levels, because the rail runs from the centre of the
        // first dot to the centre of the last.
        Rect(rail).SetSizeDelta({kColumn * (PassRewards::kLevelCount - 1), 6.0f});

        for (int level = 1; level <= PassRewards::kLevelCount; ++level) {
            // Centre of the level's column: 125 for level 1, 375 for level 2. Levels count from 1,
            // and the loop's order decides the order in the control's lists: dots by level,
            // buttons as free then gold for each level.
            const float x = kColumn * (static_cast<float>(level) - 0.5f);
            Dot(content.GameObject(), level, x);
            RewardButton(content.GameObject(), true, level, {x, -(kDotRow + kButtonHeight * 0.5f)});
            RewardButton(content.GameObject(), false, level, {x, -(kDotRow + kButtonHeight * 1.5f + kTrackGap)});
        }
    }

    void TrackLabel(Object& panel, const std::string& name, const std::string& word, const char* glyph,
                    const Color& color, float y) {
        RectTransform& box = Widgets::MakeWidget(panel, name);
        box.Place({0.0f, 1.0f}, {40.0f + kTrackLabelWidth * 0.5f, y}, {kTrackLabelWidth, kButtonHeight});
        Text& mark = Widgets::MakeIcon(box.GameObject(), "Icon", glyph, 72.0f);
        mark.SetColor(color);
        Rect(mark).Place({0.5f, 0.5f}, {0.0f, 40.0f}, {90.0f, 90.0f});
        Text& label = Word(box.GameObject(), "Label", word, 40.0f, TextAlign::Center, color, true);
        Rect(label).Place({0.5f, 0.5f}, {0.0f, -40.0f}, {kTrackLabelWidth, 52.0f});
    }

    void Dot(Object& content, int level, float x) {
        // A corner radius of half the side turns the square into a circle.
        Image& dot = Widgets::MakeImage(content, "LevelPoint" + std::to_string(level), kDotIdle, kDotSize * 0.5f);
        dot.SetRaycastTarget(false);
        Rect(dot).SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
        Rect(dot).SetAnchoredPosition({x, -kDotRow * 0.5f});
        Rect(dot).SetSizeDelta({kDotSize, kDotSize});
        Text& number =
            Label(dot.GameObject(), "Number", std::to_string(level), 28.0f, TextAlign::Center, Theme::kText, true);
        Rect(number).Stretch();
        pass_.LevelPointImages.push_back(&dot);
    }

    void RewardButton(Object& content, bool freeTrack, int level, const Vector2& at) {
        Engine& engine = scene_.GetEngine();
        Template look = ButtonLook(freeTrack, level, engine);
        Object& root = scene_.CreateObject(look.name, &content);
        look.build(root);
        // Set after the look has been built, since the build function sets the size and these
        // lines add only the place in the content.
        RectTransform& rect = Rect(root);
        rect.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
        rect.SetAnchoredPosition(at);
        // The whole face is the button; its status image is what the press tints.
        Image& hit = root.AddComponent<Image>();
        // Images inside the look ignore touches, so this invisible one over the whole root is what
        // receives the press.
        hit.SetColor(Color::Clear());
        Button& button = root.AddComponent<Button>();
        button.SetTargetGraphic(root.Find("Status")->GetComponent<Image>());

        GamePassButtons& reward = root.AddComponent<GamePassButtons>();
        reward.isFreeReward = freeTrack;
        reward.RewardLevel = level;
        reward.ButtonThinText = root.Find("Thin")->GetComponent<Text>();
        reward.ButtonBoldText = root.Find("Bold")->GetComponent<Text>();
        reward.ButtonStatusImage = root.Find("Status")->GetComponent<Image>();
        reward.RewardLock = root.Find("Lock");
        // The template is moved only now, after its name and build function have been used above.
        // Keeping it lets the same face be built again without reading this button's current
        // state.
        reward.Look = std::move(look);
        // The component is passed along because it carries the track and level, so all the buttons
        // can share one handler.
        button.OnClick().AddListener([pass = Ref<GamePassControl>(&pass_), self = Ref<GamePassButtons>(&reward)] {
            if (GamePassControl* live = pass.Get()) live->GP_RewardButtonClick(self.Get());
        });
        pass_.GP_Buttons.push_back(&reward);
    }

    void ClaimPanel(Object& canvas) {
        Image& shade = Widgets::MakeImage(canvas, PassButtons::kClaimClose, kShade);
        Rect(shade).Stretch();
        // The shade covers the whole canvas and is itself the button, so a tap anywhere dismisses
        // it. Its press scale is 1 so that the full screen does not shrink under the finger.
        // Dismissing only deactivates the shade; nothing under ClaimCopyParent is removed here.
        Button& dismiss = shade.GameObject().AddComponent<Button>();
        dismiss.SetPressScale(1.0f);
        dismiss.OnClick().AddListener([panel = Ref<Object>(&shade.GameObject())] {
            if (Object* live = panel.Get()) live->SetActive(false);
        });
        Image& glow = Widgets::MakeImage(shade.GameObject(), "Glow", Color::Bytes(255, 198, 52, 60), 260.0f);
        glow.SetRaycastTarget(false);
        Rect(glow).Place({0.5f, 0.5f}, {0.0f, -kClaimCopyLift}, {520.0f, 520.0f});
        Text& title = Word(shade.GameObject(), "ClaimTitle", "COLLECTED", Theme::kTitleSize, TextAlign::Center,
                           Theme::kGold, true);
        Rect(title).Place({0.5f, 0.5f}, {0.0f, 300.0f}, {900.0f, 80.0f});
        RectTransform& parent = Widgets::MakeWidget(shade.GameObject(), "ClaimCopyParent");
        // The same 228 by 318 as a button in the list, so a copy built from a reward's look fits
        // it exactly.
        parent.Place({0.5f, 0.5f}, {0.0f, -kClaimCopyLift}, {kColumn - kColumnGap, kButtonHeight});
        Text& hint = Word(shade.GameObject(), "ClaimHint", "TAP TO CONTINUE", Theme::kSmallSize, TextAlign::Center,
                          Theme::kTextDim);
        Rect(hint).Place({0.5f, 0.0f}, {0.0f, 80.0f}, {900.0f, 40.0f});
        shade.GameObject().AddComponent<AppearAnimation>().SetStyle(AppearStyle::Pop);
        shade.GameObject().SetActive(false);
        pass_.ClaimAnimationPanel = &shade.GameObject();
        pass_.CloneRewardButtonParentForAnim = &parent.GameObject();
    }

    Scene& scene_;
    GamePassControl& pass_;
};
}  // namespace

// Each call creates another control and canvas. The returned reference is to a component on an
// object in the scene, not to anything in the builder.
GamePassControl& BuildGamePass(Scene& scene) { return PassBuilder(scene).Build(); }

}  // namespace skarveld
