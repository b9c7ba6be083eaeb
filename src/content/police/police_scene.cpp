#include "content/police/police_scene.h"

#include <algorithm>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "car/joystick_ui.h"
#include "content/city/city_layers.h"
#include "content/police/police_parts.h"
#include "content/sounds/engine_sounds.h"
#include "content/vehicles/car_fitting.h"
#include "core/game_control.h"
#include "missions/ai_player_control.h"
#include "missions/ai_racer_control.h"
#include "missions/helicopter_control.h"
#include "missions/helicopter_player_control.h"
#include "missions/police_car_control.h"
#include "missions/race_point.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/wheel_collider.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/text_mesh.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene.h"
#include "platform/widgets/canvas.h"
#include "platform/widgets/image.h"
#include "platform/widgets/rect_transform.h"
#include "platform/widgets/slider.h"
#include "platform/widgets/text.h"
#include "platform/widgets/theme.h"
#include "platform/widgets/widget_factory.h"
#include "ui/game_ui_controller.h"

namespace skarveld {

using pursuit::Box;
using pursuit::Glow;
using pursuit::Paint;
using pursuit::Part;

namespace {

/// A sound that loops in 3D from the moment its object is switched on.
void AddLoopingSound(Scene& scene, Object& object, const char* clip, float volume, float minDistance,
                     float maxDistance) {
    AudioSource& sound = object.AddComponent<AudioSource>();
    sound.clip = scene.GetEngine().Assets().Load<AudioClip>(clip);
    sound.loop = true;
    sound.playOnAwake = true;
    sound.volume = volume;
    sound.spatialBlend = 1.0f;
    sound.minDistance = minDistance;
    sound.maxDistance = maxDistance;
}
constexpr int kHelicopterLayer = 24;  // the pursuit helicopter's trigger meets only buildings
constexpr Color kRed = Color::Bytes(255, 40, 50);
constexpr Color kBlue = Color::Bytes(40, 110, 255);
constexpr float kPoliceBarDrop = 215.0f;  // canvas units under the top edge: below the mission and drift panels
constexpr float kMeterWidth = 400.0f;     // canvas units
constexpr float kMeterHeight = 26.0f;
constexpr float kLightRoom = 34.0f;  // canvas units over the meter that hold the light bar
constexpr float kLightHeight = 14.0f;
constexpr float kBadgeRoom = 70.0f;  // canvas units left of the meter for the badge
constexpr float kBarMargin = 18.0f;  // canvas units of panel round the meter

// ---- the police car: the chassis that a trial on flat ground settled on ----
constexpr int kPoliceBody = 33;
constexpr float kPoliceMass = 1400.0f;         // kg
constexpr float kPoliceLinearDamping = 1.0f;   // 1/s
constexpr float kPoliceAngularDamping = 2.0f;  // 1/s
constexpr float kCentreOfMassHeight = 0.45f;   // m over the car's origin
constexpr float kSuspensionTravel = 0.25f;     // m
const JointSpring kSpring{35000.0f, 4000.0f, 0.5f};
constexpr float kSidewaysStiffness = 6.0f;
constexpr float kWheelMass = 20.0f;                       // kg
constexpr float kBodyFloor = 0.3f;                        // m over the ground where the body's collider starts
constexpr float kTargetBehindPlayer = 7.0f;               // m from the player car's origin back to the chase target
const Vector3 kPoliceParking{-40.0f, -400.0f, -1500.0f};  // m, out of sight until the first chase

// ---- the pursuit helicopter's hover slots about the camera rig, m; the last is the near slot ----
const std::array<Vector3, 5> kHoverSlots = {Vector3{-16.0f, 20.0f, 26.0f}, Vector3{18.0f, 22.0f, 30.0f},
                                            Vector3{0.0f, 26.0f, 38.0f}, Vector3{-22.0f, 18.0f, 10.0f},
                                            Vector3{6.0f, 16.0f, 16.0f}};
constexpr float kHelicopterTrigger = 7.0f;  // m, the radius that senses buildings
constexpr float kTargetImageHeight = 2.2f;  // m over the player car
constexpr float kTargetMarkSize = 1.1f;     // m across the marker's corners
constexpr float kTargetMarkBar = 0.06f;     // m thickness of its strokes
constexpr float kBeamWidth = 1.6f;          // m across the searchlight's beam
constexpr float kBeamAlpha = 0.08f;

// ---- the rivals ----
constexpr std::array<int, 3> kRivalBodies = {44, 41, 26};
constexpr std::array<Color, 4> kRivalSkins = {Color::Bytes(255, 120, 0), Color::Bytes(0, 200, 170),
                                              Color::Bytes(190, 40, 220), Color::Bytes(240, 220, 40)};
constexpr float kRivalSlotSide = 3.2f;    // m beside the start line's centre
constexpr float kRivalSlotBehind = 9.0f;  // m between the rows of the grid
constexpr float kMarkerHeight = 3.0f;     // m over a car

// ---- the offender ----
constexpr int kOffenderBody = 7;
const Vector3 kEscortRespawn{4.0f, 0.0f, 26.0f};  // m ahead of the camera rig
// m over the offender for its label: it is escorted dead ahead of the player, and the chase camera
// looks along the roof of the player's car, so a lower label hides behind that car with the offender.
constexpr float kOffenderLabelHeight = 8.0f;

// ---- the player's helicopter ----
constexpr float kHelicopterMass = 1500.0f;  // kg
constexpr float kEnginePower = 30.0f;       // m/s at full stick
constexpr float kStartHeight = 3.0f;        // m over the start gate: under the gates' banners
const Vector3 kCameraOffset{0.0f, 7.0f, -18.0f};
constexpr float kCameraPitch = 14.0f;  // degrees down
constexpr float kStickRing = 250.0f;   // canvas units
constexpr float kStickKnob = 110.0f;
constexpr float kStickTravel = 110.0f;
constexpr float kStickInset = 260.0f;   // canvas units from the side edge
constexpr float kStickHeight = 500.0f;  // canvas units up: clear of the minimap and the speedometer

/// The engine loop of a car that the game drives on the navigation mesh: one loop for all of them, its
/// pitch following nothing and its volume their speed, heard from a few metres to a street's length away.
AudioSource& AddEngineLoop(Object& car) {
    constexpr float kHeardFull = 5.0f;   // m within which it is at full volume
    constexpr float kHeardLast = 90.0f;  // m beyond which it grows no quieter
    const EngineVoice& voice = VoiceOf(EngineCharacter::SmallFour);
    const float rpm = voice.layerRpms.size() > 2 ? voice.layerRpms[2] : voice.idleRpm;
    AudioSource& engine = car.AddComponent<AudioSource>();
    engine.clip = car.GetEngine().Assets().Load<AudioClip>(EngineLoopPath(voice, false, true, rpm));
    engine.loop = true;
    engine.playOnAwake = true;
    engine.spatialBlend = 1.0f;
    engine.minDistance = kHeardFull;
    engine.maxDistance = kHeardLast;
    return engine;
}

Object* HudRoot(Scene& scene) {
    Object* minimap = scene.Find("Minimap", true);
    return minimap != nullptr ? minimap->Parent() : nullptr;
}

// ---- HUD ----

/// The chase meter on a panel of its own, with the badge at its left.
void BuildPoliceMeter(Object& hud, GameUiController& ui) {
    Slider& meter = Widgets::MakeSlider(hud, "PoliceSlider", 0.0f, PoliceCarControl::kBustAt, 0.0f);
    meter.GetComponent<Image>()->SetRaycastTarget(false);
    meter.SetInteractable(false);
    if (Object* handle = meter.GameObject().Find("Track/Handle")) handle->SetActive(false);
    if (Object* fill = meter.GameObject().Find("Track/Fill")) fill->GetComponent<Image>()->SetColor(kRed);
    RectTransform::Of(meter.GameObject())
        .Place({0.5f, 1.0f}, {kBadgeRoom * 0.5f, -kPoliceBarDrop - kLightRoom - kMeterHeight * 0.5f},
               {kMeterWidth, kMeterHeight});
    Image& backing = Widgets::MakePanel(meter.GameObject(), "Backing");
    backing.SetRaycastTarget(false);
    backing.GameObject().SetSiblingIndex(0);
    RectTransform::Of(backing.GameObject()).Stretch(-kBadgeRoom, -kBarMargin, -kBarMargin, -kLightRoom);
    Text& badge = Widgets::MakeIcon(meter.GameObject(), "Badge", "local_police", 40.0f);
    badge.SetColor(Theme::kText);
    badge.SetRaycastTarget(false);
    RectTransform::Of(badge.GameObject())
        .Place({0.0f, 0.5f}, {-kBadgeRoom * 0.5f, kLightRoom * 0.5f - 4.0f}, {44.0f, 44.0f});
    meter.GameObject().SetActive(false);
    ui.PoliceSlider = &meter;
}

/// The light bar over the meter: red and blue halves that blink together.
void BuildPoliceLight(Object& hud, GameUiController& ui) {
    RectTransform& bar = Widgets::MakeWidget(hud, "PoliceLight");
    bar.Place({0.5f, 1.0f}, {kBadgeRoom * 0.5f, -kPoliceBarDrop - kLightRoom * 0.5f}, {kMeterWidth, kLightHeight});
    CanvasGroup& blink = bar.GameObject().AddComponent<CanvasGroup>();
    blink.SetBlocksRaycasts(false);
    const float half = kMeterWidth * 0.5f - 4.0f;
    Image& red = Widgets::MakeImage(bar.GameObject(), "Red", kRed, kLightHeight * 0.5f);
    red.SetRaycastTarget(false);
    RectTransform::Of(red.GameObject()).Place({0.0f, 0.5f}, {half * 0.5f, 0.0f}, {half, kLightHeight});
    Image& blue = Widgets::MakeImage(bar.GameObject(), "Blue", kBlue, kLightHeight * 0.5f);
    blue.SetRaycastTarget(false);
    RectTransform::Of(blue.GameObject()).Place({1.0f, 0.5f}, {-half * 0.5f, 0.0f}, {half, kLightHeight});
    bar.GameObject().SetActive(false);
    ui.PoliceLight = &blink;
}

/// The warning banner: its panel and icon take the chase's red or the escape's green.
void BuildPoliceWarning(Object& hud, GameUiController& ui) {
    Image& warning = Widgets::MakeImage(hud, "PoliceWarning", kRed, 24.0f);
    warning.SetRaycastTarget(false);
    RectTransform::Of(warning.GameObject()).Place({0.5f, 0.5f}, {0.0f, 230.0f}, {640.0f, 110.0f});
    Image& iconDisc = Widgets::MakeImage(warning.GameObject(), "PoliceWarningIcon", kRed, 40.0f);
    iconDisc.SetOutline(Color::White(), 4.0f);
    iconDisc.SetRaycastTarget(false);
    RectTransform::Of(iconDisc.GameObject()).Place({0.0f, 0.5f}, {70.0f, 0.0f}, {84.0f, 84.0f});
    Text& siren = Widgets::MakeIcon(iconDisc.GameObject(), "Icon", "local_police", 54.0f);
    siren.SetColor(Color::White());
    siren.SetRaycastTarget(false);
    RectTransform::Of(siren.GameObject()).Stretch();
    Text& words = Widgets::MakeText(warning.GameObject(), "PoliceWarningText", "", 52.0f, TextAlign::Center);
    words.SetBold(true);
    words.SetShrinkToFit(true, 26.0f);
    words.SetRaycastTarget(false);
    RectTransform::Of(words.GameObject()).Stretch(130.0f, 20.0f, 10.0f, 10.0f);
    warning.GameObject().SetActive(false);
    ui.PoliceWarning = &warning.GameObject();
    ui.PoliceWarningIcon = &iconDisc;
    ui.PoliceWarningText = &words;
}

void BuildPoliceHud(Scene& scene, GameUiController& ui) {
    Object* hud = HudRoot(scene);
    if (hud == nullptr) return;
    BuildPoliceMeter(*hud, ui);
    BuildPoliceLight(*hud, ui);
    BuildPoliceWarning(*hud, ui);
    if (ui.MiniMapPositionObject) {
        RectTransform& icon = Widgets::MakeWidget(ui.MiniMapPositionObject->GameObject(), "MinimapPoliceIcon");
        icon.SetSizeDelta({44.0f, 44.0f});
        Text& glyph = Widgets::MakeIcon(icon.GameObject(), "Icon", "local_police", 40.0f);
        glyph.SetColor(kRed);
        glyph.SetRaycastTarget(false);
        RectTransform::Of(glyph.GameObject()).Stretch();
        icon.GameObject().SetActive(false);
        ui.MinimapPoliceIcon = &icon;
    }
}

// ---- the police car ----

void AddPoliceWheels(Object& car, PoliceCarControl& police, const CarFitting& body) {
    static constexpr std::array<const char*, 4> kNames = {"FL", "FR", "RL", "RR"};
    const float hang = kSuspensionTravel * (1.0f - kSpring.targetPosition);
    for (std::size_t k = 0; k < 4; ++k) {
        Object& place = Part(car, fmt::format("WheelCollider {}", kNames[k]), body.wheels[k] + Vector3{0, hang, 0});
        WheelCollider& wheel = place.AddComponent<WheelCollider>();
        wheel.SetRadius(body.wheelRadius);
        wheel.SetMass(kWheelMass);
        wheel.SetSuspensionDistance(kSuspensionTravel);
        wheel.SetSuspensionSpring(kSpring);
        // Tyre forces at the height of the centre of mass: the chase's hard pull never rolls the car.
        wheel.SetForceAppPointDistance(kCentreOfMassHeight);
        WheelFrictionCurve sideways = wheel.SidewaysFriction();
        sideways.stiffness = kSidewaysStiffness;
        wheel.SetSidewaysFriction(sideways);
        police.Wheels[k] = &wheel;
    }
    police.WheelTransform = pursuit::AddWheels(car, body);
}

void AddLightBar(Object& car, const CarFitting& body) {
    Object& bar = Part(car, "LightBar", {0.0f, body.size.y + 0.05f, -0.1f});
    Box(bar, "Red", {-0.35f, 0.0f, 0.0f}, {0.62f, 0.14f, 0.3f}, Glow(kRed));
    Box(bar, "Blue", {0.35f, 0.0f, 0.0f}, {0.62f, 0.14f, 0.3f}, Glow(kBlue));
}

PoliceCarControl& BuildPoliceCar(Scene& scene, GameUiController& ui, Object& playerCar) {
    Object& car = scene.CreateObject("PoliceCar");
    car.SetTag("Police");
    car.SetPosition(kPoliceParking);
    const CarFitting body = FitCarBody(car, kPoliceBody, car.Layer());
    AddLightBar(car, body);
    FitChassis(car, body, {kPoliceMass, kPoliceLinearDamping, kPoliceAngularDamping, kCentreOfMassHeight, kBodyFloor});

    PoliceCarControl& police = car.AddComponent<PoliceCarControl>();
    // The chase target rides behind the player car, so the aim point (a few metres ahead of it) sits
    // beside the player's rear quarter: the police car hounds the player without boxing it in from the front.
    Object& target = scene.CreateObject("PoliceTarget", &playerCar);
    target.SetLocalPosition({0.0f, 0.0f, -kTargetBehindPlayer});
    police.Target = &target;
    police.LookAtObject = &Part(car, "LookAt", Vec3::Zero);
    AddPoliceWheels(car, police, body);
    AudioSource& siren = car.AddComponent<AudioSource>();
    siren.spatialBlend = 1.0f;
    siren.minDistance = 6.0f;
    siren.maxDistance = 120.0f;
    police.Siren = &siren;
    // The siren wails for as long as the chase runs.
    AddLoopingSound(scene, car, "Sounds/Police/Siren", 0.6f, 8.0f, 160.0f);
    if (Object* arrow = scene.Find("PlayerArrow", true)) police.miniMapPositionImage = arrow->GetComponent<Graphic>();
    Resources& assets = scene.GetEngine().Assets();
    ui.PoliceHornSound = assets.Load<AudioClip>("Sounds/Police/Horn");
    ui.PoliceActivateSound = assets.Load<AudioClip>("Sounds/Police/Activate");
    return police;
}

// ---- the pursuit helicopter ----

/// A helicopter's look: a body, a glass bubble, the tail boom and fin, skids and crossed blades.
Object& HelicopterModel(Object& parent, const Color& paint, const std::string& name) {
    Object& model = Part(parent, name, Vec3::Zero);
    auto body = Paint(paint);
    auto dark = Paint(Color::Bytes(26, 28, 34));
    Box(model, "Cabin", {0.0f, 0.0f, 0.0f}, {2.2f, 2.0f, 4.2f}, body);
    Box(model, "Glass", {0.0f, 0.25f, 1.9f}, {1.9f, 1.3f, 1.0f}, Paint(Color::Bytes(120, 180, 220)));
    Box(model, "Boom", {0.0f, 0.35f, -4.2f}, {0.45f, 0.45f, 4.6f}, body);
    Box(model, "Fin", {0.0f, 1.0f, -6.3f}, {0.15f, 1.6f, 0.9f}, body);
    Box(model, "SkidLeft", {-0.9f, -1.35f, 0.0f}, {0.12f, 0.12f, 4.0f}, dark);
    Box(model, "SkidRight", {0.9f, -1.35f, 0.0f}, {0.12f, 0.12f, 4.0f}, dark);
    Box(model, "Beacon", {0.0f, -1.05f, 1.4f}, {0.3f, 0.15f, 0.3f}, Glow(kRed));
    return model;
}

Object& Rotor(Object& parent, const Vector3& at, float length, bool tail) {
    Object& rotor = Part(parent, tail ? "TailRotor" : "MainRotor", at);
    auto dark = Paint(Color::Bytes(20, 20, 24));
    const Vector3 blade = tail ? Vector3{0.06f, length, 0.2f} : Vector3{length, 0.06f, 0.3f};
    const Vector3 cross = tail ? Vector3{0.06f, 0.2f, length} : Vector3{0.3f, 0.06f, length};
    Box(rotor, "Blade", Vec3::Zero, blade, dark);
    Box(rotor, "Cross", Vec3::Zero, cross, dark);
    return rotor;
}

void KeepHelicopterToBuildings(Engine& engine) {
    PhysicsWorld& world = PhysicsWorld::Of(engine);
    for (int other = 0; other < 32; ++other)
        world.IgnoreLayerCollision(kHelicopterLayer, other, other != CityLayers::kBuilding);
}

void BuildPursuitHelicopter(Scene& scene, GameUiController& ui, GameControl& control, Object& playerCar) {
    KeepHelicopterToBuildings(scene.GetEngine());
    Object& helicopter = scene.CreateObject("Helicopter");
    helicopter.SetLayer(kHelicopterLayer);
    helicopter.SetPosition({0.0f, 60.0f, 0.0f});
    HelicopterModel(helicopter, Color::Bytes(22, 34, 70), "Model");
    Rotor(helicopter, {0.0f, 1.25f, 0.0f}, 10.0f, false);
    Rotor(helicopter, {0.3f, 1.0f, -6.3f}, 1.8f, true);
    Rigidbody& body = helicopter.AddComponent<Rigidbody>();
    body.SetKinematic(true);
    body.SetUseGravity(false);
    SphereCollider& sense = helicopter.AddComponent<SphereCollider>();
    sense.SetRadius(kHelicopterTrigger);
    sense.SetTrigger(true);
    HelicopterControl& pursuit = helicopter.AddComponent<HelicopterControl>();

    Object& beam = Part(helicopter, "Searchlight", {0.0f, -1.2f, 1.6f});
    Color cone = Color::Bytes(255, 250, 220);
    cone.a = kBeamAlpha;
    auto light = std::make_shared<Material>(Shader::Transparent);
    light->SetMainColor(cone);
    Box(beam, "Beam", {0.0f, 0.0f, 14.0f}, {kBeamWidth, kBeamWidth, 28.0f}, light);
    pursuit.LightHelicopter = &beam;
    pursuit.Target = &playerCar;

    Object& slots = scene.CreateObject("HelicopterSlots");
    for (std::size_t i = 0; i < kHoverSlots.size(); ++i) {
        Object& slot = scene.CreateObject(fmt::format("Slot {}", i), &slots);
        slot.SetLocalPosition(kHoverSlots[i]);
        pursuit.PositionOffsetList.emplace_back(&slot);
    }
    pursuit.PositionOffsetListParent = &slots;
    AddLoopingSound(scene, helicopter, "Sounds/Helicopter/Rotor", 1.0f, 10.0f, 200.0f);
    helicopter.SetActive(false);
    control.Helicopter = &helicopter;

    // The marker over the player: four red corners that face the camera, small enough to see the road through.
    Object& mark = Part(playerCar, "HelicopterTargetImage", {0.0f, kTargetImageHeight, 0.0f});
    auto red = std::make_shared<Material>(Shader::Unlit);
    red->SetMainColor(kRed);
    const float corner = kTargetMarkSize * 0.5f, arm = kTargetMarkSize * 0.3f;
    for (float x : {-1.0f, 1.0f}) {
        for (float y : {-1.0f, 1.0f}) {
            Box(mark, "Across", {x * (corner - arm * 0.5f), y * corner, 0.0f}, {arm, kTargetMarkBar, 0.03f}, red);
            Box(mark, "Down", {x * corner, y * (corner - arm * 0.5f), 0.0f}, {kTargetMarkBar, arm, 0.03f}, red);
        }
    }
    mark.SetActive(false);
    control.HelicopterTargetImage = &mark;
    (void)ui;
}

// ---- the rivals ----

Object& Marker(Object& car, const Color& color) {
    Object& marker = Part(car, "Marker", {0.0f, kMarkerHeight, 0.0f});
    auto glow = Glow(color);
    for (float side : {-1.0f, 1.0f}) {
        Object& half = Part(marker, "Half", Vec3::Zero);
        half.SetLocalEulerAngles({0.0f, 0.0f, side * 40.0f});
        Box(half, "Bar", {side * 0.32f, 0.0f, 0.0f}, {0.75f, 0.16f, 0.05f}, glow);
    }
    return marker;
}

std::vector<std::shared_ptr<Material>> Skins(const CarFitting& body) {
    std::vector<std::shared_ptr<Material>> skins;
    MeshRenderer* shell = body.shell.Get();
    const auto slot = static_cast<std::size_t>(body.paintSlot);
    if (shell == nullptr || slot >= shell->materials.size() || !shell->materials[slot]) return skins;
    for (const Color& colour : kRivalSkins) {
        auto skin = std::make_shared<Material>(*shell->materials[slot]);
        skin->SetColor("_DiffuseColor", colour);
        skins.push_back(skin);
    }
    return skins;
}

AiRacerControl& BuildRival(Scene& scene, int index) {
    Object& rival = scene.CreateObject(fmt::format("AiRacer {}", index));
    rival.SetPosition({static_cast<float>(index) * 8.0f, -400.0f, -1520.0f});
    NavMeshAgent& agent = rival.AddComponent<NavMeshAgent>();
    agent.SetStoppingDistance(0.0f);
    agent.SetAutoBraking(false);
    AiRacerControl& racer = rival.AddComponent<AiRacerControl>();
    racer.AiPlayer = &agent;
    Object& car = Part(rival, "CarObject", Vec3::Zero);
    const CarFitting body = FitCarBody(car, kRivalBodies[static_cast<std::size_t>(index)], car.Layer());
    Rigidbody& rigid = car.AddComponent<Rigidbody>();
    rigid.SetKinematic(true);
    FitShell(car, body, kBodyFloor);
    racer.CarObject = &car;
    racer.AiWheels = pursuit::AddWheels(car, body);
    racer.AiRacerSkins = Skins(body);
    racer.AiCarBodyMesh = body.shell;
    racer.AiCarBodyMaterialSlot = body.paintSlot;
    racer.DistanceParent = &Marker(car, kRivalSkins[static_cast<std::size_t>(index)]);
    racer.groundLayer = CityLayers::Mask(CityLayers::kGround);
    racer.engineSoundSource = &AddEngineLoop(car);
    rival.SetActive(false);
    return racer;
}

/// Each race's grid: the rivals in a column beside the start gate, the player's slot last, on the gate.
/// No rival starts behind the player, whose start a moment after the lights would have him rammed.
void AddRaceSlots(Scene& scene, RacePoint& point) {
    if (point.CheckPoints.empty() || !point.CheckPoints.front()) return;
    const Object& start = *point.CheckPoints.front();
    Object& grid = scene.CreateObject("RacerSpawnPoints", &point.GameObject());
    grid.SetPositionAndRotation(start.Position(), start.Rotation());
    const std::array<Vector3, 4> places = {
        Vector3{-kRivalSlotSide, 0.0f, 0.0f}, Vector3{-kRivalSlotSide, 0.0f, -kRivalSlotBehind},
        Vector3{-kRivalSlotSide, 0.0f, -kRivalSlotBehind * 2.0f}, Vector3{kRivalSlotSide, 0.0f, 0.0f}};
    for (std::size_t i = 0; i < places.size(); ++i) {
        Object& slot = scene.CreateObject(fmt::format("Slot {}", i), &grid);
        slot.SetLocalPosition(places[i] + Vector3{0.0f, 1.0f, -4.0f});
        point.RacerSpawnPoint.emplace_back(&slot);
    }
}

/// The helicopter course starts over its first gate, facing the second; slot 3 is where it starts.
void AddHelicopterSlots(Scene& scene, RacePoint& point) {
    if (point.CheckPoints.size() < 2 || !point.CheckPoints[0] || !point.CheckPoints[1]) return;
    const Vector3 from = point.CheckPoints[0]->Position();
    const Vector3 to = point.CheckPoints[1]->Position();
    Object& grid = scene.CreateObject("RacerSpawnPoints", &point.GameObject());
    grid.SetPositionAndRotation(from - Normalized(to - from) * 12.0f + Vector3{0.0f, kStartHeight, 0.0f},
                                LookRotation(Vector3{to.x - from.x, 0.0f, to.z - from.z}));
    for (int i = 0; i < 4; ++i)
        point.RacerSpawnPoint.emplace_back(&scene.CreateObject(fmt::format("Slot {}", i), &grid));
}

// ---- the offender ----

AiPlayerControl& BuildOffender(Scene& scene) {
    Object& offender = scene.CreateObject("AiPlayer");
    offender.SetPosition({-60.0f, -400.0f, -1520.0f});
    NavMeshAgent& agent = offender.AddComponent<NavMeshAgent>();
    agent.SetAutoBraking(false);
    AiPlayerControl& control = offender.AddComponent<AiPlayerControl>();
    control.AiPlayer = &agent;
    Object& car = Part(offender, "OffenderCar", Vec3::Zero);
    const CarFitting body = FitCarBody(car, kOffenderBody, car.Layer());
    control.AiWheels = pursuit::AddWheels(car, body);
    control.OffenderCar = &car;
    Rigidbody& rigid = offender.AddComponent<Rigidbody>();
    rigid.SetKinematic(true);
    FitShell(offender, body, kBodyFloor);
    control.AiPlayerRB = &rigid;

    Object& label = Part(offender, "DistanceParent", {0.0f, kOffenderLabelHeight, 0.0f});
    Object& words = Part(label, "DistanceText", Vec3::Zero);
    // The label's parent turns its forward to the camera, and text reads from the side it faces away from.
    words.SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
    TextMesh& text = words.AddComponent<TextMesh>();
    text.characterSize = 0.6f;
    text.emissive = true;
    text.SetColor(Color::White());
    control.DistanceText = &text;
    control.DistanceParent = &label;
    Object& guilty = Marker(label, kRed);
    guilty.SetLocalPosition({0.0f, -0.8f, 0.0f});
    control.OffenderProfile = &guilty;
    Object& friendly = Marker(label, Color::Bytes(80, 220, 255));
    friendly.SetLocalPosition({0.0f, -0.8f, 0.0f});
    control.FriendProfile = &friendly;
    Object& lock = Part(offender, "TargetLockAi", {0.0f, 0.05f, 0.0f});
    for (int side = 0; side < 4; ++side) {
        Object& arm = Part(lock, "Arm", Vec3::Zero);
        arm.SetLocalEulerAngles({0.0f, 90.0f * static_cast<float>(side), 0.0f});
        Box(arm, "Bar", {0.0f, 0.0f, body.size.z * 0.5f + 0.8f}, {body.size.x + 1.2f, 0.05f, 0.25f}, Glow(kRed));
    }
    lock.SetActive(false);
    control.TargetLockAi = &lock;
    control.engineSoundSource = &AddEngineLoop(offender);

    Object& anchor = scene.CreateObject("EscortFollowParent");
    Object& escort = scene.CreateObject("EscortFollow", &anchor);
    escort.SetLocalPosition({4.0f, 0.0f, 44.0f});
    scene.CreateObject("EscortRespawn", &anchor).SetLocalPosition(kEscortRespawn);
    control.EscortFollowParent = &anchor;
    control.EscortFollow = &escort;
    return control;
}

// ---- the player's helicopter ----

JoystickUI& Stick(Object& canvas, const std::string& name, const Vector2& anchor, const Vector2& at,
                  const std::string& icon) {
    Image& ring = Widgets::MakeImage(canvas, name, Color{1.0f, 1.0f, 1.0f, 0.16f}, kStickRing * 0.5f);
    ring.SetOutline(Color{1.0f, 1.0f, 1.0f, 0.4f}, 3.0f);
    RectTransform::Of(ring.GameObject()).Place(anchor, at, Vector2(kStickRing));
    Text& glyph = Widgets::MakeIcon(ring.GameObject(), "Icon", icon, 64.0f);
    glyph.SetColor(Color{1.0f, 1.0f, 1.0f, 0.35f});
    glyph.SetRaycastTarget(false);
    RectTransform::Of(glyph.GameObject()).Stretch();
    Image& knob = Widgets::MakeImage(ring.GameObject(), "Knob", Color{1.0f, 1.0f, 1.0f, 0.8f}, kStickKnob * 0.5f);
    RectTransform::Of(knob.GameObject()).SetSize(Vector2(kStickKnob));
    Object& holder = Part(canvas, name + "Control", Vec3::Zero);
    JoystickUI& stick = holder.AddComponent<JoystickUI>();
    stick.joystickImage = &knob;
    stick.joystickArkaplanImage = &ring;
    stick.hareketAlaniYaricap(kStickTravel);
    return stick;
}

void BuildPlayerHelicopter(Scene& scene, GameUiController& ui) {
    Object& helicopter = scene.CreateObject("HelicopterPlayer");
    helicopter.SetPosition({0.0f, -300.0f, -1400.0f});
    HelicopterModel(helicopter, Color::Bytes(240, 160, 20), "Model");
    Rigidbody& body = helicopter.AddComponent<Rigidbody>();
    body.SetMass(kHelicopterMass);
    body.SetUseGravity(false);
    body.SetAngularDamping(10.0f);
    BoxCollider& hull = helicopter.AddComponent<BoxCollider>();
    hull.SetSize({2.2f, 2.8f, 4.2f});
    HelicopterPlayerControl& control = helicopter.AddComponent<HelicopterPlayerControl>();
    control.HelicopterRigidbody = &body;
    control.EnginePower = kEnginePower;
    control.MainRotor = &Rotor(helicopter, {0.0f, 1.25f, 0.0f}, 10.0f, false);
    control.TailRotor = &Rotor(helicopter, {0.3f, 1.0f, -6.3f}, 1.8f, true);
    AudioSource& sound = helicopter.AddComponent<AudioSource>();
    sound.clip = scene.GetEngine().Assets().Load<AudioClip>("Sounds/Helicopter/Rotor");
    sound.loop = true;
    sound.playOnAwake = true;
    sound.volume = 0.0f;
    control.HelicopterSound = &sound;

    Object& rig = scene.CreateObject("HelicopterCamera");
    Object& eye = Part(rig, "Camera", kCameraOffset);
    eye.SetLocalEulerAngles({kCameraPitch, 0.0f, 0.0f});
    Camera& camera = eye.AddComponent<Camera>();
    camera.backgroundColor = Color::Bytes(8, 12, 38);
    control.FollowCamera = &rig;

    Canvas& sticks = Widgets::MakeCanvas(scene, "UI_HelicopterController", 5);
    control.LeftJoystick =
        &Stick(sticks.GameObject(), "LeftStick", {0.0f, 0.0f}, {kStickInset, kStickHeight}, "flight");
    control.RightJoystick =
        &Stick(sticks.GameObject(), "RightStick", {1.0f, 0.0f}, {-kStickInset, kStickHeight}, "height");

    helicopter.SetActive(false);
    rig.SetActive(false);
    sticks.GameObject().SetActive(false);
    ui.HelicopterPlayer = &helicopter;
    ui.HelicopterCamera = &rig;
    ui.UI_HelicopterController = &sticks.GameObject();
}
}  // namespace

void BuildPursuit(Scene& scene, GameUiController& ui, GameControl& control, Object& playerCar) {
    BuildPoliceHud(scene, ui);
    BuildPoliceCar(scene, ui, playerCar);
    BuildPursuitHelicopter(scene, ui, control, playerCar);
    for (int i = 0; i < static_cast<int>(kRivalBodies.size()); ++i) control.RacerAi.emplace_back(&BuildRival(scene, i));
    for (RacePoint* point : scene.FindAll<RacePoint>(true)) {
        if (point->RacePointMode == RacePoint::Mode::Sprint || point->RacePointMode == RacePoint::Mode::Circuit)
            AddRaceSlots(scene, *point);
        else if (point->RacePointMode == RacePoint::Mode::Helicopter)
            AddHelicopterSlots(scene, *point);
    }
    BuildOffender(scene);
    BuildPlayerHelicopter(scene, ui);
}

}  // namespace skarveld
