#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "content/phone/phone_screens.h"
#include "content/screens/game_hud.h"
#include "core/game_control.h"
#include "garage/garage_controller.h"
#include "platform/widgets/image.h"
#include "platform/widgets/selectable.h"
#include "save/save_keys.h"
#include "save/save_manager.h"
#include "support/game_harness.h"
#include "ui/game_ui_controller.h"
#include "ui/messages_control.h"

namespace skarveld {
namespace {

bool Shown(const Ref<Object>& object) { return object && object->ActiveInHierarchy(); }

/// A new game in the real scene: the phone opens on the introduction by itself.
class NewGamePhone : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.BootIntoGame());
        ui = game.GetEngine().FindObjectOfType<GameUiController>(true);
        ASSERT_NE(ui, nullptr);
        ASSERT_FALSE(ui->DialoguePanels.empty());
        intro = ui->DialoguePanels.front().Get();
    }

    testing::GameHarness game;
    GameUiController* ui = nullptr;
    MessagesControl* intro = nullptr;
};

TEST_F(NewGamePhone, TheIntroductionRunsToTheFirstCarsGivesOneAndRunsToItsEnd) {
    EXPECT_TRUE(Shown(ui->PhonePanel));
    EXPECT_TRUE(Shown(ui->PhoneMessagesPanel));
    EXPECT_TRUE(intro->GameObject().ActiveInHierarchy());
    EXPECT_FLOAT_EQ(ui->DialogueTimer, 120.0f) << "the first opening moves the timer from 20 to 120";
    // Escape does nothing while the introduction runs.
    game.PressKey(SDL_SCANCODE_ESCAPE);
    EXPECT_TRUE(Shown(ui->PhonePanel));
    EXPECT_FALSE(Shown(ui->PausePanel));

    ASSERT_TRUE(game.RunUntil([&] { return intro->StopNewMessage; }, 60 * 20));
    const int stopped = intro->OpenedBox;
    game.RunSeconds(5.0f);
    EXPECT_EQ(intro->OpenedBox, stopped) << "the dialogue waits for the first car";
    EXPECT_FALSE(Shown(ui->phoneMessageBackButton));

    ASSERT_TRUE(game.Tap("FirstCar 1"));
    EXPECT_TRUE(ui->IsPlayerInGarage);
    EXPECT_FALSE(Shown(ui->PhonePanel));
    EXPECT_EQ(SaveManager::GetInt(SaveKeys::kLastNormalCar, -1), 1);
    EXPECT_EQ(SaveManager::GetInt(SaveKeys::CarStatus(1), 0), 1) << "the first car is given";
    for (const Ref<Button>& button : ui->FirstCarButtons) EXPECT_FALSE(button->Interactable());

    // After the presentation the city comes back with the phone, and the dialogue runs on to its end.
    ASSERT_TRUE(game.RunUntil([&] { return !ui->IsPlayerInGarage; }, 60 * 10));
    EXPECT_EQ(SaveManager::GetInt(SaveKeys::kFirstOpen, 0), 1);
    EXPECT_TRUE(Shown(ui->PhoneMessagesPanel));
    ASSERT_TRUE(game.RunUntil([&] { return intro->AllBubblesShown(); }, 60 * 20));
    game.RunFrames(2);
    EXPECT_TRUE(Shown(ui->phoneMessageBackButton)) << "the back button comes with the last bubble";
    // Escape walks out: messages to the menu, then the phone closes.
    game.PressKey(SDL_SCANCODE_ESCAPE);
    EXPECT_TRUE(Shown(ui->PhoneMainMenuPanel));
    EXPECT_FALSE(Shown(ui->PhoneMessagesPanel));
    game.PressKey(SDL_SCANCODE_ESCAPE);
    EXPECT_FALSE(Shown(ui->PhonePanel));
    EXPECT_FALSE(Shown(ui->PausePanel)) << "one press, one step";
}

}  // namespace
}  // namespace skarveld
