// The generated cars and parts: every code builds a complete body, every item index has its model,
// and the car table holds what the garage will sell.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "car/car_fixture.h"
#include "content/vehicles/car_catalogue.h"
#include "content/vehicles/car_model.h"
#include "content/vehicles/car_parts.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/resources.h"
#include "platform/widgets/animation.h"
#include "support/log_guard.h"

namespace skarveld::testing {
namespace {

using VehicleContentTest = CarFixture;

// The enum value of a surface is also its submesh index, so the two orders must stay in step.
// Three indices make a triangle, and a surface the car does not use counts 0.
int SurfaceTriangles(const Mesh& mesh, Surface surface) {
    return static_cast<int>(mesh.SubMeshAt(static_cast<int>(surface)).indexCount / 3);
}

// Depends on the order of the vertices and weighs the axes differently, so swapped coordinates
// change the result. Equal meshes always hash alike, and a chance collision can only make a set
// too small, which fails the test rather than hiding a copy.
std::size_t HashOf(const Mesh& mesh) {
    std::size_t h = mesh.positions.size();
    for (const Vector3& p : mesh.positions) h = h * 31 + std::hash<float>()(p.x + p.y * 3.1f + p.z * 7.3f);
    return h;
}

// Hashes the raw pixel bytes, with std::string serving as a ready-made hashable container. Zero
// bytes are kept, because the string is built from a range.
std::size_t HashOf(const Texture& texture) {
    return std::hash<std::string>()(std::string(texture.Pixels().rgba.begin(), texture.Pixels().rgba.end()));
}

TEST_F(VehicleContentTest, EveryCarCodeBuildsACompleteBody) {
    CarAndUpgrades& builder = Builder();
    for (int code = 0; code < CarParts::kCarCount; ++code) {
        SCOPED_TRACE(code);
        builder.OpenSelectedCar(code);
        // Must be an ASSERT: if the selection did not change, the checks below would read another
        // car's body.
        ASSERT_EQ(builder.SelectedCarNo, code);
        CarInfo& info = Info();
        ASSERT_TRUE(info.BodyMesh);
        const Mesh& body = *info.BodyMesh->mesh;
        EXPECT_GT(SurfaceTriangles(body, Surface::Paint), 30);
        EXPECT_GT(SurfaceTriangles(body, Surface::HeadLight), 0);
        // The window material is found through the index stored with the car, so this also catches
        // an index that points at a dull material.
        EXPECT_GT(info.BodyMesh->materials[static_cast<std::size_t>(info.WindowMatIndex)]->GetFloat("_Smoothness"),
                  0.5f);
        EXPECT_TRUE(info.CarLightMesh && info.LightNormal && info.LightBrake);
        EXPECT_GT(info.CarLightMesh->mesh->TriangleCount(), 0);
        // Loops over pointers so that the references inside CarInfo are looked at in place.
        for (Ref<Object>* anchor : {&info.SpoilerPosition, &info.PlatePosition, &info.FlameParent, &info.ExhaustFlame,
                                    &info.NitroFlame, &info.BrakeTrailLeft, &info.BrakeTrailRight})
            EXPECT_TRUE(*anchor);
        for (const char* name : {"Wheel FL", "Wheel FR", "Wheel RL", "Wheel RR"})
            EXPECT_NE(builder.CarBodyObj->Find(name), nullptr) << name;
        // Left is negative x and front is positive z, as the four comparisons of wheel positions
        // show.
        EXPECT_LT(info.FLWheelPosition.x, 0.0f);
        EXPECT_GT(info.FRWheelPosition.x, 0.0f);
        EXPECT_GT(info.FLWheelPosition.z, info.RLWheelPosition.z);
        EXPECT_GT(info.WheelScale.x, 0.4f);
        EXPECT_GT(info.CarColliderScale.z, 1.5f);

        // The special codes are 33 to 38: three police cars, then the limousine at 36, the truck
        // at 37 and the motorcycle at 38. Moving a car in the table means changing these ranges.
        const bool police = code >= 33 && code <= 35;
        EXPECT_EQ(info.isSpecialCar, code >= 33 && code <= 38);
        EXPECT_EQ(info.isMotorcycle, code == 38);
        // Comparing with the flag tests both directions: police cars need a red and a blue bar,
        // and no other car may have both.
        EXPECT_EQ(SurfaceTriangles(body, Surface::BarRed) > 0 && SurfaceTriangles(body, Surface::BarBlue) > 0, police);
        const bool livery = (code >= 22 && code <= 32) || code == 39 || code == 45;
        // Police cars carry a livery too, although they are not in the list above.
        EXPECT_EQ(SurfaceTriangles(body, Surface::Livery) > 0, livery || police);
        EXPECT_EQ(static_cast<bool>(info.TruckTrailer), code == 37);
        EXPECT_EQ(static_cast<bool>(info.LimousinePassanger), code == 36);
        if (code == 37) {
            EXPECT_GT(info.TruckTrailer->GetComponent<MeshRenderer>()->mesh->TriangleCount(), 100);
        }
        if (code == 38) {
            EXPECT_TRUE(info.MotoWheel1 && info.MotoWheel2 && info.MotorRider && info.MotorPassangerRider);
            // The passenger exists from the start but is inactive, so code that wants one shows it
            // instead of building it.
            EXPECT_FALSE(info.MotorPassangerRider->GameObject().ActiveSelf());
        }
    }
}

TEST_F(VehicleContentTest, EveryBodyHasProportionsOfItsOwn) {
    std::set<std::tuple<int, int, int>> sizes;
    std::set<std::string> silhouettes;
    const CarCatalogue catalogue = CarCatalogue::Load(BuiltContentFolder());
    for (int code = 0; code < CarParts::kCarCount; ++code) {
        const CarModel model = BuildCarModel(catalogue.Car(code));
        // Sizes are cut to whole hundredths, so 1.823 and 1.828 both become 182. Two bodies count
        // as different only if at least one dimension differs after that cut.
        sizes.insert({static_cast<int>(model.size.x * 100), static_cast<int>(model.size.y * 100),
                      static_cast<int>(model.size.z * 100)});
    }
    EXPECT_EQ(sizes.size(), static_cast<std::size_t>(CarParts::kCarCount));
}

TEST_F(VehicleContentTest, EveryItemIndexHasItsOwnModel) {
    Resources& assets = engine->Assets();
    // Each set keeps one entry per distinct hash, so a size equal to the number of items proves
    // that no two models or pictures are the same.
    std::set<std::size_t> wheels, spoilers, skins, icons;
    for (int i = 0; i < CarParts::kWheelCount; ++i) {
        const Template* wheel = assets.FindTemplate(CarParts::WheelPath(i));
        ASSERT_NE(wheel, nullptr) << i;
        Object& made = engine->Instantiate(*wheel);
        wheels.insert(HashOf(*made.GetComponent<MeshRenderer>()->mesh));
    }
    for (int i = 0; i < CarParts::kSpoilerModelCount; ++i) {
        const Template* spoiler = assets.FindTemplate(CarParts::SpoilerPath(i));
        ASSERT_NE(spoiler, nullptr) << i;
        spoilers.insert(HashOf(*engine->Instantiate(*spoiler).GetComponent<MeshRenderer>()->mesh));
    }
    // The first index past the end must have no template, which ties the constant to the number of
    // models that really exist.
    EXPECT_EQ(assets.FindTemplate(CarParts::SpoilerPath(CarParts::kSpoilerModelCount)), nullptr);
    for (int i = 0; i < CarParts::kSkinCount; ++i) {
        auto skin = assets.Load<Texture>(CarParts::SkinPath(i));
        ASSERT_TRUE(skin && !skin->Pixels().Empty()) << i;
        skins.insert(HashOf(*skin));
    }
    for (int code = 0; code < CarParts::kCarCount; ++code) {
        auto icon = assets.Load<Texture>(CarParts::CarSpritePath(code));
        ASSERT_TRUE(icon && !icon->Pixels().Empty()) << code;
        icons.insert(HashOf(*icon));
    }
    EXPECT_EQ(wheels.size(), static_cast<std::size_t>(CarParts::kWheelCount));
    EXPECT_EQ(spoilers.size(), static_cast<std::size_t>(CarParts::kSpoilerModelCount));
    EXPECT_EQ(skins.size(), static_cast<std::size_t>(CarParts::kSkinCount));
    EXPECT_EQ(icons.size(), static_cast<std::size_t>(CarParts::kCarCount));

    CarAndUpgrades& builder = Builder();
    ASSERT_EQ(builder.NeonObj.size(), static_cast<std::size_t>(CarParts::kNeonCount));
    EXPECT_EQ(builder.NeonObj[0]->GetComponent<MeshRenderer>(), nullptr);  // neon 0 is none
    std::set<std::tuple<float, float, float>> glows;
    // Starts at 1 because entry 0 has no renderer to read a colour from. For the same reason the
    // expected number of glows is one less than the count.
    for (std::size_t i = 1; i < builder.NeonObj.size(); ++i) {
        const Color c = builder.NeonObj[i]->GetComponent<MeshRenderer>()->SharedMaterial()->MainColor();
        glows.insert({c.r, c.g, c.b});
    }
    EXPECT_EQ(glows.size(), static_cast<std::size_t>(CarParts::kNeonCount - 1));
}

TEST_F(VehicleContentTest, ThePaletteIsARingOfHuesThenWhiteBlackAndGraphite) {
    CarAndUpgrades& builder = Builder();
    ASSERT_EQ(builder.CarBodyColor.size(), static_cast<std::size_t>(CarPalette::kSize));
    // The angle of the colour around the grey axis: pure red gives 0°, green 120° and blue -120°.
    // Grey has no direction, which is why each entry is first checked to be vivid.
    const auto hueOf = [](const Color& c) { return std::atan2(std::sqrt(3.0f) * (c.g - c.b), 2 * c.r - c.g - c.b); };
    const float start = hueOf(builder.CarBodyColor[0]);
    // The first entry has a turn of exactly 0, so the start value must lie below that for the
    // strict comparison to pass.
    float lastHue = -1.0f;
    for (int i = 0; i < 8; ++i) {
        const Color c = builder.CarBodyColor[static_cast<std::size_t>(i)];
        const float hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
        EXPECT_GT(hi - lo, 0.5f) << "entry " << i << " is vivid";
        const float hue = hueOf(c) - start;
        // Brings the difference into one full turn. With red as the start, blue at -120° becomes
        // 240° and so comes after green. Strictly rising turns also mean that the eight hues go
        // round no more than once.
        const float turn = hue < 0 ? hue + 2 * Mathf::Pi : hue;
        EXPECT_GT(turn, lastHue) << "entry " << i << " goes on round the ring";
        lastHue = turn;
    }
    const auto brightness = [&](int i) {
        const Color c = builder.CarBodyColor[static_cast<std::size_t>(i)];
        return (c.r + c.g + c.b) / 3.0f;
    };
    EXPECT_GT(brightness(8), 0.9f);
    EXPECT_LT(brightness(9), 0.1f);
    // Graphite must be told apart from black and still be dark, hence a limit on both sides.
    EXPECT_GT(brightness(10), brightness(9));
    EXPECT_LT(brightness(10), 0.4f);
}

TEST(CarCatalogueTest, TheTableSellsEveryCarWithValuesThatRiseWithThePrice) {
    const CarCatalogue catalogue = CarCatalogue::Load(BuiltContentFolder());
    ASSERT_EQ(catalogue.Cars().size(), static_cast<std::size_t>(CarParts::kCarCount));
    std::set<std::string> names;
    std::vector<std::pair<int, float>> byPrice;
    constexpr int kStartingCoins = 4400;
    int affordable = 0;
    for (const CatalogueCar& car : catalogue.Cars()) {
        names.insert(car.name);
        for (float v : {car.speed, car.brake, car.handling, car.nitro, car.ecu}) {
            EXPECT_GE(v, 0.2f) << car.name;
            EXPECT_LE(v, 0.84f) << car.name;
        }
        // The mean of the five values stands for the quality of the car, paired with its price for
        // the sort below.
        byPrice.emplace_back(car.price, (car.speed + car.brake + car.handling + car.nitro + car.ecu) / 5.0f);
        if (car.price <= kStartingCoins) ++affordable;
    }
    EXPECT_EQ(names.size(), catalogue.Cars().size());
    EXPECT_GE(affordable, 3) << "the introduction offers three cheap cars";
    // Pairs sort by price first and by mean value second, so cars of equal price are ordered too.
    std::sort(byPrice.begin(), byPrice.end());
    for (std::size_t i = 1; i < byPrice.size(); ++i) {
        // Neighbours close in price may trade values freely. After a car at 14000, one at 18000 is
        // not compared, while one at 20000 must have the higher mean.
        if (byPrice[i].first > byPrice[i - 1].first + 5000) {
            EXPECT_GT(byPrice[i].second, byPrice[i - 1].second) << "at price " << byPrice[i].first;
        }
    }
    EXPECT_GT(byPrice.back().second, byPrice.front().second + 0.4f);
}

TEST(CarCatalogueTest, BrokenRowsAreLoggedAndTheGapIsAPlainCar) {
    ExpectLoggedError broken("line 3 of the car table is broken");
    const CarCatalogue catalogue = CarCatalogue::Parse(
        "code;name;silhouette;price;speed;brake;handling;nitro;ecu;shelf\n"
        "0;Alpha;coupe;1000;0.2;0.3;0.4;0.5;0.6;0\r\n"
        "1;Beta;hovercraft;2000;0.2;0.3;0.4;0.5;0.6;1\n");
    // Alpha's row ends in a carriage return and a line feed and must still be read, while the
    // broken row is left out instead of ending the parse.
    ASSERT_EQ(catalogue.Cars().size(), 1u);
    EXPECT_EQ(catalogue.Car(0).silhouette, Silhouette::Coupe);
    EXPECT_EQ(catalogue.Car(0).ecu, 0.6f);
    EXPECT_EQ(catalogue.Car(1).name, "Car 1");
    EXPECT_EQ(catalogue.Car(1).silhouette, Silhouette::Hatchback);
}

TEST(CarCatalogueTest, AMissingTableIsLogged) {
    // The guard needs a name: an unnamed temporary would be destroyed before Load runs.
    ExpectLoggedError missing("cannot be read");
    EXPECT_TRUE(CarCatalogue::Load("/nonexistent-folder").Cars().empty());
}

}  // namespace
}  // namespace skarveld::testing
