/*
 * Checks the garage of a running game: the catalogue and its arrows, the wallet, test drives,
 * purchases, the new-car title and the looks that a first start writes. The fixture's cases share
 * one booted game that is not rewound between them, so a case that left cars owned would disturb
 * the next. The cases about restarts and older saves boot games of their own on a temporary
 * folder, one after another. SaveManager is reached statically, so a test reads and writes the
 * same save as the running game.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>

#include "car/car_and_upgrades.h"
#include "content/garage/garage_screens.h"
#include "content/screens/game_hud.h"
#include "core/game_control.h"
#include "garage/first_run_looks.h"
#include "garage/garage_controller.h"
#include "platform/render/camera.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/text_mesh.h"
#include "platform/scene/engine.h"
#include "platform/scene/resources.h"
#include "platform/widgets/text.h"
#include "save/save_keys.h"
#include "save/save_manager.h"
#include "support/game_harness.h"
#include "support/temp_folder.h"
#include "ui/game_ui_controller.h"

namespace skarveld {
namespace {

// A null reference counts as not shown, and so does an object that is on while one of its parents
// is off.
bool Shown(const Ref<Object>& object) { return object && object->ActiveInHierarchy(); }

/// One booted game for the suite: the cases share it and put the garage back as they found it.
class Garage : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        game = std::make_unique<testing::GameHarness>();
        ASSERT_TRUE(game->BootIntoGame());
    }
    static void TearDownTestSuite() { game.reset(); }

    void SetUp() override {
        garage = game->GetEngine().FindObjectOfType<GarageController>(true);
        ui = game->GetEngine().FindObjectOfType<GameUiController>(true);
        ASSERT_NE(garage, nullptr);
        ASSERT_NE(ui, nullptr);
    }

    void Enter() {
        GameControl* control = game->GetEngine().FindObjectOfType<GameControl>(true);
        // The garage button is tapped once the player has a spawn position and no spawn is
        // running. A game that does not get there within RunUntil's limit of 300 fails here.
        ASSERT_TRUE(game->RunUntil([&] { return control->aaPlayerSpawnPos && !control->Spawning; }, 300));
        if (!ui->IsPlayerInGarage) {
            ASSERT_TRUE(game->Tap(HudButtons::kGarage));
        }
        ASSERT_TRUE(ui->IsPlayerInGarage);
    }

    static inline std::unique_ptr<testing::GameHarness> game;
    GarageController* garage = nullptr;
    GameUiController* ui = nullptr;
};

TEST_F(Garage, TheCatalogueOffersEveryCarOnceWithTheEarnedCarAtItsPlace) {
    std::vector<int> codes = garage->CarList;
    ASSERT_EQ(codes.size(), 47u);
    EXPECT_EQ(codes[38], 20) << "the earned car steps forward from position 37";
    std::sort(codes.begin(), codes.end());
    // unique finds equal neighbours only, hence the sort first; it returns the end when no code
    // occurs twice.
    EXPECT_EQ(std::unique(codes.begin(), codes.end()), codes.end());
    EXPECT_EQ(garage->CarName.size(), 47u);
    EXPECT_EQ(garage->CarPrice.size(), 47u);
}

TEST_F(Garage, TheWalletShowsAtLeastTwoDigitsGroupedInBothCounters) {
    struct Case {
        int coins;
        const char* shown;
    } cases[] = {{0, "00"}, {5, "05"}, {4400, "4,400"}, {-50, "-50"}};
    const int before = SaveManager::GetInt(SaveKeys::kTotalCoin, 0);
    for (const Case& c : cases) {
        // CoinAdd adds to the saved total, so starting from 0 makes the total exactly the case's
        // coins, even for -50.
        SaveManager::SetInt(SaveKeys::kTotalCoin, 0);
        garage->CoinAdd(c.coins);
        EXPECT_EQ(garage->CoinText->GetText(), c.shown);
        EXPECT_EQ(ui->TotalCoinTextInGame->GetText(), c.shown);
    }
    SaveManager::SetInt(SaveKeys::kTotalCoin, before);
}

TEST_F(Garage, ArrowsWrapAroundTheCatalogueAndIgnoreASecondPressWithinTheCoolDown) {
    Enter();
    ASSERT_TRUE(game->Tap(GarageButtons::kCars));
    const int last = static_cast<int>(garage->CarList.size()) - 1;
    // Starts at the last car, so that one press to the right must wrap to index 0 and one to the
    // left from there back to 46.
    garage->CarChange_Manual(garage->CarList.back());
    game->RunSeconds(GarageController::kCarChangeCooldown + 0.05f);
    ASSERT_TRUE(game->Tap(GarageButtons::kRight));
    EXPECT_EQ(garage->CarListCode, 0);
    EXPECT_EQ(garage->SelectedCarCode, garage->CarList[0]);
    // The tap reaches the button and Tap reports success; it is the garage that ignores it, so the
    // index is what has to be checked.
    ASSERT_TRUE(game->Tap(GarageButtons::kLeft));  // too soon
    EXPECT_EQ(garage->CarListCode, 0);
    game->RunSeconds(GarageController::kCarChangeCooldown + 0.05f);
    ASSERT_TRUE(game->Tap(GarageButtons::kLeft));
    EXPECT_EQ(garage->CarListCode, last);
    // A car that the catalogue does not hold changes the shown code and nothing else.
    garage->CarChange_Manual(99);
    EXPECT_EQ(garage->SelectedCarCode, 99);
    EXPECT_EQ(garage->CarListCode, last);
    ASSERT_TRUE(game->Tap(GarageButtons::kCarListDrive));
}

TEST_F(Garage, TheOwnedListFollowsTheCatalogueOrderAndSkipsAnythingButOne) {
    Enter();
    // Written with 20 before 2, yet the list must show 2 first, as the catalogue does. The exact
    // comparison also needs no other car to be owned at this point.
    SaveManager::SetInt(SaveKeys::CarStatus(20), 1);
    SaveManager::SetInt(SaveKeys::CarStatus(2), 1);
    SaveManager::SetInt(SaveKeys::CarStatus(5), 2);  // not exactly 1
    ASSERT_TRUE(game->Tap(GarageButtons::kCars));
    ASSERT_TRUE(game->Tap(GarageButtons::kOwnedOnly));
    std::vector<std::string> names;
    for (Object* slot : ui->ownedCarListContentParent->Children()) names.push_back(slot->Name());
    EXPECT_EQ(names, (std::vector<std::string>{"CarSlot2", "CarSlot20"}));
    ASSERT_TRUE(game->Tap(GarageButtons::kOwnedOnly));
    EXPECT_EQ(ui->ownedCarListContentParent->ChildCount(), 47);
    EXPECT_EQ(garage->carImageUIHolders.size(), 47u);
    for (int code : {20, 2, 5}) SaveManager::SetInt(SaveKeys::CarStatus(code), 0);
    garage->BackToMenuFromGarageButton();
    ui->OpenGame();
}

// The test drive ends when its time is up, but not while a mission car is in use: it then gives back
// the car recorded for its end, which the player may have changed by using another car meanwhile.
TEST_F(Garage, TheTestDriveEndWaitsForTheMissionCarAndReturnsToTheCarInUse) {
    Enter();
    auto* builder = game->GetEngine().FindObjectOfType<CarAndUpgrades>(true);
    const int own = 2, other = 7, tried = 5;
    for (int code : {own, other}) SaveManager::SetInt(SaveKeys::CarStatus(code), 1);
    // The real selected car is the player's own choice, while the selected car may hold a mission
    // car for a time. Both start as the own car.
    SaveManager::SetInt(SaveKeys::kRealSelectedCar, own);
    SaveManager::SetInt(SaveKeys::kSelectedCar, own);
    constexpr int kTruck = 37;  // a mission car that comes without the police mode
    struct Case {
        const char* name;
        bool useAnother;
        bool policeMode;
        int returnsTo;
    } cases[] = {{"own car, police mission", false, true, own},
                 {"another car used, truck mission", true, false, other}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!ui->IsPlayerInGarage) ui->OpenGarage();
        garage->CarChange_Manual(tried);
        garage->StartTestDrive();
        EXPECT_FALSE(ui->IsPlayerInGarage);
        EXPECT_EQ(builder->SelectedCarNo, tried);
        EXPECT_EQ(SaveManager::GetInt(SaveKeys::kSelectedCar, -1), own) << "the saved choice keeps the own car";
        if (c.useAnother) {
            ui->OpenGarage();
            garage->CarChange_Manual(other);
            garage->CarUseButton();
            ui->OpenGame();
        }
        // A mission car holds the end back past the time.
        if (c.policeMode) {
            // Two things hold the end back: the police mode, or a mission car's code in the saved
            // selection. Each round uses one of them, so neither can stand in for the other.
            garage->PoliceModeOn();
        } else {
            SaveManager::SetInt(SaveKeys::kSelectedCar, kTruck);
        }
        // Cuts the remaining time to 0.1 seconds; the half second that follows uses it up while
        // the mission still holds the drive.
        garage->testDriveDurationCurrent = 0.1f;
        game->RunSeconds(0.5f);
        EXPECT_TRUE(garage->isTestDriveActive);
        if (c.policeMode) {
            garage->PoliceModeOff();
        } else {
            // Ends the mission by making the selected car the real one again, here 7, since
            // CarUseButton stored that during the drive.
            SaveManager::SetInt(SaveKeys::kSelectedCar, SaveManager::GetInt(SaveKeys::kRealSelectedCar, -1));
        }
        game->RunFrames(2);
        EXPECT_FALSE(garage->isTestDriveActive);
        EXPECT_EQ(garage->SelectedCarCode, c.returnsTo);
        EXPECT_EQ(builder->SelectedCarNo, c.returnsTo);
        EXPECT_EQ(SaveManager::GetInt(SaveKeys::kSelectedCar, -1), c.returnsTo);
        // The player is in the city here, so the button's own switch is read and not whether it
        // can be seen.
        EXPECT_TRUE(garage->testDriveButton && garage->testDriveButton->ActiveSelf()) << "offered again";
        SaveManager::SetInt(SaveKeys::kRealSelectedCar, own);
        SaveManager::SetInt(SaveKeys::kSelectedCar, own);
    }
    for (int code : {own, other}) SaveManager::SetInt(SaveKeys::CarStatus(code), 0);
    if (ui->IsPlayerInGarage) ui->OpenGame();
}

// Into the garage, refused for lack of coins, a purchase with the exact price, out into the city,
// and the car is the player's after a restart.
TEST(GaragePlay, APlayerIsRefusedThenBuysACarDrivesOutAndFindsItAfterARestart) {
    // Declared outside the block, so the folder outlasts the first game and the second one starts
    // from the same save.
    testing::TempFolder folder;
    const int wanted = 3;  // the fourth cheapest car, dearer than the starting coins
    int price = 0;
    {
        testing::GameHarness game(1, folder.Path());
        ASSERT_TRUE(game.BootIntoGame());
        // As GarageFirstRun shows, a restart without this key puts the starting coins back, which
        // would hide that they were spent.
        SaveManager::SetInt(SaveKeys::kFirstOpen, 1);  // past the introduction
        auto* garage = game.GetEngine().FindObjectOfType<GarageController>(true);
        auto* ui = game.GetEngine().FindObjectOfType<GameUiController>(true);
        auto* control = game.GetEngine().FindObjectOfType<GameControl>(true);
        ASSERT_TRUE(game.RunUntil([&] { return control->aaPlayerSpawnPos && !control->Spawning; }, 300));
        ASSERT_TRUE(game.Tap(HudButtons::kGarage));
        ASSERT_TRUE(game.Tap(GarageButtons::kCars));
        EXPECT_GT(ui->ownedCarListContentParent->ChildCount(), 0) << "the list is built on the way in";
        for (int i = 0; i < 4 && garage->SelectedCarCode != wanted; ++i) {
            // Each press waits out the cool-down first, or the garage would ignore it. The limit
            // of four presses ends the loop if the car never comes up, and the assertion after it
            // reports that.
            game.RunSeconds(GarageController::kCarChangeCooldown + 0.05f);
            ASSERT_TRUE(game.Tap(GarageButtons::kRight));
        }
        ASSERT_EQ(garage->SelectedCarCode, wanted);
        price = garage->CarPrice[wanted];
        EXPECT_EQ(garage->CarPriceText->GetText(), "9,000");

        const int coins = SaveManager::GetInt(SaveKeys::kTotalCoin, 0);
        // The refusal can only be seen if the coins fall short: a new save holds 4,400 against a
        // price of 9,000.
        ASSERT_LT(coins, price);
        ASSERT_TRUE(game.Tap(GarageButtons::kBuy));
        EXPECT_TRUE(Shown(garage->NotEnoughCoinPanel));
        EXPECT_EQ(SaveManager::GetInt(SaveKeys::kTotalCoin, 0), coins);
        EXPECT_EQ(SaveManager::GetInt(SaveKeys::CarStatus(wanted), 0), 0);
        ASSERT_TRUE(game.Tap(GarageButtons::kNotEnoughClose));

        SaveManager::SetInt(SaveKeys::kTotalCoin, price);  // exactly enough
        ASSERT_TRUE(game.Tap(GarageButtons::kBuy));
        EXPECT_EQ(SaveManager::GetInt(SaveKeys::kTotalCoin, 0), 0);
        EXPECT_EQ(garage->CoinText->GetText(), "00");
        EXPECT_EQ(SaveManager::GetInt(SaveKeys::CarStatus(wanted), 0), 1);
        EXPECT_TRUE(Shown(garage->NewCarCamera));
        EXPECT_TRUE(Shown(garage->GarageSelectedButton));
        EXPECT_FALSE(Shown(garage->GarageBuyButton));
        game.RunSeconds(GarageController::kNewCarPresentation + 0.1f);
        EXPECT_FALSE(Shown(garage->NewCarCamera));
        EXPECT_TRUE(ui->IsPlayerInGarage) << "past the introduction a purchase keeps the player in the garage";

        ASSERT_TRUE(game.Tap(GarageButtons::kCarListDrive));
        EXPECT_FALSE(ui->IsPlayerInGarage);
        EXPECT_EQ(ui->ownedCarListContentParent->ChildCount(), 0);
        EXPECT_EQ(SaveManager::GetInt(SaveKeys::kSelectedCar, -1), wanted);
        EXPECT_EQ(SaveManager::GetInt(SaveKeys::kRealSelectedCar, -1), wanted);
        // The second game reads the folder, so the save has to be on disk before the first one
        // ends.
        SaveManager::SaveToDisk();
    }
    testing::GameHarness again(2, folder.Path());
    ASSERT_TRUE(again.BootIntoGame());
    again.RunFrames(2);
    auto* garage = again.GetEngine().FindObjectOfType<GarageController>(true);
    auto* builder = again.GetEngine().FindObjectOfType<CarAndUpgrades>(true);
    EXPECT_EQ(garage->SelectedCarCode, wanted);
    EXPECT_EQ(builder->SelectedCarNo, wanted);
    EXPECT_EQ(SaveManager::GetInt(SaveKeys::CarStatus(wanted), 0), 1);
    // With -1 as the default, a missing total cannot pass for the 0 that was left after the
    // purchase.
    EXPECT_EQ(SaveManager::GetInt(SaveKeys::kTotalCoin, -1), 0) << "the introduction is over: no fresh coins";
}

TEST_F(Garage, EveryFirstRunIndexHasItsSwatchOrItsModel) {
    Resources& assets = game->GetEngine().Assets();
    const auto fits = [&](std::string_view part, int value) {
        if (part == SaveKeys::kWheel) return assets.FindTemplate(CarParts::WheelPath(value)) != nullptr;
        // Spoilers are stored one higher than their model's number, and 0 needs no model: a value
        // of 15 looks for model 14.
        if (part == SaveKeys::kSpoiler) return value == 0 || assets.FindTemplate(CarParts::SpoilerPath(value - 1));
        if (part == SaveKeys::kNeon) return value >= 0 && value < CarParts::kNeonCount;
        if (part == SaveKeys::kCamber) return value >= 0 && value < CarAndUpgrades::kCamberItems;
        if (part == SaveKeys::kSmoke && value == CarAndUpgrades::kColorfulSmoke) return true;
        return value >= 0 && value < CarParts::kPaletteSize;  // paint, window, smoke and the two trims
    };
    int checked = 0;
    for (const auto* table : {&FirstOpenLooks(), &SecondOpenLooks(), &ThirdOpenLooks()}) {
        for (const FirstRunLookGroup& group : *table) {
            for (const std::vector<int>& row : group.cars) {
                // The first entry of a row is the car's code, so the value for column i sits at i
                // + 1. A shorter row would make the loop read past its end, hence the fatal check.
                ASSERT_EQ(row.size(), group.columns.size() + 1);
                for (std::size_t i = 0; i < group.columns.size(); ++i, ++checked) {
                    EXPECT_TRUE(fits(group.columns[i], row[i + 1])) << group.columns[i] << " of car " << row[0];
                }
                for (const FirstRunLookGroup::Setting& shared : group.shared) {
                    EXPECT_TRUE(fits(shared.part, shared.value)) << shared.part << " of car " << row[0];
                }
            }
        }
    }
    // Empty tables would pass the loops above without a single check; the count rules that out.
    EXPECT_GT(checked, 100);
}

/// The highest point of the shown car, and the lower and upper edges of the title, in a camera's view
/// (-1 the bottom, 1 the top).
struct TitleInView {
    float roof = -1.0f;
    float titleBottom = 0.0f;
    float titleTop = 0.0f;
};

TitleInView Look(const Camera& camera, const Object& car, const TextMesh& title) {
    const Matrix4 toClip = camera.Projection(16.0f / 9.0f) * camera.View();
    const auto shown = [&](const Vector3& world) {
        const Vector4 clip = toClip * Vector4(world, 1.0f);
        // Dividing by w turns clip space into the picture's height from -1 to 1 and brings in
        // perspective: y 1.5 at w 3 lands at 0.5. It needs points in front of the camera.
        return clip.y / clip.w;
    };
    TitleInView view;
    for (const MeshRenderer* part : car.GetComponentsInChildren<MeshRenderer>()) {
        // Each vertex is projected, not the car's tallest point alone: with perspective, a lower
        // point nearer the camera can stand higher in the picture.
        for (const Vector3& corner : part->mesh->positions)
            view.roof = std::max(view.roof, shown(part->GameObject().TransformPoint(corner)));
    }
    // The title is measured from its middle, so its edges lie half its height below and above the
    // origin of its object.
    const float half = title.Size().y * 0.5f;
    view.titleBottom = shown(title.GameObject().TransformPoint({0.0f, -half, 0.0f}));
    view.titleTop = shown(title.GameObject().TransformPoint({0.0f, half, 0.0f}));
    return view;
}

// The new-car presentation reports the purchase over the car: however tall the car (a van, a spoiler,
// a light bar, the truck), its roof never hides the title, and the title stays in the picture.
TEST_F(Garage, TheNewCarTitleStandsOverTheRoofOfEveryCar) {
    Enter();
    const int own = SaveManager::GetInt(SaveKeys::kRealSelectedCar, 0);
    const int coins = SaveManager::GetInt(SaveKeys::kTotalCoin, 0);
    SaveManager::SetInt(SaveKeys::kFirstOpen, 1);  // past the introduction: the presentation ends in the garage
    std::vector<int> owned;
    // Kept in catalogue order, so the restore at the end can pair each saved status with its car
    // by index.
    for (int code : garage->CarList) owned.push_back(SaveManager::GetInt(SaveKeys::CarStatus(code), 0));
    // Every purchase within one presentation's time: each shows its car at once, and all end together.
    for (int code : garage->CarList) {
        SCOPED_TRACE(code);
        garage->CarChange_Manual(code);
        game->RunFrames(1);
        // A price of 0 lets each purchase through whatever the wallet holds, so no car is refused
        // for lack of coins.
        garage->SelectedCarPrice = 0;
        garage->CarBuyButton();
        game->RunFrames(2);
        ASSERT_TRUE(Shown(garage->NewCarCamera));
        const TitleInView view =
            Look(*garage->NewCarCamera->GetComponent<Camera>(), *ui->PlayerCar, *garage->GarageTitleText_Green);
        EXPECT_GT(view.titleBottom, view.roof);
        EXPECT_LT(view.titleTop, 1.0f);
    }
    game->RunSeconds(GarageController::kNewCarPresentation + 0.5f);
    EXPECT_FALSE(Shown(garage->NewCarCamera));
    for (std::size_t i = 0; i < owned.size(); ++i)
        SaveManager::SetInt(SaveKeys::CarStatus(garage->CarList[i]), owned[i]);
    garage->CarChange_Manual(own);
    garage->CarUseButton();
    SaveManager::SetInt(SaveKeys::kTotalCoin, coins);
    garage->BackToMenuFromGarageButton();
    ui->OpenGame();
}

TEST(GarageFirstRun, AFreshSaveGetsTheDefaultsAndAPartlyUpdatedSaveOnlyTheNewest) {
    testing::TempFolder folder;
    {
        testing::GameHarness game(1, folder.Path());
        ASSERT_TRUE(game.BootIntoGame());
        EXPECT_EQ(SaveManager::GetInt(SaveKeys::kTotalCoin, 0), 4400);
        EXPECT_EQ(SaveManager::GetString(SaveKeys::kPlate, ""), "SKARVELD");
        EXPECT_EQ(SaveManager::GetInt(SaveKeys::Wallpaper(0), 0), 1);
        EXPECT_EQ(SaveManager::GetInt(SaveKeys::Wallpaper(1), 0), 1);
        // The first start writes the second and third marks but leaves the first unset until the
        // introduction is over, which is what lets the restart below begin afresh.
        EXPECT_TRUE(SaveManager::HasKey<int>(SaveKeys::kSecondOpen));
        EXPECT_TRUE(SaveManager::HasKey<int>(SaveKeys::kThirdOpen));
        EXPECT_FALSE(SaveManager::HasKey<int>(SaveKeys::kFirstOpen));
        struct Look {
            int car;
            std::string_view part;
            int value;
        } looks[] = {{0, SaveKeys::kSpoiler, 15}, {7, SaveKeys::kWheel, 50}, {22, SaveKeys::kCamber, 4},
                     {36, SaveKeys::kWheel, 53},  {39, SaveKeys::kSmoke, 0}, {39, SaveKeys::kCamber, 4},
                     {45, SaveKeys::kWheel, 60},  {45, SaveKeys::kSmoke, 0}, {46, SaveKeys::kSmoke, 9}};
        for (const Look& look : looks) {
            // The default of -1 matters for the smokes of cars 39 and 45, whose expected value is
            // 0: a key that was not written must not look like a hit.
            EXPECT_EQ(SaveManager::GetInt(SaveKeys::PerCar(look.part, look.car), -1), look.value)
                << look.part << look.car;
        }
        EXPECT_FALSE(SaveManager::HasKey<int>(SaveKeys::Camber(46)));
        // The car list's pictures read the same tables for the paint a fresh save gives each car.
        for (int car = 0; car < CarParts::kCarCount; ++car) {
            for (std::string_view part : {SaveKeys::kPaint, SaveKeys::kWheel, SaveKeys::kSmoke, SaveKeys::kCamber}) {
                const std::string key = SaveKeys::PerCar(part, car);
                const std::optional<int> look = FirstRunLook(part, car);
                // A part that the tables leave out must also be absent from the save, so both
                // directions are checked: no look without a key, and no key without a look.
                EXPECT_EQ(look.has_value(), SaveManager::HasKey<int>(key)) << key;
                if (look) {
                    EXPECT_EQ(SaveManager::GetInt(key, -1), *look) << key;
                }
            }
        }
        // Spent and changed before the first car: a restart puts it all back.
        SaveManager::SetInt(SaveKeys::kTotalCoin, 12);
        SaveManager::SetInt(SaveKeys::Paint(3), 7);
        SaveManager::SaveToDisk();
    }
    {
        testing::GameHarness game(1, folder.Path());
        ASSERT_TRUE(game.BootIntoGame());
        EXPECT_EQ(SaveManager::GetInt(SaveKeys::kTotalCoin, 0), 4400);
        EXPECT_EQ(SaveManager::GetInt(SaveKeys::Paint(3), 0), 2);
    }
    // A save from before the newest cars, made after the introduction.
    testing::TempFolder older;
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // game boots. The key names have to match the saved ones letter for letter, "SECOUND"
    // included; the mark for the third version is the one left out.
    std::ofstream(older.Path() / "GameData.json")
        << R"({"version": 1, "int": {"FIRST OPEN 1": 1, "SECOUND OPEN": 1, "TOTAL COIN": 77, "QUALITY": 2,
             "WHEEL3": 11}, "float": {}, "text": {}})";
    testing::GameHarness game(1, older.Path());
    ASSERT_TRUE(game.BootIntoGame());
    // Cars 45 and 46 come with the third version, so their looks are written, while coins, quality
    // and the wheel of car 3 keep the player's values.
    EXPECT_EQ(SaveManager::GetInt(SaveKeys::Wheel(45), 0), 60);
    EXPECT_EQ(SaveManager::GetInt(SaveKeys::Smoke(46), 0), 9);
    EXPECT_TRUE(SaveManager::HasKey<int>(SaveKeys::kThirdOpen));
    EXPECT_EQ(SaveManager::GetInt(SaveKeys::kTotalCoin, 0), 77);
    EXPECT_EQ(SaveManager::GetInt(SaveKeys::kQuality, 0), 2);
    EXPECT_EQ(SaveManager::GetInt(SaveKeys::Wheel(3), 0), 11);
    EXPECT_FALSE(SaveManager::HasKey<int>(SaveKeys::Wheel(40))) << "the second version's cars are not written again";
}

}  // namespace
}  // namespace skarveld
