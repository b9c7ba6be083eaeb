// The experience boxes' models and places, and the park's ball with its two goals.

#include <array>
#include <cmath>

#include "content/city/city_layers.h"
#include "content/city/city_model.h"
#include "content/city/city_textures.h"
#include "content/city/mesh_builder.h"
#include "content/street/street_parts.h"
#include "core/ball_control.h"
#include "core/exp_box_spawner.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/engine.h"

namespace skarveld {

namespace {
constexpr float kBoxSize = 1.1f;                   // m, edge of a box model
constexpr float kBoxHover = 1.2f;                  // m above the road at which a box floats
constexpr float kBoxSpin = 70.0f;                  // degrees a second
constexpr float kBoxBob = 0.15f;                   // m up and down
// Wider than the 1.1 m box model, so that a car need not hit the box dead centre.
const Vector3 kBoxPlaceTrigger{3.2f, 3.0f, 3.2f};  // m, the volume a car collects a box through
constexpr float kBallRadius = 1.0f;                // m: a big ball that a car can push
constexpr float kBallMass = 25.0f;                 // kg
constexpr float kPitchHalfLength = 52.5f;          // m, from the centre spot to a goal line
constexpr float kPenaltySpot = 11.0f;              // m in front of a goal line, where the ball waits
constexpr float kGoalWidth = 9.0f;                 // m between the posts
constexpr float kGoalHeight = 3.2f;                // m up to the bar
// Must stay larger than kBallRadius: AddGoal subtracts the radius from this depth to size the
// scoring volume, which leaves 3 - 1 = 2 m here.
constexpr float kGoalDepth = 3.0f;                 // m from the line to the net
constexpr float kPostThickness = 0.25f;            // m

// The path is also the key under which the box's template is registered, so a change to it breaks
// whatever loads the box by that name. It points at a string literal, which lives as long as the
// program, so copies of a look stay valid.
struct BoxLook {
    const char* path;
    Color shell;
    Color glow;
};
constexpr std::array<BoxLook, 3> kBoxLooks{{
    {"Boxes/SilverBox", Color::Bytes(196, 206, 222), Color::Bytes(150, 190, 255)},
    {"Boxes/GoldBox", Color::Bytes(255, 190, 40), Color::Bytes(255, 160, 30)},
    {"Boxes/DiamondBox", Color::Bytes(90, 230, 255), Color::Bytes(120, 90, 255)},
}};

// Made on the first call and then shared by all three kinds, so a change to the mesh shows on
// every box. Its vertices are white because the kind's colour comes from the material that
// BoxTemplate makes.
std::shared_ptr<Mesh> BoxModel() {
    static const std::shared_ptr<Mesh> mesh = [] {
        auto made = std::make_shared<Mesh>();
        MeshBuilder b(*made);
        const float s = kBoxSize, band = 0.16f;
        // Box takes the middle of the bottom face as its position, so starting at -s/2 centres the
        // cube on the origin, from -0.55 to 0.55 m. The spin then turns it about its own middle.
        b.Box({0, -s * 0.5f, 0}, {s, s, s}, 0, Color::White());
        // A ribbon round the box on two sides, a little proud of the faces.
        b.Box({0, -s * 0.5f - 0.01f, 0}, {band, s + 0.02f, s + 0.02f}, 0, Color::Bytes(255, 255, 255));
        // The extra 0.02 m of size puts the ribbon's faces 0.01 m outside the cube's; faces in the
        // same plane would flicker.
        b.Box({0, -s * 0.5f - 0.01f, 0}, {s + 0.02f, s + 0.02f, band}, 0, Color::Bytes(255, 255, 255));
        return made;
    }();
    return mesh;
}

std::shared_ptr<Mesh> HaloModel() {
    static const std::shared_ptr<Mesh> mesh = [] {
        auto made = std::make_shared<Mesh>(Mesh::Plane(4.0f));
        return made;
    }();
    return mesh;
}

// Returns a recipe that fills in the root object it is handed. The look is captured by value, so
// the recipe does not depend on the caller's reference staying alive. Each run makes its own two
// materials but reuses the shared meshes.
Template BoxTemplate(const BoxLook& look) {
    return Template{look.path, [look](Object& root) {
                        // Model and glow are separate children because SpinAndBob turns and moves
                        // the object it sits on: the box moves alone, while the root and the glow
                        // stay still.
                        Object& model = root.GetScene().CreateObject("Model", &root);
                        model.SetLocalPosition({0, kBoxHover, 0});
                        auto shell = std::make_shared<Material>(Shader::Lit, "Box shell");
                        shell->SetMainColor(look.shell);
                        shell->SetColor("_EmissionColor", Scaled(look.shell, 0.45f));
                        shell->SetFloat("_Smoothness", 0.8f);
                        shell->SetFloat("_Metallic", 0.6f);
                        model.AddComponent<MeshRenderer>(BoxModel(), shell).cullDistance = 260.0f;
                        model.AddComponent<SpinAndBob>().Set(kBoxSpin, kBoxBob);
                        // A soft pool of the box's colour on the wet road under it.
                        Object& halo = root.GetScene().CreateObject("Glow", &root);
                        // Lifted 3 cm so that the flat glow does not compete with the road surface
                        // for depth.
                        halo.SetLocalPosition({0, 0.03f, 0});
                        auto glow = std::make_shared<Material>(Shader::Additive, "Box glow");
                        glow->SetMainColor(Scaled(look.glow, 0.6f));
                        glow->SetTexture("_MainTex", CityTextures::SoftSpot());
                        halo.AddComponent<MeshRenderer>(HaloModel(), glow).cullDistance = 200.0f;
                    }};
}

// A sphere of 10 bands from pole to pole and 16 segments around, built once and shared. The vertex
// loops run one past those counts, giving 11 rows of 17, because the last column repeats the first
// one's positions with u = 1 instead of 0. With a single shared column the last segment would run
// the whole texture backwards.
std::shared_ptr<Mesh> BallModel() {
    static const std::shared_ptr<Mesh> mesh = [] {
        auto made = std::make_shared<Mesh>();
        constexpr int kRings = 10, kSegments = 16;
        for (int i = 0; i <= kRings; ++i) {
            const float v = static_cast<float>(i) / kRings, polar = v * Mathf::Pi;
            for (int j = 0; j <= kSegments; ++j) {
                const float u = static_cast<float>(j) / kSegments, around = u * 2.0f * Mathf::Pi;
                const Vector3 n{std::sin(polar) * std::cos(around), std::cos(polar),
                                std::sin(polar) * std::sin(around)};
                made->positions.push_back(n * kBallRadius);
                made->normals.push_back(n);
                made->uvs.push_back({u, v});
                // Panels in a checker of white and night blue, so that the roll shows.
                const bool dark = ((i / 2) + (j / 2)) % 2 == 0;
                // Halving the indices makes panels two rows by two columns in size: row 0, column
                // 2 gives 0 + 1, odd and white; row 2, column 2 gives 1 + 1, even and blue. Column
                // 16 gives 8, even like column 0, so the colours agree at the seam.
                made->colors.push_back(dark ? Color::Bytes(30, 40, 120) : Color::Bytes(240, 240, 246));
            }
        }
        for (int i = 0; i < kRings; ++i) {
            for (int j = 0; j < kSegments; ++j) {
                // Rows are 17 vertices apart, so b is the vertex one row below a. Row 1, column 2
                // gives a = 19 and b = 36, hence the triangles 19, 20, 36 and 20, 37, 36. Next to
                // a pole one of the two has no area and draws nothing.
                const auto a = static_cast<std::uint32_t>(i * (kSegments + 1) + j), b = a + kSegments + 1;
                made->indices.insert(made->indices.end(), {a, a + 1, b, a + 1, b + 1, b});
            }
        }
        return made;
    }();
    return mesh;
}

// Everything is built in the goal's own space: the origin is the middle of the goal line on the
// ground and the net lies towards -Z. The caller must therefore pass a yaw that points +Z at the
// pitch.
void AddGoal(Scene& scene, Object& parent, const Vector3& line, float yaw) {
    Object& goal = scene.CreateObject("Goal", &parent);
    goal.SetPositionAndRotation(line, Euler(0, yaw, 0));
    auto frame = std::make_shared<Mesh>();
    MeshBuilder b(*frame);
    const float w = kGoalWidth * 0.5f, t = kPostThickness;
    b.Box({-w, 0, 0}, {t, kGoalHeight, t}, 0, Color::White());
    b.Box({w, 0, 0}, {t, kGoalHeight, t}, 0, Color::White());
    // The bar starts at 3.2 - 0.25 = 2.95 m, which brings its top level with the posts. The added
    // post thickness carries its ends out to their outer faces.
    b.Box({0, kGoalHeight - t, 0}, {kGoalWidth + t, t, t}, 0, Color::White());
    for (float x : {-w, w}) b.Box({x, 0, -kGoalDepth * 0.5f}, {0.1f, 0.1f, kGoalDepth}, 0, Color::White());
    auto paint = std::make_shared<Material>(Shader::Lit, "Goal frame");
    paint->SetColor("_EmissionColor", Color::Bytes(70, 70, 80));
    goal.AddComponent<MeshRenderer>(frame, paint).isStatic = true;
    // The net: a faint back and roof that the lamps of the pitch catch.
    Object& net = scene.CreateObject("Net", &goal);
    auto netMesh = std::make_shared<Mesh>();
    MeshBuilder n(*netMesh);
    n.Box({0, 0, -kGoalDepth}, {kGoalWidth, kGoalHeight, 0.04f}, 0, Color::White());
    n.Box({0, kGoalHeight - 0.04f, -kGoalDepth * 0.5f}, {kGoalWidth, 0.04f, kGoalDepth}, 0, Color::White());
    for (float x : {-w, w}) n.Box({x, 0, -kGoalDepth * 0.5f}, {0.04f, kGoalHeight, kGoalDepth}, 0, Color::White());
    auto netPaint = std::make_shared<Material>(Shader::Transparent, "Goal net");
    netPaint->SetMainColor(Color::Bytes(220, 230, 255, 70));
    net.AddComponent<MeshRenderer>(netMesh, netPaint).isStatic = true;
    // Colliders are placed by their centre, whereas the mesh boxes above are placed by their base:
    // a post drawn from y = 0 has its collider at 1.6 m. Change a size or position in both, or the
    // ball will bounce off something other than what is drawn.
    auto solid = [&](const std::string& name, const Vector3& centre, const Vector3& size) {
        Object& part = scene.CreateObject(name, &goal);
        part.SetLocalPosition(centre);
        part.SetLayer(CityLayers::kBuilding);
        part.AddComponent<BoxCollider>().SetSize(size);
    };
    solid("PostLeft", {-w, kGoalHeight * 0.5f, 0}, {t, kGoalHeight, t});
    solid("PostRight", {w, kGoalHeight * 0.5f, 0}, {t, kGoalHeight, t});
    solid("Bar", {0, kGoalHeight - t * 0.5f, 0}, {kGoalWidth, t, t});
    solid("NetBack", {0, kGoalHeight * 0.5f, -kGoalDepth}, {kGoalWidth, kGoalHeight, 0.1f});
    // The ball scores once it is wholly over the line.
    Object& inside = scene.CreateObject("GoalCollider", &goal);
    // The centre lies at -1.5 - 0.5 = -2 m and the depth is 2 m, so the volume runs from one ball
    // radius behind the line back to the net.
    inside.SetLocalPosition({0, kGoalHeight * 0.5f, -kGoalDepth * 0.5f - kBallRadius * 0.5f});
    inside.SetLayer(CityLayers::kPlace);
    auto& trigger = inside.AddComponent<BoxCollider>();
    trigger.SetSize({kGoalWidth - t, kGoalHeight - t, kGoalDepth - kBallRadius});
    trigger.SetTrigger(true);
}
}  // namespace

void RegisterStreetRewards(Engine& engine) {
    for (const BoxLook& look : kBoxLooks) engine.Assets().RegisterTemplate(look.path, BoxTemplate(look));
}

// Call this once, after the places exist: a second call would give each place another collider and
// spawner. A scene without BoxPlaces is left as it is.
void AddBoxSpawners(Scene& scene) {
    Object* places = scene.Find("BoxPlaces", true);
    if (places == nullptr) return;
    for (Object* place : places->Children()) {
        place->SetTag("ExpBox");
        place->SetLayer(CityLayers::kPlace);
        auto& trigger = place->AddComponent<BoxCollider>();
        trigger.SetSize(kBoxPlaceTrigger);
        // Raised by half its height so that the volume stands on the place, from 0 to 3 m, and
        // does not reach below it. The box model hovering at 1.2 m falls inside.
        trigger.SetCenter({0, kBoxPlaceTrigger.y * 0.5f, 0});
        trigger.SetTrigger(true);
        place->AddComponent<ExpBoxSpawner>();
    }
}

// Returns null, having created nothing, when the plan has no pitch.
Object* AddPitchBall(Scene& scene, const RoadPlan& plan) {
    if (!plan.pitch) return nullptr;
    const RoadPlan::Place& pitch = *plan.pitch;
    const Vector2 forward = DirectionOf(pitch.yaw);
    Object& parent = scene.CreateObject("Pitch");
    for (float end : {-1.0f, 1.0f}) {
        // For end = 1 the line is 52.5 m forward of the centre and the goal is turned by 180
        // degrees to look back; for end = -1 it is 52.5 m behind and the pitch's own yaw already
        // looks inwards.
        const Vector2 line = pitch.position + forward * (end * kPitchHalfLength);
        // Each goal faces the centre spot.
        AddGoal(scene, parent, At(line), pitch.yaw + (end > 0 ? 180.0f : 0.0f));
    }
    Object& ball = scene.CreateObject("Ball", &parent);
    // 52.5 - 11 = 41.5 m from the centre spot, towards the goal on the forward side.
    const Vector2 spot = pitch.position + forward * (kPitchHalfLength - kPenaltySpot);
    // One radius plus 2 cm, so that the ball drops onto the ground at the start; if it began
    // inside the ground, the physics would push it out.
    ball.SetPosition(At(spot, kBallRadius + 0.02f));
    auto paint = std::make_shared<Material>(Shader::Lit, "Ball");
    paint->SetFloat("_Smoothness", 0.7f);
    paint->SetColor("_EmissionColor", Color::Bytes(40, 40, 60));
    ball.AddComponent<MeshRenderer>(BallModel(), paint).cullDistance = 300.0f;
    auto& shape = ball.AddComponent<SphereCollider>();
    shape.SetRadius(kBallRadius);
    shape.SetMaterial({.friction = 0.5f, .bounciness = 0.55f});
    auto& body = ball.AddComponent<Rigidbody>();
    body.SetMass(kBallMass);
    body.SetLinearDamping(0.25f);
    body.SetAngularDamping(0.4f);
    // Physics moves the ball in fixed steps; interpolation smooths the drawn position between
    // them, so the roll does not stutter at other frame rates.
    body.SetInterpolation(RigidbodyInterpolation::Interpolate);
    ball.AddComponent<BallControl>();
    return &ball;
}

}  // namespace skarveld
