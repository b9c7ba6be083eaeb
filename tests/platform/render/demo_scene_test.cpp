// Draws a small night street to a picture: lit boxes on a wet ground plane, fog, a reflection,
// neon text, a spark burst and glow. It proves the pieces work together and leaves the picture
// for a person to look at (SKARVELD_DEMO_PNG names where; the test's temporary folder otherwise).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/render/particle_system.h"
#include "platform/render/text_mesh.h"
#include "render_fixture.h"

namespace skarveld::testing {
namespace {

class DemoSceneTest : public RenderFixture {};

TEST_F(DemoSceneTest, NightStreetDrawsToAPicture) {
    window->Resize(640, 360);
    Camera& camera = AddCamera({0, 3.5f, -12}, Color::Bytes(10, 14, 40));
    camera.GameObject().SetEulerAngles({12, 0, 0});
    RenderSettings& settings = renderer->Settings();
    settings.fog = {.enabled = true, .color = Color::Bytes(20, 26, 60), .startDistance = 8, .endDistance = 60};
    settings.reflection =
        Cubemap::Generated(Color::Bytes(8, 12, 40), Color::Bytes(90, 60, 120), Color::Bytes(10, 10, 14));
    settings.ambientLight = Color{0.18f, 0.2f, 0.3f, 1};
    settings.sunColor = Color{0.7f, 0.7f, 0.85f, 1};
    settings.glow = {.enabled = true, .threshold = 0.7f, .intensity = 1.2f};
    settings.grading = {.enabled = true, .saturation = 1.15f, .temperature = -0.1f};

    auto asphalt = std::make_shared<Material>(Shader::Lit, "Wet asphalt");
    asphalt->SetMainColor(Color::Bytes(40, 42, 50));
    asphalt->SetFloat("_Smoothness", 0.8f);
    Object& ground = scene->CreateObject("Ground");
    auto groundMesh = std::make_shared<Mesh>(Mesh::Plane(80));
    BakeVertexLight(*groundMesh, Matrix4{1.0f}, {});
    ground.AddComponent<MeshRenderer>(groundMesh, asphalt);

    const Color paints[] = {Color::Bytes(230, 40, 150), Color::Bytes(30, 200, 230), Color::Bytes(240, 170, 30)};
    for (int i = 0; i < 3; ++i) {
        MeshRenderer& box = AddBox({-4.0f + 4.0f * i, 1.0f, 2.0f + i * 3.0f}, paints[i], Shader::Lit, "Box");
        box.GameObject().SetLocalScale({2, 2, 2});
        box.GameObject().SetEulerAngles({0, 25.0f * (i - 1), 0});
        box.OwnMaterial().SetFloat("_Smoothness", 0.7f);
        box.OwnMaterial().SetFloat("_Metallic", 0.4f);
    }
    // A street lamp's pool of light, baked into a strip of pavement.
    auto pavement = std::make_shared<Mesh>(Mesh::Plane(12, 1, 24));
    Object& kerb = scene->CreateObject("Pavement");
    kerb.SetPosition({0, 0.02f, -3});
    BakeVertexLight(*pavement, kerb.LocalToWorld(),
                    {{.position = {0, 3, -3}, .color = Color{1, 0.8f, 0.5f, 1}, .range = 7, .intensity = 1.5f}});
    kerb.AddComponent<MeshRenderer>(pavement, asphalt);

    Object& sign = scene->CreateObject("Neon");
    sign.SetPosition({0, 5, 8});
    auto& text = sign.AddComponent<TextMesh>();
    text.SetText("SKARVELD");
    text.characterSize = 1.5f;
    text.emissive = true;
    text.SetColor(Color{1, 0.3f, 0.9f, 1});

    Object& sparks = scene->CreateObject("Sparks");
    sparks.SetPosition({2, 0.5f, -2});
    sparks.SetEulerAngles({-80, 0, 0});
    auto& burst = sparks.AddComponent<ParticleSystem>();
    burst.emissionRate = 0;
    burst.startColor = Color{1, 0.7f, 0.2f, 1};
    burst.startSize = 0.15f;
    burst.startSpeed = 4;
    burst.spreadAngle = 40;
    burst.gravity = {0, -6, 0};
    burst.simulateInWorldSpace = true;
    burst.Emit(120);

    for (int i = 0; i < 12; ++i) Draw();
    const Picture image = renderer->Capture();
    ASSERT_EQ(image.width, window->Width());
    EXPECT_GT(renderer->Stats().drawCalls, 5);

    // The sky at the top is the clear colour through fog-free space; the boxes are brighter and coloured.
    const Color sky = image.At(image.width / 2, 2);
    EXPECT_LT(sky.r + sky.g + sky.b, 0.6f);
    float brightest = 0.0f;
    for (int x = 0; x < image.width; x += 3) brightest = std::max(brightest, image.At(x, image.height * 45 / 100).r);
    EXPECT_GT(brightest, 0.3f);

    const char* wanted = std::getenv("SKARVELD_DEMO_PNG");
    const std::string path =
        wanted ? wanted : (std::filesystem::path(::testing::TempDir()) / "skarveld-demo.png").string();
    std::string error;
    EXPECT_TRUE(renderer->Screenshot(path, &error)) << error;
}

}  // namespace
}  // namespace skarveld::testing
