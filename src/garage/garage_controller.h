#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "garage/shop_table.h"
#include "platform/audio/audio_clip.h"
#include "platform/math/math.h"
#include "platform/scene/component.h"

namespace skarveld {

class AchievementManager;
class AdManager;
class AudioSource;
class Button;
class CarAndUpgrades;
class CarAssistant;
class CharacterVoiceControl;
class EarnCarControl;
class FreeLookCamera;
class GameUiController;
class Image;
class InputField;
class PlayServicesControl;
class Sprite;
class Text;
class TextMesh;

/// One slot of the garage's car list: the car's icon and name, and a button that chooses it.
class CarImageUIHolder final : public Component {
public:
    Color selectedColor;      ///< background of the chosen slot
    Color noneSelectedColor;  ///< background of the other slots
    Ref<Image> carIconImage;
    Ref<Image> bgImage;
    Ref<Text> carNameText;
    Ref<Button> carSelectButton;

    /// Shows the car and makes the slot's button run `carSelectAction`, then mark the slot chosen.
    void Initialize(std::shared_ptr<Sprite> carIcon, const std::string& carName, std::function<void()> carSelectAction);
    void SelectCar();

private:
    std::function<void()> onSlotSelectAction;
};

/// The garage: the car catalogue and the coin wallet's display, browsing, buying and choosing cars,
/// the saved look of the car on show, the first-run defaults, the rewarded test drive, the garage's
/// pages and the camera that glides between their poses. Every other part pays coins through `CoinAdd`.
class GarageController final : public Component {
public:
    /// Seconds between two arrow presses that browse the catalogue.
    static constexpr float kCarChangeCooldown = 0.4f;
    /// Seconds that the new-car presentation lasts.
    static constexpr float kNewCarPresentation = 6.0f;
    static constexpr float kBarPerUpgradeLevel = 0.04f;  ///< card bar fill per bought performance level
    static constexpr int kFreeCoinReward = 2000;         ///< coins that the shop's advert pays
    static constexpr int kFirstPoliceCar = 33;           ///< car codes 33 to 35 are police cars
    static constexpr int kLastPoliceCar = 35;

    // ---- injected collaborators ----
    Injected<GameUiController> gameUiController{this};
    Injected<CarAssistant> carAssistant{this};
    Injected<AchievementManager> achievementManager{this};
    Injected<AdManager> adManager{this};
    Injected<EarnCarControl> earnCarControl{this};
    Injected<CarAndUpgrades> carAndUpgrades{this};
    Injected<CharacterVoiceControl> characterVoiceControl{this};
    Injected<PlayServicesControl> playServicesControl{this};

    // ---- pages ----
    Ref<Object> MainMenuPanel;
    Ref<Object> GaragePanel;    ///< the car list with the car card
    Ref<Object> UpgradePanel;   ///< the customization menu
    Ref<Object> CarSetupPanel;  ///< the performance page
    Ref<Object> PaintPanel;
    Ref<Object> SkinPanel;
    Ref<Object> WheelPanel;
    Ref<Object> CamberPanel;
    Ref<Object> SpoilerPanel;
    Ref<Object> NeonPanel;
    Ref<Object> PlatePanel;
    Ref<Object> WindowPanel;
    Ref<Object> SmokePanel;
    Ref<Object> NotEnoughCoinPanel;
    Ref<Object> ShopPanel;
    Ref<Object> ShopButtonMenu;
    Ref<Object> LoadingPanelGarage;
    Ref<Object> lastActivePanel;  ///< the page to return to from the shop

    // ---- garage camera ----
    Ref<Object> MainCamera;
    Ref<Object> CameraMainMenu;  ///< the free-orbit pose
    Ref<Object> CameraUpgrade;
    Ref<Object> CameraCarSetup;
    Ref<Object> CameraPaint;  ///< paint and skin share it
    Ref<Object> CameraWheel;
    Ref<Object> CameraCamber;
    Ref<Object> CameraSpoiler;
    Ref<Object> CameraNeon;
    Ref<Object> CameraPlate;
    Ref<Object> CameraWindow;
    Ref<Object> CameraSmoke;
    Ref<FreeLookCamera> CameraFreeLook;

    // ---- the car card ----
    int SelectedCarCode = 0;  ///< the car shown in the garage, and between visits the car it opened last
    Ref<Object> GarageBuyButton;
    Ref<Object> GarageUseButton;
    Ref<Object> GarageSelectedButton;
    Ref<Text> CoinText;
    Ref<Text> GarageCarName;
    Ref<Text> CarPriceText;
    Ref<Image> GarageCarSpeed;
    Ref<Image> GarageCarBrake;
    Ref<Image> GarageCarHanling;

    // ---- the catalogue, tables by car code ----
    int CarListCode = 0;       ///< position of the shown car in `CarList`
    std::vector<int> CarList;  ///< the car codes offered, in browsing order
    std::vector<std::string> CarName;
    std::vector<int> CarPrice;  ///< coins
    // Base performance values, 0..1: the card's bars and the tuning base.
    std::vector<float> CarSpeed;
    std::vector<float> CarBrake;
    std::vector<float> CarHandling;
    std::vector<float> CarNitro;
    std::vector<float> CarEcu;

    // ---- prices of the customization shops and upgrades, coins ----
    int CarSetupUpgradePrice = 0;
    int PaintPrice = 0;
    int SkinPrice = 0;
    int WheelPrice = 0;
    int CamberPrice = 0;
    int SpoilerPrice = 0;
    int NeonPrice = 0;
    int WindowPrice = 0;
    int SmokePrice = 0;
    int buyUpgradeCount = 0;   ///< last value written to the bought-upgrade count
    int SelectedCarPrice = 0;  ///< what `CarBuyButton` charges; callers that give a car set it to 0

    // ---- presentation, titles, sound ----
    static inline float ResWidth = 0.0f;   ///< the screen's native width, recorded once per process
    static inline float ResHeight = 0.0f;  ///< the screen's native height
    Ref<AudioSource> GarageMainAudioSources;
    ClipRef ButtonClick;
    bool isPoliceModeOn = false;                 ///< the player drives a police car of the cop chase
    std::vector<Ref<Object>> UpgradeLockImages;  ///< lock marks of the customization menu, for mission cars
    Ref<Object> NewCarCamera;
    Ref<Object> SmokeEffectForGarageRight;
    Ref<Object> SmokeEffectForGarageLeft;
    Ref<TextMesh> GarageTitleText_White;  ///< names the page
    Ref<TextMesh> GarageTitleText_Green;  ///< reports a result
    Color FogColor;                       ///< the city's fog, put back when the car list closes

    // ---- test drive ----
    float testDriveDurationRaw = 300.0f;    ///< s
    float testDriveDurationCurrent = 0.0f;  ///< s left; below 0 while the end waits for a mission car
    bool isTestDriveActive = false;
    bool isTestDriveActiveButSelectDifferentCar = false;
    Ref<Object> testDriveButton;

    // ---- the car list ----
    std::vector<Ref<CarImageUIHolder>> carImageUIHolders;

    // ---- coins ----
    void CoinAdd(int AddedCoin);
    void CoinControl();

    // ---- browsing and the card ----
    void CarChange(bool Left);
    // NOLINTNEXTLINE(readability-identifier-naming): the name every caller knows it by
    void CarChange_Manual(int CarIndex);
    void AllUpgradesChecking();
    void GetCarStatsForGarage();
    void GarageTextChange(bool isWhite, std::string_view NewText);
    void CreateCarImagesUI(bool isOWnedList);
    void DestroyCarListImages();
    /// Everything the garage shows when the player walks in: list, card, look, title, coins; shop closed.
    void RebuildScreen();

    // ---- purchase and choice ----
    void CarBuyButton();
    void CarUseButton();
    void PoliceModeOn();
    void PoliceModeOff();
    void ButtonClickSound();

    // ---- test drive ----
    void TestDriveButton();
    void StartTestDrive();

    // ---- menus ----
    void GarageButton();
    void BackToMenuFromGarageButton();
    void UpgradeButton();
    void BackToMenuFromUpgradeButton();
    void BackToUpgradeButton();
    void ShopButton();
    void BackToMenuFromShopButton();
    void GoToStoreButton();
    void FreeCoinButton();
    void FreeCoinRewardedComplete();
    void StartGame();
    void OpenUrl(const std::string& URL);

    // ---- the part pages of the customization menu, one operation each ----
    void CarSetupButton();
    void PaintButton();
    void SkinButton();
    void WheelButton();
    void CamberButton();
    void SpoilerButton();
    void NeonButton();
    void PlateButton();
    void WindowButton();
    void SmokeButton();

    // ---- the selections that preview one item of a part on the car ----
    void ColorSelect(int index);
    void SkinSelect(int index);
    void WheelSelect(int index);
    void CamberSelect(int index);
    void SpoilerSelect(int index);
    void NeonSelect(int index);
    void WindowSelect(int index);
    void SmokeSelect(int index);

    // ---- garage camera ----
    void GarageCameraDrag();
    void GarageCameraDragEnd();
    void CameraPositionSet(Object* NewPosition);
    Object* CameraTarget() const { return TargetTransform.Get(); }

    /// Whether the car of a code is the player's ("CAR STATUS " nonzero).
    static bool Owned(int carCode);

    // ---- customization shops and performance upgrades (shops_pages.cpp, upgrades.cpp) ----
    std::array<ShopPage, kShopCount> ShopPages;         ///< the widgets of each part page, in `ShopKind` order
    std::array<UpgradeRow, kUpgradeCount> UpgradeRows;  ///< the rows of the performance page
    Ref<Object> TuningUpgradeAnimation;                 ///< shown when a level 2 or 4 is reached
    Ref<Image> UpgradedPartImage;                       ///< the part's picture in that animation

    void BuyPaintButton();
    void BuySkinButton();
    void BuyWheelButton();
    void BuyCamberButton();
    void BuySpoilerButton();
    void BuyNeonButton();
    void BuyWindowButton();
    void BuySmokeButton();
    /// Free colours: written and shown as soon as they are tapped.
    void WheelPaintButton(int WheelPaintIndex);
    void SpoilerPaintButton(int SpoilerPaintIndex);
    /// The plate text as typed, for every car.
    void SetPlateCode(InputField* PlateComponent);
    /// One more part or level bought with coins.
    void MakeUpgradeAchievementEventFunc();
    void SpeedUpgradeButton();
    void BrakeUpgradeButton();
    void HandlingUpgradeButton();
    void NitroUpgradeButton();
    void EcuUpgradeButton();
    /// The coins the next purchase on a shop's page costs, and the item it previews.
    int ShopPriceOf(ShopKind kind) const;
    int PreviewedItem(ShopKind kind) const;
    /// The bought level of an upgrade for a car, and the car's value of that quantity with it.
    static int UpgradeLevel(UpgradeKind kind, int car);
    float TunedValue(UpgradeKind kind, int car) const;

private:
    void OnAwake() override;
    void OnStart() override;
    void OnUpdate() override;

    // ---- first-run defaults ----
    void FirstOpen();
    void SecoundOpen();
    void ThirthOpen();

    void CreateUICarPrefab(int carCode);
    void NewCarAnimationClose();
    void ShowCardButtons(bool buy, bool use, bool selected);
    void EndTestDriveNow();
    void TestDriveStep(float dt);
    void CameraStep(float dt);
    /// Opens a part page from the customization menu: the page, its camera pose and its title.
    void OpenPartPage(const Ref<Object>& page, const Ref<Object>& pose, std::string_view title);
    bool SpecialCarShown() const;
    void RelocalizeTexts();

    // ---- customization shops and performance upgrades ----
    struct ShopBinding;
    static const ShopBinding& BindingOf(ShopKind kind);
    ShopPage& PageOf(ShopKind kind);
    /// The swatch of an item on its page; a logged error and nullptr when the page has none.
    Object* SwatchOf(ShopKind kind, int item);
    void OpenShopPage(ShopKind kind);
    void ShowGarageSmoke();
    void ShopSelect(ShopKind kind, int item);
    /// The price of the previewed item and what its page shows with it (locks, free colours).
    void PriceItem(ShopKind kind, const Object* swatch);
    void ShopBuy(ShopKind kind);
    const std::vector<float>& BaseValuesOf(UpgradeKind kind) const;
    void GetCarStatsForCarSetup();
    void BuyUpgrade(UpgradeKind kind);
    void ReportUpgradeAchievement(int bought);

    // ---- collaborators that have not joined the game yet: each does nothing until it does ----
    /// Shows a rewarded advert and runs `reward` once the player has earned it.
    void ShowRewarded(std::function<void()> reward);
    void PayFreeCoinsAdvert();
    void UnlockAchievement(std::string_view name);
    /// Opens the phone's messages so that the introduction's dialogue goes on.
    void ContinueIntroductionDialogue();

    Ref<Object> TargetTransform;
    Ref<Object> TempCamTarget;
    bool DragSwitch = false;
    bool lastFreeLookEnabledState = false;
    float CarChangeTimer = 0.0f;  ///< s
    int tempCarListType = -1;     ///< the list now built: -1 none, 0 all cars, 1 owned cars
    int SelectedColorIndex = 0;
    int SelectedSkinIndex = 0;
    int SelectedWheelIndex = 0;
    int SelectedCamberIndex = 0;
    int SelectedSpoilerIndex = 0;
    int SelectedNeonIndex = 0;
    int SelectedWindowIndex = 0;
    int SelectedSmokeIndex = 0;
};

}  // namespace skarveld
