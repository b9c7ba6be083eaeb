// The pool of pedestrians: low figures in rain jackets who walk, stop with raised hands and fall.

#include <array>
#include <cmath>

#include <fmt/format.h>

#include "content/city/mesh_builder.h"
#include "content/street/street_parts.h"
#include "core/game_control.h"
#include "core/pedestrian_control.h"
#include "core/pedestrian_sidewalk_control.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/engine.h"
#include "platform/widgets/animation.h"
#include "ui/game_ui_controller.h"

namespace skarveld {

namespace {
// Also the length of the jacket and leg-time tables. A larger pool without more entries would
// still compile, and the extra walkers would get a walking time of 0 from the zero-filled tail.
constexpr int kPoolSize = 8;
constexpr float kPedestrianMass = 70.0f;    // kg
constexpr float kHipHeight = 0.9f;          // m
constexpr float kShoulderHeight = 1.45f;    // m
constexpr float kStride = 32.0f;            // degrees the legs swing either way
constexpr float kStepRate = 8.0f;           // radians of the stride a second
// The share of the remaining way covered in a frame is this times the frame time: 0.1 at 60 frames
// a second, clamped to 1 from about 0.17 s up.
constexpr float kFallRate = 6.0f;           // 1/s, how fast a figure drops and gets up
constexpr float kPedestrianCull = 160.0f;   // m
const Vector3 kBodyBox{0.6f, 1.8f, 0.45f};  // m, the collider

// Jackets that read against the wet night: the city's neon colours and some plain ones.
constexpr std::array<Color, kPoolSize> kJackets{
    Color::Bytes(226, 40, 140),  Color::Bytes(30, 200, 230), Color::Bytes(250, 170, 30), Color::Bytes(210, 50, 44),
    Color::Bytes(230, 230, 236), Color::Bytes(110, 150, 60), Color::Bytes(120, 80, 210), Color::Bytes(240, 210, 60)};
constexpr std::array<Color, 4> kSkins{Color::Bytes(240, 200, 170), Color::Bytes(196, 140, 100),
                                      Color::Bytes(120, 80, 56), Color::Bytes(226, 180, 140)};
constexpr Color kTrousers = Color::Bytes(36, 38, 52);
// The walking legs in seconds: different for each, so that the pool does not march in step.
constexpr std::array<float, kPoolSize> kLegTimes{14.0f, 17.0f, 12.0f, 19.0f, 15.0f, 13.0f, 18.0f, 16.0f};

std::shared_ptr<Material> FigureMaterial() {
    static const std::shared_ptr<Material> material = [] {
        auto made = std::make_shared<Material>(Shader::Lit, "Pedestrian");
        made->SetFloat("_Smoothness", 0.45f);  // rain on the jackets
        // A little light of their own, so that people stay readable between the lamps.
        made->SetColor("_EmissionColor", Color::Bytes(40, 40, 46));
        return made;
    }();
    return material;
}

// Makes a child whose origin is the joint: `build` gives its boxes relative to `pivot`, so turning
// the part swings it about the hip or shoulder instead of its middle.
Object& Part(Scene& scene, Object& parent, const std::string& name, const Vector3& pivot,
             const std::function<void(MeshBuilder&)>& build) {
    Object& part = scene.CreateObject(name, &parent);
    part.SetLocalPosition(pivot);
    auto mesh = std::make_shared<Mesh>();
    MeshBuilder b(*mesh);
    build(b);
    part.AddComponent<MeshRenderer>(mesh, FigureMaterial()).cullDistance = kPedestrianCull;
    return part;
}

/// Swings legs and arms while walking, raises the hands when stopped and lays the figure down when hit.
void Animate(Animator& animator, Object& body, Object& legL, Object& legR, Object& armL, Object& armR, float dt,
             float& phase, float& down) {
    const bool fallen = animator.GetBool("isDeath"), stopped = animator.GetBool("AnyObstacles");
    down = Mathf::Lerp(down, fallen ? 1.0f : 0.0f, Mathf::Clamp01(kFallRate * dt));
    body.SetLocalEulerAngles({-86.0f * down, 0, 0});
    // Tipping about the feet would push the back half of the body below the ground. The lift grows
    // with the tilt to 0.18 m, a little more than the 0.15 m that the hair reaches behind the
    // origin.
    body.SetLocalPosition({0, 0.18f * down, 0});
    // A hit wins over an obstacle: with both flags set the arms go to -20 degrees, not -150. The
    // stride's phase is left alone here, so walking resumes at the point where it stopped.
    if (fallen || stopped) {
        legL.SetLocalEulerAngles({0, 0, 0});
        legR.SetLocalEulerAngles({0, 0, 0});
        const float raise = stopped && !fallen ? -150.0f : -20.0f;
        armL.SetLocalEulerAngles({raise, 0, 8});
        armR.SetLocalEulerAngles({raise, 0, -8});
        return;
    }
    phase += kStepRate * dt;
    // One full stride takes about 0.79 s (2 pi / 8). Each arm swings against the leg on its own
    // side and 80% as far, up to 25.6 degrees.
    const float swing = std::sin(phase) * kStride;
    legL.SetLocalEulerAngles({swing, 0, 0});
    legR.SetLocalEulerAngles({-swing, 0, 0});
    armL.SetLocalEulerAngles({-swing * 0.8f, 0, 4});
    armR.SetLocalEulerAngles({swing * 0.8f, 0, -4});
}

Object& AddPedestrian(Scene& scene, Object& parent, int index) {
    const auto i = static_cast<std::size_t>(index);
    // There are fewer skins than figures, so they repeat after four: figure 5 gets skin 1.
    const Color jacket = kJackets[i], skin = kSkins[i % kSkins.size()];
    Object& root = scene.CreateObject(fmt::format("Pedestrian {}", index), &parent);
    root.SetTag("Pedestrian");
    Object& body = scene.CreateObject("Body", &root);
    Part(scene, body, "Torso", {0, kHipHeight, 0}, [&](MeshBuilder& b) {
        b.Box({0, 0, 0}, {0.46f, 0.58f, 0.26f}, 0, jacket);
        b.Box({0, 0.58f, 0}, {0.14f, 0.08f, 0.14f}, 0, skin);
        b.Box({0, 0.66f, 0.01f}, {0.24f, 0.27f, 0.25f}, 0, skin);
        // Hair or a hood.
        b.Box({0, 0.86f, -0.02f}, {0.26f, 0.1f, 0.26f}, 0, index % 3 == 0 ? jacket : kTrousers);
    });
    // The explicit return type matters: without it the lambda would return an Object by value
    // instead of the one in the scene.
    auto leg = [&](const char* name, float x) -> Object& {
        return Part(scene, body, name, {x, kHipHeight, 0}, [](MeshBuilder& b) {
            // Boxes are placed by the middle of their underside: the shoe starts 0.9 m below the
            // hip, at the ground, and the trousers run from 0.82 m below up to the hip.
            b.Box({0, -kHipHeight, 0.03f}, {0.16f, 0.1f, 0.28f}, 0, Color::Bytes(20, 20, 24));
            b.Box({0, -kHipHeight + 0.08f, 0}, {0.17f, kHipHeight - 0.08f, 0.2f}, 0, kTrousers);
        });
    };
    Object& legL = leg("LegL", -0.12f);
    Object& legR = leg("LegR", 0.12f);
    auto arm = [&](const char* name, float x) -> Object& {
        return Part(scene, body, name, {x, kShoulderHeight, 0}, [&](MeshBuilder& b) {
            b.Box({0, -0.52f, 0}, {0.12f, 0.52f, 0.14f}, 0, jacket);
            b.Box({0, -0.62f, 0}, {0.1f, 0.1f, 0.1f}, 0, skin);
        });
    };
    Object& armL = arm("ArmL", -0.3f);
    Object& armR = arm("ArmR", 0.3f);

    auto& collider = root.AddComponent<BoxCollider>();
    collider.SetSize(kBodyBox);
    // The root stands at the feet, so the 1.8 m box is centred 0.9 m up to rest on the ground.
    collider.SetCenter({0, kBodyBox.y * 0.5f, 0});
    auto& rigid = root.AddComponent<Rigidbody>();
    rigid.SetMass(kPedestrianMass);
    rigid.SetConstraints(kFreezeRotation);  // people keep on their feet until a car says otherwise
    rigid.SetLinearDamping(4.0f);
    auto& animator = root.AddComponent<Animator>();
    // Phase and fall progress live on the heap because the motion outlives this function. The
    // phase starts at the index in radians, so the figures are out of step from the first frame.
    auto phase = std::make_shared<float>(static_cast<float>(index));
    auto down = std::make_shared<float>(0.0f);
    animator.AddMotion([body = Ref<Object>(&body), legL = Ref<Object>(&legL), legR = Ref<Object>(&legR),
                        armL = Ref<Object>(&armL), armR = Ref<Object>(&armR), phase, down](Animator& a, float dt) {
        if (!body || !legL || !legR || !armL || !armR) return;
        Animate(a, *body, *legL, *legR, *armL, *armR, dt, *phase, *down);
    });
    auto& walker = root.AddComponent<PedestrianControl>();
    walker.PedestrianAnimator = &animator;
    walker.PedestrianRigid = &rigid;
    walker.WalkingDistance = kLegTimes[i];
    walker.WalkingValue = kLegTimes[i] * 0.5f;  // start mid-leg, so the pool spreads out at once
    return root;
}
}  // namespace

PedestrianSidewalkControl& AddPedestrians(Scene& scene, GameUiController& ui) {
    Object& pool = scene.CreateObject("Pedestrians");
    auto& placer = pool.AddComponent<PedestrianSidewalkControl>();
    pool.AddComponent<SidewalkStarter>();
    for (int i = 0; i < kPoolSize; ++i) placer.Pedestrians.push_back(&AddPedestrian(scene, pool, i));
    // Emptied first, so that building the scene again does not stack up clips. If the clip does
    // not load, the list stays empty.
    ui.PedestrianSounds.clear();
    if (ClipRef clip = scene.GetEngine().Assets().Load<AudioClip>("Sounds/World/PedestrianHit")) {
        ui.PedestrianSounds.push_back(clip);
    }
    return placer;
}

// Acts only when the spawn changes. Until both components and a spawn exist it returns without
// recording anything, so it tries again on the next update.
void SidewalkStarter::OnUpdate() {
    GameControl* control = gameControl.Get();
    PedestrianSidewalkControl* placer = sidewalks.Get();
    if (control == nullptr || placer == nullptr) return;
    Object* spawn = control->aaPlayerSpawnPos.Get();
    if (spawn == nullptr || spawn == placedFor_.Get() || spawn == placer->ActiveSidewalk.Get()) return;
    // Recorded before the search, so the scenes are scanned once per new spawn rather than on each
    // update.
    placedFor_ = spawn;
    Object* nearest = nullptr;
    float best = 0.0f;
    for (Scene* scene : GetEngine().Scenes().LoadedScenes()) {
        Object* parent = scene->Find("Sidewalks", true);
        if (parent == nullptr) continue;
        for (Object* sidewalk : parent->Children()) {
            const float d = Distance(sidewalk->Position(), spawn->Position());
            // The first sidewalk is taken whatever its distance, so the initial 0 in `best` never
            // decides anything; a tie keeps the earlier one.
            if (nearest == nullptr || d < best) {
                nearest = sidewalk;
                best = d;
            }
        }
    }
    if (nearest != nullptr) placer->SidewalkSet(*nearest);
}

}  // namespace skarveld
