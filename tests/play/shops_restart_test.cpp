/*
 * Plays one shopping trip through the real screens, then starts a second game on the same folder
 * and compares. The first harness lives in an inner block and is gone before the second one is
 * built; the folder, the car code and the coin count are declared outside it and carry over.
 * Settle brings each game to the point where a car stands in the city. The second half looks at
 * both the saved keys and the rebuilt car, because a purchase could be stored correctly and still
 * not be put back on the car.
 */
#include <gtest/gtest.h>

#include <memory>

#include "car/car_and_upgrades.h"
#include "car/car_info.h"
#include "content/garage/garage_screens.h"
#include "content/garage/pass_screen.h"
#include "content/garage/shop_screens.h"
#include "content/screens/game_hud.h"
#include "core/game_control.h"
#include "garage/garage_controller.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/text_mesh.h"
#include "platform/scene/engine.h"
#include "platform/widgets/input_field.h"
#include "save/save_keys.h"
#include "save/save_manager.h"
#include "support/game_harness.h"
#include "support/temp_folder.h"

namespace skarveld {
namespace {

constexpr int kStartCoins = 30000;
constexpr int kPaint = 5;  // a swatch on the first screen of the paint strip
constexpr int kWheel = 9;

// Waits until the car has spawned, which the HUD taps and BodyPaint build on. It returns void
// because the ASSERT macros can't be used in a function that returns a value.
void Settle(testing::GameHarness& game) {
    ASSERT_TRUE(game.BootIntoGame());
    GameControl* control = game.GetEngine().FindObjectOfType<GameControl>(true);
    ASSERT_NE(control, nullptr);
    ASSERT_TRUE(game.RunUntilCarSpawned(300));
}

// Reads the colour from the material the selected car is drawn with, not from the save, so it
// shows what a player would see. A car must have spawned and be selected.
Color BodyPaint(Engine& engine) {
    CarInfo& info = *engine.FindObjectOfType<CarAndUpgrades>(true)->SelectedCarInfo;
    return info.BodyMesh->materials[static_cast<std::size_t>(info.BodyMatIndex)]->GetColor("_DiffuseColor");
}

/// A player claims the pass, dresses and tunes the car in the garage, drives out and quits; the next
/// start finds every purchase and claim on the car and in the save.
TEST(ShopsRestart, PurchasesAndClaimsSurviveARestart) {
    testing::TempFolder folder;
    int car = 0;
    int coinsLeft = 0;
    {
        testing::GameHarness game(1, folder.Path());
        Settle(game);
        // The introduction has given the first car, so the first-run defaults stay away from now on.
        SaveManager::SetInt(SaveKeys::kFirstOpen, 1);
        // A known balance, set after booting, lets the sum below be worked out exactly.
        SaveManager::SetInt(SaveKeys::kTotalCoin, kStartCoins);

        ASSERT_TRUE(game.Tap(HudButtons::kPass));
        ASSERT_TRUE(game.Tap(PassButtons::Reward(true, 1)));
        ASSERT_TRUE(game.Tap(PassButtons::kClaimClose));
        ASSERT_TRUE(game.Tap(PassButtons::kClose));

        ASSERT_TRUE(game.Tap(HudButtons::kGarage));
        GarageController* garage = game.GetEngine().FindObjectOfType<GarageController>(true);
        // The paint, wheel and handling keys are built from the car code, so it is kept for the
        // lookups after the restart.
        car = garage->SelectedCarCode;
        ASSERT_TRUE(game.Tap(GarageButtons::kModify));
        ASSERT_TRUE(game.Tap("PartTilePAINT"));
        ASSERT_TRUE(game.Tap(ShopButtons::Swatch(ShopKind::Paint, kPaint)));
        ASSERT_TRUE(game.Tap(ShopButtons::Buy(ShopKind::Paint)));
        // Each shop is left by the back button before the next part tile is tapped, since the
        // tiles belong to the screen behind it.
        ASSERT_TRUE(game.Tap(GarageButtons::kPartBack));
        ASSERT_TRUE(game.Tap("PartTileWHEEL"));
        ASSERT_TRUE(game.Tap(ShopButtons::Swatch(ShopKind::Wheel, kWheel)));
        ASSERT_TRUE(game.Tap(ShopButtons::Buy(ShopKind::Wheel)));
        ASSERT_TRUE(game.Tap(GarageButtons::kPartBack));
        ASSERT_TRUE(game.Tap("PartTileTUNING"));
        ASSERT_TRUE(game.Tap(ShopButtons::Upgrade(UpgradeKind::Handling)));
        ASSERT_TRUE(game.Tap(GarageButtons::kPartBack));
        ASSERT_TRUE(game.Tap("PartTilePLATE"));
        ASSERT_TRUE(game.Tap(ShopButtons::kPlateField));
        InputField* plate = game.GetEngine().Find(ShopButtons::kPlateField)->GetComponent<InputField>();
        // Clears the plate the car came with. The text is compared whole at the end, so any
        // character left over would show up beside the new one.
        for (int i = 0; i < 12; ++i) plate->PressKey(KeyCode::Backspace);
        plate->Insert("RAIN 24");
        ASSERT_TRUE(game.Tap(ShopButtons::kPlateOk));
        ASSERT_TRUE(game.Tap(GarageButtons::kPartBack));
        ASSERT_TRUE(game.Tap(GarageButtons::kModifyBack));
        coinsLeft = SaveManager::GetInt(SaveKeys::kTotalCoin, 0);
        // The 5000 is the claimed pass reward: 30000 + 5000 = 35000, less one paint, one wheel and
        // one handling upgrade. A purchase charged twice or a claim not paid out breaks the sum.
        EXPECT_EQ(coinsLeft,
                  kStartCoins + 5000 - garage->PaintPrice - garage->WheelPrice - garage->CarSetupUpgradePrice);
        ASSERT_TRUE(game.Tap(HudButtons::kBackToCity));
    }

    // Same folder, new harness: from here on the values have to come from what the first game left
    // behind.
    testing::GameHarness game(1, folder.Path());
    Settle(game);
    EXPECT_EQ(SaveManager::GetInt(SaveKeys::kTotalCoin, 0), coinsLeft);
    EXPECT_EQ(SaveManager::GetInt(SaveKeys::GamePassFree(1), 0), 2);
    // The default of -1 is no valid swatch, so a missing key can't pass for a saved paint.
    EXPECT_EQ(SaveManager::GetInt(SaveKeys::Paint(car), -1), kPaint);
    EXPECT_EQ(SaveManager::GetInt(SaveKeys::Bought(SaveKeys::kWheel, car, kWheel), 0), 1);
    EXPECT_EQ(SaveManager::GetInt(SaveKeys::HandlingLevel(car), 0), 1);
    CarAndUpgrades* builder = game.GetEngine().FindObjectOfType<CarAndUpgrades>(true);
    // The saved number is an index into CarBodyColor; the colour on the mesh must be the one at
    // index 5.
    EXPECT_EQ(BodyPaint(game.GetEngine()), builder->CarBodyColor[kPaint]);
    // Asserted rather than expected, because the next line goes through the pointer.
    ASSERT_TRUE(builder->OpenedWheelObject[0]);
    EXPECT_EQ(builder->OpenedWheelObject[0]->Name(), "Wheel " + std::to_string(kWheel));
    EXPECT_EQ(builder->PlateText->Text(), "RAIN 24");
}

}  // namespace
}  // namespace skarveld
