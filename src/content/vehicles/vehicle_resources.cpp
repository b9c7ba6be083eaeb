/*
 * Registers what cars are built from, then assembles the player's car out of it.
 * RegisterVehicleResources must run before BuildPlayerCar, which finds its materials, skin and
 * neon by path. The registered functions share one VehicleContent, which holds the car table, the
 * materials and the models made so far. Painted wheels and spoilers hold the same material objects
 * that are registered by path, so a change to one reaches them all, while a car body takes copies
 * of its paint, glass and livery. BuildBody records a body's places and parts in its CarInfo for
 * other code to read.
 */
#include "content/vehicles/vehicle_resources.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <optional>

#include "car/car_and_upgrades.h"
#include "car/car_info.h"
#include "content/vehicles/car_catalogue.h"
#include "content/vehicles/car_icon.h"
#include "content/vehicles/car_model.h"
#include "content/vehicles/car_parts.h"
#include "garage/first_run_looks.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/text_mesh.h"
#include "platform/render/texture.h"
#include "platform/scene/engine.h"
#include "platform/scene/resources.h"
#include "platform/widgets/animation.h"
#include "save/save_keys.h"

namespace skarveld {

namespace {
/// A round puff that fades from its middle to nothing at its edge, so that smoke reads as smoke
/// and not as squares.
std::shared_ptr<Texture> SoftPuff() {
    constexpr int kSize = 64;  // px
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(kSize) * kSize * 4);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            // Measured from the pixel's centre and mapped to -1..1, so the puff is symmetrical:
            // column 0 gives -0.984 and column 63 gives 0.984.
            const float dx = (static_cast<float>(x) + 0.5f) / kSize * 2.0f - 1.0f;
            const float dy = (static_cast<float>(y) + 0.5f) / kSize * 2.0f - 1.0f;
            // Beyond the circle the distance passes 1 and the clamp leaves the corners empty.
            // Squaring the fade softens the rim: halfway out it is 0.5, which gives a level of 63.
            const float fade = std::max(0.0f, 1.0f - std::sqrt(dx * dx + dy * dy));
            const auto level = static_cast<std::uint8_t>(255.0f * fade * fade);
            std::uint8_t* pixel = &rgba[(static_cast<std::size_t>(y) * kSize + x) * 4];
            pixel[0] = pixel[1] = pixel[2] = level;  // added light fades with the alpha
            pixel[3] = level;
        }
    }
    auto texture = std::make_shared<Texture>(kSize, kSize, rgba.data());
    texture->name = "Soft puff";
    texture->wrap = Texture::Wrap::Clamp;
    return texture;
}

/// The cartoon smoke: a cloud of three round lobes with a crisp edge, flat inside.
std::shared_ptr<Texture> ToonPuff() {
    constexpr int kSize = 64;        // px
    constexpr float kEdge = 1.5f;    // px of the soft rim that keeps the outline smooth
    constexpr float kFill = 230.0f;  // of 255: flat, so the lobes read as one shape
    struct Lobe {
        float x, y, radius;  // in 0..1 of the picture
    };
    constexpr Lobe kLobes[] = {{0.34f, 0.44f, 0.28f}, {0.64f, 0.42f, 0.27f}, {0.5f, 0.64f, 0.3f}};
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(kSize) * kSize * 4);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            float inside = 0.0f;
            for (const Lobe& lobe : kLobes) {
                const float dx = (static_cast<float>(x) + 0.5f) - lobe.x * kSize;
                const float dy = (static_cast<float>(y) + 0.5f) - lobe.y * kSize;
                // The signed distance in pixels from the lobe's outline, negative inside. On the
                // outline the coverage is 0.5, and it reaches 1 and 0 at 0.75 px to either side.
                const float beyond = std::sqrt(dx * dx + dy * dy) - lobe.radius * kSize;
                // The largest coverage is taken, not the sum, so that overlapping lobes stay as
                // flat as a single one.
                inside = std::max(inside, std::clamp(0.5f - beyond / kEdge, 0.0f, 1.0f));
            }
            const auto level = static_cast<std::uint8_t>(kFill * inside);
            std::uint8_t* pixel = &rgba[(static_cast<std::size_t>(y) * kSize + x) * 4];
            pixel[0] = pixel[1] = pixel[2] = level;
            pixel[3] = level;
        }
    }
    auto texture = std::make_shared<Texture>(kSize, kSize, rgba.data());
    texture->name = "Toon puff";
    texture->wrap = Texture::Wrap::Clamp;
    return texture;
}
}  // namespace

namespace {
constexpr float kSkinScrollSpeed = 0.25f;  // skin widths a second along the body
constexpr float kHeadLightGlow = 2.4f;     // emission over the glow threshold, so the lamps bloom
// The tail and brake materials are both red, so braking shows mainly through this gap in glow.
constexpr float kTailLightGlow = 0.9f;
constexpr float kBrakeLightGlow = 3.0f;
constexpr float kNeonGlow = 1.6f;
// Wheels and spoilers are a few pixels across beyond this, times the level-of-detail bias, and a
// dark wheel at night is no pixel at all; the body, its glass and its lights still draw.
constexpr float kSmallPartCull = 110.0f;  // m

std::shared_ptr<Material> Lit(const char* name, const Color& colour, float smoothness, float metallic = 0.0f) {
    auto material = std::make_shared<Material>(Shader::Lit, name);
    material->SetMainColor(colour);
    material->SetFloat("_Smoothness", smoothness);
    material->SetFloat("_Metallic", metallic);
    return material;
}

// The emission is the lit colour times `glow`, so a channel may pass 1: a full red at glow 3 emits
// 3. Alpha stays at 1 and is not scaled.
std::shared_ptr<Material> Glowing(const char* name, const Color& colour, float glow) {
    auto material = Lit(name, colour, 0.6f);
    material->SetColor("_EmissionColor", Color{colour.r * glow, colour.g * glow, colour.b * glow, 1});
    return material;
}

/// The materials every generated car part shares, by surface.
struct CarMaterials {
    std::shared_ptr<Material> paint, window, wheelPaint, spoilerPaint, smoke, animatedSkin, lightNormal, lightBrake;
    std::shared_ptr<Material> neonBase;
    // Indexed by Surface, in the order in which MeshBuilder::Build lays out the sub-meshes. A new
    // Surface value needs an entry in the constructor, or its slot stays null.
    std::array<std::shared_ptr<Material>, kSurfaceCount> bySurface;

    CarMaterials() {
        paint = Lit("Car paint", Color::White(), 0.85f, 0.35f);
        paint->SetColor("_DiffuseColor", CarPalette::Colour(0));
        window = Lit("Car window", Color::White(), 0.95f, 0.5f);
        window->SetColor("_DiffuseColor", Color{0.22f, 0.25f, 0.3f, 1});  // the tint darkens what it colours
        wheelPaint = Lit("Wheel paint", CarPalette::Colour(8), 0.8f, 0.6f);
        spoilerPaint = Lit("Spoiler paint", CarPalette::Colour(10), 0.8f, 0.3f);
        smoke = std::make_shared<Material>(Shader::Additive, "Tyre smoke");
        smoke->SetColor("_EmissionColor", CarPalette::Colour(8));
        smoke->SetTexture("_MainTex", SoftPuff());
        animatedSkin = Lit("Animated skin", Color::White(), 0.85f, 0.3f);
        animatedSkin->SetColor("_EmissionColor", Color{0.25f, 0.25f, 0.25f, 1});
        lightNormal = Glowing("Tail light", Color::Bytes(220, 20, 24), kTailLightGlow);
        lightBrake = Glowing("Brake light", Color::Bytes(255, 40, 30), kBrakeLightGlow);
        bySurface[static_cast<int>(Surface::Paint)] = paint;
        bySurface[static_cast<int>(Surface::Glass)] = window;
        bySurface[static_cast<int>(Surface::Trim)] = Lit("Trim", Color::Bytes(24, 24, 28), 0.35f);
        bySurface[static_cast<int>(Surface::HeadLight)] =
            Glowing("Head light", Color::Bytes(255, 248, 225), kHeadLightGlow);
        bySurface[static_cast<int>(Surface::Chrome)] = Lit("Chrome", Color::Bytes(210, 214, 222), 0.95f, 1.0f);
        bySurface[static_cast<int>(Surface::Livery)] = Lit("Livery", Color::White(), 0.85f, 0.3f);
        bySurface[static_cast<int>(Surface::BarRed)] = Glowing("Light bar red", Color::Bytes(255, 30, 30), 2.6f);
        bySurface[static_cast<int>(Surface::BarBlue)] = Glowing("Light bar blue", Color::Bytes(30, 80, 255), 2.6f);
        bySurface[static_cast<int>(Surface::Rubber)] = Lit("Tyre", Color::Bytes(22, 22, 24), 0.2f);
        bySurface[static_cast<int>(Surface::Rim)] = wheelPaint;
        bySurface[static_cast<int>(Surface::Skin)] = Lit("Face", Color::Bytes(206, 156, 118), 0.3f);
        bySurface[static_cast<int>(Surface::Cloth)] = Lit("Cloth", Color::Bytes(56, 66, 92), 0.2f);
        bySurface[static_cast<int>(Surface::Cargo)] = Lit("Container", Color::Bytes(196, 84, 28), 0.4f, 0.3f);
        bySurface[static_cast<int>(Surface::TailLight)] = lightNormal;
    }

    // The list is a fresh copy but the materials in it are shared. Replacing a slot affects one
    // renderer; changing a property of a material shows on everything that holds it.
    std::vector<std::shared_ptr<Material>> List() const { return {bySurface.begin(), bySurface.end()}; }
};

/// Everything registered once per engine: the table, the materials and the models made so far.
struct VehicleContent {
    CarCatalogue catalogue;
    CarMaterials materials;
    // Built on first request by Model. A map keeps its entries in place as others are added, so
    // the references Model hands out stay valid.
    std::map<int, CarModel> models;

    // The catalogue must be loaded before the first call, as a missing model is built from its
    // entry and then kept.
    const CarModel& Model(int code) {
        auto found = models.find(code);
        if (found == models.end()) found = models.emplace(code, BuildCarModel(catalogue.Car(code))).first;
        return found->second;
    }
};

// A negative parent hangs the piece from the root. Otherwise it is an index into the pieces
// already made, so a model must list a parent before its children: piece 2 may name 0 or 1.
Object& AddPieceObject(Object& root, const std::vector<Object*>& made, const CarPiece& piece) {
    Object* parent = piece.parent < 0 ? &root : made[static_cast<std::size_t>(piece.parent)];
    Object& object = root.GetScene().CreateObject(piece.name, parent);
    object.SetLocalPosition(piece.position);
    object.SetLocalEulerAngles(piece.euler);
    return object;
}

// Makes an object without a mesh that marks a place in the parent's local space, for other code to
// read or attach to.
Object& Anchor(Object& parent, const char* name, const Vector3& position) {
    Object& object = parent.GetScene().CreateObject(name, &parent);
    object.SetLocalPosition(position);
    return object;
}

// Used for both the rider and the pillion. The motion reads the parameters from the animator it is
// handed and captures nothing, so each person follows the values set on their own animator.
void AddRiderMotion(Animator& rider) {
    // The rider leans into the steering and tucks in with speed.
    rider.AddMotion([](Animator& animator, float) {
        const float steer = animator.GetFloat("MotorAngle");
        // The tuck grows up to a speed of 120 and then holds: at 60 it is 0.5 and the pitch is 18
        // + 7 = 25 degrees, and from 120 on it is 32. Full steering of 1 adds a roll of -12
        // degrees.
        const float tuck = Mathf::Clamp01(animator.GetFloat("MotorSpeed") / 120.0f);
        animator.GameObject().SetLocalEulerAngles({18.0f + tuck * 14.0f, 0.0f, -steer * 12.0f});
    });
}

// Makes one object for each piece, in the model's order, so `made` and `renderers` share their
// indexes with model.pieces. The model's rider, trailer and wheel numbers below depend on that;
// skipping a piece in the loop would shift them all.
void BuildBody(Object& root, VehicleContent& content, int code) {
    const CarModel& model = content.Model(code);
    std::vector<Object*> made;
    std::vector<MeshRenderer*> renderers;
    for (const CarPiece& piece : model.pieces) {
        Object& object = AddPieceObject(root, made, piece);
        auto& renderer = object.AddComponent<MeshRenderer>(piece.mesh, nullptr);
        // Every piece gets the full set of slots, whichever surfaces it uses, because its mesh has
        // a sub-mesh for each surface.
        renderer.materials = content.materials.List();
        made.push_back(&object);
        renderers.push_back(&renderer);
    }
    // An inactive piece is still created and keeps its index; it is only switched off.
    for (std::size_t i = 0; i < model.pieces.size(); ++i) {
        if (!model.pieces[i].active) made[i]->SetActive(false);
    }

    // The body's own paint and stripe, shown until the player's look is applied.
    MeshRenderer& body = *renderers[CarModel::kBody];
    // A copy, since colouring the shared paint would recolour every other piece that holds it. The
    // pieces painted below take this same copy, so they match the body.
    auto paint = std::make_shared<Material>(*content.materials.paint);
    paint->SetColor("_DiffuseColor", model.paint);
    body.materials[static_cast<int>(Surface::Paint)] = paint;
    // Its own glass too: the player's tint goes on the builder's window material, never on every body.
    body.materials[static_cast<int>(Surface::Glass)] = std::make_shared<Material>(*content.materials.window);
    auto livery = std::make_shared<Material>(*content.materials.bySurface[static_cast<int>(Surface::Livery)]);
    livery->SetMainColor(model.livery);
    body.materials[static_cast<int>(Surface::Livery)] = livery;
    // The first two pieces are left alone, the body having its paint already. The rider and
    // pillion keep the shared materials. Slot 0 is Surface::Paint.
    for (std::size_t i = 2; i < renderers.size(); ++i) {
        if (static_cast<int>(i) != model.rider && static_cast<int>(i) != model.pillion)
            renderers[i]->materials[0] = paint;
    }

    CarInfo& info = root.AddComponent<CarInfo>();
    // The slot numbers go with the renderer so that a new look can replace the right materials
    // without knowing the Surface order.
    info.BodyMesh = &body;
    info.BodyMatIndex = static_cast<int>(Surface::Paint);
    info.WindowMatIndex = static_cast<int>(Surface::Glass);
    info.BodyScale = Vec3::One;
    info.SpoilerPosition = &Anchor(root, "SpoilerPosition", model.spoilerAnchor);
    info.SpoilerScale = Vector3{model.spoilerScale};
    // Text reads for a camera looking along its +z: the rear plate needs no turn to read from behind.
    Object& plate = Anchor(root, "PlatePosition", model.plateAnchor);
    info.PlatePosition = &plate;
    Object& flames = Anchor(root, "FlameParent", model.exhaust);
    // The car faces +z, so half a turn about y points the flames' own +z to the rear.
    flames.SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
    info.FlameParent = &flames;
    // The first letter of the name picks both the colour and the CarInfo field, so a further flame
    // needs a different test. Both start switched off.
    for (const char* name : {"ExhaustFlame", "NitroFlame"}) {
        Object& flame = Anchor(flames, name, Vec3::Zero);
        auto& particles = flame.AddComponent<ParticleSystem>();
        particles.startColor = name[0] == 'E' ? Color::Bytes(255, 140, 40) : Color::Bytes(90, 140, 255);
        particles.startSpeed = 3.0f;
        particles.startSize = 0.12f;
        particles.startLifetime = 0.12f;
        // With a lifetime of 0.12 s this keeps about 11 particles alive in each flame, and at
        // speed 3 they travel about 0.36 before they die.
        particles.emissionRate = 90.0f;
        flame.SetActive(false);
        (name[0] == 'E' ? info.ExhaustFlame : info.NitroFlame) = &flame;
    }
    info.FLWheelPosition = model.wheels[0];
    info.FRWheelPosition = model.wheels[1];
    info.RLWheelPosition = model.wheels[2];
    info.RRWheelPosition = model.wheels[3];
    // Wheel models have unit diameter, so the scale is the diameter: a radius of 0.35 gives 0.7.
    info.WheelScale = Vector3{model.wheelRadius * 2.0f};
    // Named wheel places, so the vehicle layer's wheel units and traffic can find them on the body.
    const char* wheelNames[4] = {"Wheel FL", "Wheel FR", "Wheel RL", "Wheel RR"};
    for (int k = 0; k < 4; ++k) Anchor(root, wheelNames[k], model.wheels[k]);
    info.NeonPosition = model.neonPosition;
    info.NeonScale = model.neonScale;
    info.isSpecialCar = model.special;
    info.CarLightMesh = renderers[CarModel::kTailLights];
    // Every body refers to the same two light materials. Braking has to swap the material on this
    // car's light renderer; changing the material itself would light up all cars.
    info.LightNormal = content.materials.lightNormal;
    info.LightBrake = content.materials.lightBrake;
    info.isMotorcycle = model.motorcycle;
    // A motorcycle model must supply valid indexes for both wheels, the rider and the pillion, as
    // they are used here without a test. Other models skip them.
    if (model.motorcycle) {
        info.MotoWheel1 = made[static_cast<std::size_t>(model.motoWheelFront)];
        info.MotoWheel2 = made[static_cast<std::size_t>(model.motoWheelRear)];
        Animator& rider = made[static_cast<std::size_t>(model.rider)]->AddComponent<Animator>();
        AddRiderMotion(rider);
        info.MotorRider = &rider;
        Animator& pillion = made[static_cast<std::size_t>(model.pillion)]->AddComponent<Animator>();
        AddRiderMotion(pillion);
        info.MotorPassangerRider = &pillion;
    }
    // A negative index means that the model has no such piece, and the CarInfo field is then left
    // unset.
    if (model.trailer >= 0) info.TruckTrailer = made[static_cast<std::size_t>(model.trailer)];
    if (model.passenger >= 0) info.LimousinePassanger = made[static_cast<std::size_t>(model.passenger)];
    info.CarCameraDistance = model.cameraDistance;
    info.CarCameraHeight = model.cameraHeight;
    info.BrakeTrailLeft = &Anchor(root, "BrakeTrailLeft", model.brakeTrails[0]);
    info.BrakeTrailRight = &Anchor(root, "BrakeTrailRight", model.brakeTrails[1]);
    info.CarColliderScale = model.colliderScale;
    info.HoodCameraPosition = model.hoodCamera;
}

// The wheel meshes are built here, once, at registration. Each template captures its mesh and
// material list, so all copies of a wheel share one mesh and building one only adds a renderer.
void RegisterWheels(Resources& assets, const std::shared_ptr<VehicleContent>& content) {
    auto chrome = content->materials.bySurface[static_cast<int>(Surface::Chrome)];
    // No surface has a gold material, so one is made here and shared by the gold rims.
    auto gold = Lit("Gold rim", Color::Bytes(235, 180, 60), 0.9f, 1.0f);
    for (int i = 0; i < CarParts::kWheelCount; ++i) {
        MeshBuilder builder;
        const RimFinish finish = BuildWheel(builder, i);
        std::shared_ptr<Mesh> mesh = builder.Build("Wheel");
        auto materials = content->materials.List();
        // A painted rim keeps the shared wheel paint in its slot and follows the player's choice.
        // Chrome and gold rims replace that slot in their own list and so are not affected by the
        // wheel paint.
        if (finish == RimFinish::Chrome) materials[static_cast<int>(Surface::Rim)] = chrome;
        if (finish == RimFinish::Gold) materials[static_cast<int>(Surface::Rim)] = gold;
        assets.RegisterTemplate(CarParts::WheelPath(i), {"Wheel " + std::to_string(i), [mesh, materials](Object& root) {
                                                             auto& r = root.AddComponent<MeshRenderer>(mesh, nullptr);
                                                             r.materials = materials;
                                                             r.cullDistance = kSmallPartCull;
                                                         }});
    }
}

void RegisterSpoilers(Resources& assets, const std::shared_ptr<VehicleContent>& content) {
    auto materials = content->materials.List();
    // Spoiler wings are built on the Rim surface, like wheel rims. Swapping this one slot lets the
    // spoiler be painted apart from the wheels.
    materials[static_cast<int>(Surface::Rim)] = content->materials.spoilerPaint;
    for (int i = 0; i < CarParts::kSpoilerModelCount; ++i) {
        MeshBuilder builder;
        BuildSpoiler(builder, i);
        std::shared_ptr<Mesh> mesh = builder.Build("Spoiler");
        assets.RegisterTemplate(CarParts::SpoilerPath(i),
                                {"Spoiler " + std::to_string(i), [mesh, materials](Object& root) {
                                     auto& r = root.AddComponent<MeshRenderer>(mesh, nullptr);
                                     r.materials = materials;
                                     r.cullDistance = kSmallPartCull;
                                 }});
    }
}

// The picture must hold four bytes for each pixel, row after row, as PictureRaster::Result writes
// them.
std::shared_ptr<Texture> ToTexture(const Picture& image, std::string name) {
    auto texture = std::make_shared<Texture>(image.width, image.height, image.rgba.data());
    texture->name = std::move(name);
    return texture;
}

// The glow picture and the plane are made once and captured by all the templates. The material is
// made anew at each build, because its colour depends on the item.
void RegisterNeon(Resources& assets) {
    auto glow = ToTexture(MakeNeonGlowImage(), "Neon glow");
    auto mesh = std::make_shared<Mesh>(Mesh::Plane(1.0f));
    for (int i = 0; i < CarParts::kNeonCount; ++i) {
        assets.RegisterTemplate(
            "Neon/" + std::to_string(i),
            {"Neon " + std::to_string(i), [i, glow, mesh](Object& root) {
                 // The template is still registered, so that neon numbers and template numbers
                 // agree.
                 if (i == 0) return;  // neon 0 is none
                 auto material = std::make_shared<Material>(Shader::Additive, "Neon");
                 const Color c = NeonColour(i);
                 material->SetMainColor(Color{c.r * kNeonGlow, c.g * kNeonGlow, c.b * kNeonGlow, 1});
                 material->SetTexture("_MainTex", glow);
                 root.AddComponent<MeshRenderer>(mesh, material);
             }});
    }
}

/// Scrolls the animated skin along the body.
class SkinScroll final : public Component {
public:
    // May be null, in which case the update does nothing.
    std::shared_ptr<Material> material;

private:
    void OnUpdate() override {
        if (!material) return;
        // At 0.25 a second a full pass takes 4 s; a frame of 0.1 s adds 0.025. The wrap keeps the
        // offset below 1, so it does not lose precision over a long session.
        offset_ = std::fmod(offset_ + kSkinScrollSpeed * Time().deltaTime, 1.0f);
        material->SetTextureOffset("_DiffuseMap", {offset_, 0.0f});
    }
    float offset_ = 0.0f;
};

/// Keeps the visible wheels on their wheel places while no vehicle layer drives them.
class WheelPlaces final : public Component {
public:
    // Must be set straight after the component is added, since the update uses it without a test.
    CarAndUpgrades* builder = nullptr;

private:
    // Runs late so that wheel places moved in the same frame's updates are already in. Copying a
    // local position works because BuildPlayerCar makes the unit and the model children of the
    // same root. An empty slot is skipped.
    void OnLateUpdate() override {
        for (std::size_t k = 0; k < CarAndUpgrades::kWheelCount; ++k) {
            Object* unit = builder->WheelCollider[k].Get();
            Object* model = builder->WheelModels[k].Get();
            if (unit != nullptr && model != nullptr) model->SetLocalPosition(unit->LocalPosition());
        }
    }
};

}  // namespace

// The registered functions hold `content` by shared pointer, so it lives as long as they do. Wheel
// and spoiler meshes and the neon glow are made at once; car models, icons and skins wait until
// they are asked for.
void RegisterVehicleResources(Engine& engine) {
    auto content = std::make_shared<VehicleContent>();
    content->catalogue = CarCatalogue::Load(engine.Application().contentFolder);
    Resources& assets = engine.Assets();
    for (int code = 0; code < CarParts::kCarCount; ++code) {
        assets.RegisterTemplate(CarParts::CarPath(code), {"Car " + std::to_string(code), [content, code](Object& root) {
                                                              BuildBody(root, *content, code);
                                                          }});
        assets.Register<Texture>(CarParts::CarSpritePath(code), [content, code]() {
            // The list shows a car in the paint that a new game gives it, as the showroom does.
            CarModel model = content->Model(code);
            // `model` is a copy, so the new paint stays out of the kept model that BuildBody
            // reads. A car without a first-run paint is drawn in its model's own.
            if (const std::optional<int> paint = FirstRunLook(SaveKeys::kPaint, code)) {
                model.paint = CarPalette::Colour(*paint);
            }
            return ToTexture(RenderCarIcon(model), "Car icon " + std::to_string(code));
        });
    }
    for (int i = 0; i < CarParts::kSkinCount; ++i) {
        // The skin is drawn inside the loader, so a skin that is not loaded costs nothing but its
        // entry.
        assets.Register<Texture>(CarParts::SkinPath(i),
                                 [i]() { return ToTexture(MakeSkinImage(i), "Skin " + std::to_string(i)); });
    }
    RegisterWheels(assets, content);
    RegisterSpoilers(assets, content);
    RegisterNeon(assets);
    const CarMaterials& m = content->materials;
    const std::pair<const char*, std::shared_ptr<Material>> shared[] = {
        {"Materials/CarPaint", m.paint},        {"Materials/CarWindow", m.window},
        {"Materials/WheelPaint", m.wheelPaint}, {"Materials/SpoilerPaint", m.spoilerPaint},
        {"Materials/TyreSmoke", m.smoke},       {"Materials/AnimatedSkin", m.animatedSkin},
    };
    for (const auto& entry : shared) {
        std::shared_ptr<Material> material = entry.second;
        // The loader returns the existing material and not a copy. That is how a colour set
        // through the path reaches the wheels and spoilers already holding it.
        assets.Register<Material>(entry.first, [material]() { return material; });
    }
}

// Builds the frame of the player's car: the materials, the empty holders and the objects that the
// builder moves or fills. No car body is placed under BodyParent here. The vehicle resources must
// be registered with the scene's engine beforehand.
CarAndUpgrades& BuildPlayerCar(Scene& scene, Object* parent) {
    Engine& engine = scene.GetEngine();
    Resources& assets = engine.Assets();
    Object& root = scene.CreateObject("CarAndUpgrades", parent);
    CarAndUpgrades& builder = root.AddComponent<CarAndUpgrades>();
    // Pushed in palette order, so a colour's index here is its CarPalette index, 0 to 10.
    for (int i = 0; i < CarPalette::kSize; ++i) builder.CarBodyColor.push_back(CarPalette::Colour(i));
    builder.BodyMaterial = assets.Load<Material>("Materials/CarPaint");
    builder.WindowMaterial = assets.Load<Material>("Materials/CarWindow");
    builder.WheelPaintMaterial = assets.Load<Material>("Materials/WheelPaint");
    builder.SpoilerPaintMaterial = assets.Load<Material>("Materials/SpoilerPaint");
    builder.SmokeMaterial = assets.Load<Material>("Materials/TyreSmoke");
    // The smoke setting's two looks: round cartoon clouds, or a soft realistic haze.
    builder.SmokeDefaultTexture = ToonPuff();
    builder.SmokeRealisticTexture = SoftPuff();
    builder.Animated_BodyMaterial = assets.Load<Material>("Materials/AnimatedSkin");
    // If the material did not load, the texture step is skipped and SkinScroll below receives null
    // and stays idle.
    if (builder.Animated_BodyMaterial)
        builder.Animated_BodyMaterial->SetTexture(
            "_DiffuseMap", assets.Load<Texture>(CarParts::SkinPath(CarAndUpgrades::kAnimatedSkin)));
    root.AddComponent<SkinScroll>().material = builder.Animated_BodyMaterial;

    builder.BodyParent = &scene.CreateObject("BodyParent", &root);
    const char* names[4] = {"FL", "FR", "RL", "RR"};
    // The order FL, FR, RL, RR matches the wheel places in BuildBody, so index k means the same
    // wheel in both. The unit and the model are siblings under the root, which WheelPlaces relies
    // on.
    for (int k = 0; k < 4; ++k) {
        Object& unit = scene.CreateObject(std::string("WheelUnit ") + names[k], &root);
        scene.CreateObject("TyreEffects", &unit);
        Object& model = scene.CreateObject(std::string("WheelModel ") + names[k], &root);
        builder.WheelCollider[static_cast<std::size_t>(k)] = &unit;
        builder.WheelModels[static_cast<std::size_t>(k)] = &model;
    }
    root.AddComponent<WheelPlaces>().builder = &builder;
    builder.ChassisCollider = &scene.CreateObject("ChassisCollider", &root);
    Object& neonHolder = scene.CreateObject("NeonHolder", &root);
    for (int i = 0; i < CarParts::kNeonCount; ++i) {
        const Template* recipe = assets.FindTemplate("Neon/" + std::to_string(i));
        Object& neon = scene.CreateObject("Neon " + std::to_string(i), &neonHolder);
        // The template is run on an object made here, so the holder has one child for each number
        // even where no template is found. NeonObj[i] is thus neon i, with 0 the empty one.
        if (recipe != nullptr) recipe->build(neon);
        // All start switched off, so no glow shows until one is chosen.
        neon.SetActive(false);
        builder.NeonObj.push_back(&neon);
    }
    Object& spoilerMount = scene.CreateObject("SpoilerMount", &root);
    // A child of the mount, so it follows when the mount is moved, turned or scaled.
    builder.SpoilerSpawnPosition = &scene.CreateObject("SpoilerSpawnPosition", &spoilerMount);
    Object& plate = scene.CreateObject("Plate", &root);
    auto& text = scene.CreateObject("PlateText", &plate).AddComponent<TextMesh>();
    text.characterSize = 0.09f;
    text.SetColor(Color::Bytes(20, 24, 40));
    builder.PlateObj = &plate;
    builder.PlateText = &text;
    // The trail objects start at the car's origin; the places for them differ by body and come
    // with its CarInfo, filled in BuildBody.
    builder.BrakeTrialLeftTransform = &scene.CreateObject("BrakeTrailLeft", &root);
    builder.BrakeTrialRightTransform = &scene.CreateObject("BrakeTrailRight", &root);
    builder.FrontLightMesh = &scene.CreateObject("FrontLight", &root);
    return builder;
}

}  // namespace skarveld
