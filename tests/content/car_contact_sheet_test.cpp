// Draws every car and every part with the game's renderer into contact sheets, one picture each,
// for a person to judge (SKARVELD_SHEET_DIR names the folder; the test's temporary folder
// otherwise), and checks that each tile shows something of its own.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "car/car_fixture.h"
#include "content/vehicles/car_parts.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/render/window.h"
#include "platform/scene/resources.h"
#include "platform/widgets/animation.h"
#include "support/temp_folder.h"

namespace skarveld::testing {
namespace {

// The window opens at exactly this size, so one captured picture is one tile.
constexpr int kTileWidth = 320;
constexpr int kTileHeight = 200;
// Used both as the camera's background and as the colour that counts as empty in WriteSheet, so
// the two cannot drift apart.
const Color kBackdrop = Color::Bytes(14, 18, 44);

// Adds an offscreen window, a renderer, lighting, a camera and a floor to the car fixture. Tests
// dress a car or create a part, collect pictures from Shoot and hand them to WriteSheet, which
// both checks and saves them.
class CarContactSheetTest : public CarFixture {
protected:
    void SetUp() override {
        std::string error;
        // The window comes first, then the fixture's engine, then the renderer, which takes
        // references to both. Without a GL context the test ends here with the reason.
        window =
            Window::Open({.title = "sheet", .width = kTileWidth, .height = kTileHeight, .offscreen = true}, &error);
        ASSERT_NE(window, nullptr) << "no GL context for drawing tests: " << error;
        CarFixture::SetUp();
        // The engine owns the renderer; the member is only a borrowed pointer.
        renderer = &engine->AddSystem(std::make_unique<Renderer>(*engine, *window));
        RenderSettings& settings = renderer->Settings();
        settings.reflection =
            Cubemap::Generated(Color::Bytes(10, 14, 46), Color::Bytes(150, 90, 170), Color::Bytes(16, 16, 22));
        settings.ambientLight = Color{0.32f, 0.34f, 0.45f, 1};
        settings.sunColor = Color{0.95f, 0.92f, 1.0f, 1};
        settings.sunDirection = Normalized(Vector3{0.5f, -0.8f, 0.6f});
        settings.glow = {.enabled = true, .threshold = 0.85f, .intensity = 1.0f};
        Object& cameraObject = scene->CreateObject("Camera");
        camera = &cameraObject.AddComponent<Camera>();
        camera->backgroundColor = kBackdrop;
        camera->fieldOfView = 30.0f;
        auto asphalt = std::make_shared<Material>(Shader::Lit, "Showroom floor");
        asphalt->SetMainColor(Color::Bytes(34, 36, 46));
        asphalt->SetFloat("_Smoothness", 0.55f);
        scene->CreateObject("Floor").AddComponent<MeshRenderer>(std::make_shared<Mesh>(Mesh::Plane(60)), asphalt);
    }
    // Runs in the reverse order of SetUp: the window stays open until the fixture is down, because
    // the renderer refers to it.
    void TearDown() override {
        CarFixture::TearDown();
        window.reset();
    }

    /// Frames an object of the given size from the front quarter, draws and returns the picture.
    Picture Shoot(const Vector3& centre, float size, float yaw = -140.0f, float pitch = 16.0f) {
        const Quaternion turn = Euler(pitch, yaw, 0.0f);
        // The distance at which `size` spans the field of view, brought in to 0.8 of that. At 30
        // degrees a size of 3.4 gives 1.7 / tan(15°) * 0.8, about 5.1.
        const float distance = size * 0.5f / std::tan(camera->fieldOfView * 0.5f * Mathf::Deg2Rad) * 0.8f;
        camera->GameObject().SetPositionAndRotation(centre - turn * Vec3::Forward * distance, turn);
        for (int i = 0; i < 3; ++i) engine->Tick(1.0f / 60.0f);
        return renderer->Capture();
    }

    /// Lays the tiles out in rows of `columns` and writes the sheet; each tile must differ from the
    /// bare backdrop and from every other tile.
    void WriteSheet(const std::vector<Picture>& tiles, int columns, const std::string& name) {
        // Rounds up so that a part-filled last row gets its space: 10 tiles in 8 columns make (10
        // + 7) / 8 = 2 rows.
        const int rows = (static_cast<int>(tiles.size()) + columns - 1) / columns;
        Picture sheet;
        sheet.width = columns * kTileWidth;
        sheet.height = rows * kTileHeight;
        // Cells without a tile stay at zero in all four channels.
        sheet.rgba.assign(static_cast<std::size_t>(sheet.width) * static_cast<std::size_t>(sheet.height) * 4, 0);
        // Holds the raw pixels of each tile, so only byte-identical pictures count as the same.
        std::set<std::string> distinct;
        for (std::size_t t = 0; t < tiles.size(); ++t) {
            const Picture& tile = tiles[t];
            // The row copy below relies on this width. A failure returns from WriteSheet only, so
            // the calling test carries on with its next sheet.
            ASSERT_EQ(tile.width, kTileWidth);
            int drawn = 0;
            for (int y = 0; y < kTileHeight; ++y) {
                for (int x = 0; x < kTileWidth; ++x) {
                    const Color c = tile.At(x, y);
                    // The three channel differences are summed, so the threshold is about 20 byte
                    // steps in total, enough to pass over small rounding differences.
                    if (std::abs(c.r - kBackdrop.r) + std::abs(c.g - kBackdrop.g) + std::abs(c.b - kBackdrop.b) > 0.08f)
                        ++drawn;
                }
            }
            // A twentieth of the tile is 3200 of its 64000 pixels.
            EXPECT_GT(drawn, kTileWidth * kTileHeight / 20) << name << " tile " << t << " is nearly empty";
            distinct.insert(std::string(tile.rgba.begin(), tile.rgba.end()));
            // Tile 10 in 8 columns lands in column 2 of row 1, so its corner is at (640, 200).
            const int ox = static_cast<int>(t) % columns * kTileWidth, oy = static_cast<int>(t) / columns * kTileHeight;
            constexpr std::ptrdiff_t kRowBytes = std::ptrdiff_t{kTileWidth} * 4;
            for (int y = 0; y < kTileHeight; ++y) {
                // Rows are copied one at a time because the sheet's rows are longer than the
                // tile's. This counts pixels, hence the factor 4 for the bytes.
                const std::ptrdiff_t sheetPixel = std::ptrdiff_t{oy + y} * sheet.width + ox;
                std::copy_n(tile.rgba.begin() + y * kRowBytes, kRowBytes, sheet.rgba.begin() + sheetPixel * 4);
            }
        }
        EXPECT_EQ(distinct.size(), tiles.size()) << name << ": two tiles look the same";
        // The checks on the tiles' content do not stop the function, so a sheet that fails them is
        // still saved for a look.
        const char* dir = std::getenv("SKARVELD_SHEET_DIR");
        const std::filesystem::path path = std::filesystem::path(dir ? dir : folder.Path().string()) / (name + ".png");
        std::string error;
        EXPECT_TRUE(SavePng(sheet, path.string(), &error)) << error;
    }

    std::unique_ptr<Window> window;
    Renderer* renderer = nullptr;
    Camera* camera = nullptr;
    TempFolder folder;
};

TEST_F(CarContactSheetTest, EveryCarDrawsWithItsOwnLook) {
    CarAndUpgrades& builder = Builder();
    std::vector<Picture> tiles;
    for (int code = 0; code < CarParts::kCarCount; ++code) {
        builder.OpenSelectedCar(code);
        builder.BodyPaint(code % CarPalette::kSize);
        builder.WheelOpen(code);
        builder.WindowPaint(9);
        // Every third car gets a neon number from 1 to 8 and every fifth a spoiler number from 1
        // to 26; the rest pass 0. Car 9 gets neon 2, and car 30 gets spoiler 5.
        builder.NeonOpen(code % 3 == 0 ? 1 + code % 8 : 0);
        builder.SpoilerOpen(code % 5 == 0 ? 1 + code % 26 : 0);
        CarInfo& info = Info();
        // Not every car has a trailer or a passenger, so either pointer may be null.
        if (info.TruckTrailer) info.TruckTrailer->SetActive(true);
        if (info.MotorPassangerRider) info.MotorPassangerRider->GameObject().SetActive(true);
        const Vector3 size = info.CarColliderScale;
        // With a trailer, a fixed length and a centre 4 units further back replace the values
        // taken from the collider.
        const float length = info.TruckTrailer ? 15.0f : size.z;
        const Vector3 centre{0.0f, size.y * 0.45f, info.TruckTrailer ? -4.0f : 0.0f};
        // Height decides for tall, short bodies: 5 long and 2.5 high gives max(4.75, 5.5) = 5.5.
        tiles.push_back(Shoot(centre, info.isMotorcycle ? 3.4f : std::max(length * 0.95f, size.y * 2.2f)));
    }
    WriteSheet(tiles, 8, "cars");
}

TEST_F(CarContactSheetTest, EveryPartDrawsDifferently) {
    Resources& assets = engine->Assets();
    const Vector3 stand{20.0f, 0.0f, 0.0f};  // away from the car
    CarAndUpgrades& builder = Builder();
    // Takes one picture per numbered template, from 0 up without gaps. Each part is destroyed
    // before the next is made, so that tiles do not show two of them.
    const auto shootEach = [&](const std::string& prefix, int count, const Vector3& centre, float size, float yaw,
                               float pitch) {
        std::vector<Picture> tiles;
        for (int i = 0; i < count; ++i) {
            // Eight paint numbers repeat, so parts 0 and 8 get the same one and have to differ in
            // something else.
            builder.SpoilerPaint(i % 8);
            Object& part = engine->Instantiate(*assets.FindTemplate(prefix + std::to_string(i)));
            // Raised to the height the camera aims at, which puts the part's origin in the middle
            // of the view.
            part.SetPosition(stand + Vector3{0, centre.y, 0});
            tiles.push_back(Shoot(stand + centre, size, yaw, pitch));
            part.Destroy();
        }
        return tiles;
    };
    WriteSheet(shootEach("Wheels/", CarParts::kWheelCount, {0, 0.5f, 0}, 1.1f, 90.0f, 4.0f), 10, "wheels");
    WriteSheet(shootEach("Spoiler/", CarParts::kSpoilerModelCount, {0, 0.2f, 0}, 1.6f, 25.0f, 18.0f), 9, "spoilers");

    // One car with fixed windows and wheels serves both sheets below, so within a sheet only the
    // skin or the neon sets the tiles apart.
    builder.OpenSelectedCar(10);
    builder.WindowPaint(9);
    builder.WheelOpen(12);
    std::vector<Picture> skins, neon;
    for (int i = 0; i < CarParts::kSkinCount; ++i) {
        builder.SkinSet(i);
        skins.push_back(Shoot({0, 0.6f, 0}, 4.6f));
    }
    WriteSheet(skins, 6, "skins");
    // Set after the skin loop, so all neon tiles share this paint.
    builder.BodyPaint(9);
    for (int i = 0; i < CarParts::kNeonCount; ++i) {
        builder.NeonOpen(i);
        // Wider and steeper than the default view, to take in more of the floor around the car.
        neon.push_back(Shoot({0, 0.4f, 0}, 7.0f, -150.0f, 30.0f));
    }
    WriteSheet(neon, 9, "neon");
}

}  // namespace
}  // namespace skarveld::testing
