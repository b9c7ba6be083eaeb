#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/math.h"
#include "platform/scene/component.h"

namespace skarveld {

class CarAssistant;
class CarInfo;
class Cubemap;
class GameUiController;
class Material;
class TextMesh;
class Texture;
struct Template;

/// The car builder: it puts the selected car's body onto the player's vehicle and draws the car's
/// saved look on it (paint or skin, wheels, camber, spoiler, neon, window tint, tyre smoke, plate).
/// It owns the palette that every paint kind indexes. No operation here writes the save store; the
/// garage saves what the player chose.
class CarAndUpgrades final : public Component {
public:
    /// Listeners of the body-built event, called at the end of every `OpenSelectedCar`.
    class BodyBuiltEvent {
    public:
        int AddListener(std::function<void()> listener);
        void RemoveListener(int id);
        void Invoke() const;

    private:
        std::vector<std::pair<int, std::function<void()>>> listeners_;
        int nextId_ = 1;
    };

    // Wheel order of every per-wheel array: front-left, front-right, rear-left, rear-right.
    static constexpr int kWheelCount = 4;
    static constexpr int kAnimatedSkin = 16;
    static constexpr int kColorfulSmoke = 10;
    static constexpr int kSkinTint = 8;  ///< Palette entry under every skin texture.
    static constexpr int kCamberItems = 9;

    // ---- the body now built ----
    Ref<Object> CarBodyObj;
    Ref<Object> BodyParent;
    Ref<CarInfo> SelectedCarInfo;
    int SelectedCarNo = 0;

    // ---- paint ----
    std::vector<Color> CarBodyColor;  ///< The palette.
    std::shared_ptr<Material> BodyMaterial;
    std::shared_ptr<Material> Animated_BodyMaterial;
    std::vector<std::shared_ptr<Material>> TempBodyMaterials;
    std::shared_ptr<Material> WindowMaterial;
    std::shared_ptr<Material> SmokeMaterial;
    std::shared_ptr<Texture> SmokeDefaultTexture;
    std::shared_ptr<Texture> SmokeRealisticTexture;
    bool ColorfulSmoke = false;
    int ColorfulSmokeIndex = 0;
    float SmokeColorChangeTimer = 0.0f;
    std::shared_ptr<Texture> SelectedBodySkin;

    // ---- the vehicle the body sits on ----
    /// The objects of the vehicle's four wheel units; their children are the tyre effects.
    std::array<Ref<Object>, kWheelCount> WheelCollider;
    /// The vehicle's visible wheel transforms, which the fitted wheel models hang under.
    std::array<Ref<Object>, kWheelCount> WheelModels;
    /// The camber each wheel unit is given, degrees.
    std::array<float, kWheelCount> WheelCamber{};
    /// The chassis collider object, sized to the body.
    Ref<Object> ChassisCollider;
    Vector2 CamberValue{0.0f};  ///< degrees, x front, y rear

    // ---- parts ----
    std::vector<Ref<Object>> NeonObj;
    Ref<Object> PlateObj;
    Ref<TextMesh> PlateText;
    std::array<Ref<Object>, kWheelCount> OpenedWheelObject;
    std::shared_ptr<Material> WheelPaintMaterial;
    Ref<Object> OpenedaSpoilerObject;
    Ref<Object> SpoilerSpawnPosition;
    std::shared_ptr<Material> SpoilerPaintMaterial;
    Ref<Object> FrontLightMesh;
    Ref<Object> BrakeTrialLeftTransform;
    Ref<Object> BrakeTrialRightTransform;
    BodyBuiltEvent OnCarBodyPrefabSpawn;

    // ---- the garage view and reflections, read from the interface when the scene has one ----
    bool IsPlayerInGarage = false;
    float GarageCanvasAlpha = 0.0f;
    std::shared_ptr<Cubemap> CarCubemap;
    std::shared_ptr<Cubemap> GarageCubemap;

    // ---- operations ----
    void OpenSelectedCar(int carNo);
    void PlateOpen();
    void BodyPaint(int ColorIndex);
    void SkinSet(int SkinIndex);
    void WheelOpen(int WheelIndex);
    void CamberSet(int CamberIndex);
    void SpoilerOpen(int SpoilerIndex);
    void NeonOpen(int NeonIndex);
    void WindowPaint(int WindowIndex);
    void SmokePaint(int SmokeIndex);
    void WheelPaint(int WheelPaintIndex);
    void SpoilerPaint(int SpoilerPaintIndex);
    void CarReflectionMapChange();

    /// Camber of the front and rear wheels, degrees, for a camber item 0..8.
    static Vector2 CamberOf(int item);

private:
    void OnStart() override;
    void OnUpdate() override;

    /// The palette entry, or entry 0 with a logged error when the index is outside the palette.
    Color PaletteColor(int index, const char* what) const;
    /// The index when it lies in 0..count-1; otherwise a logged error and 0.
    static int CheckedIndex(int index, int count, const char* what);
    void ReadGarageView();
    Material* PaintSlot() const;
    void SetPaintSlot(std::shared_ptr<Material> material);
    const Template* WheelTemplate(int index);
    const Template* SpoilerTemplate(int index);
    std::shared_ptr<Texture> SkinTexture(int index);
    void RefreshWheelEffects(int wheel);
    void ResizeColliderScale();
    void FollowBrakeTrails();
    void CycleSmokeColour(float dt);

    Injected<CarAssistant> carAssistant{this};
    Injected<GameUiController> gameUiController{this};
    std::map<int, std::shared_ptr<Texture>> skinCache;
    std::map<int, const Template*> wheelPrefabCache;
    std::map<int, const Template*> spoilerPrefabCache;
};

/// How many of each part the resources hold: every index the save store or a shop can name.
namespace CarParts {
inline constexpr int kCarCount = 47;
inline constexpr int kWheelCount = 61;
inline constexpr int kSpoilerModelCount = 26;  ///< Spoiler item i (1..26) is model i - 1.
inline constexpr int kSkinCount = 17;
inline constexpr int kNeonCount = 9;  ///< Neon 0 is none.
inline constexpr int kPaletteSize = 11;
inline std::string CarPath(int code) { return "Cars/" + std::to_string(code); }
inline std::string WheelPath(int index) { return "Wheels/" + std::to_string(index); }
inline std::string SpoilerPath(int model) { return "Spoiler/" + std::to_string(model); }
inline std::string SkinPath(int index) { return "Skins/" + std::to_string(index); }
inline std::string CarSpritePath(int code) { return "CarSprite/" + std::to_string(code); }
}  // namespace CarParts

}  // namespace skarveld
