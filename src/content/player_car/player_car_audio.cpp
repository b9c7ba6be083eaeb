/*
 * Fits a pair of engine sounds to each body the builder spawns and shows rain on the glass while
 * the camera is in first person. The spawn event runs Fit, which maps the car code through a
 * silhouette to an engine character, creates the outside and cabin sounds under the body, stores
 * them in its CarInfo and then calls Init on the link. If the link has no vehicleControl after
 * that, OnUpdate repeats Init each frame until it has one. AddWindshieldRain works apart from this
 * and looks up the car's Rigidbody, which has to be there already.
 */
#include "content/player_car/player_car_audio.h"

#include <memory>
#include <string>
#include <vector>

#include "car/car_and_upgrades.h"
#include "car/car_info.h"
#include "car/engine_sound_link.h"
#include "car/muffler_random.h"
#include "car/shifting_sound_random.h"
#include "car/turbo_charger.h"
#include "car/windshield_frustum_and_tiling.h"
#include "car/windshield_rain_controller.h"
#include "content/sounds/engine_sounds.h"
#include "content/vehicles/car_catalogue.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/engine_sound.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/engine.h"
#include "platform/vehicle/chase_camera.h"

namespace skarveld {
namespace {

constexpr float kExteriorMinDistance = 4.0f;     // m: the chase view hears the engine at full strength
constexpr float kExteriorMaxDistance = 80.0f;    // m
constexpr float kExhaustCracklePlayTime = 0.7f;  // s: a short burst rather than a long rattle
constexpr float kCrackleVolume = 0.55f;
constexpr float kShiftVolume = 0.7f;
constexpr float kTurboVolume = 0.6f;
constexpr float kRainDistance = 0.5f;  // m before the eye: inside the glass, beyond the near clip
const char* const kExteriorName = "EngineSound_Exterior";
const char* const kInteriorName = "EngineSound_Interior";

// The motorcycle flag wins over the silhouette. Silhouettes not listed, Hatchback among them, fall
// to SmallFour, so a new one gets a small engine until it is given a case.
EngineCharacter CharacterOf(Silhouette silhouette, bool motorcycle) {
    if (motorcycle) return EngineCharacter::Motorcycle;
    switch (silhouette) {
        case Silhouette::Muscle:
        case Silhouette::Pickup:
        case Silhouette::Police: return EngineCharacter::MuscleV8;
        case Silhouette::Supercar:
        case Silhouette::Roadster:
        case Silhouette::Tuner: return EngineCharacter::Supercar;
        case Silhouette::Van:
        case Silhouette::Suv:
        case Silhouette::PoliceSuv: return EngineCharacter::DieselTruck;
        default: return EngineCharacter::SmallFour;
    }
}

std::vector<ClipRef> Clips(Resources& assets, const std::vector<std::string>& paths) {
    std::vector<ClipRef> clips;
    clips.reserve(paths.size());
    for (const std::string& path : paths) clips.push_back(assets.Load<AudioClip>(path));
    return clips;
}

/// Hangs the add-ons under one engine sound; the exterior one carries them all, as the cabin hears
/// the exhaust and turbo through the engine loops it already has.
void AddAddOns(Scene& scene, EngineSound& sound, Resources& assets, bool turbo) {
    Object& crackle = scene.CreateObject("Muffler", &sound.GameObject());
    MufflerRandom& muffler = crackle.AddComponent<MufflerRandom>();
    muffler.masterVolume = kCrackleVolume;
    muffler.playTime = kExhaustCracklePlayTime;
    muffler.onClip = Clips(assets, {"Sounds/Exhaust/CrackleOn0", "Sounds/Exhaust/CrackleOn1"});
    muffler.offClip =
        Clips(assets, {"Sounds/Exhaust/CrackleOff0", "Sounds/Exhaust/CrackleOff1", "Sounds/Exhaust/CrackleOff2"});
    // Pops come when the engine is revved, not at idle.
    muffler.mufflerOnVolCurve = AudioCurve{{0.0f, 0.0f}, {0.45f, 0.0f}, {0.8f, 0.6f}, {1.0f, 1.0f}};
    // The off clips come in lower and stronger than the on clips: this curve has 0.8 at 0.7, while
    // the on curve has only 0.6 at 0.8.
    muffler.mufflerOffVolCurve = AudioCurve{{0.0f, 0.0f}, {0.35f, 0.0f}, {0.7f, 0.8f}, {1.0f, 1.0f}};

    Object& gearbox = scene.CreateObject("Shifting", &sound.GameObject());
    ShiftingSoundRandom& shift = gearbox.AddComponent<ShiftingSoundRandom>();
    shift.masterVolume = kShiftVolume;
    shift.shiftingSoundClips = Clips(assets, {"Sounds/Shift/0", "Sounds/Shift/1", "Sounds/Shift/2"});

    // The turbo comes last so that this return drops it alone; muffler and gearbox are fitted to
    // every engine built here.
    if (!turbo) return;
    Object& charger = scene.CreateObject("Turbo", &sound.GameObject());
    TurboCharger& turboCharger = charger.AddComponent<TurboCharger>();
    turboCharger.masterVolume = kTurboVolume;
    turboCharger.turboLoopClip = assets.Load<AudioClip>("Sounds/Turbo/Spool");
    turboCharger.maxRpmLoopClip = assets.Load<AudioClip>("Sounds/Turbo/MaxRpm");
    turboCharger.shortShotClips = Clips(assets, {"Sounds/Turbo/BlowOffShort0", "Sounds/Turbo/BlowOffShort1"});
    turboCharger.longShotClips = Clips(assets, {"Sounds/Turbo/BlowOffLong0", "Sounds/Turbo/BlowOffLong1"});
    turboCharger.chargerVolCurve = AudioCurve{{0.0f, 0.0f}, {0.3f, 0.15f}, {1.0f, 1.0f}};
}

EngineSound& MakeEngineSound(Scene& scene, Object& body, const char* name, EngineCharacter character, bool interior) {
    Object& holder = scene.CreateObject(name, &body);
    EngineSound& sound = holder.AddComponent<EngineSound>();
    // Runs before the blend and distance settings below, so those have the last word whatever the
    // shared set-up writes.
    SetUpEngineSound(sound, scene.GetEngine().Assets(), character, interior);
    if (interior) {
        sound.spatialBlend = 0.0f;  // the cabin sound is all around the driver
    } else {
        sound.spatialBlend = 1.0f;
        sound.minDistance = kExteriorMinDistance;
        sound.maxDistance = kExteriorMaxDistance;
    }
    return sound;
}

/// Fits the engine sounds to each new body and hands them to the link.
class PlayerCarAudio final : public Component {
public:
    Ref<CarAndUpgrades> builder;
    EngineSoundLink* link = nullptr;
    std::vector<Silhouette> silhouettes;  ///< By car code.

private:
    // Fit is reached only through this event, so builder must be set before this runs, and the
    // body must spawn after it.
    void OnAwake() override {
        builder->OnCarBodyPrefabSpawn.AddListener([this]() { Fit(); });
    }

    void Fit() {
        CarInfo* info = builder->SelectedCarInfo.Get();
        if (info == nullptr) return;
        // A body that already lists sounds keeps them, which prevents a second pair on it; the
        // link is still initialised again below.
        if (info->engineSounds.empty()) {
            const int code = builder->SelectedCarNo;
            // The range is checked on the signed code before the cast, as -1 would turn into a
            // huge index. A code outside the table counts as a Hatchback, which gives SmallFour
            // and therefore a turbo.
            const Silhouette silhouette = code >= 0 && code < static_cast<int>(silhouettes.size())
                                              ? silhouettes[static_cast<std::size_t>(code)]
                                              : Silhouette::Hatchback;
            const EngineCharacter character = CharacterOf(silhouette, info->isMotorcycle);
            Scene& scene = GameObject().GetScene();
            Resources& assets = GetEngine().Assets();
            // MuscleV8 and Motorcycle go without, so a Pickup has crackle and gear clunks but no
            // turbo object.
            const bool turbo = character == EngineCharacter::SmallFour || character == EngineCharacter::Supercar ||
                               character == EngineCharacter::DieselTruck;
            EngineSound& outside = MakeEngineSound(scene, info->GameObject(), kExteriorName, character, false);
            EngineSound& cabin = MakeEngineSound(scene, info->GameObject(), kInteriorName, character, true);
            AddAddOns(scene, outside, assets, turbo);
            cabin.GameObject().SetActive(false);
            // Outside first, cabin second. The list is filled before Init, so the new body's
            // sounds are in place when the link binds.
            info->engineSounds = {&outside, &cabin};
        }
        link->Init();
        // The first body is built before the driving assistant has found its controller; bind again
        // once it has.
        unbound_ = link->vehicleControl == nullptr;
    }

    // Costs a single test per frame once bound. Until then Init runs every frame, so it must bear
    // being called repeatedly.
    void OnUpdate() override {
        if (!unbound_) return;
        link->Init();
        unbound_ = link->vehicleControl == nullptr;
    }

    bool unbound_ = false;
};

/// The rain is seen only from the hood, where the glass is in view.
class HoodRainSwitch final : public Component {
public:
    ChaseCamera* camera = nullptr;
    Ref<Object> rain;

private:
    // Runs after the ordinary updates, so a camera mode changed in them shows in the same frame.
    // SetActive is called only when the state differs.
    void OnLateUpdate() override {
        if (camera == nullptr || !rain) return;
        const bool hood = camera->Mode() == CameraMode::FirstPerson;
        if (rain->ActiveSelf() != hood) rain->SetActive(hood);
    }
};

}  // namespace

// The catalogue is needed only here: its silhouettes are copied in code order, so that the index
// in the vector is the car code.
void AddPlayerCarAudio(Scene& scene, Object& car, CarAndUpgrades& builder) {
    PlayerCarAudio& audio = car.AddComponent<PlayerCarAudio>();
    audio.builder = &builder;
    audio.link = &car.AddComponent<EngineSoundLink>();
    const CarCatalogue catalogue = CarCatalogue::Load(scene.GetEngine().Application().contentFolder);
    for (int code = 0; code < CarParts::kCarCount; ++code) audio.silhouettes.push_back(catalogue.Car(code).silhouette);
}

void AddWindshieldRain(Object& car, ChaseCamera& camera) {
    Object& rain = car.GetScene().CreateObject("WindshieldRain", &camera.GameObject());
    auto material = std::make_shared<Material>(Shader::WindshieldRain, "WindshieldRain");
    rain.AddComponent<MeshRenderer>(std::make_shared<Mesh>(Mesh::Quad(1.0f, 1.0f)), material);
    WindshieldFrustumAndTiling& fit = rain.AddComponent<WindshieldFrustumAndTiling>();
    fit.distanceFromCamera = kRainDistance;
    WindshieldRainController& drops = rain.AddComponent<WindshieldRainController>();
    drops.windshieldRenderer = rain.GetComponent<MeshRenderer>();
    drops.carRigidbody = car.GetComponent<Rigidbody>();
    // Sits on the car and not on the rain object, because it has to keep running while the rain is
    // inactive in order to switch it back on.
    HoodRainSwitch& hood = car.AddComponent<HoodRainSwitch>();
    hood.camera = &camera;
    hood.rain = &rain;
    rain.SetActive(false);
}

}  // namespace skarveld
