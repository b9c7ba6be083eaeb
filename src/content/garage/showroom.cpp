#include "content/garage/showroom.h"

#include <memory>

#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/renderer.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene.h"
#include "platform/widgets/theme.h"

namespace skarveld {

namespace {
constexpr float kRoomWidth = 26.0f;              // m
constexpr float kRoomDepth = 22.0f;              // m
constexpr float kRoomHeight = 7.0f;              // m
constexpr float kWall = 0.4f;                    // m, wall thickness
constexpr float kTurntable = 3.4f;               // m, radius of the lit disc under the car
constexpr int kLightStrips = 5;                  // rows of ceiling light
const Vector3 kCameraOffset{5.2f, 2.1f, -6.4f};  // m from the car, in front and to its right
const Vector3 kLookOffset{0.0f, 0.7f, 0.0f};     // m, the middle of the car's body

std::shared_ptr<Material> Surface(const Color& color, float smoothness, const Color& glow = Color::Black()) {
    auto material = std::make_shared<Material>(Shader::Lit, "Showroom");
    material->SetColor("_Color", color);
    material->SetFloat("_Smoothness", smoothness);
    material->SetFloat("_Metallic", 0.1f);
    if (glow != Color::Black()) material->SetColor("_EmissionColor", glow);
    return material;
}

/// The showroom's own light while it shows: a bright ceiling over the car in place of the city's
/// moonlight, which the city puts back when the player drives out.
class ShowroomLights final : public Component {
private:
    void OnEnable() override {
        Renderer* renderer = GetEngine().System<Renderer>();
        if (renderer == nullptr) return;  // nothing is drawn headless
        RenderSettings& s = renderer->Settings();
        s.ambientLight = Color{0.3f, 0.31f, 0.36f, 1};
        s.sunColor = Color{0.5f, 0.49f, 0.47f, 1};
        s.sunDirection = Normalized(Vector3{-0.25f, -1.0f, 0.35f});  // from the ceiling, a little in front
    }
};

Object& Piece(Scene& scene, Object& parent, const char* name, const Vector3& size, const Vector3& at,
              const std::shared_ptr<Material>& material) {
    Object& piece = scene.CreateObject(name, &parent);
    piece.SetLocalPosition(at);
    piece.AddComponent<MeshRenderer>(std::make_shared<Mesh>(Mesh::Box(size)), material);
    return piece;
}
}  // namespace

Showroom BuildShowroom(Scene& scene, const Vector3& spot) {
    Showroom room;
    Object& model = scene.CreateObject("GarageModel");
    model.SetPosition({spot.x, 0.0f, spot.z});
    room.model = &model;

    // A glossy dark floor that mirrors the lights, slate walls and a ceiling of light strips.
    auto floor = Surface(Color::Bytes(22, 24, 34), 0.92f);
    auto wall = Surface(Color::Bytes(34, 38, 54), 0.35f);
    auto light = Surface(Color::White(), 0.2f, Color::Bytes(235, 240, 255));
    auto accent = Surface(Theme::kAccent, 0.2f, Theme::kAccent);
    auto disc = Surface(Color::Bytes(40, 44, 60), 0.8f, Color::Bytes(24, 40, 64));

    Piece(scene, model, "Floor", {kRoomWidth, 0.1f, kRoomDepth}, {0.0f, -0.05f, 0.0f}, floor);
    Piece(scene, model, "Turntable", {kTurntable * 2.0f, 0.06f, kTurntable * 2.0f}, {0.0f, 0.0f, 0.0f}, disc);
    Piece(scene, model, "BackWall", {kRoomWidth, kRoomHeight, kWall}, {0.0f, kRoomHeight * 0.5f, kRoomDepth * 0.5f},
          wall);
    Piece(scene, model, "LeftWall", {kWall, kRoomHeight, kRoomDepth}, {-kRoomWidth * 0.5f, kRoomHeight * 0.5f, 0.0f},
          wall);
    Piece(scene, model, "RightWall", {kWall, kRoomHeight, kRoomDepth}, {kRoomWidth * 0.5f, kRoomHeight * 0.5f, 0.0f},
          wall);
    Piece(scene, model, "FrontWall", {kRoomWidth, kRoomHeight, kWall}, {0.0f, kRoomHeight * 0.5f, -kRoomDepth * 0.5f},
          wall);
    Piece(scene, model, "Ceiling", {kRoomWidth, kWall, kRoomDepth}, {0.0f, kRoomHeight, 0.0f}, wall);
    for (int strip = 0; strip < kLightStrips; ++strip) {
        float z = -kRoomDepth * 0.4f + kRoomDepth * 0.8f * static_cast<float>(strip) / (kLightStrips - 1);
        Piece(scene, model, "LightStrip", {kRoomWidth * 0.7f, 0.08f, 0.35f}, {0.0f, kRoomHeight - 0.25f, z}, light);
    }
    // A cyan line along the foot of the back wall gives the room its accent.
    Piece(scene, model, "AccentLine", {kRoomWidth - 1.0f, 0.12f, 0.1f},
          {0.0f, 0.5f, kRoomDepth * 0.5f - kWall * 0.5f - 0.06f}, accent);
    model.AddComponent<ShowroomLights>();
    model.SetActive(false);

    Object& camera = scene.CreateObject("MenuCamera");
    Camera& view = camera.AddComponent<Camera>();
    view.backgroundColor = Color::Bytes(10, 12, 20);
    view.fieldOfView = 42.0f;
    view.depth = 1.0f;  // over the city's camera, should both be on
    camera.SetPosition(spot + kCameraOffset);
    camera.LookAt(spot + kLookOffset);
    camera.SetActive(false);
    room.camera = &camera;
    return room;
}

}  // namespace skarveld
