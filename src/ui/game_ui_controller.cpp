/*
 * Drives the interface component through its lifecycle and holds the small helpers its other
 * methods share. Awake covers the screen, caches the driving buttons and sets the listener volume;
 * start then applies saved settings, readies the HUD and begins loading the maps. After that, each
 * frame runs a fixed list of steps, split between the update and the late update. The helpers
 * check their references first, so an absent collaborator turns a call into a no-op or an empty
 * result.
 */
#include "ui/game_ui_controller.h"

#include "localization/ui_fill_dropdown.h"
#include "ui/character_voice_control.h"

#include "car/car_assistant.h"
#include "core/game_control.h"
#include "platform/audio/audio_source.h"
#include "platform/scene/engine.h"
#include "platform/system/number_format.h"
#include "platform/vehicle/driving_buttons.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_scene.h"
#include "platform/widgets/canvas.h"
#include "platform/widgets/rect_transform.h"
#include "platform/widgets/text.h"
#include "save/save_keys.h"
#include "save/save_manager.h"

namespace skarveld {

namespace {
constexpr float kFirstRunDialogueDelay = 20.0f;  // s before the introduction's first notification
}  // namespace

void GameUiController::OnAwake() {
    if (GameLoading) GameLoading->SetAlpha(1.0f);  // the city starts under its loading overlay
    cachedMobileButtons = GetComponent<DrivingButtons>();
    LanguageStartCheck();
    // The scene's first frame is long, and what starts playing in it would sound until the start step
    // applies the settings.
    ApplySavedListenerVolume();
}

void GameUiController::OnStart() {
    ApplySavedSettings();
    WallpaperRestore();
    RateUsCount();
    MobileButtonsForBrake = cachedMobileButtons;
    ApplyBrakeHome();
    PlaceNeonAnchor(0.1f);
    // Only the key's presence counts, so any stored value skips the introduction.
    if (!SaveManager::HasKey(SaveKeys::kFirstOpen)) {
        DialogueTimer = kFirstRunDialogueDelay;
        OpenIntroductionDialogue();
    }
    // CameraChange increments before it looks up a mode, so starting from -1 selects row 0, the
    // third-person view without extra distance.
    ActiveCameraMode = -1;
    CameraChange();
    // Start does not wait for the maps; allMapLoaded tells when both are in.
    StartTask(LoadMapScenesAsync());
    if (LevelTextInGame) LevelTextInGame->SetText(std::to_string(SaveManager::GetInt(SaveKeys::kLevel, 0)));
    RadioStart();
}

void GameUiController::OnUpdate() {
    NotificationTimers();
    DialogueTimerStep();
    JumpStep();
    ScreenGlitchStep();
    BustFadeStep();
    MinimapStep();
}

void GameUiController::OnLateUpdate() {
    GarageAndPassButtonsStep();
    DrivingHudStep();
    LoadingFadeStep();
}

void GameUiController::OnFixedUpdate() {
    // The mission icons stay upright on the turning minimap.
    for (const Ref<RectTransform>& icon : MiniMapRacePoints) {
        if (RectTransform* shown = icon.Get()) shown->GameObject().SetRotation(Identity());
    }
}

// The assistant's car wins over the vehicle layer's active one. The result can be null, so callers
// must test it.
VehicleController* GameUiController::Vehicle() const {
    if (CarAssistant* assistant = carAssistant.Get(); assistant != nullptr && assistant->VehicleControl) {
        return assistant->VehicleControl.Get();
    }
    return vehicleScene ? vehicleScene->ActivePlayerVehicle() : nullptr;
}

// True as soon as a race point is set, even before OnRace is.
bool GameUiController::MissionPending() const {
    return gameControl && (gameControl->CurrentRacePoint || gameControl->OnRace);
}

void GameUiController::PlayClick() {
    if (GameMainAudioSources && ButtonClckSounds) GameMainAudioSources->PlayOneShot(ButtonClckSounds);
}

// ---- language and voice ----

void GameUiController::LanguageStartCheck() {
    if (UIFillDropdown* language = LanguageScript.Get()) language->GameStartLanguageCheck();
}

void GameUiController::LanguageRefresh() {
    if (UIFillDropdown* language = LanguageScript.Get()) language->ChangeTextLanguage();
}

// The line may go unheard: a request during the voice cool-down is dropped, not queued.
void GameUiController::VoiceLine(int code) {
    if (characterVoiceControl) characterVoiceControl->PlayVoiceClip(code);
}

}  // namespace skarveld
