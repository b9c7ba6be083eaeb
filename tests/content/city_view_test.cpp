// Draws the city at night from a car's height in every district and from above, and leaves the
// pictures for a person to judge (SKARVELD_CITY_SHOTS names a folder; the test's temporary folder
// otherwise). Each view must show lit detail against the sky and stay within the triangle budget.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "content/city/city_scene.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/render/window.h"
#include "platform/scene/engine.h"

namespace skarveld::testing {
namespace {

constexpr int kViewTriangleBudget = 60000;  // drawn triangles in one view; about half is the aim

TEST(CityViewTest, EveryDistrictDrawsAtNight) {
    std::string error;
    auto window = Window::Open({.title = "city", .width = 640, .height = 360, .offscreen = true}, &error);
    ASSERT_NE(window, nullptr) << error;
    {
        EngineOptions options;
        options.contentFolder = std::filesystem::path(SKARVELD_BINARY).parent_path() / "content";
        Engine engine(std::move(options));
        RegisterCity(engine);
        engine.Scenes().Register(2, "MapNorth", [](Scene& s) { BuildCityHalf(s, CityHalf::North); });
        engine.Scenes().Register(3, "MapSouth", [](Scene& s) { BuildCityHalf(s, CityHalf::South); });
        Scene& north = engine.Scenes().LoadSceneNow(2);
        engine.Scenes().LoadSceneNow(3, LoadSceneMode::Additive);
        Renderer& renderer = engine.AddSystem(std::make_unique<Renderer>(engine, *window));
        Camera& camera = north.CreateObject("View").AddComponent<Camera>();
        camera.backgroundColor = Color::Bytes(8, 12, 38);

        struct View {
            const char* name;
            Vector3 position;
            Vector3 angles;         // pitch, yaw, roll in degrees
            bool overview = false;  // sees the whole island: far clip and detail reach across it
        };
        const View views[] = {
            {"downtown", {6, 1.4f, -100}, {2, 0, 0}},
            {"old-town", {-540, 1.4f, 347.4f}, {2, 90, 0}},
            {"harbour", {330, 8, -440}, {12, 200, 0}},
            {"drift-yard", {-200, 8, -150}, {12, 228, 0}},
            {"park", {165, 5, 310}, {8, 80, 0}},
            {"bridge", {822, 1.4f, -225}, {1, 15, 0}},
            {"straight", {-547.4f, 1.4f, -600}, {1, 0, 0}},
            {"railway", {-600, 6, -300}, {8, 340, 0}},
            {"above", {0, 650, -1050}, {34, 0, 0}, true},
        };
        const char* folder = std::getenv("SKARVELD_CITY_SHOTS");
        const std::filesystem::path out = folder ? folder : ::testing::TempDir();
        for (const View& view : views) {
            camera.GameObject().SetPositionAndRotation(view.position, Euler(view.angles));
            camera.farClip = view.overview ? 2600.0f : 1000.0f;
            renderer.Settings().lodBias = view.overview ? 4.0f : 1.0f;
            for (int i = 0; i < 2; ++i) engine.Tick(1.0f / 60.0f);
            const Picture image = renderer.Capture();
            ASSERT_FALSE(image.Empty());
            // Something in the view is lit well above the night's ambient: lamps, windows or neon.
            float brightest = 0;
            for (int y = 0; y < image.height; y += 4)
                for (int x = 0; x < image.width; x += 4) {
                    const Color c = image.At(x, y);
                    brightest = std::max(brightest, c.r + c.g + c.b);
                }
            EXPECT_GT(brightest, 1.8f) << view.name;
            if (!view.overview) {
                EXPECT_LT(renderer.Stats().triangles, kViewTriangleBudget) << view.name;
            }
            RecordProperty(std::string("triangles-") + view.name, renderer.Stats().triangles);
            std::printf("%s: %d triangles, %d draw calls\n", view.name, renderer.Stats().triangles,
                        renderer.Stats().drawCalls);
            EXPECT_TRUE(renderer.Screenshot((out / (std::string("city-") + view.name + ".png")).string(), &error))
                << error;
        }
    }
    window.reset();
}

}  // namespace
}  // namespace skarveld::testing
