// A restart (after a cloud load or a reset) can be tapped while the game is paused under the cloud
// panel: the new game must come up and run, not stay frozen at the paused time scale.

#include <gtest/gtest.h>

#include "content/screens/game_hud.h"
#include "platform/scene/engine.h"
#include "services/cloud_save_manager.h"
#include "support/game_harness.h"
#include "ui/game_ui_controller.h"

namespace skarveld {
namespace {

constexpr int kRestartFrames = 900;  // frames allowed for the boot scene to bring the game back

TEST(Restart, FromThePauseBringsBackARunningGame) {
    testing::GameHarness game;
    ASSERT_TRUE(game.BootIntoGame());
    game.CloseIntroductionPhone();
    ASSERT_TRUE(game.Tap(HudButtons::kPause));
    ASSERT_EQ(game.GetEngine().Time().timeScale, 0.0f);

    Ref<GameUiController> before = game.GetEngine().FindObjectOfType<GameUiController>(true);
    auto* cloud = game.GetEngine().FindObjectOfType<CloudSaveManager>(true);
    ASSERT_TRUE(before && cloud);
    cloud->HardResetFunc();
    ASSERT_TRUE(game.RunUntil(
        [&] { return !before && game.InGameScene() && game.GetEngine().FindObjectOfType<GameUiController>(true); },
        kRestartFrames))
        << "the restart never brought the game back";
    EXPECT_EQ(game.GetEngine().Time().timeScale, 1.0f);
}

}  // namespace
}  // namespace skarveld
