#include "content/garage/garage_screens.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "car/touch_orbit_camera_input.h"
#include "content/screens/game_hud.h"
#include "content/screens/screen_text.h"
#include "content/screens/screen_widgets.h"
#include "content/vehicles/car_catalogue.h"
#include "garage/garage_controller.h"
#include "localization/ui_localize.h"
#include "platform/audio/audio_source.h"
#include "platform/render/camera.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/text_mesh.h"
#include "platform/scene/engine.h"
#include "platform/scene/resources.h"
#include "platform/scene/scene.h"
#include "platform/vehicle/free_look_camera.h"
#include "platform/widgets/canvas.h"
#include "platform/widgets/layout_group.h"
#include "platform/widgets/pointer_event.h"
#include "platform/widgets/theme.h"
#include "platform/widgets/widget_factory.h"
#include "ui/game_ui_controller.h"

namespace skarveld {

namespace {

/// The car's highest drawn point in a camera's view, from -1 (the bottom) to 1 (the top); nothing seen
/// gives -1. The corners themselves count: a box around a sloping bonnet stands higher than the car.
float CarTopInView(const Matrix4& toClip, const Object& car) {
    float top = -1.0f;
    for (const MeshRenderer* part : car.GetComponentsInChildren<MeshRenderer>()) {
        if (!part->mesh) continue;
        const Matrix4 partToClip = toClip * part->GameObject().LocalToWorld();
        for (const Vector3& corner : part->mesh->positions) {
            const Vector4 clip = partToClip * Vector4(corner, 1.0f);
            if (clip.w > 1e-3f) top = std::max(top, clip.y / clip.w);  // in front of the camera
        }
    }
    return top;
}

/// A camera's view: world to clip space. Its heights do not depend on its width, so any aspect will do.
Matrix4 ToClip(const Camera& view) { return view.Projection(1.0f) * view.View(); }

constexpr float kTitleClearance = 0.04f;  // of the view's height, over the roof and under the top edge

/// Turns a 3D title about its upright axis so that it reads the right way round from wherever the
/// showroom's camera stands. In the new-car presentation it also rises over the car in the camera's
/// view: behind a tall car (a van, a roof rack) the title would otherwise stand hidden by the roof.
class FaceTheViewer final : public Component {
public:
    std::vector<Ref<Object>> viewers;  ///< the showroom's cameras; the one switched on is looking
    Ref<Object> presentation;          ///< the new-car presentation's camera
    Ref<Object> car;                   ///< the car on show
    Ref<TextMesh> text;                ///< the title's words
    Vector3 home{0.0f};                ///< m, the title's local position over a low car

private:
    void OnLateUpdate() override {
        Object* eye = nullptr;
        for (const Ref<Object>& viewer : viewers) {
            if (Object* camera = viewer.Get(); camera != nullptr && camera->ActiveInHierarchy()) eye = camera;
        }
        if (eye == nullptr) return;
        GameObject().SetLocalPosition(eye == presentation.Get() ? home : BehindTheCar(*eye));
        // The text reads for a camera that looks along its +z: point +z away from the camera.
        Vector3 away = GameObject().Position() - eye->Position();
        away.y = 0.0f;
        if (Magnitude(away) > 1e-3f) GameObject().SetRotation(LookRotation(away));
        if (const Camera* view = eye->GetComponent<Camera>()) LiftOverTheCar(*view);
    }

    /// Where the title stands for the showroom's own camera: at its usual height and distance from the
    /// turntable's centre, on the far side of the car, so that it shows over the car from wherever the
    /// player has turned the view and whichever page's pose the camera has taken.
    Vector3 BehindTheCar(const Object& eye) const {
        const Object* room = GameObject().Parent();
        if (room == nullptr) return home;
        Vector3 toEye = room->InverseTransformPoint(eye.Position());
        toEye.y = 0.0f;
        if (Magnitude(toEye) < 1e-3f) return home;
        const Vector3 behind = Normalized(toEye) * -Magnitude(Vector3{home.x, 0.0f, home.z});
        return {behind.x, home.y, behind.z};
    }

    /// Moves the title up or down until it shows whole between the car's highest point in the camera's
    /// view and the top of the picture; where both cannot hold, it stays in the picture.
    void LiftOverTheCar(const Camera& view) {
        const Object* shown = car.Get();
        if (shown == nullptr || !shown->ActiveInHierarchy()) return;
        const Matrix4 toClip = ToClip(view);
        const float roof = CarTopInView(toClip, *shown);
        if (roof <= -1.0f) return;
        // An edge's height in the view is (a + b·y) / (c + d·y) for a world height y of the title: solve
        // for the lift that puts the lower edge just over the roof, but never the upper edge out of view.
        const Vector3 at = GameObject().Position();
        const Vector4 base = toClip * Vector4(at.x, 0.0f, at.z, 1.0f);
        const Vector4 perMetre = toClip * Vector4(0.0f, 1.0f, 0.0f, 0.0f);
        const auto heightShownAt = [&](float shown) {
            const float slope = perMetre.y - shown * perMetre.w;
            return std::abs(slope) < 1e-6f ? at.y : (shown * base.w - base.y) / slope;
        };
        const TextMesh* words = text.Get();
        const float half = words != nullptr ? words->Size().y * 0.5f : 0.0f;
        const float overRoof = heightShownAt(std::min(1.0f, roof + kTitleClearance * 2.0f)) + half - at.y;
        const float inView = heightShownAt(1.0f - kTitleClearance * 2.0f) - half - at.y;
        const float lift = std::min(std::max(overRoof, 0.0f), inView);
        if (lift != 0.0f) GameObject().SetPosition(at + Vector3(0.0f, lift, 0.0f));
    }
};

/// Frames the new-car presentation: the camera keeps its line toward the car and stands back as far as
/// the car's height needs for the title to show whole over the roof (a van, the truck).
class NewCarShot final : public Component {
public:
    Ref<Object> car;                          ///< the car on show
    Ref<TextMesh> title;                      ///< the title that reports the purchase
    Vector3 look{0.0f};                       ///< world point the camera looks at
    Vector3 closeUp{0.0f};                    ///< the camera's place for a low car
    static constexpr float kPullStep = 0.1f;  // of the close-up distance
    static constexpr float kMostPull = 3.0f;  // times the close-up distance

private:
    void OnLateUpdate() override {
        const Object* shown = car.Get();
        const TextMesh* words = title.Get();
        const Camera* view = GetComponent<Camera>();
        if (shown == nullptr || words == nullptr || view == nullptr) return;
        const float titleHeight = words->Size().y;
        for (float pull = 1.0f; pull <= kMostPull; pull += kPullStep) {
            GameObject().SetPosition(look + (closeUp - look) * pull);
            GameObject().LookAt(look);
            // The title's height in the view where it stands now, at the distance of its lower edge.
            const Matrix4 toClip = ToClip(*view);
            const Vector3 at = words->GameObject().Position();
            const Vector4 low = toClip * Vector4(at - Vector3(0.0f, titleHeight * 0.5f, 0.0f), 1.0f);
            const Vector4 high = toClip * Vector4(at + Vector3(0.0f, titleHeight * 0.5f, 0.0f), 1.0f);
            if (low.w <= 1e-3f || high.w <= 1e-3f) continue;
            const float shownHeight = high.y / high.w - low.y / low.w;
            const float room = 1.0f - kTitleClearance * 2.0f - (CarTopInView(toClip, *shown) + kTitleClearance * 2.0f);
            if (shownHeight <= room) return;
        }
    }
};
// Canvas units: the canvas is 1080 high and at least 1440 wide from 4:3 up.
constexpr float kEdge = 36.0f;
constexpr float kListWidth = 420.0f;
constexpr float kListTop = 150.0f;  // below the coin counter
constexpr float kSlotHeight = 132.0f;
constexpr float kCardWidth = 470.0f;
constexpr float kArrowSize = 104.0f;
constexpr float kArrowGlyphShare = 0.5f;
constexpr float kMenuButtonWidth = 300.0f;
constexpr float kTileSize = 150.0f;
constexpr float kBarHeight = 14.0f;
constexpr Color kSlotColor = Color::Bytes(255, 255, 255, 18);
constexpr Color kSlotChosen = Color::Bytes(32, 196, 255, 96);
constexpr Color kGreenTitle = Color::Bytes(70, 230, 140);
constexpr Color kSmoke = Color::Bytes(90, 94, 104, 45);

// Showroom: where things stand around the car, in metres from the turntable's centre.
const Vector3 kTitleAt{0.0f, 2.7f, -2.6f};  // behind the car as the orbit first sees it
constexpr float kTitleSize = 0.7f;          // m, line height of the 3D titles
const Vector3 kOrbitLook{0.0f, 0.7f, 0.0f};
constexpr float kOrbitRadius = 7.4f;  // m
constexpr float kSmokeSide = 2.2f;    // m either side of the car
constexpr float kSmokeRate = 40.0f;   // particles a second
const Vector3 kNewCarCameraAt{-4.6f, 1.4f, 5.2f};

Object& Page(Object& parent, const std::string& name) {
    Object& page = Widgets::MakeWidget(parent, name).GameObject();
    Rect(page).Stretch();
    return page;
}

/// A round icon button.
Button& RoundButton(Object& parent, const std::string& name, const std::string& icon, std::function<void()> press) {
    Button& button = IconButton(parent, name, icon, kArrowSize, Theme::kPanel, std::move(press), kArrowGlyphShare);
    button.GetComponent<Image>()->SetOutline(Theme::kPanelEdge, 2.0f);
    return button;
}

/// A horizontal bar whose fill the card sets.
Image& Bar(Object& parent, const std::string& name, const std::string& wordId, float y) {
    Text& caption = Word(parent, name + "Caption", wordId, Theme::kSmallSize, TextAlign::Left, Theme::kTextDim);
    Rect(caption).Place({0.5f, 1.0f}, {0.0f, y}, {kCardWidth - 60.0f, 34.0f});
    Image& track = Widgets::MakeImage(parent, name + "Track", Theme::kControl, kBarHeight * 0.5f);
    track.SetRaycastTarget(false);
    Rect(track).Place({0.5f, 1.0f}, {0.0f, y - 34.0f}, {kCardWidth - 60.0f, kBarHeight});
    Image& fill = Widgets::MakeImage(track.GameObject(), name, Theme::kAccent, kBarHeight * 0.5f);
    fill.SetRaycastTarget(false);
    fill.SetFillMethod(FillMethod::Horizontal);
    Rect(fill).Stretch();
    return fill;
}

/// A centred dialog panel with a title and a line of text.
Image& Dialog(Object& parent, const std::string& name, const std::string& titleWord, const std::string& bodyWord,
              const Color& titleColor) {
    Image& dim = Widgets::MakeImage(parent, name, Color::Bytes(0, 0, 0, 150));
    Rect(dim).Stretch();  // catches the touches meant for what lies beneath
    Image& panel = Widgets::MakePanel(dim.GameObject(), "Panel");
    Rect(panel).Place({0.5f, 0.5f}, {0.0f, 0.0f}, {760.0f, 440.0f});
    Text& title = Word(panel.GameObject(), "Title", titleWord, Theme::kTitleSize, TextAlign::Center, titleColor, true);
    Rect(title).Place({0.5f, 1.0f}, {0.0f, -80.0f}, {680.0f, 80.0f});
    Text& body = Word(panel.GameObject(), "Body", bodyWord, Theme::kBodySize, TextAlign::Center, Theme::kTextDim);
    Rect(body).Place({0.5f, 1.0f}, {0.0f, -175.0f}, {680.0f, 90.0f});
    return panel;
}

class GarageBuilder {
public:
    GarageBuilder(Scene& scene, GameUiController& ui, const Showroom& showroom)
        : scene_(scene),
          ui_(ui),
          showroom_(showroom),
          garage_(scene.CreateObject("GarageController").AddComponent<GarageController>()) {}

    GarageController& Build() {
        Catalogue();
        Object& canvas = ui_.GarageCanvas->GameObject();
        Object& root = Page(canvas, "GarageScreens");
        root.SetSiblingIndex(0);  // under the garage's loading overlay
        DragArea(root);
        Coins(root);
        MainMenu(root);
        CarList(root);
        Customization(root);
        Shop(root);
        NotEnoughCoins(root);
        Showroom3D();
        Audio();
        return garage_;
    }

private:
    void Catalogue() {
        const CarCatalogue catalogue = CarCatalogue::Load(scene_.GetEngine().Application().contentFolder);
        for (const CatalogueCar& car : catalogue.Cars()) {
            garage_.CarName.push_back(car.name);
            garage_.CarPrice.push_back(car.price);
            garage_.CarSpeed.push_back(car.speed);
            garage_.CarBrake.push_back(car.brake);
            garage_.CarHandling.push_back(car.handling);
            garage_.CarNitro.push_back(car.nitro);
            garage_.CarEcu.push_back(car.ecu);
        }
        garage_.CarList = catalogue.BrowsingOrder();
    }

    /// The empty screen behind the pages: a drag there turns the camera round the car.
    void DragArea(Object& root) {
        Image& area = Widgets::MakeImage(root, "GarageDragArea", Color::Clear());
        Rect(area).Stretch();
        EventTrigger& trigger = area.GameObject().AddComponent<EventTrigger>();
        GarageController* garage = &garage_;
        trigger.AddListener(PointerEventType::Down, [engine = &scene_.GetEngine(), garage](const PointerEvent&) {
            garage->GarageCameraDrag();
            if (TouchOrbitCameraInput* input = engine->FindObjectOfType<TouchOrbitCameraInput>(true))
                input->DragAreaTouch(1.0f);
        });
        trigger.AddListener(PointerEventType::Up, [engine = &scene_.GetEngine(), garage](const PointerEvent&) {
            garage->GarageCameraDragEnd();
            if (TouchOrbitCameraInput* input = engine->FindObjectOfType<TouchOrbitCameraInput>(true))
                input->DragAreaTouch(0.0f);
        });
    }

    void Coins(Object& root) {
        Image& pill = Widgets::MakePanel(root, "GarageCoinPanel");
        pill.SetCornerRadius(38.0f);
        Rect(pill).SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
        Rect(pill).SetPivot({0.0f, 1.0f});
        Rect(pill).SetAnchoredPosition({kEdge, -kEdge});
        Rect(pill).SetSizeDelta({320.0f, 76.0f});
        Text& icon = Widgets::MakeIcon(pill.GameObject(), "CoinIcon", "monetization_on", 46.0f);
        icon.SetColor(Theme::kGold);
        Rect(icon).Place({0.0f, 0.5f}, {44.0f, 0.0f}, {52.0f, 52.0f});
        Text& coins =
            Label(pill.GameObject(), "GarageCoinText", "00", Theme::kBodySize, TextAlign::Left, Theme::kGold, true);
        Rect(coins).Stretch(84.0f, 0.0f, 20.0f, 0.0f);
        garage_.CoinText = &coins;
    }

    /// The way out of the garage: the car list closes and the player drives into the city.
    std::function<void()> LeaveGarage() {
        return [garage = &garage_, ui = &ui_] {
            garage->BackToMenuFromGarageButton();
            ui->OpenGame();
        };
    }

    void MainMenu(Object& root) {
        Object& menu = Page(root, "MainMenuPanel");
        garage_.MainMenuPanel = &menu;
        Object& row = Widgets::MakeWidget(menu, "MenuRow").GameObject();
        // From the left edge, so that the row stays clear of the way out down to 4:3.
        const float rowWidth = kMenuButtonWidth * 3.0f + 40.0f;
        Rect(row).Place({0.0f, 0.0f}, {kEdge + rowWidth * 0.5f, kEdge + Theme::kControlHeight * 0.5f},
                        {rowWidth, Theme::kControlHeight});
        RowLayoutGroup& layout = row.AddComponent<RowLayoutGroup>();
        layout.SetSpacing(20.0f);
        GarageController* garage = &garage_;
        Button& cars = WordButton(row, GarageButtons::kCars, "CARS", "directions_car", ButtonStyle::Quiet,
                                  [garage] { garage->GarageButton(); });
        Button& modify = WordButton(row, GarageButtons::kModify, "MODIFY", "build", ButtonStyle::Quiet,
                                    [garage] { garage->UpgradeButton(); });
        Button& shop = WordButton(row, GarageButtons::kShop, "SHOP", "storefront", ButtonStyle::Gold,
                                  [garage] { garage->ShopButton(); });
        for (Button* button : {&cars, &modify, &shop})
            Rect(*button).SetSizeDelta({kMenuButtonWidth, Theme::kControlHeight});
        garage_.ShopButtonMenu = &shop.GameObject();
        Button& drive =
            WordButton(menu, HudButtons::kBackToCity, "DRIVE", "directions_car", ButtonStyle::Accent, LeaveGarage());
        Rect(drive).Place({1.0f, 0.0f}, {-kEdge - 170.0f, kEdge + Theme::kControlHeight * 0.5f},
                          {340.0f, Theme::kControlHeight});
    }

    void CarList(Object& root) {
        Object& page = Page(root, "GaragePanel");
        garage_.GaragePanel = &page;
        GarageController* garage = &garage_;

        // The list of cars down the left side, with the owned-only switch over it.
        Image& listPanel = Widgets::MakePanel(page, "CarListPanel");
        Rect(listPanel).SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
        Rect(listPanel).SetPivot({0.0f, 0.5f});
        Rect(listPanel).SetAnchoredPosition({kEdge, -(kListTop - kEdge) * 0.5f});
        Rect(listPanel).SetSizeDelta({kListWidth, -(kListTop + kEdge)});
        Toggle& owned = Widgets::MakeToggle(listPanel.GameObject(), GarageButtons::kOwnedOnly, "OWNED ONLY");
        if (Object* label = owned.GameObject().Find("Label")) Localize(*label->GetComponent<Text>(), "OWNED ONLY");
        Rect(owned).Place({0.5f, 1.0f}, {0.0f, -50.0f}, {kListWidth - 48.0f, 64.0f});
        owned.OnValueChanged().AddListener([garage](bool on) { garage->CreateCarImagesUI(on); });
        ui_.isOwnedCarListedToggle = &owned;
        ScrollView& scroll = Widgets::MakeScrollView(listPanel.GameObject(), "CarListScroll");
        Rect(scroll).Stretch(16.0f, 16.0f, 16.0f, 96.0f);
        scroll.SetAxes(false, true);
        ui_.ownedCarListContentParent = &scroll.Content()->GameObject();
        SlotTemplate();

        // The card of the car on show, on the right.
        Image& card = Widgets::MakePanel(page, "CarCard");
        Rect(card).SetAnchors({1.0f, 0.0f}, {1.0f, 1.0f});
        Rect(card).SetPivot({1.0f, 0.5f});
        Rect(card).SetAnchoredPosition({-kEdge, (kEdge + Theme::kControlHeight + 20.0f - kListTop) * 0.5f + 20.0f});
        Rect(card).SetSizeDelta({kCardWidth, -(kListTop + kEdge + Theme::kControlHeight + 40.0f)});
        Object& cardObject = card.GameObject();
        Text& name = Label(cardObject, "GarageCarName", "", 52.0f, TextAlign::Center, Theme::kText, true);
        Rect(name).Place({0.5f, 1.0f}, {0.0f, -60.0f}, {kCardWidth - 40.0f, 70.0f});
        garage_.GarageCarName = &name;
        Text& coin = Widgets::MakeIcon(cardObject, "PriceIcon", "monetization_on", 40.0f);
        coin.SetColor(Theme::kGold);
        Rect(coin).Place({0.5f, 1.0f}, {-90.0f, -130.0f}, {44.0f, 44.0f});
        Text& price = Label(cardObject, "CarPriceText", "", 40.0f, TextAlign::Left, Theme::kGold, true);
        Rect(price).Place({0.5f, 1.0f}, {30.0f, -130.0f}, {200.0f, 50.0f});
        garage_.CarPriceText = &price;
        garage_.GarageCarSpeed = &Bar(cardObject, "GarageCarSpeed", "SPEED", -185.0f);
        garage_.GarageCarBrake = &Bar(cardObject, "GarageCarBrake", "BRAKE", -265.0f);
        garage_.GarageCarHanling = &Bar(cardObject, "GarageCarHanling", "HANDLING", -345.0f);

        const Vector2 action{kCardWidth - 60.0f, Theme::kControlHeight};
        Button& buy = WordButton(cardObject, GarageButtons::kBuy, "BUY", "shopping_cart", ButtonStyle::Gold,
                                 [garage] { garage->CarBuyButton(); });
        Rect(buy).Place({0.5f, 0.0f}, {0.0f, 40.0f + action.y * 1.5f + 16.0f}, action);
        garage_.GarageBuyButton = &buy.GameObject();
        Button& use = WordButton(cardObject, GarageButtons::kUse, "USE", "check", ButtonStyle::Accent,
                                 [garage] { garage->CarUseButton(); });
        Rect(use).Place({0.5f, 0.0f}, {0.0f, 40.0f + action.y * 1.5f + 16.0f}, action);
        garage_.GarageUseButton = &use.GameObject();
        Image& chosen = Widgets::MakeImage(cardObject, "GarageSelectedMark", Theme::kControl, Theme::kControlRadius);
        chosen.SetRaycastTarget(false);
        Rect(chosen).Place({0.5f, 0.0f}, {0.0f, 40.0f + action.y * 1.5f + 16.0f}, action);
        Text& tick = Widgets::MakeIcon(chosen.GameObject(), "Icon", "check_circle", Theme::kIconSize);
        tick.SetColor(kGreenTitle);
        Rect(tick).Place({0.0f, 0.5f}, {50.0f, 0.0f}, {Theme::kIconSize, Theme::kIconSize});
        Text& inUse =
            Word(chosen.GameObject(), "Label", "IN USE", Theme::kBodySize, TextAlign::Center, kGreenTitle, true);
        Rect(inUse).Stretch(80.0f, 0.0f, 20.0f, 0.0f);
        garage_.GarageSelectedButton = &chosen.GameObject();
        Button& test = WordButton(cardObject, GarageButtons::kTestDrive, "TEST DRIVE", "play_circle",
                                  ButtonStyle::Quiet, [garage] { garage->TestDriveButton(); });
        Rect(test).Place({0.5f, 0.0f}, {0.0f, 40.0f + action.y * 0.5f}, action);
        test.GameObject().SetActive(false);
        garage_.testDriveButton = &test.GameObject();

        // The arrows flank the car in the middle of the screen.
        Button& left = RoundButton(page, GarageButtons::kLeft, "chevron_left", [garage] { garage->CarChange(true); });
        Rect(left).Place({0.0f, 0.5f}, {kEdge + kListWidth + 40.0f + kArrowSize * 0.5f, 0.0f},
                         {kArrowSize, kArrowSize});
        Button& right =
            RoundButton(page, GarageButtons::kRight, "chevron_right", [garage] { garage->CarChange(false); });
        Rect(right).Place({1.0f, 0.5f}, {-kEdge - kCardWidth - 40.0f - kArrowSize * 0.5f, 0.0f},
                          {kArrowSize, kArrowSize});

        Button& drive = WordButton(page, GarageButtons::kCarListDrive, "DRIVE", "directions_car", ButtonStyle::Accent,
                                   LeaveGarage());
        Rect(drive).Place({1.0f, 0.0f}, {-kEdge - kCardWidth * 0.5f, kEdge + Theme::kControlHeight * 0.5f},
                          {kCardWidth, Theme::kControlHeight});
        page.SetActive(false);
    }

    /// One slot of the car list: the car's icon over its name, on a background that marks the choice.
    void SlotTemplate() {
        // The template draws onto its own root, which the engine makes; the widgets go under it.
        scene_.GetEngine().Assets().RegisterTemplate(
            kSlotTemplatePath, {"CarSlot", [](Object& root) {
                                    RectTransform& rect = RectTransform::Of(root);
                                    rect.SetSizeDelta({0.0f, kSlotHeight});
                                    Image& back = root.AddComponent<Image>();
                                    back.SetColor(kSlotColor);
                                    back.SetCornerRadius(Theme::kControlRadius);
                                    Button& button = root.AddComponent<Button>();
                                    button.SetTargetGraphic(&back);
                                    Image& icon = Widgets::MakeImage(root, "Icon", Color::White());
                                    icon.SetPreserveAspect(true);
                                    icon.SetRaycastTarget(false);
                                    Rect(icon).Place({0.0f, 0.5f}, {110.0f, 0.0f}, {200.0f, 100.0f});
                                    Text& name =
                                        Label(root, "Name", "", Theme::kBodySize, TextAlign::Left, Theme::kText, true);
                                    Rect(name).Stretch(220.0f, 0.0f, 12.0f, 0.0f);
                                    CarImageUIHolder& holder = root.AddComponent<CarImageUIHolder>();
                                    holder.selectedColor = kSlotChosen;
                                    holder.noneSelectedColor = kSlotColor;
                                    holder.carIconImage = &icon;
                                    holder.bgImage = &back;
                                    holder.carNameText = &name;
                                    holder.carSelectButton = &button;
                                }});
        ui_.carImageUIPrefab = scene_.GetEngine().Assets().FindTemplate(kSlotTemplatePath);
    }

    void Customization(Object& root) {
        Object& menu = Page(root, "UpgradePanel");
        garage_.UpgradePanel = &menu;
        GarageController* garage = &garage_;
        struct Tile {
            const char* word;
            const char* icon;
            void (GarageController::*open)();
        };
        const Tile tiles[] = {
            {"TUNING", "speed", &GarageController::CarSetupButton},
            {"PAINT", "format_paint", &GarageController::PaintButton},
            {"SKIN", "texture", &GarageController::SkinButton},
            {"WHEEL", "trip_origin", &GarageController::WheelButton},
            {"CAMBER", "call_split", &GarageController::CamberButton},
            {"SPOILER", "flight", &GarageController::SpoilerButton},
            {"NEON", "highlight", &GarageController::NeonButton},
            {"PLATE", "badge", &GarageController::PlateButton},
            {"WINDOW", "window", &GarageController::WindowButton},
            {"SMOKE", "cloud", &GarageController::SmokeButton},
        };
        // Two columns of tiles down the right side, clear of the car.
        Object& grid = Widgets::MakeWidget(menu, "PartTiles").GameObject();
        const float width = 2.0f * kTileSize + 16.0f;
        const float height = 5.0f * kTileSize + 4.0f * 16.0f;
        Rect(grid).Place({1.0f, 0.5f}, {-kEdge - width * 0.5f, -20.0f}, {width, height});
        int index = 0;
        for (const Tile& tile : tiles) {
            const int row = index / 2;  // two tiles a row
            const float x = (static_cast<float>(index % 2) - 0.5f) * (kTileSize + 16.0f);
            const float y = height * 0.5f - kTileSize * 0.5f - static_cast<float>(row) * (kTileSize + 16.0f);
            Image& back = Widgets::MakePanel(grid, std::string("PartTile") + tile.word);
            back.SetCornerRadius(Theme::kControlRadius);
            Rect(back).Place({0.5f, 0.5f}, {x, y}, {kTileSize, kTileSize});
            Button& button = back.GameObject().AddComponent<Button>();
            button.SetTargetGraphic(&back);
            auto open = tile.open;
            button.OnClick().AddListener([garage, open] { (garage->*open)(); });
            Text& icon = Widgets::MakeIcon(back.GameObject(), "Icon", tile.icon, 56.0f);
            icon.SetColor(Theme::kAccent);
            icon.SetRaycastTarget(false);
            Rect(icon).Place({0.5f, 0.5f}, {0.0f, 18.0f}, {64.0f, 64.0f});
            Text& word = Word(back.GameObject(), "Label", tile.word, Theme::kSmallSize, TextAlign::Center);
            Rect(word).Place({0.5f, 0.0f}, {0.0f, 28.0f}, {kTileSize - 12.0f, 34.0f});
            // Mission cars keep their look: the lock covers the tile's icon.
            Text& lock = Widgets::MakeIcon(back.GameObject(), "Lock", "lock", 34.0f);
            lock.SetColor(Theme::kGold);
            lock.SetRaycastTarget(false);
            Rect(lock).Place({1.0f, 1.0f}, {-24.0f, -24.0f}, {36.0f, 36.0f});
            lock.GameObject().SetActive(false);
            garage_.UpgradeLockImages.emplace_back(&lock.GameObject());
            ++index;
        }
        Button& back = WordButton(menu, GarageButtons::kModifyBack, "BACK", "arrow_back", ButtonStyle::Quiet,
                                  [garage] { garage->BackToMenuFromUpgradeButton(); });
        Rect(back).Place({0.0f, 0.0f}, {kEdge + 150.0f, kEdge + Theme::kControlHeight * 0.5f},
                         {300.0f, Theme::kControlHeight});
        menu.SetActive(false);

        // The performance page and the nine part pages, each with its way back to the menu.
        const std::pair<Ref<Object>*, const char*> pages[] = {
            {&garage_.CarSetupPanel, "CarSetupPanel"}, {&garage_.PaintPanel, "PaintPanel"},
            {&garage_.SkinPanel, "SkinPanel"},         {&garage_.WheelPanel, "WheelPanel"},
            {&garage_.CamberPanel, "CamberPanel"},     {&garage_.SpoilerPanel, "SpoilerPanel"},
            {&garage_.NeonPanel, "NeonPanel"},         {&garage_.PlatePanel, "PlatePanel"},
            {&garage_.WindowPanel, "WindowPanel"},     {&garage_.SmokePanel, "SmokePanel"},
        };
        for (const auto& [field, name] : pages) {
            Object& page = Page(root, name);
            Button& pageBack = WordButton(page, GarageButtons::kPartBack, "BACK", "arrow_back", ButtonStyle::Quiet,
                                          [garage] { garage->BackToUpgradeButton(); });
            Rect(pageBack).Place({0.0f, 0.0f}, {kEdge + 150.0f, kEdge + Theme::kControlHeight * 0.5f},
                                 {300.0f, Theme::kControlHeight});
            page.SetActive(false);
            *field = &page;
        }
    }

    void Shop(Object& root) {
        GarageController* garage = &garage_;
        Image& panel = Dialog(root, "ShopPanel", "SHOP", "WATCH FOR COINS", Theme::kGold);
        Object& shop = *panel.GameObject().Parent();
        Button& free = WordButton(panel.GameObject(), GarageButtons::kFreeCoins, "FREE COINS", "play_circle",
                                  ButtonStyle::Gold, [garage] { garage->FreeCoinButton(); });
        Rect(free).Place({0.5f, 0.0f}, {0.0f, 60.0f + Theme::kControlHeight * 0.5f}, {460.0f, Theme::kControlHeight});
        Button& close = RoundButton(panel.GameObject(), GarageButtons::kShopClose, "close",
                                    [garage] { garage->BackToMenuFromShopButton(); });
        Rect(close).Place({1.0f, 1.0f}, {-20.0f, -20.0f}, {kArrowSize * 0.8f, kArrowSize * 0.8f});
        shop.SetActive(false);
        garage_.ShopPanel = &shop;
    }

    void NotEnoughCoins(Object& root) {
        GarageController* garage = &garage_;
        Image& panel = Dialog(root, "NotEnoughCoinPanel", "NOT ENOUGH COINS", "EARN COINS IN THE CITY",
                              Color::Bytes(255, 110, 90));
        Object& dialog = *panel.GameObject().Parent();
        Button& shop = WordButton(panel.GameObject(), GarageButtons::kGoToShop, "SHOP", "storefront", ButtonStyle::Gold,
                                  [garage] { garage->GoToStoreButton(); });
        Rect(shop).Place({0.5f, 0.0f}, {0.0f, 60.0f + Theme::kControlHeight * 0.5f}, {460.0f, Theme::kControlHeight});
        Button& close = RoundButton(panel.GameObject(), GarageButtons::kNotEnoughClose, "close", [&dialog, garage] {
            dialog.SetActive(false);
            garage->ButtonClickSound();
        });
        Rect(close).Place({1.0f, 1.0f}, {-20.0f, -20.0f}, {kArrowSize * 0.8f, kArrowSize * 0.8f});
        dialog.SetActive(false);
        garage_.NotEnoughCoinPanel = &dialog;
    }

    /// The titles over the car, the camera's poses, the presentation camera and its smoke.
    void Showroom3D() {
        Object& room = *showroom_.model;
        const Vector3 spot = room.Position();
        garage_.GarageTitleText_White = &Title(room, "GarageTitleWhite", Color::White());
        garage_.GarageTitleText_Green = &Title(room, "GarageTitleGreen", kGreenTitle);
        garage_.GarageTitleText_Green->GameObject().Parent()->SetActive(false);
        garage_.FogColor = Color::Bytes(8, 12, 38);

        Object& camera = *showroom_.camera;
        garage_.MainCamera = &camera;
        Object& look = scene_.CreateObject("GarageOrbitTarget", &room);
        look.SetLocalPosition(kOrbitLook);
        FreeLookCamera& orbit = camera.AddComponent<FreeLookCamera>();
        orbit.target = &look;
        orbit.radius = kOrbitRadius;
        orbit.height = 0.0f;
        orbit.minPitch = 2.0f;
        orbit.maxPitch = 40.0f;
        orbit.SetAngles(220.0f, 12.0f);  // from the front and to the left
        orbit.SetEnabled(false);
        garage_.CameraFreeLook = &orbit;

        struct Pose {
            Ref<Object>* field;
            const char* name;
            Vector3 at;    // m from the turntable's centre
            Vector3 look;  // m from the turntable's centre
        };
        const Pose poses[] = {
            {&garage_.CameraMainMenu, "CameraMainMenu", {5.2f, 2.1f, 6.4f}, {0.0f, 0.7f, 0.0f}},
            {&garage_.CameraUpgrade, "CameraUpgrade", {-5.4f, 2.4f, 5.6f}, {0.0f, 0.5f, 0.0f}},
            {&garage_.CameraCarSetup, "CameraCarSetup", {0.0f, 1.6f, 6.8f}, {0.0f, 0.6f, 0.0f}},
            {&garage_.CameraPaint, "CameraPaint", {4.6f, 1.6f, -4.4f}, {0.0f, 0.6f, 0.0f}},
            {&garage_.CameraWheel, "CameraWheel", {3.2f, 0.8f, 2.6f}, {0.9f, 0.4f, 1.3f}},
            {&garage_.CameraCamber, "CameraCamber", {0.0f, 0.9f, 5.2f}, {0.0f, 0.4f, 0.0f}},
            {&garage_.CameraSpoiler, "CameraSpoiler", {-3.0f, 2.8f, -4.6f}, {0.0f, 1.0f, -1.6f}},
            {&garage_.CameraNeon, "CameraNeon", {-4.4f, 0.6f, 3.2f}, {0.0f, 0.1f, 0.0f}},
            {&garage_.CameraPlate, "CameraPlate", {0.6f, 1.0f, -4.2f}, {0.0f, 0.5f, -2.0f}},
            {&garage_.CameraWindow, "CameraWindow", {-3.6f, 1.9f, 3.0f}, {0.0f, 1.1f, 0.0f}},
            {&garage_.CameraSmoke, "CameraSmoke", {-2.4f, 1.3f, -6.6f}, {0.0f, 0.3f, -1.0f}},
        };
        for (const Pose& pose : poses) {
            Object& mark = scene_.CreateObject(pose.name, &room);
            mark.SetPosition(spot + pose.at);
            mark.LookAt(spot + pose.look);
            *pose.field = &mark;
        }

        Object& presentation = scene_.CreateObject("NewCarCamera", &room);
        presentation.SetPosition(spot + kNewCarCameraAt);
        presentation.LookAt(spot + kOrbitLook);
        Camera& view = presentation.AddComponent<Camera>();
        view.backgroundColor = Color::Bytes(10, 12, 20);
        view.fieldOfView = 40.0f;
        view.depth = 2.0f;  // over the garage's camera
        NewCarShot& shot = presentation.AddComponent<NewCarShot>();
        shot.car = ui_.PlayerCar;
        shot.title = garage_.GarageTitleText_Green;
        shot.look = spot + kOrbitLook;
        shot.closeUp = spot + kNewCarCameraAt;
        presentation.SetActive(false);
        garage_.NewCarCamera = &presentation;
        for (FaceTheViewer* turner : titleTurners_) {
            turner->viewers = {ui_.MenuCamera, garage_.NewCarCamera};
            turner->presentation = garage_.NewCarCamera;
        }
        garage_.SmokeEffectForGarageRight = &Smoke(room, "SmokeEffectRight", kSmokeSide);
        garage_.SmokeEffectForGarageLeft = &Smoke(room, "SmokeEffectLeft", -kSmokeSide);
    }

    TextMesh& Title(Object& room, const std::string& name, const Color& color) {
        Object& holder = scene_.CreateObject(name, &room);
        holder.SetLocalPosition(kTitleAt);
        holder.SetLocalEulerAngles({0.0f, 180.0f, 0.0f});  // reads toward the car's front
        FaceTheViewer& turner = holder.AddComponent<FaceTheViewer>();
        turner.car = ui_.PlayerCar;
        turner.home = kTitleAt;
        titleTurners_.push_back(&turner);
        Object& text = scene_.CreateObject("Text", &holder);
        TextMesh& mesh = text.AddComponent<TextMesh>();
        turner.text = &mesh;
        mesh.characterSize = kTitleSize;
        mesh.emissive = true;
        mesh.SetColor(color);
        return mesh;
    }

    Object& Smoke(Object& room, const std::string& name, float side) {
        Object& smoke = scene_.CreateObject(name, &room);
        smoke.SetLocalPosition({side, 0.2f, 0.0f});
        ParticleSystem& particles = smoke.AddComponent<ParticleSystem>();
        particles.emissionRate = kSmokeRate;
        particles.startColor = kSmoke;
        particles.startSize = 1.2f;
        particles.startSpeed = 0.8f;
        particles.startLifetime = 2.5f;
        particles.spreadAngle = 70.0f;
        particles.gravity = {0.0f, 0.3f, 0.0f};
        // Soft round puffs like the tyres' smoke, in a copy of their own.
        if (auto puff = scene_.GetEngine().Assets().Load<Material>("Materials/TyreSmoke")) {
            particles.material = std::make_shared<Material>(*puff);
        }
        smoke.SetActive(false);
        return smoke;
    }

    void Audio() {
        garage_.GarageMainAudioSources = ui_.GameMainAudioSources;
        garage_.ButtonClick = ui_.ButtonClckSounds;
    }

    static constexpr const char* kSlotTemplatePath = "Garage/CarSlot";

    Scene& scene_;
    GameUiController& ui_;
    std::vector<FaceTheViewer*> titleTurners_;
    const Showroom& showroom_;
    GarageController& garage_;
};
}  // namespace

GarageController& BuildGarage(Scene& scene, GameUiController& ui, const Showroom& showroom) {
    GarageBuilder builder(scene, ui, showroom);
    return builder.Build();
}

}  // namespace skarveld
