#pragma once

#include "platform/scene/component.h"
#include "services/action_hook.h"

namespace skarveld {

class AdManager;
class Camera;
class Canvas;

/// Switches its object's camera off while a rewarded advert shows, and on again after it.
class AdsCameraRegistery final : public Component {
public:
    void CameraOff();
    void CameraOn();

    Injected<AdManager> adManager{this};
    Ref<Camera> camera;

private:
    void OnAwake() override;
    void OnEnable() override;
    void OnDisable() override;
    ActionHook::Id offId = 0;
    ActionHook::Id onId = 0;
};

/// Switches its object's canvas off while a rewarded advert shows, and on again after it.
class AdsCanvasRegistery final : public Component {
public:
    void CanvasOff();
    void CanvasOn();

    Injected<AdManager> adManager{this};
    Ref<Canvas> canvas;

private:
    void OnAwake() override;
    void OnEnable() override;
    void OnDisable() override;
    ActionHook::Id offId = 0;
    ActionHook::Id onId = 0;
};

}  // namespace skarveld
