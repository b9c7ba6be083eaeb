/*
 * Plays the garage's shops by tapping widgets in one running game, then checks the result in the
 * save, on the shop page and on the car itself. A usual case opens a page, taps a swatch to
 * preview an item, taps buy, and goes back so that the car is dressed from the save again. The
 * game, its coins and its purchases are shared by the cases, so a case first writes the coins and
 * most of the keys it relies on. Cases start in the customization menu, and the fixture steps back
 * to it after each one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "car/car_and_upgrades.h"
#include "car/car_assistant.h"
#include "car/car_info.h"
#include "content/garage/garage_screens.h"
#include "content/garage/shop_screens.h"
#include "content/screens/game_hud.h"
#include "content/vehicles/car_parts.h"
#include "garage/garage_controller.h"
#include "garage/pass_rewards.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/text_mesh.h"
#include "platform/scene/engine.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/widgets/image.h"
#include "platform/widgets/input_field.h"
#include "platform/widgets/text.h"
#include "save/save_keys.h"
#include "save/save_manager.h"
#include "support/game_harness.h"
#include "ui/game_ui_controller.h"

namespace skarveld {
namespace {

constexpr int kRich = 1000000;  // coins enough for anything

/// The part tile of the customization menu that opens a shop's page.
std::string TileOf(ShopKind kind) { return std::string("PartTile") + std::string(RuleOf(kind).pageWord); }

/// One booted game in the garage's customization menu for the whole suite.
class GarageShops : public ::testing::Test {
protected:
    // The order matters: the garage button belongs to the city's HUD and is tapped once the car
    // has spawned, and the modify button is then found inside the garage.
    static void SetUpTestSuite() {
        game = std::make_unique<testing::GameHarness>();
        ASSERT_TRUE(game->BootIntoGame());
        ASSERT_TRUE(game->RunUntilCarSpawned(300));
        ASSERT_TRUE(game->Tap(HudButtons::kGarage));
        ASSERT_TRUE(game->Tap(GarageButtons::kModify));
    }
    static void TearDownTestSuite() { game.reset(); }

    // Each case gets a new fixture object, so the pointers into the shared game are looked up
    // again here. The car code is kept because purchases and installed items are saved per car.
    void SetUp() override {
        ASSERT_NE(game, nullptr);
        garage = game->GetEngine().FindObjectOfType<GarageController>(true);
        builder = game->GetEngine().FindObjectOfType<CarAndUpgrades>(true);
        ASSERT_NE(garage, nullptr);
        ASSERT_NE(builder, nullptr);
        ASSERT_TRUE(garage->UpgradePanel->ActiveInHierarchy()) << "each case starts in the customization menu";
        car = garage->SelectedCarCode;
    }
    // A case may end on a page or with the coin warning open, as the last one does. The warning is
    // hidden first so that it cannot stand in the way of the tap; one tap is enough because the
    // pages lie one step below the menu.
    void TearDown() override {
        if (garage->NotEnoughCoinPanel->ActiveSelf()) garage->NotEnoughCoinPanel->SetActive(false);
        if (!garage->UpgradePanel->ActiveInHierarchy()) {
            ASSERT_TRUE(game->Tap(GarageButtons::kPartBack));
        }
    }

    // A failed ASSERT leaves only this helper, so the calling case goes on to its next line.
    void Open(ShopKind kind) { ASSERT_TRUE(game->Tap(TileOf(kind))) << TileOf(kind); }
    // The pages are indexed by the enum's value, so their order in the garage must follow
    // ShopKind.
    ShopPage& Page(ShopKind kind) { return garage->ShopPages[static_cast<int>(kind)]; }
    static int Coins() { return SaveManager::GetInt(SaveKeys::kTotalCoin, 0); }
    // The item installed on a car. A missing key reads as 0, so "nothing saved" and "item 0
    // installed" look the same.
    static int Saved(ShopKind kind, int car) {
        return SaveManager::GetInt(SaveKeys::PerCar(RuleOf(kind).part, car), 0);
    }
    // Owning is recorded per car and item, apart from what is installed: a car can own window 1
    // while wearing window 2.
    bool Owns(ShopKind kind, int item) const {
        return SaveManager::GetInt(SaveKeys::Bought(RuleOf(kind).part, car, item), 0) == 1;
    }
    Material& BodyPaint() {
        CarInfo& info = *builder->SelectedCarInfo;
        return *info.BodyMesh->materials[static_cast<std::size_t>(info.BodyMatIndex)];
    }

    /// Whether the car now shows item `item` of a shop, read from what the car builder put on the body.
    bool Shows(ShopKind kind, int item) {
        switch (kind) {
            case ShopKind::Paint:
                // The colour alone is not enough: a skin is a texture on the same material, so
                // paint counts as shown only when no texture is set.
                return BodyPaint().GetColor("_DiffuseColor") == builder->CarBodyColor[static_cast<std::size_t>(item)] &&
                       BodyPaint().GetTexture("_DiffuseMap") == nullptr;
            case ShopKind::Skin:
                // This compares the texture objects, not their names, so it relies on loading the
                // same path again giving the texture the car already wears.
                return BodyPaint().GetTexture("_DiffuseMap") ==
                       game->GetEngine().Assets().Load<Texture>(CarParts::SkinPath(item));
            case ShopKind::Wheel:
                // The first wheel stands for the whole set; item 7 is the object named "Wheel 7".
                return builder->OpenedWheelObject[0] &&
                       builder->OpenedWheelObject[0]->Name() == "Wheel " + std::to_string(item);
            case ShopKind::Camber: return builder->CamberValue == CarAndUpgrades::CamberOf(item);
            case ShopKind::Spoiler:
                // Spoiler models are numbered one below their item, so item 2 is "Spoiler 1".
                return builder->OpenedaSpoilerObject &&
                       builder->OpenedaSpoilerObject->Name() == "Spoiler " + std::to_string(item - 1);
            case ShopKind::Neon: return builder->NeonObj[static_cast<std::size_t>(item)]->ActiveSelf();
            case ShopKind::Window: {
                // Alpha is left out of the comparison, so a tint with a transparency of its own
                // still matches its palette colour.
                const Color tint = builder->WindowMaterial->GetColor("_Color");
                const Color want = builder->CarBodyColor[static_cast<std::size_t>(item)];
                return tint.r == want.r && tint.g == want.g && tint.b == want.b;
            }
            case ShopKind::Smoke:
                return builder->SmokeMaterial->GetColor("_EmissionColor") ==
                       builder->CarBodyColor[static_cast<std::size_t>(item)];
        }
        // With no default above, a compiler can warn when a new ShopKind lacks a case; this line
        // only serves a value outside the listed ones.
        return false;
    }

    static inline std::unique_ptr<testing::GameHarness> game;
    GarageController* garage = nullptr;
    CarAndUpgrades* builder = nullptr;
    int car = 0;
};

// Walks both tracks of the pass over all levels and checks that wheel, spoiler, smoke and skin
// prizes exist in the shop and have something to show on the car.
TEST_F(GarageShops, EveryItemThePassCanSaveHasASwatchAndAModel) {
    for (bool freeTrack : {true, false}) {
        for (int level = 1; level <= PassRewards::kLevelCount; ++level) {
            const PassPrize prize = PassRewards::Of(freeTrack, level);
            ShopKind kind;
            switch (prize.kind) {
                case PassPrizeKind::Wheel: kind = ShopKind::Wheel; break;
                case PassPrizeKind::Spoiler: kind = ShopKind::Spoiler; break;
                case PassPrizeKind::Smoke: kind = ShopKind::Smoke; break;
                case PassPrizeKind::Skin: kind = ShopKind::Skin; break;
                // This continues the level loop, not the switch, so a prize of another sort is
                // skipped and kind is always set below.
                default: continue;
            }
            SCOPED_TRACE(ShopButtons::Swatch(kind, prize.Value()));
            const ShopPage& page = Page(kind);
            // A prize's value is its index in the strip, so prize 56 needs at least 57 swatches.
            // The check is fatal because the next line indexes with it.
            ASSERT_LT(prize.Value(), static_cast<int>(page.swatches.size()));
            const Object* swatch = page.swatches[static_cast<std::size_t>(prize.Value())].Get();
            EXPECT_TRUE(std::any_of(page.passSwatches.begin(), page.passSwatches.end(),
                                    [swatch](const Ref<Object>& pass) { return pass.Get() == swatch; }))
                << "a pass item waits for the pass in the shop";
            Resources& assets = game->GetEngine().Assets();
            const int item = prize.Value();
            // Each kind has its own proof: a wheel or spoiler needs a template, with the spoiler's
            // number one lower (prize 2 looks for model 1), and a skin needs a texture. Smoke has
            // no asset here, so its item must be a palette index.
            const bool model = kind == ShopKind::Wheel ? assets.FindTemplate(CarParts::WheelPath(item)) != nullptr
                               : kind == ShopKind::Spoiler
                                   ? assets.FindTemplate(CarParts::SpoilerPath(item - 1)) != nullptr
                               : kind == ShopKind::Skin ? assets.Has<Texture>(CarParts::SkinPath(item))
                                                        : item < CarPalette::kSize;
            EXPECT_TRUE(model);
        }
    }
}

// Buys one item in each shop and follows it through the save, the page and the car. Skin must come
// after Paint in the table, both for the last check and because paint is shown only without a
// skin's texture.
TEST_F(GarageShops, EveryShopSellsAnItemThatTheCarThenWears) {
    struct Case {
        ShopKind kind;
        int item;
    };
    // Items within the first screen of each strip that no car starts with.
    const Case cases[] = {{ShopKind::Paint, 3},   {ShopKind::Skin, 5}, {ShopKind::Wheel, 7},  {ShopKind::Camber, 5},
                          {ShopKind::Spoiler, 2}, {ShopKind::Neon, 4}, {ShopKind::Window, 6}, {ShopKind::Smoke, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(ShopButtons::Prefix(c.kind));
        // The coins are refilled for each shop, so the balance afterwards is kRich less this one
        // price.
        SaveManager::SetInt(SaveKeys::kTotalCoin, kRich);
        // An installed item would leave nothing to buy. Other cases buy windows 1 and 2 and smoke
        // 4, none of which is in the table.
        ASSERT_NE(Saved(c.kind, car), c.item);
        const int bought = SaveManager::GetInt(SaveKeys::kBoughtUpgradeCount, 0);
        Open(c.kind);
        ASSERT_TRUE(game->Tap(ShopButtons::Swatch(c.kind, c.item)));
        // The price is read between the two taps, while the tapped item is the one on offer.
        const int price = garage->ShopPriceOf(c.kind);
        EXPECT_GT(price, 0);
        ASSERT_TRUE(game->Tap(ShopButtons::Buy(c.kind)));
        EXPECT_EQ(Saved(c.kind, car), c.item);
        EXPECT_TRUE(Owns(c.kind, c.item));
        EXPECT_EQ(Coins(), kRich - price);
        EXPECT_EQ(SaveManager::GetInt(SaveKeys::kBoughtUpgradeCount, 0), bought + 1);
        EXPECT_FALSE(Page(c.kind).buyButton->ActiveSelf());
        EXPECT_FLOAT_EQ(Page(c.kind).tick->Position().x, Page(c.kind).swatches[c.item]->Position().x);
        // Leaving the page re-applies the saved look, which now holds the item.
        ASSERT_TRUE(game->Tap(GarageButtons::kPartBack));
        EXPECT_TRUE(Shows(c.kind, c.item));
    }
    EXPECT_EQ(SaveManager::GetInt(SaveKeys::PaintOrSkin(car), 0), 1) << "the skin bought last shows over the paint";
}

TEST_F(GarageShops, APreviewGoesWhenThePlayerLeavesWithoutBuying) {
    SaveManager::SetInt(SaveKeys::kTotalCoin, kRich);
    for (ShopKind kind : {ShopKind::Wheel, ShopKind::Neon}) {
        SCOPED_TRACE(ShopButtons::Prefix(kind));
        const int saved = Saved(kind, car);
        // The preview must differ from the installed item, or going back would change nothing: a
        // saved 1 previews 2, and a saved 7 previews 1. It must also be unowned, since tapping an
        // owned item installs it.
        const int preview = saved == 1 ? 2 : 1;
        Open(kind);
        ASSERT_TRUE(game->Tap(ShopButtons::Swatch(kind, preview)));
        EXPECT_TRUE(Shows(kind, preview));
        EXPECT_TRUE(Page(kind).buyButton->ActiveSelf());
        ASSERT_TRUE(game->Tap(GarageButtons::kPartBack));
        EXPECT_TRUE(Shows(kind, saved));
        EXPECT_EQ(Saved(kind, car), saved);
    }
    EXPECT_EQ(Coins(), kRich);
}

// Buying window 1 and then 2 leaves 1 owned but not installed, the state this case needs. The
// third swatch tap then has to install it without a tap on buy.
TEST_F(GarageShops, AnOwnedItemIsInstalledAtOnceAndFree) {
    SaveManager::SetInt(SaveKeys::kTotalCoin, kRich);
    Open(ShopKind::Window);
    ASSERT_TRUE(game->Tap(ShopButtons::Swatch(ShopKind::Window, 1)));
    ASSERT_TRUE(game->Tap(ShopButtons::Buy(ShopKind::Window)));
    ASSERT_TRUE(game->Tap(ShopButtons::Swatch(ShopKind::Window, 2)));
    ASSERT_TRUE(game->Tap(ShopButtons::Buy(ShopKind::Window)));
    const int coins = Coins();
    ASSERT_TRUE(game->Tap(ShopButtons::Swatch(ShopKind::Window, 1)));
    EXPECT_EQ(Saved(ShopKind::Window, car), 1);
    EXPECT_EQ(Coins(), coins);
    EXPECT_FALSE(Page(ShopKind::Window).buyButton->ActiveSelf());
    EXPECT_FLOAT_EQ(Page(ShopKind::Window).tick->Position().x, Page(ShopKind::Window).swatches[1]->Position().x);
}

TEST_F(GarageShops, PickingTheInstalledPaintOrSkinSwitchesTheBodyBetweenThemForFree) {
    // With no coins at all, neither switch could go through if it cost anything.
    SaveManager::SetInt(SaveKeys::kTotalCoin, 0);
    // Starting with the skin on show makes the tap on the paint change the flag from 1 to 0.
    SaveManager::SetInt(SaveKeys::PaintOrSkin(car), 1);
    const int paint = Saved(ShopKind::Paint, car);
    Open(ShopKind::Paint);
    ASSERT_TRUE(game->Tap(ShopButtons::Swatch(ShopKind::Paint, paint)));
    // The default of -1 tells a written 0 apart from a key that was never saved.
    EXPECT_EQ(SaveManager::GetInt(SaveKeys::PaintOrSkin(car), -1), 0);
    EXPECT_FALSE(Page(ShopKind::Paint).buyButton->ActiveSelf());
    ASSERT_TRUE(game->Tap(GarageButtons::kPartBack));
    EXPECT_TRUE(Shows(ShopKind::Paint, paint));

    // A car without a saved skin has skin 0 installed: picking it shows that skin at no cost.
    SaveManager::SetInt(SaveKeys::Skin(car), 0);
    Open(ShopKind::Skin);
    ASSERT_TRUE(game->Tap(ShopButtons::Swatch(ShopKind::Skin, 0)));
    EXPECT_EQ(SaveManager::GetInt(SaveKeys::PaintOrSkin(car), -1), 1);
    ASSERT_TRUE(game->Tap(GarageButtons::kPartBack));
    EXPECT_TRUE(Shows(ShopKind::Skin, 0));
    EXPECT_EQ(Coins(), 0);
}

// Tries the same smoke one coin short and then with the exact price. Both keys are cleared first,
// since an owned item would be installed by the swatch tap and never reach the buy button.
TEST_F(GarageShops, APurchaseNeedsTheWholePrice) {
    SaveManager::SetInt(SaveKeys::Smoke(car), 0);
    const int item = 4;
    SaveManager::SetInt(SaveKeys::Bought(SaveKeys::kSmoke, car, item), 0);
    Open(ShopKind::Smoke);
    ASSERT_TRUE(game->Tap(ShopButtons::Swatch(ShopKind::Smoke, item)));
    ASSERT_EQ(garage->SmokePrice, 7000);
    const int bought = SaveManager::GetInt(SaveKeys::kBoughtUpgradeCount, 0);

    SaveManager::SetInt(SaveKeys::kTotalCoin, 6999);
    ASSERT_TRUE(game->Tap(ShopButtons::Buy(ShopKind::Smoke)));
    EXPECT_TRUE(garage->NotEnoughCoinPanel->ActiveInHierarchy());
    EXPECT_EQ(Coins(), 6999);
    EXPECT_EQ(Saved(ShopKind::Smoke, car), 0);
    EXPECT_FALSE(Owns(ShopKind::Smoke, item));
    EXPECT_EQ(SaveManager::GetInt(SaveKeys::kBoughtUpgradeCount, 0), bought);
    // Closing the warning leaves the page and its chosen item as they were, so buy can be tapped
    // again without picking the swatch anew.
    ASSERT_TRUE(game->Tap(GarageButtons::kNotEnoughClose));

    SaveManager::SetInt(SaveKeys::kTotalCoin, 7000);
    ASSERT_TRUE(game->Tap(ShopButtons::Buy(ShopKind::Smoke)));
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(Saved(ShopKind::Smoke, car), item);
}

TEST_F(GarageShops, PassAndSpecialWheelsHaveTheirOwnPricesAndHideTheWheelPaint) {
    const int pass = 56, special = 47;
    // A pass lock of 0 means the pass has not yet released the item, and 1 means it may be bought.
    // The bought flag is cleared so that the wheel is offered for sale.
    SaveManager::SetInt(SaveKeys::PassLock(SaveKeys::kWheel, pass), 0);
    SaveManager::SetInt(SaveKeys::Bought(SaveKeys::kWheel, car, pass), 0);
    Open(ShopKind::Wheel);
    ShopPage& page = Page(ShopKind::Wheel);
    // Selecting directly spares scrolling the strip to a swatch this far along.
    garage->WheelSelect(pass);
    EXPECT_FALSE(page.buyButton->ActiveSelf());
    EXPECT_TRUE(page.lockedButton->ActiveSelf());
    EXPECT_FALSE(page.extraPanel->ActiveSelf());
    EXPECT_FLOAT_EQ(page.lockedButton->Position().x, page.swatches[pass]->Position().x);

    SaveManager::SetInt(SaveKeys::PassLock(SaveKeys::kWheel, pass), 1);
    // The wheel is selected again so that the page takes up the lock written just before.
    garage->WheelSelect(pass);
    EXPECT_TRUE(page.buyButton->ActiveSelf());
    EXPECT_FALSE(page.lockedButton->ActiveSelf());
    EXPECT_EQ(garage->WheelPrice, 20000);
    // Prices are shown with a dot between thousands: 20000 reads "20.000" and 4500 reads "4.500".
    EXPECT_EQ(page.priceText->GetText(), "20.000");

    garage->WheelSelect(special);
    EXPECT_EQ(garage->WheelPrice, 15000);
    EXPECT_FALSE(page.extraPanel->ActiveSelf());
    garage->WheelSelect(3);
    EXPECT_EQ(garage->WheelPrice, 4500);
    EXPECT_EQ(page.priceText->GetText(), "4.500");
    EXPECT_TRUE(page.extraPanel->ActiveSelf());

    // The wheel paint is free and written at the tap.
    ASSERT_TRUE(game->Tap(ShopButtons::WheelPaint(2)));
    EXPECT_EQ(SaveManager::GetInt(SaveKeys::WheelPaint(car), 0), 2);
}

TEST_F(GarageShops, TheTypedPlateGoesOnTheCar) {
    Open(ShopKind::Paint);  // any page; the plate has a menu tile of its own
    ASSERT_TRUE(game->Tap(GarageButtons::kPartBack));
    ASSERT_TRUE(game->Tap("PartTilePLATE"));
    InputField* field = game->GetEngine().Find(ShopButtons::kPlateField)->GetComponent<InputField>();
    ASSERT_TRUE(game->Tap(ShopButtons::kPlateField));
    ASSERT_TRUE(field->IsFocused());
    // Clears the plate already in the field, which must be no longer than 12 characters. Presses
    // beyond its start have to do nothing.
    for (int i = 0; i < 12; ++i) field->PressKey(KeyCode::Backspace);
    field->Insert("NIGHT 7");
    ASSERT_TRUE(game->Tap(ShopButtons::kPlateOk));
    // The plate's key takes no car code, so one text serves all cars.
    EXPECT_EQ(SaveManager::GetString(SaveKeys::kPlate, ""), "NIGHT 7");
    EXPECT_EQ(builder->PlateText->Text(), "NIGHT 7");
}

// Buys the four engine-control levels one by one. The label runs one ahead of the saved level: 0
// reads "LVL1" and 4 reads "LVL5".
TEST_F(GarageShops, UpgradeLevelsChangeTheCarAndStopAtTheFourth) {
    SaveManager::SetInt(SaveKeys::kTotalCoin, kRich);
    SaveManager::SetInt(SaveKeys::EcuLevel(car), 0);
    CarAssistant* assistant = game->GetEngine().FindObjectOfType<CarAssistant>(true);
    ASSERT_NE(assistant, nullptr);
    game->RunFrames(2);
    const float ratioBefore = assistant->VehicleControl->FinalDriveRatio();

    ASSERT_TRUE(game->Tap("PartTileTUNING"));
    const UpgradeRow& ecu = garage->UpgradeRows[static_cast<int>(UpgradeKind::Ecu)];
    EXPECT_EQ(ecu.levelText->GetText(), "LVL1");
    const int bought = SaveManager::GetInt(SaveKeys::kBoughtUpgradeCount, 0);
    for (int level = 1; level <= 4; ++level) {
        SCOPED_TRACE(level);
        ASSERT_TRUE(game->Tap(ShopButtons::Upgrade(UpgradeKind::Ecu)));
        EXPECT_EQ(SaveManager::GetInt(SaveKeys::EcuLevel(car), 0), level);
        // Each level costs the same, so after the third the balance is kRich less three prices.
        EXPECT_EQ(Coins(), kRich - level * garage->CarSetupUpgradePrice);
        EXPECT_EQ(ecu.levelText->GetText(), "LVL" + std::to_string(level + 1));
        // Pips light up to and including the saved level: at level 2, pips 0, 1 and 2 are on.
        for (int pip = 0; pip < kUpgradeLevels; ++pip) EXPECT_EQ(ecu.pips[pip]->ActiveSelf(), pip <= level);
        // The animation celebrates levels 2 and 4 with the part's picture of that level.
        const bool celebrated = level == 2 || level == 4;
        EXPECT_EQ(garage->TuningUpgradeAnimation->ActiveSelf(), celebrated);
        if (celebrated) {
            EXPECT_EQ(garage->UpgradedPartImage->GetSprite(), ecu.images[level]);
        }
        // The animation is switched off by hand, or the one from level 2 could still be showing
        // when level 3 expects none.
        garage->TuningUpgradeAnimation->SetActive(false);
    }
    EXPECT_EQ(SaveManager::GetInt(SaveKeys::kBoughtUpgradeCount, 0), bought + 4);
    EXPECT_FALSE(ecu.button->ActiveSelf()) << "the fourth level is the last";
    // With the button hidden there is nothing to tap, so the failed tap is the expected result.
    EXPECT_FALSE(game->Tap(ShopButtons::Upgrade(UpgradeKind::Ecu)));
    // Four levels together add 0.16 to the car's own base value; the tolerance allows for float
    // rounding.
    EXPECT_NEAR(ecu.bar->FillAmount(), garage->CarEcu[static_cast<std::size_t>(car)] + 0.16f, 1e-5f);
    // The other upgrades keep their own levels.
    EXPECT_EQ(garage->UpgradeRows[static_cast<int>(UpgradeKind::Speed)].levelText->GetText(), "LVL1");

    // Leaving the page tunes the car: a longer final drive.
    ASSERT_TRUE(game->Tap(GarageButtons::kPartBack));
    game->RunFrames(2);
    EXPECT_GT(assistant->VehicleControl->FinalDriveRatio(), ratioBefore);
}

// One coin below the price is the closest miss, and the price is taken from the garage so that the
// case follows it if it changes.
TEST_F(GarageShops, AnUpgradeWithoutTheCoinsChangesNothing) {
    SaveManager::SetInt(SaveKeys::kTotalCoin, garage->CarSetupUpgradePrice - 1);
    SaveManager::SetInt(SaveKeys::BrakeLevel(car), 0);
    ASSERT_TRUE(game->Tap("PartTileTUNING"));
    ASSERT_TRUE(game->Tap(ShopButtons::Upgrade(UpgradeKind::Brake)));
    EXPECT_TRUE(garage->NotEnoughCoinPanel->ActiveInHierarchy());
    EXPECT_EQ(SaveManager::GetInt(SaveKeys::BrakeLevel(car), 0), 0);
    EXPECT_EQ(Coins(), garage->CarSetupUpgradePrice - 1);
}

}  // namespace
}  // namespace skarveld
