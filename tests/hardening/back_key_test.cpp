// Escape is the desktop's back key: it closes the season pass and steps back through the garage's
// pages, one page a press, and out of the garage, rather than pausing the game under them or doing nothing.

#include <SDL2/SDL_scancode.h>
#include <gtest/gtest.h>

#include <string>

#include "content/garage/garage_screens.h"
#include "content/garage/pass_screen.h"
#include "content/screens/game_hud.h"
#include "hardening/random_player.h"
#include "platform/widgets/widget_system.h"
#include "support/game_harness.h"
#include "ui/game_ui_controller.h"

namespace skarveld {
namespace {

constexpr int kScreenFrames = 60;  // frames for a page or the garage to open

bool Shown(testing::GameHarness& game, const char* widget) {
    Object* object = game.GetEngine().System<WidgetSystem>()->FindWidget(widget);
    return object != nullptr && object->ActiveInHierarchy();
}

TEST(BackKey, EscapeClosesThePassAndStepsBackThroughTheGaragePagesAndOut) {
    testing::GameHarness game;
    ASSERT_TRUE(game.BootIntoGame());
    game.CloseIntroductionPhone();
    auto* ui = game.GetEngine().FindObjectOfType<GameUiController>(true);
    ASSERT_NE(ui, nullptr);

    ASSERT_TRUE(game.Tap(HudButtons::kPass));
    game.RunFrames(kScreenFrames);
    ASSERT_TRUE(Shown(game, PassButtons::kClose));
    game.PressKey(SDL_SCANCODE_ESCAPE);
    EXPECT_FALSE(Shown(game, PassButtons::kClose));
    EXPECT_FALSE(ui->PausePanel->ActiveInHierarchy()) << "the press closes the pass and pauses nothing";
    EXPECT_TRUE(testing::RandomPlayer::AtCityHud(game));

    ASSERT_TRUE(game.Tap(HudButtons::kGarage));
    ASSERT_TRUE(game.RunUntil([&] { return ui->IsPlayerInGarage && Shown(game, GarageButtons::kModify); }, 600));
    game.RunFrames(kScreenFrames);
    ASSERT_TRUE(game.Tap(GarageButtons::kModify));
    game.RunFrames(kScreenFrames);
    ASSERT_TRUE(game.Tap("PartTilePAINT"));
    game.RunFrames(kScreenFrames);
    ASSERT_TRUE(Shown(game, GarageButtons::kPartBack));

    game.PressKey(SDL_SCANCODE_ESCAPE);
    game.RunFrames(kScreenFrames);
    EXPECT_FALSE(Shown(game, GarageButtons::kPartBack));
    EXPECT_TRUE(Shown(game, GarageButtons::kModifyBack)) << "one press, one page";
    game.PressKey(SDL_SCANCODE_ESCAPE);
    game.RunFrames(kScreenFrames);
    EXPECT_FALSE(Shown(game, GarageButtons::kModifyBack));
    EXPECT_TRUE(Shown(game, GarageButtons::kModify));
    EXPECT_TRUE(ui->IsPlayerInGarage);

    // From the garage's menu, and from its car list, whose only other way out is the drive button.
    for (const char* page : {"", GarageButtons::kCars}) {
        SCOPED_TRACE(page);
        if (*page != '\0') {
            ASSERT_TRUE(game.Tap(page));
            game.RunFrames(kScreenFrames);
            ASSERT_FALSE(Shown(game, GarageButtons::kModify));
        }
        game.PressKey(SDL_SCANCODE_ESCAPE);
        ASSERT_TRUE(
            game.RunUntil([&] { return !ui->IsPlayerInGarage && testing::RandomPlayer::AtCityHud(game); }, 600));
        EXPECT_FALSE(ui->PausePanel->ActiveInHierarchy());
        ASSERT_TRUE(game.Tap(HudButtons::kGarage));
        ASSERT_TRUE(game.RunUntil([&] { return ui->IsPlayerInGarage && Shown(game, GarageButtons::kModify); }, 600));
        game.RunFrames(kScreenFrames);
    }
}

}  // namespace
}  // namespace skarveld
