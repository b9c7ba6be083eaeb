/*
 * Builds the selected car's body from a template and dresses it with the look saved for that car
 * number. OnStart opens the body first, because that sets SelectedCarNo and SelectedCarInfo, which
 * the saved keys and the later steps depend on. Body paint and skins share one material slot,
 * reached through PaintSlot and SetPaintSlot, while colours come from the palette through
 * PaletteColor. OpenSelectedCar places the body and wheel units but does not paint or fit parts
 * itself. Between calls, OnUpdate keeps the brake trail objects on the body's anchors and drives
 * the cycling smoke.
 */
#include "car/car_and_upgrades.h"

#include <algorithm>

#include "car/car_info.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/text_mesh.h"
#include "platform/scene/engine.h"
#include "platform/scene/resources.h"
#include "platform/system/log.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/wheel_unit.h"
#include "platform/widgets/canvas.h"
#include "save/save_keys.h"
#include "save/save_manager.h"
#include "ui/game_ui_controller.h"

namespace skarveld {

namespace {
// One table serves both axles: three front steps times three rear steps give the nine camber
// items.
constexpr float kCamberSteps[3] = {0.0f, 8.0f, 18.0f};  // degrees
constexpr float kCityNeonLift = 0.1f;                   // m, the neon rides higher out of the garage view
constexpr float kSmokeBlendRate = 6.0f;                 // 1/s toward the next cycling colour
// The timer has to pass 1, so a hue lasts a little over a quarter of a second.
constexpr float kSmokeCycleRate = 4.0f;                 // timer units a second; a new colour past 1
// The palette needs at least this many entries; a shorter one makes CheckedIndex log an error and
// show entry 0 for the missing hues.
constexpr int kCyclingHues = 8;                         // the smoke cycles through palette entries 0..7
}  // namespace

// ---- body-built event ----

int CarAndUpgrades::BodyBuiltEvent::AddListener(std::function<void()> listener) {
    // The listener is stored under the same number that is then returned, starting at 1, and later
    // calls count on from there even after removals.
    listeners_.emplace_back(nextId_, std::move(listener));
    return nextId_++;
}

void CarAndUpgrades::BodyBuiltEvent::RemoveListener(int id) {
    // An id that is not in the list removes nothing.
    std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

void CarAndUpgrades::BodyBuiltEvent::Invoke() const {
    // Because the copy is walked, a listener removed during the pass is still called this time,
    // and one added during it waits for the next Invoke.
    const auto listeners = listeners_;  // a listener may add or remove listeners
    for (const auto& [id, listener] : listeners) listener();
}

// ---- start and frame ----

void CarAndUpgrades::OnStart() {
    // The working selection is overwritten before it is read, so a different car left in
    // kSelectedCar does not survive a start.
    SaveManager::SetInt(SaveKeys::kSelectedCar, SaveManager::GetInt(SaveKeys::kRealSelectedCar, 0));
    OpenSelectedCar(SaveManager::GetInt(SaveKeys::kSelectedCar, 0));
    PlateOpen();
    // Read back after opening instead of taken from the save: if the saved car has no template,
    // car 0 is shown and the look saved for car 0 must go with it.
    const int n = SelectedCarNo;
    // Paint and skin fill the same material slot, so one of them is applied, with nonzero choosing
    // the skin.
    if (SaveManager::GetInt(SaveKeys::PaintOrSkin(n), 0) != 0) {
        SkinSet(SaveManager::GetInt(SaveKeys::Skin(n), 0));
    } else {
        BodyPaint(SaveManager::GetInt(SaveKeys::Paint(n), 0));
    }
    // Wheels need the opened body's data sheet for their scale and for the motorcycle flag.
    WheelOpen(SaveManager::GetInt(SaveKeys::Wheel(n), 0));
    CamberSet(SaveManager::GetInt(SaveKeys::Camber(n), 0));
    SpoilerOpen(SaveManager::GetInt(SaveKeys::Spoiler(n), 0));
    NeonOpen(SaveManager::GetInt(SaveKeys::Neon(n), 0));
    WindowPaint(SaveManager::GetInt(SaveKeys::Window(n), 0));
    SmokePaint(SaveManager::GetInt(SaveKeys::Smoke(n), 0));
}

void CarAndUpgrades::OnUpdate() {
    FollowBrakeTrails();
    if (ColorfulSmoke) CycleSmokeColour(Time().deltaTime);
}

void CarAndUpgrades::FollowBrakeTrails() {
    // World positions are copied each frame, so the trail objects need not hang under the body,
    // which is destroyed when another car opens. Each side is handled separately, so a body with
    // one anchor still moves that one.
    CarInfo* info = SelectedCarInfo.Get();
    if (info == nullptr) return;
    if (BrakeTrialLeftTransform && info->BrakeTrailLeft)
        BrakeTrialLeftTransform->SetPosition(info->BrakeTrailLeft->Position());
    if (BrakeTrialRightTransform && info->BrakeTrailRight)
        BrakeTrialRightTransform->SetPosition(info->BrakeTrailRight->Position());
}

void CarAndUpgrades::CycleSmokeColour(float dt) {
    if (!SmokeMaterial) return;
    // The blend starts from the colour now in the material, so SmokePaint can change it and the
    // cycle carries on from there. The clamp matters on long frames: from 1/6 s up the colour
    // lands exactly on its target and does not overshoot.
    const Color current = SmokeMaterial->GetColor("_EmissionColor", Color::Black());
    SmokeMaterial->SetColor("_EmissionColor", Lerp(current, PaletteColor(ColorfulSmokeIndex, "smoke colour"),
                                                   Mathf::Clamp01(kSmokeBlendRate * dt)));
    // The timer is tested before it is advanced. With 0.02 s frames it gains 0.08 each time,
    // reaches 1.04 on the 13th frame, and the 14th switches the hue.
    if (SmokeColorChangeTimer > 1.0f) {
        ColorfulSmokeIndex = ColorfulSmokeIndex + 1 >= kCyclingHues ? 0 : ColorfulSmokeIndex + 1;
        SmokeColorChangeTimer = 0.0f;
    } else {
        SmokeColorChangeTimer += kSmokeCycleRate * dt;
    }
}

// ---- checks ----

int CarAndUpgrades::CheckedIndex(int index, int count, const char* what) {
    // With a count of 0 this still returns 0, so callers must rule out an empty list first, as
    // PaletteColor and NeonOpen do.
    if (index >= 0 && index < count) return index;
    Log::Error("[CarAndUpgrades] {} {} does not exist; showing {} 0", what, index, what);
    return 0;
}

Color CarAndUpgrades::PaletteColor(int index, const char* what) const {
    if (CarBodyColor.empty()) {
        Log::Error("[CarAndUpgrades] the palette is empty");
        return Color::White();
    }
    return CarBodyColor[static_cast<std::size_t>(CheckedIndex(index, static_cast<int>(CarBodyColor.size()), what))];
}

// ---- the body ----

void CarAndUpgrades::OpenSelectedCar(int carNo) {
    Resources& assets = GetEngine().Assets();
    // The template is looked up before the old body is destroyed. If car 0 is missing too, the old
    // body, SelectedCarNo and the data sheet all stay as they were.
    const Template* recipe = assets.FindTemplate(CarParts::CarPath(carNo));
    if (recipe == nullptr) {
        Log::Error("[CarAndUpgrades] car {} does not exist; showing car 0", carNo);
        carNo = 0;
        recipe = assets.FindTemplate(CarParts::CarPath(0));
        if (recipe == nullptr) return;
    }
    SelectedCarNo = carNo;
    if (CarBodyObj) CarBodyObj->Destroy();

    Object& body = GetEngine().Instantiate(*recipe, BodyParent.Get());
    CarBodyObj = &body;
    CarInfo* info = body.GetComponent<CarInfo>();
    // Stored even when null, so later operations find no data sheet instead of one belonging to
    // the destroyed body. They check for null and skip what depends on it.
    SelectedCarInfo = info;
    if (info == nullptr) {
        Log::Error("[CarAndUpgrades] car {} has no data sheet", carNo);
        return;
    }
    body.SetLocalPosition(info->BodyPos);
    body.SetLocalRotation(Identity());
    body.SetLocalScale(info->BodyScale);

    // Must keep the order of the per-wheel arrays: front-left, front-right, rear-left, rear-right.
    const Vector3 wheelPositions[kWheelCount] = {info->FLWheelPosition, info->FRWheelPosition, info->RLWheelPosition,
                                                 info->RRWheelPosition};
    for (int k = 0; k < kWheelCount; ++k) {
        if (Object* unit = WheelCollider[static_cast<std::size_t>(k)].Get()) {
            unit->SetLocalPosition(wheelPositions[k]);
            unit->SetLocalScale(info->WheelScale);
        }
    }
    ResizeColliderScale();
    // The hood view sits where this body's bonnet meets its windscreen.
    VehicleController* controller = GameObject().GetComponentInParent<VehicleController>();
    if (Object* hood = controller != nullptr ? controller->hoodCameraAnchor.Get() : nullptr) {
        hood->SetLocalPosition(info->HoodCameraPosition);
    }
    // Comes last, so listeners find the new body, its data sheet and the wheel units already in
    // place. The early returns above leave without calling them.
    OnCarBodyPrefabSpawn.Invoke();
}

void CarAndUpgrades::ResizeColliderScale() {
    if (ChassisCollider && SelectedCarInfo) ChassisCollider->SetLocalScale(SelectedCarInfo->CarColliderScale);
}

Material* CarAndUpgrades::PaintSlot() const {
    CarInfo* info = SelectedCarInfo.Get();
    if (info == nullptr || !info->BodyMesh) return nullptr;
    auto& materials = info->BodyMesh->materials;
    const auto slot = static_cast<std::size_t>(info->BodyMatIndex);
    // The pointer is borrowed from the mesh's list and holds until that slot is given another
    // material. A slot past the end yields null.
    return slot < materials.size() ? materials[slot].get() : nullptr;
}

void CarAndUpgrades::SetPaintSlot(std::shared_ptr<Material> material) {
    CarInfo* info = SelectedCarInfo.Get();
    // A null material leaves the slot untouched, for instance when no animated material is set.
    if (info == nullptr || !info->BodyMesh || !material) return;
    auto& materials = info->BodyMesh->materials;
    const auto slot = static_cast<std::size_t>(info->BodyMatIndex);
    // Growing fills the gap with empty entries: slot 2 in a list of one gives three entries, with
    // entry 1 null.
    if (slot >= materials.size()) materials.resize(slot + 1);
    materials[slot] = std::move(material);
    TempBodyMaterials = materials;
}

void CarAndUpgrades::PlateOpen() {
    CarInfo* info = SelectedCarInfo.Get();
    if (PlateObj && info != nullptr && info->PlatePosition) {
        const Object& anchor = *info->PlatePosition;
        // Pose is copied in world space but scale in local space, so plate and anchor match in
        // size when their parents are scaled alike.
        PlateObj->SetPositionAndRotation(anchor.Position(), anchor.Rotation());
        PlateObj->SetLocalScale(anchor.LocalScale());
    }
    if (PlateText) PlateText->SetText(SaveManager::GetString(SaveKeys::kPlate, ""));
}

// ---- paint and skins ----

void CarAndUpgrades::BodyPaint(int ColorIndex) {
    CarInfo* info = SelectedCarInfo.Get();
    if (info != nullptr && !info->isSpecialCar && BodyMaterial) {
        // Each call paints a fresh copy, so the shared BodyMaterial keeps its own colour and
        // texture for the next one.
        auto paint = std::make_shared<Material>(*BodyMaterial);
        paint->SetColor("_DiffuseColor", PaletteColor(ColorIndex, "paint"));
        paint->SetTexture("_DiffuseMap", nullptr);
        SetPaintSlot(std::move(paint));
    }
    // Runs for special cars as well: they keep their own material but still need the right
    // reflections. It must follow SetPaintSlot, since the new material has not yet been given the
    // current map.
    CarReflectionMapChange();
}

void CarAndUpgrades::SkinSet(int SkinIndex) {
    CarInfo* info = SelectedCarInfo.Get();
    if (info != nullptr && !info->isSpecialCar) {
        const int skin = CheckedIndex(SkinIndex, CarParts::kSkinCount, "skin");
        if (skin == kAnimatedSkin) {
            // The animated material is put in uncopied, so the reflection map set below is written
            // into the shared object. SelectedBodySkin keeps its earlier value here.
            SetPaintSlot(Animated_BodyMaterial);
        } else if (BodyMaterial) {
            auto paint = std::make_shared<Material>(*BodyMaterial);
            std::shared_ptr<Texture> texture = SkinTexture(skin);
            paint->SetColor("_DiffuseColor", PaletteColor(kSkinTint, "skin tint"));
            paint->SetTexture("_DiffuseMap", texture);
            SelectedBodySkin = texture;
            SetPaintSlot(std::move(paint));
        }
    }
    CarReflectionMapChange();
}

std::shared_ptr<Texture> CarAndUpgrades::SkinTexture(int index) {
    // A hit counts even when the stored texture is null, unlike in the wheel and spoiler template
    // caches.
    if (auto cached = skinCache.find(index); cached != skinCache.end()) return cached->second;
    // A missing texture is remembered as missing too, so it is looked for once.
    std::shared_ptr<Texture> texture = GetEngine().Assets().Load<Texture>(CarParts::SkinPath(index));
    skinCache[index] = texture;
    return texture;
}

void CarAndUpgrades::ReadGarageView() {
    GameUiController* ui = gameUiController.Get();
    if (ui == nullptr) return;  // without an interface the builder keeps the view it was given
    // These are snapshots taken when reflections or neon are refreshed, not followed each frame.
    IsPlayerInGarage = ui->IsPlayerInGarage;
    GarageCanvasAlpha = ui->GarageCanvas ? ui->GarageCanvas->Alpha() : 0.0f;
    CarCubemap = ui->GameCubemap;
    GarageCubemap = ui->GarageCubemap;
}

void CarAndUpgrades::CarReflectionMapChange() {
    // The view is read at this moment, so the map has to be refreshed again after the player
    // enters or leaves the garage.
    ReadGarageView();
    if (Material* paint = PaintSlot())
        paint->SetCubemap("_ReflectionMap", IsPlayerInGarage ? GarageCubemap : CarCubemap);
}

void CarAndUpgrades::WindowPaint(int WindowIndex) {
    CarInfo* info = SelectedCarInfo.Get();
    if (info == nullptr || info->isSpecialCar || !WindowMaterial || !info->BodyMesh) return;
    Color tint = PaletteColor(WindowIndex, "window tint");
    // The palette supplies just red, green and blue here; its alpha is dropped.
    tint.a = 0.0f;
    // The one shared window material is recoloured in place, so whatever else uses it changes too.
    WindowMaterial->SetColor("_Color", tint);
    auto& materials = info->BodyMesh->materials;
    const auto slot = static_cast<std::size_t>(info->WindowMatIndex);
    if (slot >= materials.size()) materials.resize(slot + 1);
    materials[slot] = WindowMaterial;
}

void CarAndUpgrades::SmokePaint(int SmokeIndex) {
    // Item 10 turns cycling on, and palette entry 10 is the colour the blend starts from. The hue
    // index and timer are not reset, so the cycle resumes where it stopped.
    ColorfulSmoke = SmokeIndex == kColorfulSmoke;
    if (SmokeMaterial) SmokeMaterial->SetColor("_EmissionColor", PaletteColor(SmokeIndex, "smoke colour"));
}

void CarAndUpgrades::WheelPaint(int WheelPaintIndex) {
    if (WheelPaintMaterial) WheelPaintMaterial->SetColor("_Color", PaletteColor(WheelPaintIndex, "wheel paint"));
}

void CarAndUpgrades::SpoilerPaint(int SpoilerPaintIndex) {
    if (SpoilerPaintMaterial)
        SpoilerPaintMaterial->SetColor("_Color", PaletteColor(SpoilerPaintIndex, "spoiler paint"));
}

// ---- wheels and camber ----

const Template* CarAndUpgrades::WheelTemplate(int index) {
    // A stored null is not a hit, so a missing template is looked up again on the next call.
    if (auto cached = wheelPrefabCache.find(index); cached != wheelPrefabCache.end() && cached->second != nullptr)
        return cached->second;
    const Template* recipe = GetEngine().Assets().FindTemplate(CarParts::WheelPath(index));
    wheelPrefabCache[index] = recipe;
    return recipe;
}

void CarAndUpgrades::WheelOpen(int WheelIndex) {
    // CarParts::kWheelCount is the 61 wheel models; the unqualified kWheelCount in the loop is the
    // four wheels of the vehicle.
    const int wheel = CheckedIndex(WheelIndex, CarParts::kWheelCount, "wheel");
    const bool motorcycle = SelectedCarInfo && SelectedCarInfo->isMotorcycle;
    for (int k = 0; k < kWheelCount; ++k) {
        const auto at = static_cast<std::size_t>(k);
        // The old model goes before the new one is looked up, so a missing template leaves the
        // wheel bare.
        if (OpenedWheelObject[at]) OpenedWheelObject[at]->Destroy();
        OpenedWheelObject[at].Reset();
        Object* model = WheelModels[at].Get();
        if (model != nullptr) {
            if (motorcycle) {
                model->SetActive(false);
            } else if (const Template* recipe = WheelTemplate(wheel)) {
                model->SetActive(true);
                // Read before the new copy joins the same parent, so the copy's own scale cannot
                // be picked up. The copy then takes this scale under a parent scaled by
                // WheelScale: 0.5 under 1.2 shows as 0.6.
                const Vector3 original = model->ChildCount() > 0 ? model->Child(0)->LocalScale() : Vec3::One;
                Object& copy = GetEngine().Instantiate(*recipe, model);
                const bool right = k == 1 || k == 3;
                copy.SetLocalPosition(Vec3::Zero);
                copy.SetLocalEulerAngles({0.0f, right ? 180.0f : 0.0f, 0.0f});
                if (SelectedCarInfo) model->SetLocalScale(SelectedCarInfo->WheelScale);
                copy.SetLocalScale(original);
                OpenedWheelObject[at] = &copy;
            }
        }
        // Done even without a wheel model, because the motorcycle flag may have changed with the
        // body.
        RefreshWheelEffects(k);
    }
}

void CarAndUpgrades::RefreshWheelEffects(int wheel) {
    Object* unit = WheelCollider[static_cast<std::size_t>(wheel)].Get();
    if (unit == nullptr) return;
    const bool motorcycle = SelectedCarInfo && SelectedCarInfo->isMotorcycle;
    // On a motorcycle the tyre effects sit on the car's centre line.
    const Vector3 offset = motorcycle ? Vector3{-unit->LocalPosition().x, 0.0f, 0.0f} : Vec3::Zero;
    // A unit at x = -0.4 gets effects at x = 0.4 in its own space, which cancel out when the unit
    // is unrotated and unscaled. For other cars the zero undoes an earlier motorcycle offset.
    for (Object* effect : unit->Children()) effect->SetLocalPosition(offset);
}

// Reads the item as two base-3 digits, front first: item 5 is 1 and 2, so 8 degrees in front and
// 18 at the rear. There is no range check here; the item must be 0..8.
Vector2 CarAndUpgrades::CamberOf(int item) { return {kCamberSteps[item / 3], kCamberSteps[item % 3]}; }

void CarAndUpgrades::CamberSet(int CamberIndex) {
    // An index out of range keeps the previous camber, which is still handed to the wheels below.
    if (CamberIndex >= 0 && CamberIndex < kCamberItems) CamberValue = CamberOf(CamberIndex);
    for (int i = 0; i < kWheelCount; ++i) {
        const auto at = static_cast<std::size_t>(i);
        WheelCamber[at] = i < 2 ? CamberValue.x : CamberValue.y;
        // The wheel unit leans its visible wheel by this from its next pose on.
        if (Object* place = WheelCollider[at].Get())
            if (auto* unit = place->GetComponent<WheelUnit>()) unit->camber = WheelCamber[at];
    }
}

// ---- spoiler and neon ----

const Template* CarAndUpgrades::SpoilerTemplate(int index) {
    if (auto cached = spoilerPrefabCache.find(index); cached != spoilerPrefabCache.end() && cached->second != nullptr)
        return cached->second;
    const Template* recipe = GetEngine().Assets().FindTemplate(CarParts::SpoilerPath(index));
    spoilerPrefabCache[index] = recipe;
    return recipe;
}

void CarAndUpgrades::SpoilerOpen(int SpoilerIndex) {
    // Removed before the checks, so item 0 or a missing template leaves the car without a spoiler.
    if (OpenedaSpoilerObject) OpenedaSpoilerObject->Destroy();
    OpenedaSpoilerObject.Reset();
    // One more than the models, because item 0 means none: item 26 loads model 25.
    const int item = CheckedIndex(SpoilerIndex, CarParts::kSpoilerModelCount + 1, "spoiler");
    if (item == 0 || !SpoilerSpawnPosition) return;
    const Template* recipe = SpoilerTemplate(item - 1);
    if (recipe == nullptr) return;
    Object& copy = GetEngine().Instantiate(*recipe, SpoilerSpawnPosition.Get());
    copy.SetLocalPosition(Vec3::Zero);
    copy.SetLocalRotation(Identity());
    copy.SetLocalScale(Vec3::One);
    OpenedaSpoilerObject = &copy;
    // The mount above the spawn point takes the car's position and scale, so the copy can stay at
    // zero offset and unit scale below it.
    Object* mount = SpoilerSpawnPosition->Parent();
    CarInfo* info = SelectedCarInfo.Get();
    if (mount != nullptr && info != nullptr && info->SpoilerPosition) {
        mount->SetPosition(info->SpoilerPosition->Position());
        mount->SetLocalScale(info->SpoilerScale);
    }
}

void CarAndUpgrades::NeonOpen(int NeonIndex) {
    if (NeonObj.empty()) return;
    // All are switched off first, so at most one is lit afterwards.
    for (Ref<Object>& neon : NeonObj) {
        if (neon && neon->ActiveSelf()) neon->SetActive(false);
    }
    const int n = CheckedIndex(NeonIndex, static_cast<int>(NeonObj.size()), "neon");
    Object* neon = NeonObj[static_cast<std::size_t>(n)].Get();
    if (neon == nullptr) return;
    neon->SetActive(true);
    Object* holder = neon->Parent();
    CarInfo* info = SelectedCarInfo.Get();
    if (holder == nullptr || info == nullptr) return;
    ReadGarageView();
    holder->SetLocalScale(info->NeonScale);
    // Only an alpha of exactly 1 drops the lift; at 0.99 the neon still rides 0.1 higher. The
    // position is built from NeonPosition each time, so repeated calls do not add up.
    const float lift = GarageCanvasAlpha != 1.0f ? kCityNeonLift : 0.0f;
    holder->SetLocalPosition(info->NeonPosition + Vector3{0.0f, lift, 0.0f});
}

}  // namespace skarveld
