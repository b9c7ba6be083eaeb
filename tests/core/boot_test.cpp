/*
 * Boots the real game in a harness and watches the way from the boot scene to the game scene. The
 * first case follows the timing and the loading priority, normal while waiting, low while loading,
 * normal once the scene is in; the second reloads the boot scene three times.
 */
#include <gtest/gtest.h>

#include "core/game_first_scene.h"
#include "support/game_harness.h"

namespace skarveld {
namespace {

TEST(Boot, LoadsTheGameSceneAfterASecondWithHeldActivation) {
    testing::GameHarness game;
    Engine& engine = game.GetEngine();
    game.RunSeconds(0.9f);
    EXPECT_FALSE(game.InGameScene());
    EXPECT_EQ(engine.Application().backgroundLoadingPriority, LoadingPriority::Normal);

    // Once the load starts, the priority drops until the scene is in.
    ASSERT_TRUE(
        game.RunUntil([&] { return engine.Application().backgroundLoadingPriority == LoadingPriority::Low; }, 60));
    ASSERT_TRUE(game.RunUntil([&] { return game.InGameScene(); }, 120));
    game.RunFrames(1);
    EXPECT_EQ(engine.Application().backgroundLoadingPriority, LoadingPriority::Normal);
    EXPECT_EQ(engine.Scenes().SceneAt(kBootSceneIndex), nullptr) << "the game scene replaces the boot scene";
    EXPECT_GE(engine.Time().time, 1.1) << "a second's wait and a tenth of a second before activation";
}

TEST(Boot, ARestartThroughTheBootSceneComesBack) {
    testing::GameHarness game;
    ASSERT_TRUE(game.BootIntoGame());
    for (int restart = 0; restart < 3; ++restart) {
        game.GetEngine().Scenes().LoadScene(kBootSceneIndex);
        // The old game scene must be seen to go first, or the next boot could take it for the
        // newly loaded one.
        ASSERT_TRUE(game.RunUntil([&] { return !game.InGameScene(); }, 10));
        ASSERT_TRUE(game.BootIntoGame()) << "restart " << restart;
        EXPECT_EQ(game.GetEngine().Scenes().LoadedScenes().size(), 1u);
    }
}

}  // namespace
}  // namespace skarveld
