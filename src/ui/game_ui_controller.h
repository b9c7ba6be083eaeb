#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/math/math.h"
#include "platform/scene/component.h"
#include "platform/scene/scene.h"

namespace skarveld {

class AdManager;
class Animator;
class AudioSource;
class Button;
class Camera;
class CanvasGroup;
class CarAndUpgrades;
class CarAssistant;
class CharacterVoiceControl;
class Cubemap;
class DrivingButtons;
class EarnCarControl;
class GameControl;
class GamePassControl;
class GarageController;
class Image;
class InputField;
class MessagesControl;
class ParticleSystem;
class PedestrianSidewalkControl;
class PoliceCarControl;
class RectTransform;
class Slider;
class Sprite;
struct Template;
class Text;
class Toggle;
class TrafficControl;
class UIFillDropdown;
class VehicleController;
class VehicleScene;
struct ColorGrading;
struct GlowSettings;
struct RenderSettings;

/// The one in-city interface component: a passive registry of the HUD widgets, panels, colours and
/// clips that gameplay code writes into, and the HUD's own per-frame work (loading overlays, jump
/// distance and record, screen glitch, bust fade, minimap, nitro bar), the switch between city and
/// garage, the map scene loads, the camera modes and the mission panels' buttons.
class GameUiController final : public Component {
public:
    // ---- the four chase-camera modes ----
    static constexpr int kCameraModeCount = 4;
    static constexpr float kFartherCameraDistance = 1.7f;  // m added to the chase camera's height and distance
    /// The car builder and the garage start first: the neon anchor needs the built body, and the
    /// settings need the screen size that the garage records.
    static constexpr int kExecutionOrder = 100;

    int ExecutionOrder() const override { return kExecutionOrder; }

    // ---- city and garage, scene loading ----
    void OpenGame();
    void OpenGarage();
    /// Loads the two map scenes additively, one after the other, then raises `allMapLoaded`.
    Task LoadMapScenesAsync();
    /// Loads a scene at low background priority with its activation held until the load is ready; a
    /// single load releases unused assets first. A failed load rethrows to the awaiting caller.
    Task OptimizedLoadSceneAsync(int sceneIndex, LoadSceneMode mode);
    /// Loads the boot scene, which loads the game scene again.
    void ReloadGame();

    // ---- camera, drift mode, nitro ----
    void CameraChange();
    /// The camera that follows the player car: the rig's moving camera, or the rig itself.
    Object* FollowingCamera() const;
    void DriftModeSwitch();
    void NitroButon();

    // ---- mission panels ----
    void RaceReadyButton();
    void RaceFinishContinueButton();
    void CancelActiveMission();
    void DoubleCoinButton();
    void OfflinePanelClose();
    void FlyRecordClose();
    void OpenGamePass();

    // ---- player settings: one operation per value, each writes, recolours and applies ----
    void LowQuality();
    void MediumQuality();
    void HighQuality();
    void ButtonsControl();
    void WheelControl();
    void GyroControl();
    void MusicOn();
    void MusicOff();
    void SoundsOn();
    void SoundsOff();
    void DosedGasOn();
    void DosedGasOff();
    void SensitivityLow();
    void SensitivityMedium();
    void SensitivityHigh();
    void BrightnessLight();
    void BrightnessNormal();
    void BrightnessDark();
    void SmokeDefault();
    void SmokeRealistic();
    void TrafficNormal();
    void TrafficOff();
    void TrafficMuch();
    void SpeedometerKmh();
    void SpeedometerMph();
    /// Chooses a value of a setting by its position in `SaveKeys::kSettings`; a value the setting does
    /// not offer changes nothing.
    void SettingSelect(int setting, int value);
    /// Stops the game behind the pause panel.
    void PauseButton();
    /// Undoes `PauseButton`: time runs, sound returns as "SOUNDS" says, the HUD comes back.
    void PauseResume();

    // ---- the phone ----
    void PhoneOpenButton();
    void PhoneCloseButton();
    void PhoneSettingsButton();
    void PhoneSettingsBack();
    void PhoneMapButton();
    void PhoneMapBack();
    void PhoneMissionButton();
    void PhoneMissionBack();
    void PhoneProfileButton();
    void PhoneProfileBack();
    void ProfileNameSave();
    void PhoneWallpaperButton();
    void PhoneWallpaperButtonBack();
    void PhoneRewardsButton();
    void PhoneRewardsButtonBack();
    void PhoneMusicPlayerButton();
    void PhoneMusicPlayerBack();
    void PhoneFileButton();
    /// The back event: one step out of whatever the phone shows, or nothing during the introduction.
    void PhoneBigScreenBackEvent();
    void MapBigPanelOpenClose(bool Status);
    void OpenNavigationFromMap(Object& Target);
    void NavigatorOpenOk(bool NavigatorOpen);
    void CloseMapNavigationFailedPanel();
    void WallpaperChecker();
    void WallpaperSelect(int SelectedWp);
    void MusicPlay();
    void MusicPause();
    void MusicBack();
    void MusicNext();
    /// Pauses the radio and holds back its next song, while a mission or a chase plays its own music.
    void RadioPause();
    void PrivacyPolicy();
    void YoutubeLink();
    void InstaLink();
    void DiscordLink();
    void RateUs();
    void PhoneAdsPlenmoor();
    void PhoneAdsDrovaline();
    void CrossPromotionAdsButton();
    void PromotionAdsCheck();
    /// Counts a launch toward the rating prompt and shows it every third one (the start step calls it).
    void RateUsCount();

    // ---- companion dialogues and the call notification ----
    void OpenMessagesDialogue();
    void PhoneMessagesButton();
    void PhoneMessagesBack();
    void NextDialogueOpen();
    void NotificationYes();
    void NotificationNo();
    void MessagesFirstCarSelectButton(int CarCode);
    /// The end of the first car's presentation: the introduction runs on past its pause.
    void ContinueIntroduction();

    // ---- HUD root, big map and phone ----
    Ref<Object> GameUiPanel;
    Ref<Object> MapBigPanel;
    Ref<Object> PhonePanel;
    Ref<Object> PhoneMainMenuPanel;
    Ref<Object> PhoneSettingsPanel;
    Ref<Object> PhoneMapPanel;
    Ref<Object> PhoneMissionPanel;
    Ref<Object> PhoneMessagesPanel;
    Ref<Object> PhoneMessagesTextBoxYou;
    Ref<Object> PhoneMessagesTextBoxTavessa;
    Ref<Object> PhoneProfilePanel;
    Ref<Object> PhoneWallpaperPanel;
    Ref<Object> PhoneRewardsPanel;
    Ref<Object> PhoneMusicPlayerPanel;
    Ref<Object> PhoneFilePanel;
    Ref<Text> ProfileWinText;
    Ref<Text> ProfileLoseText;
    Ref<Text> ProfileLevelText;
    Ref<InputField> ProfileName;

    // ---- drift HUD ----
    Ref<Text> DriftText;
    Ref<Text> DriftXText;  ///< the multiplier followed by "X"
    Ref<Slider> DriftSlider;
    Ref<Object> DriftSliderPanel;
    Ref<Object> DriftModeOnButton;
    Ref<Object> DriftModeOffButton;

    // ---- map markers ----
    Ref<Object> PlayerCar;
    Ref<RectTransform> minimapNavigatorImage;
    Ref<RectTransform> MiniMapRotationObject;
    Ref<RectTransform> MiniMapPositionObject;
    Ref<RectTransform> BigMapPlayerIcon;
    Ref<RectTransform> MigMapContent;
    std::vector<Ref<RectTransform>> MiniMapRacePoints;
    Ref<RectTransform> MinimapPoliceIcon;

    // ---- police HUD ----
    Ref<CanvasGroup> PoliceLight;
    Ref<Slider> PoliceSlider;
    Ref<Object> PoliceWarning;
    Ref<Image> PoliceWarningIcon;
    Ref<Text> PoliceWarningText;
    Color PoliceRed;
    Color PoliceGreen;

    // ---- combo and coin popups ----
    Ref<Text> ComboText;
    Ref<CanvasGroup> ComboAlpha;
    Ref<Object> ComboTextParent;
    Ref<Text> PopupCoinText;
    Ref<Text> PopupLoseCoinText;
    Ref<CanvasGroup> PopupCoinAlpha;
    Ref<Object> PopupCoinTextParent;

    // ---- mission ready panel ----
    Ref<Object> RaceReadyPanel;
    Ref<CanvasGroup> RaceReadyPanelAlpha;
    Ref<Image> RaceModeImage;
    Ref<Image> ReadyCountdownSlider;
    Ref<Text> RaceModeText;
    Ref<Text> RaceDescriptionText;
    Ref<Text> RewardedText;
    Ref<Text> RaceCountdownText;
    Ref<Text> RaceCountdownTextNew;
    Ref<Slider> RaceAcceptSlider;

    // ---- mission info ----
    Ref<Object> RaceInfoPanel;
    Ref<Text> RaceInfoTop;
    Ref<Text> RaceInfoMid;
    Ref<Text> RaceInfoBottom;
    Ref<Slider> DriftCompleteSlider;

    // ---- result panel ----
    Ref<Object> FinalPanel;
    Ref<CanvasGroup> FinalPanelAlpha;
    Ref<Image> FinalPanelImage;
    Ref<Image> FinalPanelBackImage;
    Ref<Text> MissionStatusText;
    Ref<Text> LevelText;
    Ref<Text> FinalRewardText;
    Ref<Slider> LevelSlider;
    Color MissionCompleteColor;
    Color MissionFailedColor;
    Ref<Image> ContinueCountdownSlider;  ///< stops catching touches once empty
    Ref<CanvasGroup> FlashEffect;        ///< the white respawn and checkpoint flash
    Ref<Text> FinalMissionScoreText;

    // ---- pause, settings and wallpapers ----
    Ref<Object> PausePanel;
    RenderSettings* SceneLook = nullptr;  ///< the renderer's settings the quality choice tunes; none headless
    std::vector<Ref<Image>> QualityButtons;
    std::vector<Ref<Image>> ControlButtons;
    std::vector<Ref<Image>> MusicButtons;
    std::vector<Ref<Image>> SoundsButtons;
    std::vector<Ref<Image>> DosedGasButtons;
    std::vector<Ref<Image>> SensitivityButtons;
    std::vector<Ref<Image>> BrightnessButtons;
    std::vector<Ref<Image>> SmokeButtons;
    std::vector<Ref<Image>> TrafficButtons;
    std::vector<Ref<Image>> SpeedometerButtons;
    Ref<Image> WallpaperMainImage;
    std::vector<Ref<Image>> WallpaperStatusImages;
    std::vector<Ref<Object>> WallpaperLock;
    std::vector<std::shared_ptr<Sprite>> WallpaperSprites;
    std::vector<std::vector<float>> BrightnessCurve;  ///< three colour curves
    std::vector<Ref<AudioSource>> MusicSources;
    Color ActiveSettingColor;
    Color DeactiveSettingColor;
    Ref<UIFillDropdown> LanguageScript;
    bool CartoonEffects = false;  ///< true with the cartoon smoke setting
    float NewHeight = 0.0f;       ///< screen height for the reduced width of low and medium quality
    bool PoliceBusted = false;    ///< set by a bust; cleared when the bust result is dismissed
    Ref<Object> BrakeButtonPosition;
    Ref<DrivingButtons> MobileButtonsForBrake;

    // ---- audio: one-shot sounds play on GameMainAudioSources ----
    Ref<AudioSource> GameMainAudioSources;
    Ref<AudioSource> GameMinVolumeAudioSources;  ///< the radio and the race music
    ClipRef ButtonClckSounds;
    ClipRef RacePointEnterSound;
    ClipRef RaceAcceptSound;
    ClipRef CheckpointEnterSound;
    ClipRef PassNearSound;
    ClipRef RadarSound;
    ClipRef PoliceActivateSound;
    ClipRef PoliceHornSound;
    ClipRef PhoneRingstone;
    ClipRef KillSound;
    ClipRef TextSend;
    ClipRef TextRecive;
    ClipRef CountdownRace;
    ClipRef UpgradeSound;
    ClipRef GoldClaim;
    ClipRef BoxClaimSound;

    // ---- music player ----
    std::vector<ClipRef> RaceMusic;
    std::vector<std::shared_ptr<Sprite>> RaceMusicCover_Image;
    Ref<Image> MusicCover_Image;
    Ref<Image> MusicCoverBackground_Image;
    Ref<Image> MusicCoverNotificaion_Image;
    Ref<Image> MusicCoverBackgroundNotificaion_Image;
    Ref<Text> MusicName_Text;
    Ref<Text> MusicNameNotificaion_Text;
    int CurrentSongIndex = 0;
    Ref<Object> MusicPlay_Button;
    Ref<Object> MusicPause_Button;
    Ref<Object> MusicPlayerNotificaion_Panel;

    // ---- pedestrian voices, counters, mission controls ----
    std::vector<ClipRef> PedestrianSounds;
    int PedestrianSoundOrder = 0;
    Ref<Text> TotalCoinTextInGame;  ///< "0,0"
    Ref<Text> LevelTextInGame;
    Ref<Object> CancelMissionButton;
    bool CancelMission = false;  ///< polled and cleared by the running mission

    // ---- city and garage views ----
    Ref<CanvasGroup> GameCanvas;
    Ref<CanvasGroup> GarageCanvas;
    Ref<Object> GameCameraParent;
    Ref<Object> MenuCamera;
    Ref<Camera> gameCamera;
    ColorGrading* GameCameraColor = nullptr;  ///< the renderer's grading of the game camera; none headless
    Ref<Animator> GameCameraAnimator;         ///< bools "RaceStart" and "RaceFinish"
    bool IsPlayerInGarage = false;
    Ref<CanvasGroup> GameLoading;
    Ref<CanvasGroup> GarageLoading;
    float GameLoadingAlphaValue = 0.0f;
    Ref<Slider> NosCapacity;
    std::vector<GlowSettings*> GlowEffect;  ///< two, switched by quality
    Ref<Object> RateUsPanel;
    Ref<Object> ControllerPanel;
    Ref<CanvasGroup> ControllerPanelCanvasGrup;
    Ref<Object> MapNavigatorOkPanel;
    Ref<Object> MapNavigationFailedPanel;
    Ref<Object> TempNavigationTarget;
    Ref<Object> PromotionAdsPanel;
    int LastEarnedReward = 0;
    Ref<Object> DoubleCoinButtonUi;
    Ref<Object> GarageModel;
    Ref<Object> garageSpawnPoint;
    std::shared_ptr<Cubemap> GarageCubemap;
    std::shared_ptr<Cubemap> GameCubemap;
    Ref<Object> HelicopterPlayer;
    Ref<Object> UI_HelicopterController;
    Ref<Object> HelicopterCamera;
    bool HelicopterPlayerActive = false;
    /// The HUD's widgets that belong to driving a car (speedometer, nitro, camera and drift buttons):
    /// hidden while the player flies the helicopter, shown again once the car is back.
    std::vector<Ref<Object>> DrivingHud;
    std::vector<Ref<MessagesControl>> DialoguePanels;
    float DialogueTimer = 50.0f;           ///< s until the next companion notification
    float NotificationCloseTimer = 10.0f;  ///< s until an unanswered notification closes
    Ref<Text> NotificationText;
    Ref<Object> NotificationPanel;
    Ref<Object> TempDialoguePanel;
    std::vector<Ref<Button>> FirstCarButtons;
    Ref<Slider> NotificationReadTimerSlider;
    Ref<CanvasGroup> ScreenErrorEffect;
    std::vector<Ref<Image>> ScreenErrorImage;
    std::vector<std::shared_ptr<Sprite>> ScreenErrorSprite;
    float ScreenErrorTimer = 0.0f;  ///< s to the next glitch flash; a police contact zeroes it
    int ScreenErrorCount = 0;       ///< flashes of the current burst; a police contact zeroes it
    bool allMapLoaded = false;
    Ref<Object> rainParent;
    Ref<ParticleSystem> rainSplashParticle;
    Ref<Object> OfflinePanel;
    const Template* carImageUIPrefab = nullptr;
    Ref<Object> ownedCarListContentParent;
    Ref<Toggle> isOwnedCarListedToggle;
    Ref<Object> mainMenuGarageButton;
    Ref<Object> gamePassButton;
    Ref<Object> phoneMessageBackButton;
    float FlyDistance = 0.0f;  ///< m, the running jump
    float flyTimer = 0.0f;     ///< s airborne
    Vector3 FlyPoint{0.0f};    ///< where the counted jump began
    Ref<Object> FlyPanel;
    Ref<Object> FlyRecordPanel;
    Ref<Text> FlyDistanceText;
    Ref<Text> FlyRecordText;
    Ref<DrivingButtons> cachedMobileButtons;
    int ActiveCameraMode = 0;          ///< -1 before the first step
    float CameraExtraDistance = 0.0f;  ///< m, read by the driving assistant

private:
    void OnAwake() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnLateUpdate() override;
    void OnFixedUpdate() override;

    // ---- the HUD each frame ----
    void NotificationTimers();
    void DialogueTimerStep();
    void JumpStep();
    void LandJump();
    void ScreenGlitchStep();
    void BustFadeStep();
    void MinimapStep();
    void GarageAndPassButtonsStep();
    void DrivingHudStep();
    void LoadingFadeStep();
    /// The car the HUD follows: the driving assistant's, or the vehicle layer's active one.
    VehicleController* Vehicle() const;
    bool MissionPending() const;

    // ---- switching helpers ----
    void ShowCity(bool city);
    void SetSceneReflection(const std::shared_ptr<Cubemap>& cubemap);
    void ApplyBrakeHome();
    void RestoreListenerVolume();
    void PlayClick();

    // ---- settings, phone and dialogues ----
    void RecolourSetting(int setting, int value);
    void RecolourQualityAndControl();
    void ApplySettingEffect(int setting, int value);
    void ApplyQuality(float targetWidth, int frameRate, bool glow, float lodBias);
    void OpenAddress(const std::string& address);
    void ShowMenuPage(const Ref<Object>& page, bool shown);
    void SetSong(int index);
    void SetDialogueComplete(int dialogue);
    MessagesControl* DialogueAt(int index) const;

    // ---- calls into the localization, the garage, the car, the voice, the missions and the police ----
    void LanguageRefresh();
    void LanguageStartCheck();
    void CarReflectionRefresh();
    void GarageRebuildScreen();
    void GarageHideTestDriveButton();
    void RadioResume();
    void VoiceLine(int code);
    void RaceStartCurrent();
    void RaceFinishContinueCurrent();
    void PoliceBustedNext();
    bool PoliceCarActive() const;
    /// Starts a police chase; false when there is no police car to give chase.
    bool PoliceStartChase();
    void ShowDoubleCoinAdvert();
    void PassCanvasOpen();
    void PhoneClose();
    void NotificationDismiss();
    void OpenMessagesNotification();
    void OpenIntroductionDialogue();
    void ApplySavedSettings();
    /// The listener volume of the saved "SOUNDS", before anything of the scene is heard.
    void ApplySavedListenerVolume();
    /// The traffic zone's size and the traffic cars' visibility for a stored "TRAFFIC" value.
    void TrafficApply(int traffic);
    void WallpaperRestore();
    void RadioStart();
    /// The neon anchor (parent of the body's first neon) at the body's neon position, raised.
    void PlaceNeonAnchor(float raise);

    Injected<CarAssistant> carAssistant{this};
    Injected<GameControl> gameControl{this};
    Injected<GarageController> garageController{this};
    Injected<EarnCarControl> earnCarControl{this};
    Injected<TrafficControl> trafficControl{this};
    Injected<CarAndUpgrades> carAndUpgrades{this};
    Injected<CharacterVoiceControl> characterVoiceControl{this};
    Injected<GamePassControl> gamePassControl{this};
    Injected<PedestrianSidewalkControl> pedestrianSidewalkControl{this};
    Injected<PoliceCarControl> policeCarControl{this};
    Injected<AdManager> adManager{this};
    Injected<VehicleScene> vehicleScene{this};
};

}  // namespace skarveld
