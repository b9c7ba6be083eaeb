/*
 * Each frame turns the nitro input and the exhaust flag into one shared flame length, ExhaustLerp,
 * which is written to the flame parent's z scale and read back from there on the next frame. While
 * either flame is wanted the length grows and then flickers; otherwise it shrinks, and the flame
 * objects are hidden only once it is nearly gone. The camera's colour follows the nitro on its
 * own, slower ramp.
 */
#include "car/exhaust_control.h"

#include <cmath>

#include "car/car_and_upgrades.h"
#include "car/car_assistant.h"
#include "car/car_info.h"
#include "platform/render/render_settings.h"
#include "platform/scene/engine.h"
#include "platform/vehicle/vehicle_controller.h"

namespace skarveld {
namespace {

constexpr float kGoneLength = 0.1f;   // flame length below which a flame is put out
constexpr float kFullGrowth = 0.6f;   // flame length from which it flickers instead of growing
constexpr float kGrowthRate = 22.0f;  // 1/s
constexpr float kFlickerBase = 0.48f;
constexpr float kFlickerDepth = 0.18f;
constexpr float kFlickerRate = 66.0f;    // rad/s
constexpr float kNitroColour = 4.0f;     // colour intensity at a full burn
constexpr float kNitroColourIn = 2.0f;   // 1/s
constexpr float kNitroColourOut = 0.5f;  // 1/s
constexpr float kNeutralTemperature = 0.1f;
constexpr float kTemperaturePerColour = 0.25f;

void SetShown(Object* object, bool shown) {
    // Called every frame, so SetActive is reached only on a real change; a null object is skipped.
    if (object != nullptr && object->ActiveSelf() != shown) object->SetActive(shown);
}

}  // namespace

bool ExhaustControl::NitroActive() const {
    return carAssistant && carAssistant->VehicleControl && carAssistant->VehicleControl->boostInput > 0.0f;
}

void ExhaustControl::OnUpdate() {
    CarInfo* info = carAndUpgrades ? carAndUpgrades->SelectedCarInfo.Get() : nullptr;
    if (info == nullptr || !info->FlameParent) return;
    Object& flames = *info->FlameParent;
    const float dt = Time().deltaTime;
    const bool nitro = NitroActive();

    if (nitro) {
        SetShown(info->NitroFlame.Get(), true);
        SetShown(NitroTrailer.Get(), true);
    } else if (ExhaustLerp < kGoneLength) {
        // Hiding waits for the length to fall below kGoneLength, so a flame dies away instead of
        // vanishing when the input stops.
        SetShown(info->NitroFlame.Get(), false);
        SetShown(NitroTrailer.Get(), false);
        ExhaustLerp = 0.0f;
    }
    if (ExhaustActive) {
        SetShown(info->ExhaustFlame.Get(), true);
    } else if (ExhaustLerp < kGoneLength) {
        SetShown(info->ExhaustFlame.Get(), false);
        ExhaustLerp = 0.0f;
    }

    if (nitro || ExhaustActive) {
        if (ExhaustLerp < kFullGrowth) {
            // At 60 frames a second the blend is 22 / 60 = 0.37, so a flame starting from 0 is
            // about 0.37 long after one frame.
            ExhaustLerp = Mathf::Lerp(flames.LocalScale().z, 1.0f, kGrowthRate * dt);
        } else {
            // ExhaustLerp now holds still and only this term moves, between 0.48 - 0.18 = 0.30 and
            // 0.48 + 0.18 = 0.66.
            ExhaustFlipEffect = kFlickerBase + kFlickerDepth * std::sin(kFlickerRate * static_cast<float>(Time().time));
        }
        flames.SetLocalScale({1.0f, 1.0f, ExhaustFlipEffect + ExhaustLerp});
        if (NitroTrailer) NitroTrailer->SetLocalScale(flames.LocalScale());
        // The exhaust flame alone leaves the colour where it is.
        if (nitro) CoolCamera(kNitroColour, kNitroColourIn, dt);
        return;
    }
    ExhaustLerp = Mathf::Lerp(flames.LocalScale().z, 0.0f, kGrowthRate * dt);
    flames.SetLocalScale({1.0f, 1.0f, ExhaustLerp});
    CoolCamera(0.0f, kNitroColourOut, dt);
}

void ExhaustControl::CoolCamera(float target, float rate, float dt) {
    CameraNitroEffect = Mathf::Lerp(CameraNitroEffect, target, rate * dt);
    // An effect of 0 gives 0.1 and the full 4 gives 0.1 - 0.25 * 4 = -0.9; the effect itself is
    // tracked even without a grading.
    if (ColorEffect != nullptr)
        ColorEffect->temperature = kNeutralTemperature - kTemperaturePerColour * CameraNitroEffect;
}

}  // namespace skarveld
