/*
 * Draws small scenes into an offscreen window that starts at 64 by 48 pixels, then checks colours
 * at chosen pixels and the renderer's counters for draw calls, triangles and culled things. Many
 * tests draw several times, changing a setting, mesh or overlay in between; such changes carry
 * over to the following draws, so the order of steps matters. The parameterised suites run one
 * body over a table of positions, distances or texture sizes. The last test does without the
 * fixture, because it needs opening a window to fail.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/render/line_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/text_mesh.h"
#include "platform/scene/render_pose.h"
#include "platform/system/files.h"
#include "render_fixture.h"

namespace skarveld::testing {
namespace {

constexpr Color kRed{1, 0, 0, 1};

// Alpha is not compared. The default tolerance of 0.03 is a little under 8 steps of an 8-bit
// channel.
void ExpectNear(const Color& actual, const Color& wanted, float tolerance = 0.03f) {
    EXPECT_NEAR(actual.r, wanted.r, tolerance);
    EXPECT_NEAR(actual.g, wanted.g, tolerance);
    EXPECT_NEAR(actual.b, wanted.b, tolerance);
}

using RendererTest = RenderFixture;

TEST_F(RendererTest, RedCubeInFrontCoversTheCentre) {
    AddCamera({0, 0, -5}, Color{0, 0, 1, 1});
    AddBox({0, 0, 0}, kRed);
    const Picture image = Draw();
    ASSERT_EQ(image.width, kWidth);
    ASSERT_EQ(image.height, kHeight);
    ExpectNear(Centre(image), kRed);
    ExpectNear(image.At(1, 1), Color{0, 0, 1, 1});  // the corner shows the clear colour
    EXPECT_EQ(renderer->Stats().drawCalls, 1);
    // Six faces of two triangles each.
    EXPECT_EQ(renderer->Stats().triangles, 12);
}

// Each case places or tunes the one box, and says whether the camera at the origin draws it.
struct CullCase {
    const char* name;
    Vector3 position;
    int layer;
    // In metres; 0 sets no limit, as the drawn "InFront" case shows.
    float cullDistance;
    // Multiplies the cull distance: 20 m with a bias of 1.5 reaches 30 m, enough for a box at 30 m
    // that a bias of 1 drops.
    float lodBias;
    bool drawn;
};

class CullingTest : public RenderFixture, public ::testing::WithParamInterface<CullCase> {};

TEST_P(CullingTest, DrawsOnlyWhatTheCameraShouldSee) {
    const CullCase& c = GetParam();
    Camera& camera = AddCamera({0, 0, 0});
    // Clears bit 5 alone, so a box on layer 5 is hidden and one on layer 0 stays visible.
    camera.cullingMask = ~(1u << 5);
    MeshRenderer& box = AddBox(c.position, kRed);
    box.GameObject().SetLayer(c.layer);
    box.cullDistance = c.cullDistance;
    renderer->Settings().lodBias = c.lodBias;
    const Picture image = Draw();
    EXPECT_EQ(renderer->Stats().drawCalls, c.drawn ? 1 : 0);
    // The one box lands in exactly one of the two counters, and being on a hidden layer counts as
    // culled too.
    EXPECT_EQ(renderer->Stats().culled, c.drawn ? 0 : 1);
    // Checks the pixels as well, so the counters can't claim a draw that left no trace.
    EXPECT_EQ(Centre(image).r > 0.5f, c.drawn);
}

INSTANTIATE_TEST_SUITE_P(Renderer, CullingTest,
                         ::testing::Values(CullCase{"InFront", {0, 0, 5}, 0, 0, 1, true},
                                           CullCase{"BehindTheCamera", {0, 0, -5}, 0, 0, 1, false},
                                           CullCase{"FarToTheSide", {40, 0, 5}, 0, 0, 1, false},
                                           CullCase{"OnAHiddenLayer", {0, 0, 5}, 5, 0, 1, false},
                                           CullCase{"BeyondItsDistance", {0, 0, 30}, 0, 20, 1, false},
                                           CullCase{"KeptByTheDetailBias", {0, 0, 30}, 0, 20, 1.5f, true},
                                           CullCase{"PastTheFarPlane", {0, 0, 1500}, 0, 0, 1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Geometry built each frame (signs, particles, lines) is culled like meshes: each case puts one
// thing at a place and says whether the camera at the origin, looking along +z, draws it.
enum class Streamed { Text, Particles, Line };
struct StreamCullCase {
    const char* name;
    Streamed kind;
    Vector3 position;
    // 0 sets no limit, which is why the sign at 600 m is drawn. With 40 m, a bias of 2 gives 80 m
    // and keeps the sign at 60 m.
    float cullDistance;  // m, signs only
    float lodBias;
    bool drawn;
};

class StreamCullingTest : public RenderFixture, public ::testing::WithParamInterface<StreamCullCase> {};

TEST_P(StreamCullingTest, DrawsOnlyWhatTheCameraShouldSee) {
    const StreamCullCase& c = GetParam();
    AddCamera({0, 0, 0});
    renderer->Settings().lodBias = c.lodBias;
    Object& object = scene->CreateObject("Thing");
    object.SetPosition(c.position);
    switch (c.kind) {
        case Streamed::Text: {
            auto& text = object.AddComponent<TextMesh>();
            text.SetText("HOTEL");
            text.characterSize = 2.0f;
            text.cullDistance = c.cullDistance;
            break;
        }
        case Streamed::Particles: {
            auto& particles = object.AddComponent<ParticleSystem>();
            // In local space the particles follow the object, so the case's position places them.
            particles.simulateInWorldSpace = false;
            Particle p;
            p.size = 2.0f;
            p.color = Color::White();
            // Ten seconds outlast the single tick of 1/60 s, so both particles are still alive
            // when the frame is drawn.
            p.startLifetime = p.remainingLifetime = 10.0f;
            // Both particles go out in one draw call, which the expected count of 1 relies on.
            particles.SetParticles({p, p}, 2);
            break;
        }
        case Streamed::Line: {
            auto& line = object.AddComponent<LineRenderer>();
            // The points are relative to the object, so the line moves with the case's position.
            line.useWorldSpace = false;
            line.width = 1.0f;
            line.SetPositions({{-1, 0, 0}, {1, 0, 0}});
            break;
        }
    }
    Draw();
    EXPECT_EQ(renderer->Stats().drawCalls, c.drawn ? 1 : 0);
    EXPECT_EQ(renderer->Stats().culled, c.drawn ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(
    Renderer, StreamCullingTest,
    ::testing::Values(StreamCullCase{"SignInFront", Streamed::Text, {0, 0, 10}, 0, 1, true},
                      StreamCullCase{"SignBehind", Streamed::Text, {0, 0, -10}, 0, 1, false},
                      StreamCullCase{"SignBeyondItsDistance", Streamed::Text, {0, 0, 60}, 40, 1, false},
                      StreamCullCase{"SignKeptByTheDetailBias", Streamed::Text, {0, 0, 60}, 40, 2, true},
                      StreamCullCase{"SignWithoutDistanceFarAway", Streamed::Text, {0, 0, 600}, 0, 1, true},
                      StreamCullCase{"ParticlesInFront", Streamed::Particles, {0, 0, 10}, 0, 1, true},
                      StreamCullCase{"ParticlesFarToTheSide", Streamed::Particles, {80, 0, 10}, 0, 1, false},
                      StreamCullCase{"LineInFront", Streamed::Line, {0, 0, 10}, 0, 1, true},
                      StreamCullCase{"LineBehind", Streamed::Line, {0, 0, -10}, 0, 1, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RendererTest, FogTintsFarObjectsOnly) {
    AddCamera({0, 0, 0});
    // The box is 1 deep, so its near face stands at 49.5 m. With fog from 10 to 60 m, (60 - 49.5)
    // / 50 = 0.21 of the red is left and about 0.79 is fog blue, inside the bounds checked below.
    AddBox({0, 0, 50}, kRed).GameObject().SetLocalScale({10, 10, 1});
    auto& fog = renderer->Settings().fog;
    fog.color = Color{0, 0, 1, 1};
    fog.startDistance = 10;
    fog.endDistance = 60;
    ExpectNear(Centre(Draw()), kRed);  // off by default
    fog.enabled = true;
    const Color fogged = Centre(Draw());
    EXPECT_GT(fogged.b, 0.6f);
    EXPECT_LT(fogged.r, 0.4f);
    EXPECT_GT(fogged.r, 0.05f);  // partly: the box stands between start and end
}

// The city's fog runs from 180 m to 4 km: surfaces far out along the long straight and the sky dome
// must fade by the linear law, not jump to the fog colour once the distance grows large.
class FogDistanceTest : public RenderFixture, public ::testing::WithParamInterface<float> {};

TEST_P(FogDistanceTest, FarSurfacesFadeByTheLinearLaw) {
    constexpr float kStart = 180.0f, kEnd = 4000.0f;  // m
    const float distance = GetParam();
    Camera& camera = AddCamera({0, 0, 0});
    // The default far plane lies nearer than 1500 m, as the culling cases show, and would cut away
    // the box at 2500 m.
    camera.farClip = 5000.0f;
    // Wide enough to fill the middle of the view at any of the distances.
    AddBox({0, 0, distance}, kRed).GameObject().SetLocalScale({distance, distance, 1});
    auto& fog = renderer->Settings().fog;
    fog = {.enabled = true, .color = Color{0, 0, 1, 1}, .startDistance = kStart, .endDistance = kEnd};
    // The share of the surface's own colour that is left. At 960 m it is 3040 / 3820 = 0.80 and at
    // 2500 m 0.39; at 100 m the quotient is 1.02 and the clamp makes it 1, as the fog has not
    // begun.
    const float clear = std::clamp((kEnd - distance) / (kEnd - kStart), 0.0f, 1.0f);
    ExpectNear(Centre(Draw()), Color{clear, 0, 1 - clear, 1}, 0.04f);
}

INSTANTIATE_TEST_SUITE_P(Renderer, FogDistanceTest, ::testing::Values(100.0f, 300.0f, 960.0f, 2500.0f));

TEST_F(RendererTest, ColourGradingChangesTheWholeView) {
    AddCamera({0, 0, -5}, Color{0.5f, 0.5f, 0.5f, 1});
    AddBox({0, 0, 0}, Color{1, 0.2f, 0, 1});
    auto& grading = renderer->Settings().grading;
    grading.enabled = true;

    // Without saturation the orange box must come out with three equal channels, yet not black.
    grading.saturation = 0;
    const Color grey = Centre(Draw());
    EXPECT_NEAR(grey.r, grey.g, 0.02f);
    EXPECT_NEAR(grey.g, grey.b, 0.02f);
    EXPECT_GT(grey.r, 0.1f);

    // Colour has to be back before the curve is checked, or the inverted result would be grey.
    grading.saturation = 1;
    grading.SetCurve({1, 0});  // inverted
    // Each channel becomes one minus itself: (1, 0.2, 0) turns into (0, 0.8, 1).
    ExpectNear(Centre(Draw()), Color{0, 0.8f, 1, 1});

    grading.SetCurve({0, 1});
    grading.temperature = 1;  // warm: a grey background leans amber
    // The corner shows the background, whose equal channels mean that a gap between red and blue
    // can come only from the temperature.
    const Color warm = Draw().At(1, 1);
    EXPECT_GT(warm.r, warm.b + 0.1f);
}

TEST_F(RendererTest, GlowSpreadsBrightPartsOntoTheirSurroundings) {
    AddCamera({0, 0, -5});
    AddBox({0, 0, 0}, Color::White());
    // Column 41, to the right of the box: the first reading, without glow, finds it dark, so light
    // found there later has spread from the box.
    const int besideX = kWidth / 2 + 9;
    EXPECT_LT(Draw().At(besideX, kHeight / 2).r, 0.02f);
    renderer->Settings().glow = {.enabled = true, .threshold = 0.5f, .intensity = 2.0f};
    EXPECT_GT(Draw().At(besideX, kHeight / 2).r, 0.04f);
}

TEST_F(RendererTest, OverlayStaysSharpOverASmallerThreeDView) {
    AddCamera({0, 0, -5});
    AddBox({0, 0, 0}, kRed);
    // The 3D view shrinks to 16 by 12 pixels while the overlay keeps the window's 64 by 48.
    renderer->Settings().renderWidth = kWidth / 4;
    renderer->Settings().renderHeight = kHeight / 4;
    // One opaque white column at x = 10 and a half-transparent green band over the centre rows.
    std::vector<std::uint8_t> canvas(static_cast<std::size_t>(kWidth) * kHeight * 4, 0);
    // Rows are packed without padding, four bytes to a pixel, with row 0 at the top.
    auto pixel = [&](int x, int y) { return &canvas[(static_cast<std::size_t>(y) * kWidth + x) * 4]; };
    for (int y = 0; y < kHeight; ++y) {
        std::uint8_t* p = pixel(10, y);
        p[0] = p[1] = p[2] = p[3] = 255;
        if (y == kHeight / 2) {
            // Starts at 20 to leave columns 10 and 11 alone, and reaches past the centre column,
            // 32.
            for (int x = 20; x < kWidth; ++x) {
                std::uint8_t* q = pixel(x, y);
                q[1] = 255;
                // The green stays at 255 beside an alpha of 128, so colour is not multiplied by
                // alpha beforehand: 128 / 255 of green over red gives about (0.5, 0.5, 0).
                q[3] = 128;
            }
        }
    }
    renderer->SetOverlay(canvas.data(), kWidth, kHeight);
    const Picture image = Draw();
    ExpectNear(image.At(10, 5), Color::White());
    // One pixel of the small view covers four window columns, 8 to 11 here, so an overlay drawn at
    // that size would have turned column 11 white too.
    ExpectNear(image.At(11, 5), Color::Black());             // one pixel on: drawn at window resolution
    ExpectNear(Centre(image), Color{0.5f, 0.5f, 0}, 0.05f);  // blended over the red box
    // A null canvas takes the overlay away, and the next frame shows the bare background there.
    renderer->SetOverlay(nullptr, 0, 0);
    ExpectNear(Draw().At(10, 5), Color::Black());
}

TEST_F(RendererTest, OverlaySourceGivesTheInterfaceOfTheSameFrameInItsOwnByteOrder) {
    AddCamera({0, 0, -5});
    AddBox({0, 0, 0}, kRed);
    // Rows padded to a wider stride, bytes blue first: an opaque blue top half, the bottom half clear.
    constexpr int kStride = kWidth * 4 + 16;
    std::vector<std::uint8_t> canvas(static_cast<std::size_t>(kStride) * kHeight, 0);
    for (int y = 0; y < kHeight / 2; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            // Rows start 272 bytes apart, 256 of pixels and 16 of padding. Taking them as packed
            // would shift each row by four more pixels.
            std::uint8_t* p = &canvas[static_cast<std::size_t>(y) * kStride + static_cast<std::size_t>(x) * 4];
            // Read in red-first order, this byte would turn the top half red instead of blue.
            p[0] = 255;  // blue
            p[3] = 255;
        }
    }
    int painted = 0;
    // The renderer calls this during Draw, and the overlay set inside it appears in that same
    // frame. The lambda refers to locals of the test, so it is taken off again before they go out
    // of scope.
    renderer->SetOverlaySource([&] {
        ++painted;
        renderer->SetOverlay(canvas.data(), kWidth, kHeight, Renderer::OverlayOrder::Bgra, kStride);
    });
    const Picture image = Draw();
    EXPECT_EQ(painted, 1);
    ExpectNear(image.At(kWidth / 2, 2), Color{0, 0, 1, 1});
    // Row 26 is in the half left at zero alpha.
    ExpectNear(image.At(kWidth / 2, kHeight / 2 + 2), kRed);  // the 3D view shows through the clear half
    renderer->SetOverlaySource(nullptr);
    renderer->SetOverlay(nullptr, 0, 0);
    ExpectNear(Draw().At(kWidth / 2, 2), Color::Black());
    // The count stands still, so a removed source is not called again.
    EXPECT_EQ(painted, 1);
}

TEST_F(RendererTest, AnInterfaceCoveringTheWholeWindowSparesTheViewBehindIt) {
    AddCamera({0, 0, -5});
    AddBox({0, 0, 0}, kRed);
    // Captured by reference: changing it alters what the source paints in the next frame.
    std::uint8_t alpha = 255;
    std::vector<std::uint8_t> canvas(static_cast<std::size_t>(kWidth) * kHeight * 4);
    renderer->SetOverlaySource([&] {
        for (std::size_t i = 0; i < canvas.size(); i += 4) {
            canvas[i + 1] = 255;  // green
            canvas[i + 3] = alpha;
        }
        renderer->SetOverlay(canvas.data(), kWidth, kHeight);
    });
    Draw();  // the first frame cannot know that the interface will cover it
    ExpectNear(Centre(Draw()), Color{0, 1, 0, 1});
    // Behind the opaque cover the box is not drawn at all; with the view visible it costs one
    // call.
    EXPECT_EQ(renderer->Stats().drawCalls, 0);
    // Once the cover fades, the view behind it is back in that very frame.
    alpha = 128;
    // An alpha of 128 lets about half of the red box through the green.
    ExpectNear(Centre(Draw()), Color{0.5f, 0.5f, 0}, 0.05f);
    EXPECT_EQ(renderer->Stats().drawCalls, 1);
    renderer->SetOverlaySource(nullptr);
}

TEST_F(RendererTest, RenderPoseOverridesWhereAnObjectAndItsChildrenDraw) {
    AddCamera({0, 0, -5});
    // Out of sight at x = 30, so whatever appears in the centre later is there because of the
    // pose.
    MeshRenderer& box = AddBox({30, 0, 0}, kRed);
    Object& child = scene->CreateObject("Child", &box.GameObject());
    // The child's near face stands at z = -1.2 against the parent's -0.5, so it hides the parent's
    // middle.
    child.SetLocalPosition({0, 0, -1});  // nearer the camera, in front of its parent
    auto material = std::make_shared<Material>(Shader::Unlit);
    material->SetMainColor(Color{0, 1, 0, 1});
    child.AddComponent<MeshRenderer>(std::make_shared<Mesh>(Mesh::Box({0.4f, 0.4f, 0.4f})), material);
    ExpectNear(Centre(Draw()), Color::Black());
    auto& pose = box.GameObject().AddComponent<RenderPose>();
    // Moves where the box is drawn to the origin; the child keeps its offset and is drawn at (0,
    // 0, -1).
    pose.Set({0, 0, 0}, Identity());
    const Picture image = Draw();
    ExpectNear(Centre(image), Color{0, 1, 0, 1});
    // Three pixels to the side is past the small child but still on its parent, so both are seen
    // to have moved.
    ExpectNear(image.At(kWidth / 2 + 3, kHeight / 2), kRed);
    // Drawing goes back to the object's own place at x = 30, which empties the view again.
    pose.Reset();
    ExpectNear(Centre(Draw()), Color::Black());
}

TEST_F(RendererTest, StaticBatchMergesPerMaterialAndLooksTheSame) {
    AddCamera({0, 0, -8});
    Object& city = scene->CreateObject("City");
    auto red = std::make_shared<Material>(Shader::Unlit);
    red->SetMainColor(kRed);
    auto blue = std::make_shared<Material>(Shader::Unlit);
    blue->SetMainColor(Color{0, 0, 1, 1});
    const auto box = std::make_shared<Mesh>(Mesh::Box(Vec3::One));
    for (int i = 0; i < 4; ++i) {
        Object& part = scene->CreateObject("Part", &city);
        // Centres at -3, -1, 1 and 3 leave gaps of one unit, so a part that merging misplaced
        // would show up in the row compared below.
        part.SetPosition({-3.0f + 2.0f * i, 0, 0});
        // The parts share two material objects by turns, and those decide what can be merged.
        auto& r = part.AddComponent<MeshRenderer>(box, i % 2 == 0 ? red : blue);
        r.isStatic = true;
    }
    const Picture before = Draw();
    EXPECT_EQ(renderer->Stats().drawCalls, 4);
    // One merged batch for each material, red and blue.
    EXPECT_EQ(StaticBatch(city), 2);
    const Picture after = Draw();
    EXPECT_EQ(renderer->Stats().drawCalls, 2);
    // Four boxes of 12 triangles: merging halves the draw calls but drops no geometry.
    EXPECT_EQ(renderer->Stats().triangles, 48);
    for (int x = 0; x < kWidth; x += 4) ExpectNear(after.At(x, kHeight / 2), before.At(x, kHeight / 2), 0.02f);
}

TEST_F(RendererTest, LinesAndTextShowInTheWorld) {
    AddCamera({0, 0, -5});
    auto& line = scene->CreateObject("Route").AddComponent<LineRenderer>();
    line.color = Color{0, 1, 0, 1};
    line.width = 0.5f;
    line.SetPositions({{-5, 0, 0}, {0, 0, 0}, {5, 0, 0}});
    ExpectNear(Centre(Draw()), Color{0, 1, 0, 1});
    EXPECT_EQ(renderer->Stats().drawCalls, 1);
    // Three points make two segments of two triangles each.
    EXPECT_EQ(renderer->Stats().triangles, 4);
    // The line runs through the same row and would otherwise be in the picture with the letters.
    line.SetEnabled(false);

    auto& text = scene->CreateObject("Sign").AddComponent<TextMesh>();
    text.SetText("HHHH");
    text.characterSize = 3.0f;
    text.SetColor(Color{1, 1, 0, 1});
    const Picture image = Draw();
    int lit = 0;
    // Adds 1 for each column of the middle row where red and green are both bright, the yellow of
    // the text.
    for (int x = 0; x < kWidth; ++x) lit += image.At(x, kHeight / 2).r > 0.5f && image.At(x, kHeight / 2).g > 0.5f;
    EXPECT_GT(lit, 4);       // the strokes of the letters
    EXPECT_LT(lit, kWidth);  // and the gaps between them
}

TEST_F(RendererTest, LitSurfacesUseSunAmbientBakedLightAndEmission) {
    AddCamera({0, 0, -5});
    MeshRenderer& box = AddBox({0, 0, 0}, Color::White(), Shader::Lit);
    RenderSettings& settings = renderer->Settings();
    settings.sunColor = Color::Black();
    settings.ambientLight = Color{0.2f, 0.2f, 0.2f, 1};
    // With the sun black, a white surface shows the ambient light alone.
    const float ambient = Centre(Draw()).r;
    EXPECT_NEAR(ambient, 0.2f, 0.03f);
    // The direction is the way the light travels: +z meets the face turned to the camera head on,
    // so the full 0.5 adds to the ambient 0.2 and gives 0.7.
    settings.sunDirection = {0, 0, 1};  // straight onto the face the camera sees
    settings.sunColor = Color{0.5f, 0.5f, 0.5f, 1};
    EXPECT_NEAR(Centre(Draw()).r, 0.7f, 0.04f);
    settings.sunColor = Color::Black();
    // Light positions are in world space, hence the box's matrix. The light stands 1.5 in front of
    // the near face, within its range of 5. The sun is off again, so the gain in blue is the baked
    // light.
    BakeVertexLight(*box.mesh, box.GameObject().LocalToWorld(),
                    {{.position = {0, 0, -2}, .color = Color{0, 0, 1, 1}, .range = 5}});
    EXPECT_GT(Centre(Draw()).b, ambient + 0.1f);
    box.OwnMaterial().SetColor("_EmissionColor", Color{0, 0.6f, 0, 1});
    // Emission adds to the ambient green, 0.2 + 0.6 = 0.8; the baked light is pure blue and gives
    // no green.
    EXPECT_GT(Centre(Draw()).g, 0.7f);
}

TEST_F(RendererTest, MeshesAndTexturesReachTheCardOnlyWhenDrawnAndFollowChanges) {
    AddCamera({0, 0, -5});
    MeshRenderer& box = AddBox({0, 0, 0}, Color::White());
    const std::uint8_t pixel[4] = {0, 255, 0, 255};
    // A single green texel on a white box, so the centre shows the texel's colour unchanged.
    auto texture = std::make_shared<Texture>(1, 1, pixel);
    box.materials.front()->SetTexture("_MainTex", texture);
    ExpectNear(Centre(Draw()), Color{0, 1, 0, 1});
    const std::uint8_t red[4] = {255, 0, 0, 255};
    // The texture has already been drawn once; new pixels must replace the old ones without a
    // further call.
    texture->SetPixels(1, 1, red);
    ExpectNear(Centre(Draw()), kRed);
    for (Vector3& p : box.mesh->positions) p += Vector3{20, 0, 0};
    // The positions were edited directly, so this call is what tells the renderer to take the mesh
    // anew.
    box.mesh->MarkChanged();
    ExpectNear(Centre(Draw()), Color::Black());
}

TEST_F(RendererTest, CullingFollowsAMeshMarkedChanged) {
    AddCamera({0, 0, 0});
    MeshRenderer& box = AddBox({0, 0, 0}, kRed);
    // The object stays at the origin and its vertices move, so culling has to follow the mesh's
    // bounds rather than the object's position.
    for (Vector3& p : box.mesh->positions) p += Vector3{40, 0, 5};  // far to the side
    box.mesh->MarkChanged();
    Draw();
    EXPECT_EQ(renderer->Stats().culled, 1);
    // Takes back the shift to the side and leaves z = 5. Bounds kept from the earlier draw would
    // still cull the box.
    for (Vector3& p : box.mesh->positions) p -= Vector3{40, 0, 0};  // straight ahead
    box.mesh->MarkChanged();
    EXPECT_GT(Centre(Draw()).r, 0.5f);
    EXPECT_EQ(renderer->Stats().culled, 0);
}

TEST_F(RendererTest, EmptySurfacesOfAMeshCostNoDrawCall) {
    AddCamera({0, 0, -5});
    MeshRenderer& box = AddBox({0, 0, 0}, kRed);
    const auto count = static_cast<std::uint32_t>(box.mesh->indices.size());
    // Each entry is a first index and a count. The middle one covers the whole box, the others are
    // empty, and the last begins right at the end of the index list.
    box.mesh->subMeshes = {{0, 0}, {0, count}, {count, 0}};
    // One material per surface, so the empty ones are not passed over for want of a material.
    box.materials = {box.materials.front(), box.materials.front(), box.materials.front()};
    ExpectNear(Centre(Draw()), kRed);
    EXPECT_EQ(renderer->Stats().drawCalls, 1);
    EXPECT_EQ(renderer->Stats().triangles, 12);
}

// A smooth texture seen from afar shows the average of its texels at any size, odd ones too: a level
// missing from its chain would leave it incomplete, and it would sample black.
class MipmapTest : public RenderFixture, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(MipmapTest, ACheckeredTextureFarAwayBlendsItsSquares) {
    const auto [width, height] = GetParam();
    AddCamera({0, 0, -5});
    MeshRenderer& box = AddBox({0, 0, 0}, Color::White());
    // Filled with 255 so that alpha, which the loop leaves alone, stays opaque.
    std::vector<std::uint8_t> squares(static_cast<std::size_t>(width) * height * 4, 255);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = &squares[(static_cast<std::size_t>(y) * width + x) * 4];
            p[0] = (x + y) % 2 == 0 ? 255 : 0;  // red and blue texels by turns
            p[1] = 0;
            p[2] = (x + y) % 2 == 0 ? 0 : 255;
        }
    box.materials.front()->SetTexture("_MainTex", std::make_shared<Texture>(width, height, squares.data()));
    // So many repeats over the face that a pixel spans many texels: only the small levels are read.
    box.materials.front()->SetTextureScale("_MainTex", {64, 64});
    const Color seen = Centre(Draw());
    // Red and blue texels are equal in number, so a full blend gives half of each; green is zero
    // throughout.
    EXPECT_NEAR(seen.r, 0.5f, 0.12f);
    EXPECT_NEAR(seen.b, 0.5f, 0.12f);
    EXPECT_LT(seen.g, 0.05f);
}

// Each size has an even number of texels and so an even split of colours. 38 by 5 halves, rounding
// down, through 19 by 2, 9 by 1, 4 by 1 and 2 by 1 to 1 by 1; the last two sizes have a single
// level below the first.
INSTANTIATE_TEST_SUITE_P(Renderer, MipmapTest,
                         ::testing::Values(std::pair{64, 64}, std::pair{38, 5}, std::pair{2, 1}, std::pair{1, 2}));

TEST_F(RendererTest, ScreenshotIsAPngOfTheWindowSize) {
    AddCamera({0, 0, -5});
    AddBox({0, 0, 0}, kRed);
    const auto path = std::filesystem::path(::testing::TempDir()) / "skarveld-render-shot.png";
    std::string error;
    EXPECT_FALSE(renderer->Screenshot(path.string(), &error)) << "nothing drawn yet";
    Draw();
    ASSERT_TRUE(renderer->Screenshot(path.string(), &error)) << error;
    const auto bytes = Files::ReadAll(path).value_or("");
    // The size fields end at byte 24: 8 bytes of signature, 4 of chunk length, 4 of chunk type,
    // then 4 each for width and height.
    ASSERT_GT(bytes.size(), 24u);
    EXPECT_EQ(bytes.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    const auto be32 = [&](std::size_t at) {
        // Through unsigned char, because a plain char of 0x80 or more may be negative and would
        // spill its sign into the higher bytes.
        return (static_cast<unsigned char>(bytes[at]) << 24) | (static_cast<unsigned char>(bytes[at + 1]) << 16) |
               (static_cast<unsigned char>(bytes[at + 2]) << 8) | static_cast<unsigned char>(bytes[at + 3]);
    };
    EXPECT_EQ(be32(16), kWidth);
    EXPECT_EQ(be32(20), kHeight);
    EXPECT_FALSE(renderer->Screenshot("/nonexistent-folder/shot.png", &error));
    EXPECT_FALSE(error.empty());
    Files::Remove(path);
}

TEST_F(RendererTest, MinimisedOrResizedWindowKeepsDrawing) {
    AddCamera({0, 0, -5});
    AddBox({0, 0, 0}, kRed);
    window->Resize(96, 40);
    // Lets the window take in the resize before the frame is drawn.
    window->PumpEvents();
    const Picture image = Draw();
    // Compared with the size the window reports, which need not be the one asked for.
    EXPECT_EQ(image.width, window->Width());
    EXPECT_EQ(image.height, window->Height());
    ExpectNear(Centre(image), kRed);
}

TEST(WindowTest, NoDisplayFailsWithOneLineNamingHeadless) {
    // Remember and clear what could lead SDL to a display.
    std::map<std::string, std::string> saved;
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
        // The value is copied into a string before unsetenv, which may invalidate the pointer from
        // getenv.
        if (const char* value = std::getenv(name)) saved[name] = value;
        unsetenv(name);
    }
    std::string error;
    auto window = Window::Open({.offscreen = false}, &error);
    // Puts back the variables that were set, right after the attempt, so later tests see the
    // environment as it was; those that were unset stay unset.
    for (const auto& [name, value] : saved) setenv(name.c_str(), value.c_str(), 1);
    EXPECT_EQ(window, nullptr);
    EXPECT_NE(error.find("--headless"), std::string::npos) << error;
    // The message must fit on one line, without even a trailing line break.
    EXPECT_EQ(error.find('\n'), std::string::npos);
}

}  // namespace
}  // namespace skarveld::testing
