/*
 * Sets up the street in three stages: resources are registered with the engine, each half of the
 * city is filled, and then the live managers and their screens are created. Registration has to
 * come before anything loads the registered templates. The screens share one canvas, and
 * references to them are handed to ExpBoxControl and GameControl, while the set panel's buttons
 * call back into ExpBoxControl. A component on the canvas watches GameUiController and hides all
 * the screens at once. The goal banner is looked up by name, so it must be built before that
 * lookup.
 */
#include "content/street/street_scene.h"

#include "content/city/city_model.h"
#include "content/city/city_scene.h"
#include "content/screens/hud_layout.h"
#include "content/screens/screen_text.h"
#include "content/screens/screen_widgets.h"
#include "content/street/street_parts.h"
#include "content/street/street_props.h"
#include "core/crash_pool_manager.h"
#include "core/exp_box_control.h"
#include "core/game_control.h"
#include "localization/ui_localize.h"
#include "platform/scene/engine.h"
#include "platform/widgets/animation.h"
#include "platform/widgets/canvas.h"
#include "platform/widgets/image.h"
#include "platform/widgets/rect_transform.h"
#include "platform/widgets/selectable.h"
#include "platform/widgets/text.h"
#include "platform/widgets/theme.h"
#include "platform/widgets/widget_factory.h"
#include "ui/game_ui_controller.h"

namespace skarveld {

namespace {
constexpr int kStreetSortOrder = 2;       // over the HUD, under the effects
constexpr float kCounterWidth = 120.0f;   // canvas units, one box kind's counter
constexpr float kGoalShowTime = 2.0f;     // s the goal banner stays
constexpr float kCollectShowTime = 2.5f;  // s the box-collected note stays

/// The street's screens belong to the city's HUD: they hide, and let touches through, while the garage
/// shows or the HUD is put away (the big map, a mission's ready and result panels).
class CityScreensOnly final : public Component {
public:
    // The group over the whole canvas; while it is unset, the component does nothing.
    Ref<CanvasGroup> group;

private:
    // Runs after the frame's ordinary updates, so a HUD that was switched off during them takes
    // these screens with it in the same frame.
    void OnLateUpdate() override {
        const Object* hud = ui ? ui->GameUiPanel.Get() : nullptr;
        // Missing pieces count as the city being shown: without a controller, or without a HUD
        // panel, the screens stay visible.
        const bool city = !(ui && ui->IsPlayerInGarage) && (hud == nullptr || hud->ActiveSelf());
        // The group's raycast flag doubles as the memory of the last state, so the three setters
        // run only on a change. Other code that altered this flag alone would upset that, which is
        // why the three are set together.
        if (CanvasGroup* shown = group.Get(); shown != nullptr && shown->BlocksRaycasts() != city) {
            shown->SetAlpha(city ? 1.0f : 0.0f);
            shown->SetBlocksRaycasts(city);
            shown->SetInteractable(city);
        }
    }
    Injected<GameUiController> ui{this};
};

// Indexed by kind in the order silver, gold, diamond. The names below and the counter arrays in
// the builders use the same order, so a new or moved kind has to change in all of them.
const std::array<Color, ExpBoxControl::kBoxTypeCount> kKindColors{Color::Bytes(205, 214, 230), Theme::kGold,
                                                                  Color::Bytes(90, 230, 255)};

constexpr std::array<const char*, ExpBoxControl::kBoxTypeCount> kKindNames{"Silver", "Gold", "Diamond"};

/// A counter for each kind of box on the HUD's top edge.
void BuildBoxCounters(Object& root, ExpBoxControl& boxes, HudLayout* hud) {
    // Pointers to the control's own reference fields, so that the loop can fill in each one by its
    // index.
    std::array<Ref<Text>*, 3> counters{&boxes.SilverBoxText, &boxes.GoldBoxText, &boxes.DiamondBoxText};
    Image& strip = Widgets::MakePanel(root, "BoxCounters");
    // The strip, chips and counts are display only; with raycasts off, touches pass through to
    // whatever lies beneath.
    strip.SetRaycastTarget(false);
    Rect(strip).Place({0.5f, 1.0f}, {0.0f, -60.0f}, {kCounterWidth * 3 + 24.0f, 64.0f});
    // The top edge's middle, between the wallet and level at the left and the round buttons at the right.
    if (hud != nullptr) hud->topMiddle = &RectTransform::Of(strip.GameObject());
    for (int kind = 0; kind < ExpBoxControl::kBoxTypeCount; ++kind) {
        // The columns' middles come out at -120, 0 and 120. Within a column the chip and the count
        // have centres 56 units apart and half widths of 13 + 42 = 55, so they sit side by side
        // without overlapping.
        const float x = (static_cast<float>(kind) - 1.0f) * kCounterWidth;
        Image& chip =
            Widgets::MakeImage(strip.GameObject(), std::string(kKindNames[kind]) + "Chip", kKindColors[kind], 6.0f);
        chip.SetRaycastTarget(false);
        Rect(chip).Place({0.5f, 0.5f}, {x - 42.0f, 0.0f}, {26.0f, 26.0f});
        Text& count = Widgets::MakeText(strip.GameObject(), std::string(kKindNames[kind]) + "BoxText", "10/0", 30.0f,
                                        TextAlign::Left);
        count.SetRaycastTarget(false);
        count.SetShrinkToFit(true, 16.0f);
        Rect(count).Place({0.5f, 0.5f}, {x + 14.0f, 0.0f}, {84.0f, 50.0f});
        *counters[static_cast<std::size_t>(kind)] = &count;
    }
}

/// The short note after each box.
void BuildBoxNote(Object& root, ExpBoxControl& boxes) {
    Image& note = Widgets::MakePanel(root, "BoxCollectPanel");
    note.SetRaycastTarget(false);
    Rect(note).Place({0.5f, 1.0f}, {0.0f, -150.0f}, {460.0f, 70.0f});
    Word(note.GameObject(), "Title", "BOX COLLECTED", 36.0f, TextAlign::Center, Theme::kGold, true);
    Rect(*note.GameObject().GetComponentInChildren<Text>()).Stretch(16, 6, 16, 6);
    note.GameObject().AddComponent<AppearAnimation>().SetStyle(AppearStyle::SlideDown);
    note.GameObject().AddComponent<HideAfter>().seconds = kCollectShowTime;
    // Starts hidden, and is reached through the reference stored in the control below.
    note.GameObject().SetActive(false);
    boxes.BoxCollectPanel = &note.GameObject();
}

/// The panel of a completed set: a count for each kind, and the plain and the doubled collection.
void BuildBoxSetPanel(Object& root, ExpBoxControl& boxes) {
    // Same order as kKindNames and kKindColors, as in BuildBoxCounters.
    std::array<Ref<Text>*, 3> bigCounters{&boxes.SilverBoxBigText, &boxes.GoldBoxBigText, &boxes.DiamondBoxBigText};
    Image& panel = Widgets::MakePanel(root, "BoxBigPanel");
    Rect(panel).Place({0.5f, 0.5f}, {0.0f, 0.0f}, {760.0f, 440.0f});
    Text& title =
        Word(panel.GameObject(), "Title", "SET COMPLETE", Theme::kTitleSize, TextAlign::Center, Theme::kText, true);
    Rect(title).Place({0.5f, 1.0f}, {0.0f, -70.0f}, {700.0f, 80.0f});
    for (int kind = 0; kind < ExpBoxControl::kBoxTypeCount; ++kind) {
        // Middles at -220, 0 and 220: counts 200 units wide leave a gap of 20 between neighbours.
        const float x = (static_cast<float>(kind) - 1.0f) * 220.0f;
        Image& chip =
            Widgets::MakeImage(panel.GameObject(), std::string(kKindNames[kind]) + "BigChip", kKindColors[kind], 10.0f);
        chip.SetRaycastTarget(false);
        Rect(chip).Place({0.5f, 0.5f}, {x, 40.0f}, {70.0f, 70.0f});
        Text& count = Widgets::MakeText(panel.GameObject(), std::string(kKindNames[kind]) + "BoxBigText", "10/0", 34.0f,
                                        TextAlign::Center);
        count.SetRaycastTarget(false);
        count.SetShrinkToFit(true, 18.0f);
        Rect(count).Place({0.5f, 0.5f}, {x, -30.0f}, {200.0f, 50.0f});
        *bigCounters[static_cast<std::size_t>(kind)] = &count;
    }
    // The listeners copy this reference and ask it for the control on each click, so a button
    // pressed after the control is gone does nothing. Capturing the boxes parameter by reference
    // would leave them with a dangling one.
    Ref<ExpBoxControl> owner(&boxes);
    Button& collect = Widgets::MakeButton(panel.GameObject(), "CollectBoxButton", "COLLECT", "redeem");
    Rect(collect).Place({0.5f, 0.0f}, {-170.0f, 80.0f}, {300.0f, Theme::kControlHeight});
    // The argument is the multiplier: 1 here for the plain collection, 2 on the other button.
    collect.OnClick().AddListener([owner] {
        if (ExpBoxControl* live = owner.Get()) live->CollectBox_Button(1);
    });
    Button& twice = Widgets::MakeButton(panel.GameObject(), "CollectBoxDoubleButton", "COLLECT x2", "ondemand_video",
                                        ButtonStyle::Gold);
    Rect(twice).Place({0.5f, 0.0f}, {170.0f, 80.0f}, {300.0f, Theme::kControlHeight});
    twice.OnClick().AddListener([owner] {
        if (ExpBoxControl* live = owner.Get()) live->CollectBox_Button(2);
    });
    panel.GameObject().AddComponent<AppearAnimation>();
    panel.GameObject().SetActive(false);
    boxes.BoxBigPanel = &panel.GameObject();
}

/// The cheer when the ball goes into the goal.
void BuildGoalEffect(Object& root) {
    // BuildStreetLife finds this object by the name GoalEffect, so the two strings must change
    // together.
    Text& goal = Word(root, "GoalEffect", "GOAL!", 150.0f, TextAlign::Center, Theme::kGold, true);
    Rect(goal).Place({0.5f, 0.5f}, {0.0f, 200.0f}, {1000.0f, 200.0f});
    goal.GameObject().AddComponent<AppearAnimation>().SetStyle(AppearStyle::Pop);
    goal.GameObject().AddComponent<HideAfter>().seconds = kGoalShowTime;
    goal.GameObject().SetActive(false);
}

/// Three counters on the HUD's top edge, the short note after each box, the set panel and the goal's
/// cheer.
void BuildBoxScreens(Scene& scene, ExpBoxControl& boxes, HudLayout* hud) {
    Canvas& canvas = Widgets::MakeCanvas(scene, "StreetCanvas", kStreetSortOrder);
    Object& root = canvas.GameObject();
    // One group on the canvas root hides every screen below it without touching their active
    // flags, so a note or panel that was open is still open when the city returns.
    root.AddComponent<CityScreensOnly>().group = &root.AddComponent<CanvasGroup>();
    BuildBoxCounters(root, boxes, hud);
    BuildBoxNote(root, boxes);
    BuildBoxSetPanel(root, boxes);
    BuildGoalEffect(root);
}
}  // namespace

// Alpha is kept, so scaling dims or brightens a colour without changing its opacity. Results are
// not clamped, so a factor above 1 can push a channel past 1.
Color Scaled(const Color& color, float factor) {
    return {color.r * factor, color.g * factor, color.b * factor, color.a};
}

// The phase grows by 2 radians a second, so one bob takes about 3.14 s at any frame rate. The
// height is worked out afresh from the base each time, so errors do not add up and the box cannot
// drift away.
void SpinAndBob::OnUpdate() {
    const float dt = Time().deltaTime;
    phase_ += dt * 2.0f;
    GameObject().Rotate({0, spin_ * dt, 0});
    GameObject().SetLocalPosition(base_ + Vector3(0, std::sin(phase_) * bob_, 0));
}

void RegisterStreet(Engine& engine) {
    RegisterStreetProps(engine);
    RegisterStreetRewards(engine);
}

// Meant to run once for each half. The return keeps the spawners and the pitch to a single run;
// without it the second half would add them again.
void BuildStreetHalf(Scene& scene, const CityModel& city, CityHalf half) {
    PlaceStreetProps(scene, city, half);
    if (half != CityHalf::North) return;
    AddBoxSpawners(scene);
    AddPitchBall(scene, city.Plan());
}

// The order matters at two points: the control must exist before the screens that fill in its
// fields, and the screens before the search for the goal banner. A missing HUD panel is allowed
// and only means that no layout is told about the counters.
void BuildStreetLife(Scene& scene, GameUiController& ui, GameControl& control) {
    scene.CreateObject("CrashPoolManager").AddComponent<CrashPoolManager>();
    AddPedestrians(scene, ui);
    ExpBoxControl& boxes = scene.CreateObject("ExpBoxControl").AddComponent<ExpBoxControl>();
    Object* hud = ui.GameUiPanel.Get();
    BuildBoxScreens(scene, boxes, hud != nullptr ? hud->GetComponent<HudLayout>() : nullptr);
    // The banner was switched off when it was built, so the search has to take in inactive
    // objects, hence the true.
    control.GoalEffect = scene.Find("GoalEffect", true);
    Resources& assets = scene.GetEngine().Assets();
    ui.BoxClaimSound = assets.Load<AudioClip>("Sounds/BoxClaim");
    ui.GoldClaim = assets.Load<AudioClip>("Sounds/GoldClaim");
    // A sound that has already been assigned is kept; this one only fills the gap.
    if (!ui.KillSound) ui.KillSound = assets.Load<AudioClip>("Sounds/World/PedestrianHit");
}

}  // namespace skarveld
