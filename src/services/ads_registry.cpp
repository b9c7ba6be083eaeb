/*
 * Blanks a camera or a canvas while a rewarded advert has the screen, by listening to the advert
 * manager's displayed and hidden actions. Each component finds its target on awake, subscribes on
 * enable and unsubscribes on disable, and the two hook ids carry the subscription from one to the
 * other.
 */
#include "services/ads_registry.h"

#include "platform/render/camera.h"
#include "platform/widgets/canvas.h"
#include "services/ad_manager.h"

namespace skarveld {

namespace {
/// Subscribes a registry's two operations; the handle keeps a hook from calling a registry that is gone.
template <class R>
void Subscribe(R& registry, AdManager& manager, void (R::*off)(), void (R::*on)(), ActionHook::Id& offId,
               ActionHook::Id& onId) {
    Ref<R> self = &registry;
    // ActionHook raises a copy of its list, so an action can still run after its removal in that
    // same round; the handle is therefore resolved at each call.
    offId = manager.OnAdDisplayedAction.Add([self, off] {
        if (R* live = self.Get()) (live->*off)();
    });
    onId = manager.OnAdHiddenAction.Add([self, on] {
        if (R* live = self.Get()) (live->*on)();
    });
}

void Unsubscribe(AdManager* manager, ActionHook::Id& offId, ActionHook::Id& onId) {
    if (manager != nullptr) {
        manager->OnAdDisplayedAction.Remove(offId);
        manager->OnAdHiddenAction.Remove(onId);
    }
    // ActionHook hands out ids from 1 upwards, so 0 stands for no subscription, and a second
    // disable removes nothing.
    offId = onId = 0;
}
}  // namespace

void AdsCameraRegistery::OnAwake() { camera = GetComponent<Camera>(); }

void AdsCameraRegistery::OnEnable() {
    if (adManager)
        Subscribe(*this, *adManager, &AdsCameraRegistery::CameraOff, &AdsCameraRegistery::CameraOn, offId, onId);
}

void AdsCameraRegistery::OnDisable() {
    // From here on the hidden action can no longer reach this component, so the camera has to be
    // restored below.
    Unsubscribe(adManager.Get(), offId, onId);
    // A camera left off by an advert would leave the screen black for good.
    if (Camera* live = camera.Get(); live != nullptr && !live->Enabled()) live->SetEnabled(true);
}

void AdsCameraRegistery::CameraOff() {
    if (Camera* live = camera.Get()) live->SetEnabled(false);
}

void AdsCameraRegistery::CameraOn() {
    if (Camera* live = camera.Get()) live->SetEnabled(true);
}

void AdsCanvasRegistery::OnAwake() { canvas = GetComponent<Canvas>(); }

void AdsCanvasRegistery::OnEnable() {
    if (adManager)
        Subscribe(*this, *adManager, &AdsCanvasRegistery::CanvasOff, &AdsCanvasRegistery::CanvasOn, offId, onId);
}

void AdsCanvasRegistery::OnDisable() { Unsubscribe(adManager.Get(), offId, onId); }

void AdsCanvasRegistery::CanvasOff() {
    if (Canvas* live = canvas.Get()) live->SetEnabled(false);
}

void AdsCanvasRegistery::CanvasOn() {
    if (Canvas* live = canvas.Get()) live->SetEnabled(true);
}

}  // namespace skarveld
