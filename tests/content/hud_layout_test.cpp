// The city HUD at the screen shapes players have: with touch driving, the driving pads, the minimap, the
// speedometer and the rest of the HUD never cover one another, in every control layout; with keys the
// minimap keeps its corner; and the helicopter's sticks stay clear of what a flight shows.

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/screens/game_hud.h"
#include "content/screens/hud_layout.h"
#include "core/game_control.h"
#include "platform/vehicle/driving_buttons.h"
#include "platform/widgets/rect_transform.h"
#include "platform/widgets/widget_system.h"
#include "support/game_harness.h"
#include "ui/game_ui_controller.h"

namespace skarveld {
namespace {

struct Screen {
    int width, height;
};
// 16:9 at three sizes, 4:3 at two, 5:4 (the narrowest desktop shape) and 21:9.
const Screen kScreens[] = {{1280, 720}, {1920, 1080}, {1600, 900}, {1024, 768}, {800, 600}, {1280, 1024}, {2560, 1080}};

// What a driver sees all the time, and the acceptance bar of a mission point.
const char* const kDrivingHud[] = {"CoinPanel",    "LevelPanel",     "BoxCounters",     "Minimap",
                                   "NosCapacity",  "NitroIcon",      "NitroLabel",      "Speedometer",
                                   "PauseButton",  "PhoneButton",    "CameraButton",    "DriftModeButton",
                                   "GarageButton", "GamePassButton", "RaceAcceptSlider"};
// The gas pedal is one of two buttons in one place, by the dosed-gas setting.
const char* const kPadsOfEveryLayout[] = {"BrakeButton", "GasAndNitroButton", "HandbrakeButton"};
const char* const kSteerButtons[] = {"LeftButton", "RightButton"};
const char* const kSteeringWheel[] = {"SteeringWheel", "WheelNitroButton"};
// What a flight shows beside its two sticks: the car's gauges and buttons are put away.
const char* const kFlightHud[] = {"CoinPanel",   "LevelPanel",  "BoxCounters",  "Minimap",
                                  "PauseButton", "PhoneButton", "RaceInfoPanel"};
const char* const kSticks[] = {"LeftStick", "RightStick"};

class TouchHudLayout : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        game_ = std::make_unique<testing::GameHarness>();
        ASSERT_TRUE(game_->BootIntoGame());
        Engine& engine = game_->GetEngine();
        ui_ = engine.FindObjectOfType<GameUiController>(true);
        GameControl* control = engine.FindObjectOfType<GameControl>(true);
        ASSERT_TRUE(ui_ != nullptr && control != nullptr);
        ASSERT_TRUE(game_->RunUntilCarSpawned(300));
        game_->CloseIntroductionPhone();
        widgets_ = engine.System<WidgetSystem>();
        layout_ = engine.FindObjectOfType<HudLayout>(true);
        ASSERT_TRUE(widgets_ != nullptr && layout_ != nullptr);
    }
    static void TearDownTestSuite() {
        game_.reset();
        ui_ = nullptr;
    }
    void TearDown() override {
        widgets_->SetWindowSize(testing::GameHarness::kWindowWidth, testing::GameHarness::kWindowHeight);
        ui_->ButtonsControl();
        game_->RunFrames(1);
    }

    /// A touch on the open street, away from every widget: the driving controls come up.
    static void TouchTheStreet() {
        game_->HoldFinger(true, 0.5f, 0.45f);
        game_->RunFrames(1);
        game_->HoldFinger(false, 0.5f, 0.45f);
        game_->RunFrames(2);
    }
    static Object& Widget(const std::string& name) {
        Object* widget = widgets_->FindWidget(name);
        EXPECT_NE(widget, nullptr) << name;
        return *widget;
    }
    static Rect CanvasRect(const std::string& name) { return RectTransform::Of(Widget(name)).CanvasRect(); }
    static bool Overlap(const Rect& a, const Rect& b) {
        constexpr float kTouching = 0.5f;  // canvas units: edges that meet do not count
        return a.x + kTouching < b.x + b.width && b.x + kTouching < a.x + a.width && a.y + kTouching < b.y + b.height &&
               b.y + kTouching < a.y + a.height;
    }
    /// Every pair of the named widgets that overlap, and every one that leaves the screen.
    static std::vector<std::string> Clashes(const std::vector<std::string>& names) {
        std::vector<std::string> clashes;
        const Vector2 canvas = widgets_->CanvasSize();
        for (std::size_t i = 0; i < names.size(); ++i) {
            const Rect a = CanvasRect(names[i]);
            if (a.x < 0.0f || a.y < 0.0f || a.x + a.width > canvas.x || a.y + a.height > canvas.y)
                clashes.push_back(names[i] + " off the screen");
            for (std::size_t j = i + 1; j < names.size(); ++j) {
                if (Overlap(a, CanvasRect(names[j]))) clashes.push_back(names[i] + " / " + names[j]);
            }
        }
        return clashes;
    }

    /// Shows the widgets of `shown`, then checks `names` for clashes at every screen shape in the touch
    /// layout (together with `pads`, which show only there) and in the keys layout.
    static void ExpectClearInBothLayouts(const std::vector<std::string>& shown, const std::vector<std::string>& names,
                                         const std::vector<std::string>& pads = {}) {
        for (const std::string& widget : shown) Widget(widget).SetActive(true);
        for (bool touch : {true, false}) {
            if (touch) {
                TouchTheStreet();
            } else {
                game_->PressKey(SDL_SCANCODE_UP);
                game_->RunFrames(2);
            }
            ASSERT_EQ(layout_->TouchLayout(), touch);
            std::vector<std::string> seen = names;
            if (touch) seen.insert(seen.end(), pads.begin(), pads.end());
            for (const Screen& screen : kScreens) {
                widgets_->SetWindowSize(screen.width, screen.height);
                game_->RunFrames(1);
                EXPECT_EQ(Clashes(seen), std::vector<std::string>{})
                    << (touch ? "touch" : "keys") << " at " << screen.width << "x" << screen.height;
            }
        }
        for (const std::string& widget : shown) Widget(widget).SetActive(false);
    }

    static std::unique_ptr<testing::GameHarness> game_;
    static GameUiController* ui_;
    static WidgetSystem* widgets_;
    static HudLayout* layout_;
};
std::unique_ptr<testing::GameHarness> TouchHudLayout::game_;
GameUiController* TouchHudLayout::ui_ = nullptr;
WidgetSystem* TouchHudLayout::widgets_ = nullptr;
HudLayout* TouchHudLayout::layout_ = nullptr;

template <std::size_t N>
void Add(std::vector<std::string>& names, const char* const (&list)[N]) {
    names.insert(names.end(), std::begin(list), std::end(list));
}

TEST_F(TouchHudLayout, NothingOverlapsAtAnyScreenShapeInEveryControlLayout) {
    TouchTheStreet();
    ASSERT_TRUE(Widget("ControllerPanel").ActiveInHierarchy());
    ASSERT_TRUE(layout_->TouchLayout());
    struct ControlLayout {
        const char* name;
        void (GameUiController::*choose)();
    };
    const ControlLayout layouts[] = {{"buttons", &GameUiController::ButtonsControl},
                                     {"steering wheel", &GameUiController::WheelControl},
                                     {"tilt", &GameUiController::GyroControl}};
    for (const ControlLayout& controls : layouts) {
        (ui_->*controls.choose)();
        for (const Screen& screen : kScreens) {
            widgets_->SetWindowSize(screen.width, screen.height);
            game_->RunFrames(2);
            std::vector<std::string> names;
            Add(names, kDrivingHud);
            Add(names, kPadsOfEveryLayout);
            names.emplace_back(Widget("GasButton").ActiveInHierarchy() ? "GasButton" : "GradualGasButton");
            if (controls.choose == &GameUiController::ButtonsControl) Add(names, kSteerButtons);
            if (controls.choose == &GameUiController::WheelControl) Add(names, kSteeringWheel);
            for (const std::string& name : names) {
                // The acceptance bar shows only inside a mission point; the rest is on screen now.
                if (name != "RaceAcceptSlider") {
                    EXPECT_TRUE(Widget(name).ActiveInHierarchy()) << name;
                }
            }
            EXPECT_EQ(Clashes(names), std::vector<std::string>{})
                << controls.name << " at " << screen.width << "x" << screen.height;
            // The box counters keep their size from 16:9 up and shrink only as far as a narrow screen
            // needs, never out of reading.
            const float shown = CanvasRect("BoxCounters").height / RectTransform::Of(Widget("BoxCounters")).Size().y;
            const bool wide = screen.width * 9 >= screen.height * 16;
            if (wide) {
                EXPECT_FLOAT_EQ(shown, 1.0f) << screen.width << "x" << screen.height;
            } else {
                EXPECT_GE(shown, 0.75f) << screen.width << "x" << screen.height;
            }
        }
    }
    // Tilting has no steer buttons: the brake takes the left one's place under the thumb.
    EXPECT_EQ(Widget("BrakeButton").Position(), Widget("LeftButton").Position());
}

TEST_F(TouchHudLayout, TheBrakeComesHomeAfterTheWindowChangesShape) {
    TouchTheStreet();
    for (const Screen& screen : kScreens) {
        widgets_->SetWindowSize(screen.width, screen.height);
        game_->RunFrames(2);
        EXPECT_EQ(Widget("BrakeButton").Position(), ui_->BrakeButtonPosition->Position())
            << screen.width << "x" << screen.height;
    }
}

TEST_F(TouchHudLayout, KeysKeepTheMinimapInItsCornerAndTheFlightSticksClearOfTheFlightHud) {
    game_->PressKey(SDL_SCANCODE_UP);
    game_->RunFrames(2);
    ASSERT_FALSE(Widget("ControllerPanel").ActiveInHierarchy());
    EXPECT_FALSE(layout_->TouchLayout());
    ui_->UI_HelicopterController->SetActive(true);  // laid out with the rest only while shown
    for (const Screen& screen : kScreens) {
        widgets_->SetWindowSize(screen.width, screen.height);
        game_->RunFrames(1);
        const Rect map = CanvasRect("Minimap");
        EXPECT_LT(map.y, 100.0f) << "the minimap stays at the bottom left";
        std::vector<std::string> names;
        Add(names, kFlightHud);
        Add(names, kSticks);
        EXPECT_EQ(Clashes(names), std::vector<std::string>{}) << screen.width << "x" << screen.height;
    }
    ui_->UI_HelicopterController->SetActive(false);
}

// A slide in a race shows the drift score beside the mission's lines, never over them, nor over the
// wallet, its coin popup or the minimap, whichever way the player drives.
TEST_F(TouchHudLayout, TheDriftScoreKeepsClearOfAMissionsLinesInBothLayouts) {
    ExpectClearInBothLayouts({"DriftSliderPanel", "RaceInfoPanel"},
                             {"DriftSliderPanel", "RaceInfoPanel", "CoinPanel", "LevelPanel", "BoxCounters",
                              "PopupCoinTextParent", "Minimap", "PauseButton"});
}

// The radio's notice of a new song covers neither the minimap and the nitro gauge, wherever they stand,
// nor a drift's score or the steering pads.
TEST_F(TouchHudLayout, TheNowPlayingNoticeKeepsClearOfTheMapTheGaugeAndThePads) {
    ExpectClearInBothLayouts(
        {"MusicPlayerNotificaion_Panel"},
        {"MusicPlayerNotificaion_Panel", "Minimap", "NosCapacity", "NitroLabel", "CoinPanel", "LevelPanel"},
        {"LeftButton", "RightButton"});
}

}  // namespace
}  // namespace skarveld
