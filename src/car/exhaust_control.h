#pragma once

#include "platform/scene/component.h"

namespace skarveld {

class CarAndUpgrades;
class CarAssistant;
struct ColorGrading;

/// The exhaust and nitro flames on the body now built: they grow, flicker and die away, the nitro
/// trail follows them, and the camera's colour cools while the nitro burns.
class ExhaustControl final : public Component {
public:
    bool ExhaustActive = false;  ///< Flame wanted; written by the vehicle layer's exhaust.
    float ExhaustLerp = 0.0f;
    float ExhaustFlipEffect = 0.0f;
    ColorGrading* ColorEffect = nullptr;  ///< The camera's grading; none headless.
    float CameraNitroEffect = 0.0f;       ///< 0..4
    Ref<Object> NitroTrailer;

    bool NitroActive() const;

private:
    void OnUpdate() override;
    void CoolCamera(float target, float rate, float dt);

    Injected<CarAndUpgrades> carAndUpgrades{this};
    Injected<CarAssistant> carAssistant{this};
};

}  // namespace skarveld
