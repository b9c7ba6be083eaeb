// The car builder: the saved look at start, the item numbering of every part, the camber table,
// mission cars and motorcycles, and indices that name nothing.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "car_fixture.h"
#include "content/vehicles/car_parts.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/text_mesh.h"
#include "platform/scene/resources.h"
#include "platform/vehicle/wheel_unit.h"
#include "save/save_keys.h"
#include "support/log_guard.h"

namespace skarveld::testing {
namespace {

using CarAndUpgradesTest = CarFixture;

// Returns the index of the lit neon light, or -1 when all are dark.
int ActiveNeon(CarAndUpgrades& builder) {
    int active = -1;
    for (std::size_t i = 0; i < builder.NeonObj.size(); ++i) {
        if (builder.NeonObj[i]->ActiveSelf()) {
            // `active` is still -1 at the first lit light. A second one fails the expectation, but
            // the loop goes on and the later index is returned.
            EXPECT_EQ(active, -1) << "two neon lights are on";
            active = static_cast<int>(i);
        }
    }
    return active;
}

// Gives a plain word for the empty mount, so a test can compare names without dereferencing an
// empty reference.
std::string FittedSpoiler(CarAndUpgrades& builder) {
    return builder.OpenedaSpoilerObject ? builder.OpenedaSpoilerObject->Name() : "none";
}

// Every saved value differs from 0 and from the others, so a part that read the wrong key or fell
// back to a default would show. The saves are written before `Builder()`, because the look is read
// at start.
TEST_F(CarAndUpgradesTest, StartBuildsTheOwnCarWithItsSavedLook) {
    const int car = 12;
    SaveManager::SetInt(SaveKeys::kRealSelectedCar, car);
    SaveManager::SetInt(SaveKeys::kSelectedCar, 37);  // a mission car left over from the last run
    SaveManager::SetInt(SaveKeys::Paint(car), 3);
    SaveManager::SetInt(SaveKeys::Wheel(car), 42);
    SaveManager::SetInt(SaveKeys::Camber(car), 5);
    SaveManager::SetInt(SaveKeys::Spoiler(car), 4);
    SaveManager::SetInt(SaveKeys::Neon(car), 6);
    SaveManager::SetInt(SaveKeys::Window(car), 2);
    SaveManager::SetInt(SaveKeys::Smoke(car), 7);
    SaveManager::SetString(SaveKeys::kPlate, "HARBOR 7");

    CarAndUpgrades& builder = Builder();
    // The own car, 12, replaces the leftover 37 in the save as well as in the builder.
    EXPECT_EQ(SaveManager::GetInt(SaveKeys::kSelectedCar, -1), car);
    EXPECT_EQ(builder.SelectedCarNo, car);
    EXPECT_EQ(Paint().GetColor("_DiffuseColor"), builder.CarBodyColor[3]);
    // No paint-or-skin choice was saved for this car, so plain paint without a texture is
    // expected.
    EXPECT_FALSE(Paint().HasTexture("_DiffuseMap"));
    for (auto& wheel : builder.OpenedWheelObject) {
        ASSERT_TRUE(wheel);
        EXPECT_EQ(wheel->Name(), "Wheel 42");
    }
    EXPECT_NEAR(builder.OpenedWheelObject[1]->LocalEulerAngles().y, 180.0f, 1e-3f);  // right wheels face outward
    // Camber item 5 splits into 5 / 3 = 1 for the front and 5 % 3 = 2 for the rear, which are 8
    // and 18 degrees. The first two entries are the front wheels.
    EXPECT_EQ(builder.WheelCamber, (std::array<float, 4>{8, 8, 18, 18}));
    // Spoiler items count from 1 because 0 means none, so the saved 4 loads model 3.
    EXPECT_EQ(FittedSpoiler(builder), "Spoiler 3");
    EXPECT_EQ(ActiveNeon(builder), 6);
    const Color window = builder.WindowMaterial->GetColor("_Color");
    // The tint takes only red, green and blue from the palette. Alpha is set to 1 for this
    // comparison and checked on its own next.
    EXPECT_EQ((Color{window.r, window.g, window.b, 1}), builder.CarBodyColor[2]);
    EXPECT_EQ(window.a, 0.0f);
    EXPECT_EQ(builder.SmokeMaterial->GetColor("_EmissionColor"), builder.CarBodyColor[7]);
    EXPECT_EQ(builder.PlateText->Text(), "HARBOR 7");
    EXPECT_EQ(builder.PlateObj->Position(), Info().PlatePosition->Position());
    // The wheel places come from the body's data sheet.
    EXPECT_EQ(builder.WheelCollider[2]->LocalPosition(), Info().RLWheelPosition);
    EXPECT_EQ(builder.ChassisCollider->LocalScale(), Info().CarColliderScale);
}

TEST_F(CarAndUpgradesTest, ASavedSkinShowsOverWhiteAndTheAnimatedSkinKeepsItsOwnColours) {
    SaveManager::SetInt(SaveKeys::kRealSelectedCar, 4);
    // The value 1 selects the skin over the paint, although both are saved for this car.
    SaveManager::SetInt(SaveKeys::PaintOrSkin(4), 1);
    SaveManager::SetInt(SaveKeys::Skin(4), 5);
    SaveManager::SetInt(SaveKeys::Paint(4), 2);
    CarAndUpgrades& builder = Builder();
    // The skin lies over colour 8, the white, and not over the saved paint 2, which would tint it.
    EXPECT_EQ(Paint().GetColor("_DiffuseColor"), builder.CarBodyColor[8]);
    EXPECT_EQ(Paint().GetTexture("_DiffuseMap"), engine->Assets().Load<Texture>("Skins/5"));
    EXPECT_EQ(builder.SelectedBodySkin, Paint().GetTexture("_DiffuseMap"));

    builder.SkinSet(16);
    // Compares addresses: skin 16 swaps the body to the animated material itself instead of
    // putting a texture on the ordinary one.
    EXPECT_EQ(&Paint(), builder.Animated_BodyMaterial.get());
    // Choosing a paint ends the skin, so the colour must show and the texture must be gone.
    builder.BodyPaint(2);
    EXPECT_EQ(Paint().GetColor("_DiffuseColor"), builder.CarBodyColor[2]);
    EXPECT_FALSE(Paint().HasTexture("_DiffuseMap"));
}

TEST_F(CarAndUpgradesTest, CamberItemsSetFrontAndRearAndOtherValuesKeepThePrevious) {
    CarAndUpgrades& builder = Builder();
    std::array<WheelUnit*, 4> units{};
    // The wheel units are attached by hand before the first `CamberSet`, so that the lean of the
    // wheels can be checked at the end.
    for (std::size_t k = 0; k < units.size(); ++k) units[k] = &builder.WheelCollider[k]->AddComponent<WheelUnit>();
    const float steps[3] = {0, 8, 18};
    for (int item = 0; item < 9; ++item) {
        builder.CamberSet(item);
        // The nine items form a 3 x 3 table with the front as row and the rear as column. Item 7
        // gives 7 / 3 = 2 and 7 % 3 = 1, so 18 in front and 8 behind.
        EXPECT_EQ(builder.CamberValue, (Vector2{steps[item / 3], steps[item % 3]})) << item;
    }
    builder.CamberSet(5);
    // The nearest values on either side of the valid 0 to 8. They follow item 5, whose 8 and 18
    // differ, so a reset or a swap of the axles would be noticed.
    for (int outside : {9, -1}) {
        builder.CamberSet(outside);
        EXPECT_EQ(builder.CamberValue, (Vector2{8, 18})) << outside;
        EXPECT_EQ(builder.WheelCamber, (std::array<float, 4>{8, 8, 18, 18}));
    }
    // The wheels themselves lean, front and rear apart.
    for (std::size_t k = 0; k < units.size(); ++k) EXPECT_EQ(units[k]->camber, k < 2 ? 8.0f : 18.0f) << k;
}

TEST_F(CarAndUpgradesTest, SpoilerItemsLoadTheModelOneBelowAndItemZeroRemovesIt) {
    CarAndUpgrades& builder = Builder();
    builder.SpoilerOpen(1);
    EXPECT_EQ(FittedSpoiler(builder), "Spoiler 0");
    // The mount's parent is moved to the spoiler point of the current body, so the model sits
    // right on each car.
    EXPECT_EQ(builder.SpoilerSpawnPosition->Parent()->Position(), Info().SpoilerPosition->Position());
    // The highest valid item, which loads model 25; 27 appears among the bad indices below.
    builder.SpoilerOpen(26);
    EXPECT_EQ(FittedSpoiler(builder), "Spoiler 25");
    EXPECT_EQ(builder.SpoilerSpawnPosition->ChildCount(), 1);  // the previous one is gone
    builder.SpoilerOpen(0);
    EXPECT_EQ(FittedSpoiler(builder), "none");
}

TEST_F(CarAndUpgradesTest, PaintsOfWheelsAndSpoilersAreSharedByEveryFittedModel) {
    CarAndUpgrades& builder = Builder();
    builder.WheelOpen(7);
    builder.SpoilerOpen(3);
    // The paints come after the fitting, so they have to reach models that are already on the car.
    // Two different colours show that wheels and spoiler do not share one paint.
    builder.WheelPaint(4);
    builder.SpoilerPaint(6);
    const int rim = static_cast<int>(Surface::Rim);
    for (auto& wheel : builder.OpenedWheelObject)
        EXPECT_EQ(wheel->GetComponent<MeshRenderer>()->materials[rim]->MainColor(), builder.CarBodyColor[4]);
    EXPECT_EQ(builder.OpenedaSpoilerObject->GetComponent<MeshRenderer>()->materials[rim]->MainColor(),
              builder.CarBodyColor[6]);
}

TEST_F(CarAndUpgradesTest, NeonSitsHigherOutsideTheGarageView) {
    CarAndUpgrades& builder = Builder();
    builder.GarageCanvasAlpha = 1.0f;
    builder.NeonOpen(3);
    Object* holder = builder.NeonObj[3]->Parent();
    EXPECT_EQ(holder->LocalPosition(), Info().NeonPosition);
    EXPECT_EQ(holder->LocalScale(), Info().NeonScale);
    // Just below 1 already counts as outside the garage. `NeonOpen` is called again because the
    // height is checked after a fresh placement.
    builder.GarageCanvasAlpha = 0.98f;
    builder.NeonOpen(3);
    EXPECT_NEAR(holder->LocalPosition().y, Info().NeonPosition.y + 0.1f, 1e-6f);
}

TEST_F(CarAndUpgradesTest, MissionCarsKeepTheirOwnPaintAndWindows) {
    SaveManager::SetInt(SaveKeys::kRealSelectedCar, 34);
    CarAndUpgrades& builder = Builder();
    ASSERT_TRUE(Info().isSpecialCar);
    // The car's own colours are read before the three calls, so the checks compare against what
    // the body came with.
    const Color own = Paint().GetColor("_DiffuseColor");
    const Color tint = builder.WindowMaterial->GetColor("_Color");
    builder.BodyPaint(2);
    builder.SkinSet(3);
    builder.WindowPaint(8);
    EXPECT_EQ(Paint().GetColor("_DiffuseColor"), own);
    EXPECT_FALSE(Paint().HasTexture("_DiffuseMap"));
    // The body's window slot must not hold the builder's own window material, and the tint of that
    // material must not have moved either.
    EXPECT_NE(Info().BodyMesh->materials[static_cast<std::size_t>(Info().WindowMatIndex)], builder.WindowMaterial);
    EXPECT_EQ(builder.WindowMaterial->GetColor("_Color"), tint);
}

TEST_F(CarAndUpgradesTest, AMotorcycleShowsNoCarWheelsAndPutsTyreEffectsOnItsCentreLine) {
    CarAndUpgrades& builder = Builder();
    // Car 38 is the motorcycle. `WheelOpen` follows on purpose: even an explicit request must not
    // fit car wheels to it.
    builder.OpenSelectedCar(38);
    builder.WheelOpen(3);
    for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_FALSE(builder.WheelModels[k]->ActiveSelf());
        EXPECT_FALSE(builder.OpenedWheelObject[k]);
        Object& unit = *builder.WheelCollider[k];
        // Stops the test before `Child(0)` is read from a unit without children.
        ASSERT_GT(unit.ChildCount(), 0);
        // The child cancels the sideways offset of its unit: with the unit at x = 0.8 the child
        // sits at -0.8, which is the centre line.
        EXPECT_EQ(unit.Child(0)->LocalPosition(), (Vector3{-unit.LocalPosition().x, 0, 0})) << k;
    }
    // Back to an ordinary car, to show that the hidden wheels and the shifted effects do not carry
    // over.
    builder.OpenSelectedCar(2);
    builder.WheelOpen(3);
    for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_TRUE(builder.WheelModels[k]->ActiveSelf());
        EXPECT_EQ(builder.WheelCollider[k]->Child(0)->LocalPosition(), Vec3::Zero);
    }
}

TEST_F(CarAndUpgradesTest, ColourfulSmokeStartsOnGraphiteThenCyclesTheHues) {
    CarAndUpgrades& builder = Builder();
    builder.SmokePaint(10);
    EXPECT_TRUE(builder.ColorfulSmoke);
    EXPECT_EQ(builder.SmokeMaterial->GetColor("_EmissionColor"), builder.CarBodyColor[10]);
    // The list starts with the first target, so the check below also requires the cycle to begin
    // at 0.
    std::vector<int> targets{builder.ColorfulSmokeIndex};
    for (int frame = 0; frame < 150; ++frame) {
        Frame(0.02f);
        // Records a target only when it changes, since each one lasts for many 0.02 s frames.
        if (builder.ColorfulSmokeIndex != targets.back()) targets.push_back(builder.ColorfulSmokeIndex);
    }
    // 3 s at a new colour about every 0.27 s: around eleven steps through 0..7 and round again.
    ASSERT_GE(targets.size(), 10u);
    for (std::size_t i = 0; i < targets.size(); ++i) EXPECT_EQ(targets[i], static_cast<int>(i % 8));
    builder.SmokePaint(3);
    EXPECT_FALSE(builder.ColorfulSmoke);
}

TEST_F(CarAndUpgradesTest, EveryBodyBuiltRaisesTheEventOnce) {
    CarAndUpgrades& builder = Builder();
    int raised = 0;
    // Added after the builder has started, so the body built at start is not counted.
    const int id = builder.OnCarBodyPrefabSpawn.AddListener([&] { ++raised; });
    builder.OpenSelectedCar(7);
    builder.OpenSelectedCar(36);
    EXPECT_EQ(raised, 2);
    EXPECT_EQ(builder.BodyParent->ChildCount(), 1);  // the old body is gone
    // Once the listener is removed, another build must leave the count at 2.
    builder.OnCarBodyPrefabSpawn.RemoveListener(id);
    builder.OpenSelectedCar(7);
    EXPECT_EQ(raised, 2);
}

// An index that names nothing costs a log line and shows the default item.
struct BadIndex {
    // Serves both as the text given to `ExpectLoggedError` and as the label printed when a case
    // fails.
    const char* what;
    std::function<void(CarAndUpgrades&)> apply;
    // The fixture is passed along for the cases that need the body paint or the loaded assets; the
    // others leave it unnamed.
    std::function<bool(CarAndUpgrades&, CarFixture&)> showsDefault;
};

TEST_F(CarAndUpgradesTest, IndicesThatNameNothingAreLoggedAndShowTheDefault) {
    const BadIndex cases[] = {
        {"paint 11", [](CarAndUpgrades& b) { b.BodyPaint(11); },
         [](CarAndUpgrades& b, CarFixture& f) { return f.Paint().GetColor("_DiffuseColor") == b.CarBodyColor[0]; }},
        {"skin 17", [](CarAndUpgrades& b) { b.SkinSet(17); },
         [](CarAndUpgrades& b, CarFixture& f) {
             // Relies on loading the same path twice giving the same texture, so equality means
             // that skin 0 is shown.
             return f.Paint().GetTexture("_DiffuseMap") == f.engine->Assets().Load<Texture>("Skins/0") &&
                    b.SelectedBodySkin == f.Paint().GetTexture("_DiffuseMap");
         }},
        {"wheel -1", [](CarAndUpgrades& b) { b.WheelOpen(-1); },
         [](CarAndUpgrades& b, CarFixture&) { return b.OpenedWheelObject[0]->Name() == "Wheel 0"; }},
        {"spoiler 27", [](CarAndUpgrades& b) { b.SpoilerOpen(27); },
         [](CarAndUpgrades& b, CarFixture&) { return !b.OpenedaSpoilerObject; }},
        {"neon 9", [](CarAndUpgrades& b) { b.NeonOpen(9); },
         [](CarAndUpgrades& b, CarFixture&) { return ActiveNeon(b) == 0; }},
        {"window tint 40", [](CarAndUpgrades& b) { b.WindowPaint(40); },
         [](CarAndUpgrades& b, CarFixture&) {
             const Color c = b.WindowMaterial->GetColor("_Color");
             return Color{c.r, c.g, c.b, 1} == b.CarBodyColor[0] && c.a == 0.0f;
         }},
        {"smoke colour 12", [](CarAndUpgrades& b) { b.SmokePaint(12); },
         [](CarAndUpgrades& b, CarFixture&) {
             return b.SmokeMaterial->GetColor("_EmissionColor") == b.CarBodyColor[0];
         }},
        {"car 47", [](CarAndUpgrades& b) { b.OpenSelectedCar(47); },
         [](CarAndUpgrades& b, CarFixture&) { return b.SelectedCarNo == 0 && b.SelectedCarInfo; }},
    };
    CarAndUpgrades& builder = Builder();
    // Wheel 5 and spoiler 2 are fitted first, so that finding wheel 0 and no spoiler later proves
    // a change and not an untouched start.
    builder.WheelOpen(5);
    builder.SpoilerOpen(2);
    for (const BadIndex& bad : cases) {
        // Created inside the loop and before the call, so each case is held to its own message.
        ExpectLoggedError expected(bad.what);
        bad.apply(builder);
        EXPECT_TRUE(bad.showsDefault(builder, *this)) << bad.what;
    }
}

TEST_F(CarAndUpgradesTest, ASavedCarThatDoesNotExistStartsTheGameInCarZero) {
    SaveManager::SetInt(SaveKeys::kRealSelectedCar, 99);
    // Stands before `Builder()`, because the error is logged while the builder starts.
    ExpectLoggedError expected("car 99 does not exist");
    CarAndUpgrades& builder = Builder();
    EXPECT_EQ(builder.SelectedCarNo, 0);
    // A missing body ends the test here, before its name is read.
    ASSERT_TRUE(builder.CarBodyObj);
    EXPECT_EQ(builder.CarBodyObj->Name(), "Car 0");
}

}  // namespace
}  // namespace skarveld::testing
