/*
 * Builds the in-game interface in code and hands its parts to one GameUiController. BuildGameHud
 * makes a short-lived HudBuilder, whose constructor creates the controller and whose Build adds
 * three canvases: city, garage and effects. The build steps make widgets, place them in canvas
 * units and store raw pointers to them in the controller's fields, while button presses are bound
 * to controller methods. Widgets whose place depends on touch or keys are also recorded in a
 * shared HudLayout. Order matters: the layout exists before the steps that fill it, and the garage
 * canvas before the loading overlays.
 */
#include "content/screens/game_hud.h"
#include "content/screens/screen_text.h"

#include <cmath>
#include <functional>
#include <string>

#include "content/missions/mission_looks.h"
#include "content/screens/hud_gauges.h"
#include "content/screens/hud_layout.h"
#include "content/screens/screen_widgets.h"
#include "localization/ui_localize.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene.h"
#include "platform/vehicle/driving_buttons.h"
#include "platform/widgets/animation.h"
#include "platform/widgets/canvas.h"
#include "platform/widgets/image.h"
#include "platform/widgets/layout_group.h"
#include "platform/widgets/rect_transform.h"
#include "platform/widgets/scroll_view.h"
#include "platform/widgets/slider.h"
#include "platform/widgets/text.h"
#include "platform/widgets/theme.h"
#include "platform/widgets/widget_factory.h"
#include "ui/button_scale_anim.h"
#include "ui/game_ui_controller.h"

namespace skarveld {

namespace {
// Canvas units throughout; the canvas is 1080 high and at least 1440 wide from 4:3 up.
constexpr float kEdge = 36.0f;         // margin from the screen's edges
constexpr float kRoundButton = 96.0f;  // the HUD's round icon buttons
constexpr float kRoundGlyphShare = 0.5f;
constexpr float kButtonGap = 18.0f;
constexpr float kPillHeight = 76.0f;
constexpr float kMinimapSize = 300.0f;  // diameter
// The top centre, downwards: the box counters and a running mission's lines.
constexpr float kBelowBoxCounters = 80.0f;
// Sizes the mission panel and also the offset of the drift panel in the touch layout. The mission
// panel ends 36 + 80 + 180 = 296 below the top edge, so the drift panel starts at 308, one
// kStackGap lower.
constexpr float kRaceInfoHeight = 180.0f;
constexpr float kReadyPicture = 96.0f;      // the mode's picture on the ready panel
constexpr float kReadyPictureGap = 24.0f;   // from the panel's top to the picture
// The popup's centre lies 46 under the wallet and its box is 70 high, so it reaches 46 + 35 = 81
// down; 82 just clears it. Raise this if the popup grows or moves down.
constexpr float kCoinPopupRoom = 82.0f;     // under the wallet, where a payout's popup shows
// With keys the panel spans 36 to 396 from the left. On a canvas 1350 wide the mission panel, 520
// wide and centred, starts at 675 - 260 = 415, which leaves 19 units between them.
constexpr float kDriftPanelWidth = 360.0f;  // narrow enough to pass a mission's lines on a 5:4 screen
constexpr float kDriftPanelHeight = 160.0f;
constexpr float kStackGap = 12.0f;
constexpr float kSpeedometerSize = 340.0f;
// The touch layout: each thumb has a bottom corner. Steering sits at the left, the pedals at the right
// beside the speedometer; they leave a gap in the middle even on a 5:4 screen (1350 wide).
constexpr float kSteerPad = 170.0f;
constexpr float kGasPad = 170.0f;
constexpr float kBrakePad = 150.0f;
constexpr float kSmallPad = 120.0f;  // handbrake and the nitro buttons
constexpr float kPadGap = 18.0f;
constexpr float kPadRowY = 140.0f;  // centre height of the bottom row
constexpr float kWheelSize = 340.0f;
// With touch the minimap and nitro gauge stand at the top left, under the counters and the coin popup.
constexpr float kTouchMinimapTop = 210.0f;  // from the top edge
// The three sort orders rank the canvases: city 0, garage 1, effects 5. Flash and glitch sort
// after both views, so they apply whichever one is showing.
constexpr float kHudSortOrder = 0;
constexpr int kGarageSortOrder = 1;
constexpr int kEffectsSortOrder = 5;
constexpr int kGlitchStripes = 5;
constexpr Color kBackdrop = Color::Bytes(6, 9, 24);
constexpr Color kMapGround = Color::Bytes(20, 27, 48);
constexpr Color kMissionWon = Color::Bytes(46, 204, 113);
constexpr Color kMissionLost = Color::Bytes(231, 76, 60);
constexpr Color kPoliceRed = Color::Bytes(255, 59, 48);
constexpr Color kPoliceGreen = Color::Bytes(52, 199, 89);
constexpr Color kGlitchCyan = Color::Bytes(0, 255, 240, 200);
constexpr Color kGlitchMagenta = Color::Bytes(255, 0, 170, 200);

/// A full-screen overlay that never stops a touch, faded through its group.
CanvasGroup& Overlay(Object& parent, const std::string& name, const Color& color) {
    Image& image = Widgets::MakeImage(parent, name, color);
    // Touches are refused twice on purpose: here for the image itself, and on the group for
    // whatever is put under it later, such as the loading captions, which don't switch off their
    // own raycasts.
    image.SetRaycastTarget(false);
    Rect(image).Stretch();
    CanvasGroup& group = image.GameObject().AddComponent<CanvasGroup>();
    group.SetBlocksRaycasts(false);
    return group;
}

/// A round icon button in the shared look; its press is wired to the interface controller after.
Button& RoundButton(Object& parent, const std::string& name, const std::string& icon, const Color& fill,
                    const Color& ink = Theme::kText) {
    Button& button = IconButton(parent, name, icon, kRoundButton, fill, {}, kRoundGlyphShare);
    button.GetComponent<Image>()->SetOutline(Theme::kPanelEdge, 2.0f);
    // The glyph is found by its child name. Were that name to change, the ink colour would be
    // skipped silently and the button would still work.
    if (Object* glyph = button.GameObject().Find("Icon")) glyph->GetComponent<Text>()->SetColor(ink);
    return button;
}

/// A meter in the shape of a slider that the player cannot drag.
Slider& Meter(Object& parent, const std::string& name, const Color& fill, float max) {
    // The range runs from 0 to max and the meter starts empty. The nitro gauge uses a max of 100;
    // the other meters here use 1, so their values are fractions.
    Slider& slider = Widgets::MakeSlider(parent, name, 0.0f, max, 0.0f);
    // Together with the hidden handle this turns the slider into a display: a touch doesn't land
    // on its image, so only code moves the value.
    slider.GetComponent<Image>()->SetRaycastTarget(false);
    if (Object* handle = slider.GameObject().Find("Track/Handle")) handle->SetActive(false);
    if (Object* bar = slider.GameObject().Find("Track/Fill")) bar->GetComponent<Image>()->SetColor(fill);
    return slider;
}

// The listener keeps a reference to the controller and a copy of the method pointer, so the
// controller must outlive the button's last press. It is added to the listeners, not swapped in:
// wiring a button twice would run the operation twice per press.
void Wire(Button& button, GameUiController& ui, void (GameUiController::*operation)()) {
    button.OnClick().AddListener([&ui, operation] { (ui.*operation)(); });
}

/// The HUD is built before its scene activates, so the registry's handles are filled from it here.
class HudBuilder {
public:
    // The controller is created from the constructor's parameter while the members are
    // initialised, so ui_ is valid before the body runs. The car and the camera rig belong to the
    // caller and are stored as plain pointers.
    HudBuilder(Scene& scene, Object& car, Object& cameraRig)
        : scene_(scene), ui_(scene.CreateObject("GameUI").AddComponent<GameUiController>()) {
        ui_.PlayerCar = &car;
        ui_.GameCameraParent = &cameraRig;
        // This changes the caller's rig: each HUD built on it asks for one more Animator, so a rig
        // should get one HUD.
        ui_.GameCameraAnimator = &cameraRig.AddComponent<Animator>();
    }

    // Runs the steps in a fixed order. Counters, CornerButtons, DrivingControls and the Spot calls
    // write through layout_, so it must be set first. Siblings are also created from back to
    // front: the HUD, the driving controls, the mission panels, then the city's loading overlay.
    GameUiController& Build() {
        Canvas& city = Widgets::MakeCanvas(scene_, "GameCanvas", static_cast<int>(kHudSortOrder));
        ui_.GameCanvas = &city.GameObject().AddComponent<CanvasGroup>();
        Object& hud = Widgets::MakeWidget(city.GameObject(), "GameUiPanel").GameObject();
        Rect(hud).Stretch();
        ui_.GameUiPanel = &hud;

        layout_ = &hud.AddComponent<HudLayout>();
        Counters(hud);
        CornerButtons(hud);
        Minimap(hud);
        Speedometer(hud);
        DriftPanel(hud);
        JumpPanels(hud);
        NearMissPanels(hud);
        // The controls hang on the canvas and not on the HUD panel, so switching off GameUiPanel
        // doesn't take the pedals and steering with it.
        DrivingControls(city.GameObject());
        // The ready and result panels show while the HUD is hidden, above the driving controls.
        Object& panels = Widgets::MakeWidget(city.GameObject(), "MissionPanelLayer").GameObject();
        Rect(panels).Stretch();
        // Both parents are needed: the countdown, the running lines and the cancel button go under
        // the HUD and vanish with it, while the ready, result and offline panels go to the
        // separate layer and can show without it.
        MissionPanels(hud, panels);
        Garage();
        Effects();
        // Must follow Garage(), because the second overlay is parented to ui_.GarageCanvas, which
        // that step sets. It comes after the HUD and the panels so that the city's overlay is the
        // last child of its canvas.
        Loading(city.GameObject());
        Audio();
        return ui_;
    }

private:
    // Builds the wallet and level pills at the top left. Anchor and pivot are both the top left
    // corner, so the positions give that corner, not the centre as with most widgets placed here.
    // A corner radius of half the height gives the round ends.
    void Counters(Object& hud) {
        Image& coins = Widgets::MakePanel(hud, "CoinPanel");
        coins.SetCornerRadius(kPillHeight * 0.5f);
        Rect(coins).SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
        Rect(coins).SetPivot({0.0f, 1.0f});
        Rect(coins).SetAnchoredPosition({kEdge, -kEdge});
        Rect(coins).SetSizeDelta({300.0f, kPillHeight});
        Text& coinIcon = Widgets::MakeIcon(coins.GameObject(), "CoinIcon", "monetization_on", 46.0f);
        coinIcon.SetColor(Theme::kGold);
        Rect(coinIcon).Place({0.0f, 0.5f}, {44.0f, 0.0f}, {52.0f, 52.0f});
        Text& total =
            Label(coins.GameObject(), "TotalCoinTextInGame", "00", 40.0f, TextAlign::Left, Theme::kGold, true);
        // The left margin of 84 keeps the number off the icon, which is centred at 44 and 52 wide
        // and so ends at 70.
        Rect(total).Stretch(84.0f, 0.0f, 24.0f, 0.0f);
        ui_.TotalCoinTextInGame = &total;

        Image& level = Widgets::MakePanel(hud, "LevelPanel");
        level.SetCornerRadius(kPillHeight * 0.5f);
        Rect(level).SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
        Rect(level).SetPivot({0.0f, 1.0f});
        // Starts one gap after the wallet: 36 + 300 + 18 = 354. The 300 repeats the wallet's
        // width, so the two must change together.
        Rect(level).SetAnchoredPosition({kEdge + 300.0f + kButtonGap, -kEdge});
        Rect(level).SetSizeDelta({180.0f, kPillHeight});
        Text& star = Widgets::MakeIcon(level.GameObject(), "LevelIcon", "star", 44.0f);
        star.SetColor(Theme::kAccent);
        Rect(star).Place({0.0f, 0.5f}, {44.0f, 0.0f}, {50.0f, 50.0f});
        Text& number = Label(level.GameObject(), "LevelTextInGame", "0", 40.0f, TextAlign::Left, Theme::kText, true);
        Rect(number).Stretch(84.0f, 0.0f, 20.0f, 0.0f);
        ui_.LevelTextInGame = &number;
        // Assigns the whole list, left to right, whereas the right-hand row is appended button by
        // button. The layout receives pointers to the transforms, so these widgets must live as
        // long as it does.
        layout_->topLeft = {&RectTransform::Of(coins.GameObject()), &RectTransform::Of(level.GameObject())};
    }

    void CornerButtons(Object& hud) {
        // Right to left along the top edge: pause, phone, camera, drift mode, then the garage and pass.
        float x = -kEdge - kRoundButton * 0.5f;
        // Puts a button at the current x, then steps x left by a button and a gap: centres at -84,
        // -198, -312 and -426. Call order is therefore screen order, and the same order goes into
        // the layout's topRight list.
        auto place = [&](Button& button) {
            Rect(button).Place({1.0f, 1.0f}, {x, -kEdge - kRoundButton * 0.5f}, {kRoundButton, kRoundButton});
            x -= kRoundButton + kButtonGap;
            layout_->topRight.emplace_back(&RectTransform::Of(button.GameObject()));
        };
        Button& pause = RoundButton(hud, HudButtons::kPause, "pause", Theme::kPanel);
        place(pause);
        Wire(pause, ui_, &GameUiController::PauseButton);
        Button& phone = RoundButton(hud, HudButtons::kPhone, "smartphone", Theme::kPanel);
        place(phone);
        Wire(phone, ui_, &GameUiController::PhoneOpenButton);
        Button& camera = RoundButton(hud, HudButtons::kCamera, "videocam", Theme::kPanel);
        place(camera);
        Wire(camera, ui_, &GameUiController::CameraChange);
        // DrivingHud gathers the parts that belong to driving: this button, the drift button, the
        // three nitro widgets and the speedometer. Pause, phone, garage and pass stay out of it.
        ui_.DrivingHud.emplace_back(&camera.GameObject());

        // This button gets no glyph of its own. Two full-size children, off and on, carry the icon
        // instead, and the controller holds both so it can swap them. Despite their names they are
        // plain visuals; the press is handled by this parent.
        Button& drift = RoundButton(hud, HudButtons::kDriftMode, "", Theme::kPanel);
        place(drift);
        Wire(drift, ui_, &GameUiController::DriftModeSwitch);
        ui_.DrivingHud.emplace_back(&drift.GameObject());
        Object& off = Widgets::MakeWidget(drift.GameObject(), "DriftModeOffButton").GameObject();
        Rect(off).Stretch();
        Text& offIcon = Widgets::MakeIcon(off, "Icon", "autorenew", Theme::kIconSize * 1.2f);
        offIcon.SetColor(Theme::kTextDim);
        Rect(offIcon).Stretch();
        // The radius of half the button makes this a full accent disc behind a dark icon. Its
        // raycast is off so that it doesn't take the touch from the button under it.
        Image& on = Widgets::MakeImage(drift.GameObject(), "DriftModeOnButton", Theme::kAccent, kRoundButton * 0.5f);
        on.SetRaycastTarget(false);
        Rect(on).Stretch();
        Text& onIcon = Widgets::MakeIcon(on.GameObject(), "Icon", "autorenew", Theme::kIconSize * 1.2f);
        onIcon.SetColor(Color::Bytes(4, 24, 40));
        Rect(onIcon).Stretch();
        // The off look is left active and the on look hidden, so the button starts in the state of
        // drift mode being off.
        on.GameObject().SetActive(false);
        // Hides the button's own empty glyph, leaving the two state icons as the visible ones.
        if (Object* icon = drift.GameObject().Find("Icon")) icon->SetActive(false);
        ui_.DriftModeOnButton = &on.GameObject();
        ui_.DriftModeOffButton = &off;

        // The garage and the pass sit under the row, gold for the pass so it stands out.
        float y = -kEdge - kRoundButton * 1.5f - kButtonGap;
        Button& garage = RoundButton(hud, HudButtons::kGarage, "build", Theme::kPanel);
        // Second row: y is -36 - 144 - 18 = -198, one button and one gap under the first. These
        // two are placed by hand and not through the lambda, so they are not in the layout's
        // topRight list.
        Rect(garage).Place({1.0f, 1.0f}, {-kEdge - kRoundButton * 0.5f, y}, {kRoundButton, kRoundButton});
        Wire(garage, ui_, &GameUiController::OpenGarage);
        ui_.mainMenuGarageButton = &garage.GameObject();
        Button& pass = RoundButton(hud, HudButtons::kPass, "emoji_events", Theme::kGold, Color::Bytes(40, 26, 0));
        Rect(pass).Place({1.0f, 1.0f}, {-kEdge - kRoundButton * 1.5f - kButtonGap, y}, {kRoundButton, kRoundButton});
        Wire(pass, ui_, &GameUiController::OpenGamePass);
        pass.GameObject().AddComponent<buttonScaleAnim>().HalfDoze = true;
        ui_.gamePassButton = &pass.GameObject();
    }

    // Nests the map so that each motion has its own object: a round mask, a rotating holder, a
    // shifting holder inside it, and the picture. The garage marker hangs on the rotating holder
    // only, and the player's arrow on the frame, outside both.
    void Minimap(Object& hud) {
        Image& frame = Widgets::MakeImage(hud, "Minimap", Theme::kPanel, kMinimapSize * 0.5f);
        frame.SetOutline(Theme::kPanelEdge, 3.0f);
        frame.SetRaycastTarget(false);
        const float half = kMinimapSize * 0.5f;
        Rect(frame).SetSize({kMinimapSize, kMinimapSize});
        // The size is set just before because Spot reads it. The centres come out at (186, 186)
        // from the bottom left with keys and (186, -360) from the top left with touch.
        Spot(frame.GameObject(), {{0.0f, 0.0f}, {kEdge + half, kEdge + half}},
             {{0.0f, 1.0f}, {kEdge + half, -kTouchMinimapTop - half}});
        // Inset by 6 on each side, the disc is 288 across, and its radius of 150 - 6 = 144 keeps
        // it a circle. It must be the parent of the map, since the mask clips what lies under it.
        Image& disc = Widgets::MakeImage(frame.GameObject(), "MinimapMask", kMapGround, kMinimapSize * 0.5f - 6.0f);
        disc.SetRaycastTarget(false);
        Rect(disc).Stretch(6.0f, 6.0f, 6.0f, 6.0f);
        disc.GameObject().AddComponent<Mask>();

        RectTransform& rotation = Widgets::MakeWidget(disc.GameObject(), "MiniMapRotationObject");
        rotation.SetSizeDelta({kMinimapSize, kMinimapSize});
        ui_.MiniMapRotationObject = &rotation;
        RectTransform& position = Widgets::MakeWidget(rotation.GameObject(), "MiniMapPositionObject");
        // The holder is as large as the whole island while the minimap is 300 across. Unscaled,
        // with one unit to a metre, the disc shows about a tenth of the island's width.
        position.SetSizeDelta({kMapSize, kMapSize});
        ui_.MiniMapPositionObject = &position;
        // Starts fully transparent and turns white only once the sprite is loaded. If the picture
        // is absent, the plain ground colour of the disc shows instead of a blank coloured square.
        Image& map = Widgets::MakeImage(position.GameObject(), "MapPicture", Color::Clear());
        map.SetRaycastTarget(false);
        Rect(map).Stretch();
        if (auto picture = scene_.GetEngine().Assets().Load<Sprite>(kMapPicturePath)) {
            map.SetSprite(picture);
            map.SetColor(Color::White());
        }
        // Centred on the disc, with the icon near its top edge: 130 - 16 = 114 units from the
        // centre. Turning this object carries the icon round that circle, which makes it a
        // direction marker and not a spot on the map.
        RectTransform& garage = Widgets::MakeWidget(rotation.GameObject(), "MiniMapGarageObj");
        garage.SetSizeDelta({kMinimapSize - 40.0f, kMinimapSize - 40.0f});
        Text& garageIcon = Widgets::MakeIcon(garage.GameObject(), "Icon", "build", 30.0f);
        garageIcon.SetColor(Theme::kGold);
        Rect(garageIcon).Place({0.5f, 1.0f}, {0.0f, -16.0f}, {34.0f, 34.0f});

        // The player stays at the centre, pointing up, while the map turns under it.
        Text& arrow = Widgets::MakeIcon(frame.GameObject(), "PlayerArrow", "navigation", 50.0f);
        arrow.SetColor(Theme::kAccent);
        // The arrow is added to the frame after the disc, so it isn't clipped by the mask and
        // neither turns nor shifts with the map.
        arrow.SetRaycastTarget(false);
        Rect(arrow).Place({0.5f, 0.5f}, {0.0f, 0.0f}, {56.0f, 56.0f});

        // The nitro gauge: beside the minimap at the bottom, under it at the top left.
        const float beside = kEdge + kMinimapSize + 40.0f;
        // The lower edge of the touch minimap, -210 - 300 = -510. The icon and label then sit at
        // -544 and the bar at -590, each with its own entry because the three are separate
        // children of the HUD.
        const float under = -kTouchMinimapTop - kMinimapSize;
        Slider& nitro = Meter(hud, "NosCapacity", Theme::kAccent, 100.0f);
        Rect(nitro).SetSize({300.0f, 36.0f});
        // With keys the bar starts where the icon is centred: beside is 36 + 300 + 40 = 376, and
        // adding half its width of 300 gives a centre of 526.
        Spot(nitro.GameObject(), {{0.0f, 0.0f}, {beside + 150.0f, kEdge + 30.0f}},
             {{0.0f, 1.0f}, {kEdge + 150.0f, under - 80.0f}});
        Text& nitroIcon = Widgets::MakeIcon(hud, "NitroIcon", "flash_on", 40.0f);
        nitroIcon.SetColor(Theme::kAccent);
        Rect(nitroIcon).SetSize({44.0f, 44.0f});
        Spot(nitroIcon.GameObject(), {{0.0f, 0.0f}, {beside, kEdge + 72.0f}},
             {{0.0f, 1.0f}, {kEdge + 22.0f, under - 34.0f}});
        Text& nitroLabel = Label(hud, "NitroLabel", "NITRO", Theme::kSmallSize, TextAlign::Left, Theme::kTextDim, true);
        Rect(nitroLabel).SetSize({140.0f, 40.0f});
        Spot(nitroLabel.GameObject(), {{0.0f, 0.0f}, {beside + 100.0f, kEdge + 72.0f}},
             {{0.0f, 1.0f}, {kEdge + 122.0f, under - 34.0f}});
        ui_.NosCapacity = &nitro;
        for (Object* gauge : {&nitro.GameObject(), &nitroIcon.GameObject(), &nitroLabel.GameObject()})
            ui_.DrivingHud.emplace_back(gauge);
    }

    void Speedometer(Object& hud) {
        SpeedometerDial& dial = BuildSpeedometer(hud);
        const float half = kSpeedometerSize * 0.5f;
        // The dial's centre lands 206 from the right and bottom edges, so its left side is at
        // -376. DrivingControls counts the same size from the same edge to set the gas pad 18
        // units further left; moving the dial alone would break that gap.
        Rect(dial).Place({1.0f, 0.0f}, {-kEdge - half, kEdge + half}, {kSpeedometerSize, kSpeedometerSize});
        ui_.DrivingHud.emplace_back(&dial.GameObject());
    }

    /// A widget whose place depends on the driving controls: `keys` for keys and gamepads, `touch`
    /// while the touch controls show.
    void Spot(Object& widget, const HudSpot& keys, const HudSpot& touch) {
        // Records both places for HudLayout and applies the keys one now, so the HUD starts in the
        // keyboard layout. The widget's size must be set before the call, since the current size
        // is what Place gets back; the stored places hold only anchor and position.
        layout_->entries.push_back({&RectTransform::Of(widget), keys, touch});
        Rect(widget).Place(keys.anchor, keys.position, Rect(widget).Size());
    }

    void DriftPanel(Object& hud) {
        Image& panel = Widgets::MakePanel(hud, "DriftSliderPanel");
        panel.SetRaycastTarget(false);
        // Clear of a mission's lines at the top centre, which a slide in a race would cover: with keys
        // at the left under the wallet and its coin popup, with touch (the minimap is there) under the
        // mission's lines.
        const float left = kEdge + kPillHeight + kCoinPopupRoom + kStackGap;
        // The touch offset adds up what stands above it: 36 + 80 + 180 + 12 = 308, and half the
        // height puts the centre at -388. The keys offset before it gives 36 + 76 + 82 + 12 = 206,
        // so a centre of -286.
        const float centre = kEdge + kBelowBoxCounters + kRaceInfoHeight + kStackGap;
        const float half = kDriftPanelHeight * 0.5f;
        Rect(panel).SetSize({kDriftPanelWidth, kDriftPanelHeight});
        Spot(panel.GameObject(), {{0.0f, 1.0f}, {kEdge + kDriftPanelWidth * 0.5f, -left - half}},
             {{0.5f, 1.0f}, {0.0f, -centre - half}});
        Text& score = Label(panel.GameObject(), "DriftText", "0", 64.0f, TextAlign::Center, Theme::kText, true);
        Rect(score).Place({0.5f, 1.0f}, {-45.0f, -52.0f}, {230.0f, 76.0f});
        Text& multiplier = Label(panel.GameObject(), "DriftXText", "1X", 44.0f, TextAlign::Left, Theme::kGold, true);
        Rect(multiplier).Place({0.5f, 1.0f}, {120.0f, -52.0f}, {100.0f, 60.0f});
        // Runs from 0 to 1, so the controller feeds it a share of the remaining time or the like,
        // not seconds; the width follows the panel's with 30 units free on each side.
        Slider& timer = Meter(panel.GameObject(), "DriftSlider", Theme::kGold, 1.0f);
        Rect(timer).Place({0.5f, 0.0f}, {0.0f, 34.0f}, {kDriftPanelWidth - 60.0f, 30.0f});
        panel.GameObject().SetActive(false);
        ui_.DriftSliderPanel = &panel.GameObject();
        ui_.DriftText = &score;
        ui_.DriftXText = &multiplier;
        ui_.DriftSlider = &timer;
    }

    void JumpPanels(Object& hud) {
        // Builds one hidden badge and returns its object and value label; the two calls differ
        // only in names, colour and height. The references captured here are used during the build
        // alone.
        auto badge = [&](const std::string& name, const std::string& title, const std::string& textName, float y,
                         const Color& accent) -> std::pair<Object*, Text*> {
            Image& panel = Widgets::MakePanel(hud, name);
            panel.SetRaycastTarget(false);
            Rect(panel).Place({0.5f, 0.5f}, {0.0f, y}, {420.0f, 130.0f});
            Text& heading =
                Label(panel.GameObject(), "Title", title, Theme::kSmallSize, TextAlign::Center, accent, true);
            Rect(heading).Place({0.5f, 1.0f}, {0.0f, -28.0f}, {380.0f, 36.0f});
            Text& value = Label(panel.GameObject(), textName, "0 M", 56.0f, TextAlign::Center, Theme::kText, true);
            Rect(value).Place({0.5f, 0.0f}, {0.0f, 44.0f}, {380.0f, 66.0f});
            panel.GameObject().SetActive(false);
            panel.GameObject().AddComponent<AppearAnimation>().SetStyle(AppearStyle::Pop);
            return {&panel.GameObject(), &value};
        };
        // The two badges are 130 high with centres 150 apart, so 20 units stay free between them
        // and both can show at once.
        auto [fly, flyText] = badge("FlyPanel", "JUMP", "FlyDistanceText", 300.0f, Theme::kAccent);
        auto [record, recordText] = badge("FlyRecordPanel", "NEW JUMP RECORD", "FlyRecordText", 150.0f, Theme::kGold);
        ui_.FlyPanel = fly;
        ui_.FlyDistanceText = flyText;
        ui_.FlyRecordPanel = record;
        ui_.FlyRecordText = recordText;
    }

    /// The near-miss combo on the right and the coin popup under the wallet; both start hidden.
    void NearMissPanels(Object& hud) {
        Object& combo = Widgets::MakeWidget(hud, "ComboTextParent").GameObject();
        Rect(combo).Place({1.0f, 0.5f}, {-kEdge - 170.0f, 190.0f}, {340.0f, 150.0f});
        // The fade sits on the outer object and the texts on an inner one, ComboScale, so opacity
        // and size can be animated separately without disturbing the placement of the parent.
        CanvasGroup& comboFade = combo.AddComponent<CanvasGroup>();
        comboFade.SetBlocksRaycasts(false);
        Object& comboScale = Widgets::MakeWidget(combo, "ComboScale").GameObject();
        Rect(comboScale).Stretch();
        Text& caption =
            Label(comboScale, "ComboCaption", "NEAR MISS", Theme::kSmallSize, TextAlign::Center, Theme::kAccent, true);
        // The localisation component carries the same English words as the label's first text,
        // here as the id of the phrase. Change the wording in one place only and the two no longer
        // match.
        caption.GameObject().AddComponent<UILocalize>().wordId = "NEAR MISS";
        Rect(caption).Place({0.5f, 1.0f}, {0.0f, -24.0f}, {320.0f, 40.0f});
        Text& count = Label(comboScale, "ComboText", "1x", 84.0f, TextAlign::Center, Theme::kText, true);
        Rect(count).Place({0.5f, 0.0f}, {0.0f, 52.0f}, {320.0f, 96.0f});
        combo.SetActive(false);
        ui_.ComboTextParent = &combo;
        ui_.ComboAlpha = &comboFade;
        ui_.ComboText = &count;

        Object& popup = Widgets::MakeWidget(hud, "PopupCoinTextParent").GameObject();
        // Centred 46 under the wallet and as wide as it, this fits in the strip that
        // kCoinPopupRoom keeps free above the drift panel.
        Rect(popup).Place({0.0f, 1.0f}, {kEdge + 150.0f, -kEdge - kPillHeight - 46.0f}, {300.0f, 70.0f});
        CanvasGroup& popupFade = popup.AddComponent<CanvasGroup>();
        popupFade.SetBlocksRaycasts(false);
        Object& popupScale = Widgets::MakeWidget(popup, "PopupCoinScale").GameObject();
        Rect(popupScale).Stretch();
        Text& gain = Label(popupScale, "PopupCoinText", "", 54.0f, TextAlign::Center, Theme::kGold, true);
        Rect(gain).Stretch();
        // The loss label fills the same box as the gain label, so only one of them should hold
        // text at a time; both start empty. It hangs on the popup itself, so scaling
        // PopupCoinScale affects the gain alone, while the shared group fades both.
        Text& loss = Label(popup, "PopupLoseCoinText", "", 54.0f, TextAlign::Center, kMissionLost, true);
        Rect(loss).Stretch();
        popup.SetActive(false);
        ui_.PopupCoinTextParent = &popup;
        ui_.PopupCoinAlpha = &popupFade;
        ui_.PopupCoinText = &gain;
        ui_.PopupLoseCoinText = &loss;
        Resources& assets = scene_.GetEngine().Assets();
        // The clips are loaded while the HUD is built, so the first near miss or hit doesn't have
        // to fetch its sound during play.
        ui_.PassNearSound = assets.Load<AudioClip>("Sounds/World/NearMiss");
        ui_.KillSound = assets.Load<AudioClip>("Sounds/World/PedestrianHit");
    }

    /// What the missions show on the HUD: the ready panel, the countdown, the running lines, the way
    /// out, the result and the no-connection notice.
    void MissionPanels(Object& hud, Object& panels) {
        ReadyPanel(panels);
        CountdownAndAcceptMeter(hud);
        RaceInfoPanel(hud);
        CancelMissionButton(hud);
        ResultPanel(panels);
        OfflinePanel(panels);
    }

    /// The ready panel of a prepared mission, filled by the mission point.
    void ReadyPanel(Object& panels) {
        Image& ready = Widgets::MakePanel(panels, "RaceReadyPanel");
        // The picture's height and its gap are added to a base of 460, giving 580. The widgets
        // tied to the top edge move down by the same 120, so changing kReadyPicture keeps the
        // heading clear of the picture.
        Rect(ready).Place({0.5f, 0.5f}, {0.0f, 0.0f}, {720.0f, 460.0f + kReadyPicture + kReadyPictureGap});
        ui_.RaceReadyPanelAlpha = &ready.GameObject().AddComponent<CanvasGroup>();
        // The mode's picture over its name: the tile the mission list shows, with the mode's glyph.
        Image& picture = Widgets::MakeImage(ready.GameObject(), "RaceModeImage", Color::White(), 22.0f);
        picture.SetRaycastTarget(false);
        Rect(picture).Place({0.5f, 1.0f}, {0.0f, -kReadyPictureGap - kReadyPicture * 0.5f},
                            {kReadyPicture, kReadyPicture});
        Text& glyph = Widgets::MakeIcon(picture.GameObject(), "Glyph", "flag", kReadyPicture * 0.55f);
        glyph.SetRaycastTarget(false);
        Rect(glyph).Stretch();
        // The component gets the glyph label directly, so the icon over the tile can follow the
        // mission's mode without a search by name.
        picture.GameObject().AddComponent<ReadyModeGlyph>().glyph = &glyph;
        ui_.RaceModeImage = &picture;
        Text& mode =
            Label(ready.GameObject(), "RaceModeText", "", Theme::kTitleSize, TextAlign::Center, Theme::kText, true);
        Rect(mode).Place({0.5f, 1.0f}, {0.0f, -70.0f - kReadyPicture - kReadyPictureGap}, {640.0f, 80.0f});
        Text& description =
            Label(ready.GameObject(), "RaceDescriptionText", "", Theme::kBodySize, TextAlign::Center, Theme::kTextDim);
        description.SetWrap(true);
        Rect(description).Place({0.5f, 0.5f}, {0.0f, -30.0f}, {640.0f, 120.0f});
        Text& reward = Label(ready.GameObject(), "RewardedText", "", 40.0f, TextAlign::Center, Theme::kGold, true);
        Rect(reward).Place({0.5f, 0.0f}, {0.0f, 150.0f}, {640.0f, 50.0f});
        Button& go = Widgets::MakeButton(ready.GameObject(), HudButtons::kReady, "READY", "flag");
        Rect(go).Place({0.5f, 0.0f}, {0.0f, 70.0f}, {360.0f, Theme::kControlHeight});
        Wire(go, ui_, &GameUiController::RaceReadyButton);
        // A quarter-opaque white sheet over the whole button, filled horizontally to show time
        // running. It lies on top of the button, so without the disabled raycast it could take the
        // press meant for READY.
        Image& countdownFill =
            Widgets::MakeImage(go.GameObject(), "ReadyCountdownSlider", Color(1, 1, 1, 0.25f), Theme::kControlRadius);
        countdownFill.SetRaycastTarget(false);
        countdownFill.SetFillMethod(FillMethod::Horizontal);
        Rect(countdownFill).Stretch();
        // Inactive at the start, apart from its group's alpha: showing the panel takes both an
        // active object and a visible group.
        ready.GameObject().SetActive(false);
        ui_.RaceReadyPanel = &ready.GameObject();
        ui_.RaceModeText = &mode;
        ui_.RaceDescriptionText = &description;
        ui_.RewardedText = &reward;
        ui_.ReadyCountdownSlider = &countdownFill;
    }

    /// The start's countdown, and the meter of a mission point's acceptance.
    void CountdownAndAcceptMeter(Object& hud) {
        Text& countdown = Label(hud, "RaceCountdownText", "", 180.0f, TextAlign::Center, Theme::kText, true);
        Rect(countdown).Place({0.5f, 0.5f}, {0.0f, 120.0f}, {600.0f, 220.0f});
        ui_.RaceCountdownText = &countdown;
        // Two controller fields share one label. Text written through either replaces the other's,
        // and hiding one hides both.
        ui_.RaceCountdownTextNew = &countdown;
        // Over the touch controls' rows, which fill the bottom of a narrow screen.
        Slider& accept = Meter(hud, "RaceAcceptSlider", Theme::kAccent, 1.0f);
        // At 420 from the bottom, the bar's lower edge is at 402. The tallest small pad, over the
        // gas, ends at 311 + 60 = 371.
        Rect(accept).Place({0.5f, 0.0f}, {0.0f, 420.0f}, {420.0f, 36.0f});
        accept.GameObject().SetActive(false);
        ui_.RaceAcceptSlider = &accept;
    }

    /// The three lines of a running mission, below the box counters at the top centre.
    void RaceInfoPanel(Object& hud) {
        Image& info = Widgets::MakePanel(hud, "RaceInfoPanel");
        info.SetRaycastTarget(false);
        // The panel's centre is its top offset plus half its height: 36 + 80 + 90 = 206 below the
        // edge. The sum uses the same constants as the drift panel, which keeps the two apart.
        Rect(info).Place({0.5f, 1.0f}, {0.0f, -kEdge - kBelowBoxCounters - kRaceInfoHeight * 0.5f},
                         {520.0f, kRaceInfoHeight});
        Text* lines[3];
        const char* names[3] = {"RaceInfoTop", "RaceInfoMid", "RaceInfoBottom"};
        for (int i = 0; i < 3; ++i) {
            // Only the first line is large, bright and bold; the other two share the dim body
            // style. Steps of 46 put the centres at -36, -82 and -128, so boxes 44 high don't
            // touch.
            Text& line = Label(info.GameObject(), names[i], "", i == 0 ? 44.0f : Theme::kBodySize, TextAlign::Center,
                               i == 0 ? Theme::kText : Theme::kTextDim, i == 0);
            Rect(line).Place({0.5f, 1.0f}, {0.0f, -36.0f - 46.0f * static_cast<float>(i)}, {480.0f, 44.0f});
            lines[i] = &line;
        }
        Slider& progress = Meter(info.GameObject(), "DriftCompleteSlider", Theme::kAccent, 1.0f);
        Rect(progress).Place({0.5f, 0.0f}, {0.0f, 24.0f}, {440.0f, 24.0f});
        info.GameObject().SetActive(false);
        ui_.RaceInfoPanel = &info.GameObject();
        // The local array only carries the labels out of the loop; its order, top to bottom, must
        // match the order of the names.
        ui_.RaceInfoTop = lines[0];
        ui_.RaceInfoMid = lines[1];
        ui_.RaceInfoBottom = lines[2];
        ui_.DriftCompleteSlider = &progress;
    }

    void CancelMissionButton(Object& hud) {
        Button& cancel = RoundButton(hud, HudButtons::kCancelMission, "close", Color::Bytes(120, 24, 30, 230));
        // Shrunk to 76.8 and set 310 right of the centre, the button starts at about 272, just
        // past the mission panel's edge at 260. It is hidden apart from that panel, so showing one
        // doesn't show the other.
        Rect(cancel).Place({0.5f, 1.0f}, {310.0f, -kEdge - 50.0f}, {kRoundButton * 0.8f, kRoundButton * 0.8f});
        Wire(cancel, ui_, &GameUiController::CancelActiveMission);
        cancel.GameObject().SetActive(false);
        ui_.CancelMissionButton = &cancel.GameObject();
    }

    void OfflinePanel(Object& panels) {
        Image& offline = Widgets::MakePanel(panels, "OfflinePanel");
        Rect(offline).Place({0.5f, 0.5f}, {0.0f, 0.0f}, {640.0f, 300.0f});
        Text& offlineText =
            Label(offline.GameObject(), "Text", "NO CONNECTION", 44.0f, TextAlign::Center, Theme::kText, true);
        Rect(offlineText).Place({0.5f, 1.0f}, {0.0f, -80.0f}, {560.0f, 60.0f});
        Button& close = Widgets::MakeButton(offline.GameObject(), "OfflinePanelClose", "OK", "", ButtonStyle::Quiet);
        Rect(close).Place({0.5f, 0.0f}, {0.0f, 70.0f}, {260.0f, Theme::kControlHeight});
        // The panel has no timer or fade group here, unlike the ready and result panels; this
        // button is the way out that the builder gives it.
        Wire(close, ui_, &GameUiController::OfflinePanelClose);
        offline.GameObject().SetActive(false);
        ui_.OfflinePanel = &offline.GameObject();
    }

    // The parameter is the mission layer passed by MissionPanels, not the HUD panel, so the result
    // can stay up while the HUD is off. Texts start empty and the band starts in the winning
    // colour; the controller also gets both result colours to choose from.
    void ResultPanel(Object& hud) {
        Image& panel = Widgets::MakePanel(hud, "FinalPanel");
        Rect(panel).Place({0.5f, 0.5f}, {0.0f, 0.0f}, {760.0f, 560.0f});
        ui_.FinalPanelAlpha = &panel.GameObject().AddComponent<CanvasGroup>();
        ui_.FinalPanelBackImage = &panel;
        Image& band = Widgets::MakeImage(panel.GameObject(), "FinalPanelImage", kMissionWon, Theme::kPanelRadius);
        band.SetRaycastTarget(false);
        // Anchored to both top corners with a width delta of 0, the band takes the panel's full
        // width, and with the pivot on its top edge its 120 units grow downwards.
        Rect(band).SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
        Rect(band).SetPivot({0.5f, 1.0f});
        Rect(band).SetSizeDelta({0.0f, 120.0f});
        ui_.FinalPanelImage = &band;
        Text& status =
            Label(band.GameObject(), "MissionStatusText", "", Theme::kTitleSize, TextAlign::Center, Theme::kText, true);
        Rect(status).Stretch(20.0f, 0.0f, 20.0f, 0.0f);
        ui_.MissionStatusText = &status;
        Text& score = Label(panel.GameObject(), "FinalMissionScoreText", "", 40.0f, TextAlign::Center);
        Rect(score).Place({0.5f, 1.0f}, {0.0f, -170.0f}, {680.0f, 50.0f});
        ui_.FinalMissionScoreText = &score;
        Text& reward = Label(panel.GameObject(), "FinalRewardText", "", 56.0f, TextAlign::Center, Theme::kGold, true);
        Rect(reward).Place({0.5f, 1.0f}, {0.0f, -240.0f}, {680.0f, 70.0f});
        ui_.FinalRewardText = &reward;
        // The player's level in a disc at the start of the level bar.
        Image& disc = Widgets::MakeImage(panel.GameObject(), "LevelDisc", Theme::kAccentDeep, 26.0f);
        disc.SetRaycastTarget(false);
        // Disc and bar join without a gap: the disc spans -300 to -248, and the bar, 548 wide and
        // centred at 26, spans -248 to 300. Together they are 600 wide and centred, so a change to
        // one needs a matching change to the other.
        Rect(disc).Place({0.5f, 1.0f}, {-274.0f, -368.0f}, {52.0f, 52.0f});
        Text& level = Label(disc.GameObject(), "LevelText", "", 30.0f, TextAlign::Center, Theme::kText, true);
        Rect(level).Stretch();
        ui_.LevelText = &level;
        Slider& levelBar = Meter(panel.GameObject(), "LevelSlider", Theme::kAccent, 1.0f);
        Rect(levelBar).Place({0.5f, 1.0f}, {26.0f, -368.0f}, {548.0f, 26.0f});
        ui_.LevelSlider = &levelBar;

        // Continue and the doubled reward side by side; continue stands alone, centred, while the mission
        // paid nothing to double.
        Object& row = Widgets::MakeWidget(panel.GameObject(), "FinalButtons").GameObject();
        Rect(row).Place({0.5f, 0.0f}, {0.0f, 70.0f}, {680.0f, Theme::kControlHeight});
        // The group lays out whichever buttons are active, which is why they get a size but no
        // position. Both together need 360 + 60 + 240 = 660 of the row's 680.
        RowLayoutGroup& buttons = row.AddComponent<RowLayoutGroup>();
        buttons.SetSpacing(60.0f);
        buttons.SetChildAlignment(ChildAlignment::MiddleCenter);
        Button& next = Widgets::MakeButton(row, HudButtons::kContinue, "CONTINUE", "arrow_forward");
        Rect(next).SetSizeDelta({360.0f, Theme::kControlHeight});
        Wire(next, ui_, &GameUiController::RaceFinishContinueButton);
        Image& countdown = Widgets::MakeImage(next.GameObject(), "ContinueCountdownSlider", Color(1, 1, 1, 0.25f),
                                              Theme::kControlRadius);
        countdown.SetFillMethod(FillMethod::Horizontal);
        // As on the ready panel, the fill lies over the button and must let presses through.
        countdown.SetRaycastTarget(false);
        Rect(countdown).Stretch();
        ui_.ContinueCountdownSlider = &countdown;
        Button& twice = Widgets::MakeButton(row, "DoubleCoinButton", "x2", "ondemand_video", ButtonStyle::Gold);
        Rect(twice).SetSizeDelta({240.0f, Theme::kControlHeight});
        Wire(twice, ui_, &GameUiController::DoubleCoinButton);
        twice.GameObject().SetActive(false);  // offered by a result that paid something
        ui_.DoubleCoinButtonUi = &twice.GameObject();
        panel.GameObject().SetActive(false);
        // The whole panel is stored after it has been hidden, so the controller starts with a
        // result that isn't showing.
        ui_.FinalPanel = &panel.GameObject();
        ui_.MissionCompleteColor = kMissionWon;
        ui_.MissionFailedColor = kMissionLost;
        ui_.PoliceRed = kPoliceRed;
        ui_.PoliceGreen = kPoliceGreen;
    }

    // Builds the touch controls and fills three owners at once: DrivingButtons with the pads, the
    // controller with the panel and its fade group, and the layout with the touch root and the
    // brake's home.
    void DrivingControls(Object& city) {
        DrivingButtons& controls = ui_.GameObject().AddComponent<DrivingButtons>();
        Object& root = Widgets::MakeWidget(city, "ControllerPanel").GameObject();
        Rect(root).Stretch();
        ui_.ControllerPanel = &root;
        ui_.ControllerPanelCanvasGrup = &root.AddComponent<CanvasGroup>();
        controls.root = &root;
        // The steering comes in two alternative layers of full size, arrow buttons here and the
        // wheel below. They use the same corner, so DrivingButtons gets both in order to show one
        // of them. The pedals hang on the root and serve either.
        Object& layout = Widgets::MakeWidget(root, "ButtonsLayout").GameObject();
        Rect(layout).Stretch();
        controls.buttonsLayout = &layout;
        Object& wheel = Widgets::MakeWidget(root, "SteeringWheelLayout").GameObject();
        Rect(wheel).Stretch();
        controls.steeringWheelLayout = &wheel;
        Rect(BuildSteeringWheel(wheel, controls))
            .Place({0, 0}, {kEdge + 10 + kWheelSize * 0.5f, 250}, Vector2(kWheelSize));

        // Creates a pad, registers it with the controls under its DrivingButton value and places
        // it. The returned object is kept only where DrivingButtons has a field for it; the right,
        // wheel nitro and handbrake pads are used through that value alone.
        auto pad = [&](Object& parent, const std::string& name, const std::string& icon, DrivingButton which,
                       const Vector2& anchor, const Vector2& at, float size) -> Object& {
            DrivingPad& button = BuildDrivingPad(parent, name, icon, which, controls);
            Rect(button).Place(anchor, at, {size, size});
            return button.GameObject();
        };
        // Left corner: the steer buttons, or the wheel with its nitro button beside it.
        const float leftX = kEdge + 9 + kSteerPad * 0.5f;
        // The arrow centres are at 130 and 324, which leaves 24 units between pads 170 wide. The
        // wheel's nitro button is at 36 + 10 + 340 + 18 + 60 = 464.
        const float rightX = leftX + kSteerPad + 24;
        const float wheelNitroX = kEdge + 10 + kWheelSize + kPadGap + kSmallPad * 0.5f;
        controls.leftButton =
            &pad(layout, "LeftButton", "arrow_back", DrivingButton::Left, {0, 0}, {leftX, kPadRowY}, kSteerPad);
        pad(layout, "RightButton", "arrow_forward", DrivingButton::Right, {0, 0}, {rightX, kPadRowY}, kSteerPad);
        pad(wheel, "WheelNitroButton", "flash_on", DrivingButton::WheelNitro, {0, 0}, {wheelNitroX, kPadRowY},
            kSmallPad);
        // Right corner: gas beside the speedometer, the brake beside the gas, the small buttons over them.
        const float gasX = -kEdge - kSpeedometerSize - kPadGap - kGasPad * 0.5f;
        // Counted from the right edge: gas at -36 - 340 - 18 - 85 = -479, brake at -479 - 85 - 18
        // - 75 = -657. The brake pad's left side is then at -732, or 618 on a canvas 1350 wide,
        // where the wheel's nitro pad ends at 524.
        const float brakeX = gasX - kGasPad * 0.5f - kPadGap - kBrakePad * 0.5f;
        const Vector2 brakeAt{brakeX, kPadRowY - 10};
        // Heights stack the same way: 140 + 85 + 26 + 60 = 311 over the gas and 130 + 75 + 18 + 60
        // = 283 over the brake, which stands 10 lower than the gas.
        const float overGas = kPadRowY + kGasPad * 0.5f + 26 + kSmallPad * 0.5f;
        const float overBrake = brakeAt.y + kBrakePad * 0.5f + kPadGap + kSmallPad * 0.5f;
        controls.brakeButton = &pad(root, "BrakeButton", "south", DrivingButton::Brake, {1, 0}, brakeAt, kBrakePad);
        controls.gasButton = &pad(root, "GasButton", "north", DrivingButton::Gas, {1, 0}, {gasX, kPadRowY}, kGasPad);
        // Takes exactly the same place as the plain gas pad, so only one of the two should be
        // active at a time.
        controls.gradualGasButton =
            &pad(root, "GradualGasButton", "north", DrivingButton::GradualGas, {1, 0}, {gasX, kPadRowY}, kGasPad);
        controls.gasAndNitroButton =
            &pad(root, "GasAndNitroButton", "flash_on", DrivingButton::GasAndNitro, {1, 0}, {gasX, overGas}, kSmallPad);
        pad(root, "HandbrakeButton", "pan_tool", DrivingButton::Handbrake, {1, 0}, {brakeX, overBrake}, kSmallPad);
        // An empty marker at the brake's normal centre. It remains there if the brake pad itself
        // is moved, and both the controller and the layout point to it.
        ui_.BrakeButtonPosition = &Widgets::MakeWidget(root, "BrakeButtonPosition").GameObject();
        Rect(*ui_.BrakeButtonPosition).Place({1, 0}, brakeAt, {10, 10});
        layout_->touchControls = &root;
        layout_->brakeHome = ui_.BrakeButtonPosition;
        layout_->drivingButtons = &controls;
        // The controls show only while touch drives the car; the driving buttons decide.
        root.SetActive(false);
    }

    // The garage canvas stays active but invisible. Alpha alone would not be enough: the group
    // must also refuse interaction and raycasts, or the unseen garage could take touches meant for
    // the city. Showing the garage means reversing all three settings.
    void Garage() {
        Canvas& garage = Widgets::MakeCanvas(scene_, "GarageCanvas", kGarageSortOrder);
        CanvasGroup& group = garage.GameObject().AddComponent<CanvasGroup>();
        group.SetAlpha(0.0f);
        group.SetInteractable(false);
        group.SetBlocksRaycasts(false);
        ui_.GarageCanvas = &group;  // the garage's own screens fill it
    }

    void Effects() {
        Canvas& effects = Widgets::MakeCanvas(scene_, "EffectsCanvas", kEffectsSortOrder);
        ui_.FlashEffect = &Overlay(effects.GameObject(), "FlashEffect", Color::White());
        ui_.FlashEffect->SetAlpha(0.0f);
        // The overlay's own image is clear, so the stripes are all that shows when the group's
        // alpha rises; one alpha value fades them together.
        CanvasGroup& glitch = Overlay(effects.GameObject(), "ScreenErrorEffect", Color::Clear());
        glitch.SetAlpha(0.0f);
        ui_.ScreenErrorEffect = &glitch;
        // Torn scan lines in the two neon colours, at fixed heights across the screen.
        for (int i = 0; i < kGlitchStripes; ++i) {
            Image& stripe = Widgets::MakeImage(glitch.GameObject(), "Stripe" + std::to_string(i),
                                               i % 2 == 0 ? kGlitchCyan : kGlitchMagenta);
            stripe.SetRaycastTarget(false);
            // Spreads the stripes evenly by the middle of each fifth: 0.1, 0.3, 0.5, 0.7 and 0.9
            // of the height. The cast comes before the division, which would otherwise not keep
            // its fraction in integer terms for the index.
            float t = (static_cast<float>(i) + 0.5f) / kGlitchStripes;
            // Equal lower and upper anchors make the stripe a line across the full width, so its
            // thickness comes from the size delta alone: 14, 24, 34, 14 and 24 units.
            Rect(stripe).SetAnchors({0.0f, t}, {1.0f, t});
            Rect(stripe).SetSizeDelta({0.0f, 14.0f + 10.0f * static_cast<float>(i % 3)});
            ui_.ScreenErrorImage.push_back(&stripe);
        }
    }

    /// Each view's overlay lies over that view's canvas, so the one of the hidden view never shows.
    void Loading(Object& city) {
        // Makes one overlay with the title, the accent line and its own caption as children of the
        // faded group, so a single alpha hides the backdrop and the words together.
        auto overlay = [&](Object& view, const std::string& name, const std::string& caption) -> CanvasGroup& {
            CanvasGroup& group = Overlay(view, name, kBackdrop);
            Text& title = Label(group.GameObject(), "Title", "SKARVELD", 110.0f, TextAlign::Center, Theme::kText, true);
            Rect(title).Place({0.5f, 0.5f}, {0.0f, 40.0f}, {1200.0f, 150.0f});
            Image& line = Widgets::MakeImage(group.GameObject(), "AccentLine", Theme::kAccent, 3.0f);
            line.SetRaycastTarget(false);
            Rect(line).Place({0.5f, 0.5f}, {0.0f, -50.0f}, {360.0f, 6.0f});
            Text& text =
                Label(group.GameObject(), "Caption", caption, Theme::kBodySize, TextAlign::Center, Theme::kTextDim);
            Rect(text).Place({0.5f, 0.5f}, {0.0f, -100.0f}, {1200.0f, 50.0f});
            return group;
        };
        ui_.GameLoading = &overlay(city, "GameLoading", "Into the city");
        ui_.GarageLoading = &overlay(ui_.GarageCanvas->GameObject(), "GarageLoading", "Into the garage");
        // Only the garage's overlay is made invisible here. The city's keeps the alpha it was
        // created with, so it covers the HUD until something fades it.
        ui_.GarageLoading->SetAlpha(0.0f);
    }

    // Creates two sources on objects of their own, outside the canvases, so hiding a view doesn't
    // switch them off. No clip or volume is set here.
    void Audio() {
        ui_.GameMainAudioSources = &scene_.CreateObject("GameMainAudio").AddComponent<AudioSource>();
        ui_.GameMinVolumeAudioSources = &scene_.CreateObject("GameMusic").AddComponent<AudioSource>();
    }

    // Sizes the holder that shifts under the minimap. The picture stretches over it, so the image
    // must cover exactly this square for positions to line up.
    static constexpr float kMapSize = 2848.679f;  // map units, one a metre, the island's square
    static constexpr const char* kMapPicturePath = "Map/City";

    // Both references are borrowed: the controller lives on an object of the scene, so it outlasts
    // the builder. ui_ is declared after scene_ and initialised in that order.
    Scene& scene_;
    GameUiController& ui_;
    // Stays null until Build sets it, and Counters, CornerButtons, Spot and DrivingControls use it
    // without a check. Calling one of them earlier would dereference null.
    HudLayout* layout_ = nullptr;
};
}  // namespace

// The builder dies on return, but the controller it hands back belongs to the scene, and the
// button listeners hold the controller, not the builder. The returned reference is valid as long
// as the GameUI object exists.
GameUiController& BuildGameHud(Scene& scene, Object& playerCar, Object& cameraRig) {
    HudBuilder builder(scene, playerCar, cameraRig);
    return builder.Build();
}

}  // namespace skarveld
