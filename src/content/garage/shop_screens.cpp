/*
 * Fills the existing garage pages with widgets and wires their presses to GarageController.
 * BuildShopScreens runs a short-lived ShopScreensBuilder, which writes the start prices into the
 * controller, then builds a scrolling swatch strip for each shop page, the free-colour panels, the
 * plate editor and the upgrade rows. References to the widgets go into the controller's ShopPages,
 * UpgradeRows and a few single fields, while presses travel back through listeners that call the
 * controller's methods. Differences between shops sit in switches and arrays keyed by ShopKind,
 * and the arrays must follow the enum's order. Build once per garage, because the swatch and badge
 * lists are appended to and not cleared first.
 */
#include "content/garage/shop_screens.h"
#include "content/screens/screen_text.h"

#include <algorithm>
#include <array>
#include <functional>
#include <string>

#include "car/car_and_upgrades.h"
#include "content/garage/swatch_pictures.h"
#include "content/garage/swatch_sprite.h"
#include "content/screens/screen_widgets.h"
#include "content/vehicles/car_parts.h"
#include "garage/garage_controller.h"
#include "localization/ui_localize.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene.h"
#include "platform/system/number_format.h"
#include "platform/widgets/animation.h"
#include "platform/widgets/image.h"
#include "platform/widgets/input_field.h"
#include "platform/widgets/rect_transform.h"
#include "platform/widgets/scroll_view.h"
#include "platform/widgets/selectable.h"
#include "platform/widgets/text.h"
#include "platform/widgets/theme.h"
#include "platform/widgets/widget_factory.h"
#include "save/save_keys.h"
#include "save/save_manager.h"

namespace skarveld {

namespace {
// Canvas units throughout; the canvas is 1080 high and at least 1440 wide from 4:3 up.
constexpr float kEdge = 36.0f;
constexpr float kStripLeft = 372.0f;    // right of the page's back button
constexpr float kStripHeight = 250.0f;  // the panel behind the swatches
// The band starts at kEdge like the strip, so it covers canvas heights 36 to 476 while the strip
// ends at 286. The mask cuts off whatever lies outside the band, so a button placed higher than
// 476 would vanish.
constexpr float kStripReach = 440.0f;   // the scrolling band: swatches, their tick, buy and locked buttons
constexpr float kSwatchSize = 120.0f;
constexpr float kSwatchStep = 136.0f;
constexpr float kSwatchY = 190.0f;  // canvas height of the swatches' centres; the tick sits on the line below
// With kBuySize 92 high, the button covers 306 to 398, which is 20 above the strip's top edge and
// still inside the band.
constexpr float kBuyY = 352.0f;     // canvas height of the buy and locked buttons' centres
constexpr Vector2 kBuySize{300.0f, 92.0f};
constexpr float kPaintDot = 62.0f;
constexpr float kPaintDotStep = 74.0f;
constexpr int kPaintRows = 6;
constexpr float kSetupWidth = 780.0f;
constexpr float kSetupRow = 152.0f;
constexpr float kPipWidth = 46.0f;
constexpr float kUpgradeAnimationTime = 2.2f;  // s on screen

// The scene's prices of the shops whose price no selection rewrites, and of one upgrade level.
constexpr int kPaintPrice = 2500;
// Camber, neon and window prices are used twice, for the controller's fields in Build and for the
// button's first label through ScenePrice, so the label and the charged field start out equal.
constexpr int kCamberPrice = 1500;
constexpr int kNeonPrice = 3000;
constexpr int kWindowPrice = 2000;
constexpr int kUpgradePrice = 1500;

// Also colours the "UPGRADED" title of the upgrade animation.
constexpr Color kTick = Color::Bytes(70, 230, 140);
constexpr Color kTile = Color::Bytes(255, 255, 255, 22);
constexpr Color kLockedFill = Color::Bytes(40, 44, 62, 240);

/// A price as the shops' labels write it: thousands with a dot.
std::string DottedPrice(int coins) {
    std::string digits = std::to_string(coins);
    // Walks from the right in steps of three and stops before position 0, so no dot leads the
    // number. 2500 has four digits, so one dot goes in at 1 and gives 2.500; 1234567 gets dots at
    // 4 and then 1, giving 1.234.567; 500 starts at 0 and stays as it is. Going right to left
    // keeps the remaining positions valid after each insertion.
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<std::size_t>(at), ".");
    return digits;
}

/// What one shop's strip holds: how many swatches and how each one looks.
struct StripLook {
    int count;
    // Called once per swatch with item from 0 to count - 1. The tile is the pressable square and
    // the picture is an empty child inset by 6 units, which a look may fill or leave alone.
    std::function<void(Image& tile, Object& picture, int item)> dress;
};

// A plain colour needs no picture, so the tile itself is painted and the child object stays empty.
void Colour(Image& tile, Object&, int item) {
    tile.SetColor(CarPalette::Colour(item));
    tile.SetOutline(Theme::kPanelEdge, 2.0f);
}

// Shows the same palette colour as Colour does, but at 0.8 alpha and with a tilted streak on the
// picture child.
void Glass(Image& tile, Object& picture, int item) {
    Color tint = CarPalette::Colour(item);
    tint.a = 0.8f;
    tile.SetColor(tint);
    tile.SetOutline(Theme::kPanelEdge, 2.0f);
    // A pale streak across the tint reads as glass.
    Image& shine = Widgets::MakeImage(picture, "Shine", Color(1, 1, 1, 0.22f), 6.0f);
    // The button sits on the tile below, so the streak must not take the presses.
    shine.SetRaycastTarget(false);
    Rect(shine).Place({0.5f, 0.5f}, {0.0f, 18.0f}, {kSwatchSize * 0.8f, 14.0f});
    shine.GameObject().SetLocalEulerAngles({0.0f, 0.0f, 20.0f});
}

// Turns a drawing function into a dress function. Nothing is drawn here: each swatch's
// SwatchSprite receives a callback with its own copy of draw and its item number, so it stays
// valid after this strip's StripLook is gone.
std::function<void(Image&, Object&, int)> Drawn(std::function<Picture(int)> draw) {
    return [draw = std::move(draw)](Image& tile, Object& picture, int item) {
        tile.SetColor(kTile);
        Image& image = picture.AddComponent<Image>();
        image.SetColor(Color::White());
        image.SetRaycastTarget(false);
        picture.AddComponent<SwatchSprite>().draw = [draw, item] { return draw(item); };
    };
}

StripLook LookOf(ShopKind kind) {
    switch (kind) {
        case ShopKind::Paint: return {CarPalette::kSize, Colour};
        case ShopKind::Skin: return {CarParts::kSkinCount, Drawn(SwatchPictures::Skin)};
        case ShopKind::Wheel: return {CarParts::kWheelCount, Drawn(SwatchPictures::Wheel)};
        case ShopKind::Camber: return {CarAndUpgrades::kCamberItems, Drawn(SwatchPictures::Camber)};
        // One swatch more than there are spoiler models, so item numbers here run from 0 up to and
        // including kSpoilerModelCount.
        case ShopKind::Spoiler: return {CarParts::kSpoilerModelCount + 1, Drawn(SwatchPictures::Spoiler)};
        case ShopKind::Neon: return {CarParts::kNeonCount, Drawn(SwatchPictures::Neon)};
        case ShopKind::Window: return {CarPalette::kSize, Glass};
        case ShopKind::Smoke: return {CarPalette::kSize, Drawn(SwatchPictures::Smoke)};
    }
    // Reached only by a value that names no shop; a count of 0 then gives an empty strip instead
    // of reading past a table.
    return {0, Colour};
}

/// Which swatches of a shop are season-pass items, and which take the special price.
bool IsPassItem(ShopKind kind, int item) {
    // Item numbers are swatch positions, so inserting wheels or spoilers before these ranges means
    // moving the ranges too. Both ends count: wheels 55 to 59 are five items, spoilers 23 to 26
    // are four.
    switch (kind) {
        case ShopKind::Skin: return item == CarAndUpgrades::kAnimatedSkin;
        case ShopKind::Wheel: return item >= 55 && item <= 59;
        case ShopKind::Spoiler: return item >= 23 && item <= 26;
        case ShopKind::Smoke: return item == CarAndUpgrades::kColorfulSmoke;
        default: return false;
    }
}
// The range ends at 54, right before the pass wheels start at 55. Keep the two apart, since a
// wheel in both would get two badges on the same corner.
bool IsSpecialItem(ShopKind kind, int item) { return kind == ShopKind::Wheel && item >= 45 && item <= 54; }

// The coins on a buy button when it is built. Four shops use the constants above and the others
// read the rule table, the same sources that Build uses for the controller's price fields.
int ScenePrice(ShopKind kind) {
    switch (kind) {
        case ShopKind::Paint: return kPaintPrice;
        case ShopKind::Camber: return kCamberPrice;
        case ShopKind::Neon: return kNeonPrice;
        case ShopKind::Window: return kWindowPrice;
        default: return RuleOf(kind).price.coins;
    }
}

class ShopScreensBuilder {
public:
    explicit ShopScreensBuilder(GarageController& garage) : garage_(garage) {}

    // Prices come first, then the pages. A page that the garage does not have is skipped, so a
    // garage with only some of the pages can still be built.
    void Build() {
        garage_.PaintPrice = kPaintPrice;
        garage_.CamberPrice = kCamberPrice;
        garage_.NeonPrice = kNeonPrice;
        garage_.WindowPrice = kWindowPrice;
        garage_.SkinPrice = RuleOf(ShopKind::Skin).price.coins;
        garage_.WheelPrice = RuleOf(ShopKind::Wheel).price.coins;
        garage_.SpoilerPrice = RuleOf(ShopKind::Spoiler).price.coins;
        garage_.SmokePrice = RuleOf(ShopKind::Smoke).price.coins;
        garage_.CarSetupUpgradePrice = kUpgradePrice;
        // The position in this array is cast to ShopKind below, so the order must be that of the
        // enum. Swapping two entries would put one shop's swatches on another shop's page.
        const std::array<Ref<Object>*, kShopCount> pages = {
            &garage_.PaintPanel,   &garage_.SkinPanel, &garage_.WheelPanel,  &garage_.CamberPanel,
            &garage_.SpoilerPanel, &garage_.NeonPanel, &garage_.WindowPanel, &garage_.SmokePanel};
        for (int kind = 0; kind < kShopCount; ++kind)
            if (Object* page = pages[static_cast<std::size_t>(kind)]->Get())
                ShopPageOf(*page, static_cast<ShopKind>(kind));
        // Wheels and spoilers have a second panel for their free colours. It is attached to the
        // same ShopPage entry that the loop above has filled.
        if (Object* page = garage_.WheelPanel.Get())
            garage_.ShopPages[static_cast<int>(ShopKind::Wheel)].extraPanel =
                &FreeColours(*page, "WheelPaintButtonPanel", "WHEEL PAINT", &GarageController::WheelPaintButton,
                             ShopButtons::WheelPaint);
        if (Object* page = garage_.SpoilerPanel.Get())
            garage_.ShopPages[static_cast<int>(ShopKind::Spoiler)].extraPanel =
                &FreeColours(*page, "SpoilerPaintButtonPanel", "SPOILER PAINT", &GarageController::SpoilerPaintButton,
                             ShopButtons::SpoilerPaint);
        if (Object* page = garage_.PlatePanel.Get()) PlatePage(*page);
        if (Object* page = garage_.CarSetupPanel.Get()) SetupPage(*page);
    }

private:
    void ShopPageOf(Object& page, ShopKind kind) {
        ShopPage& shop = garage_.ShopPages[static_cast<int>(kind)];
        const std::string prefix = ShopButtons::Prefix(kind);
        Image& strip = Widgets::MakePanel(page, prefix + "SwatchStrip");
        // The strip is only a backdrop; scrolling and presses belong to the band made after it.
        strip.SetRaycastTarget(false);
        Rect(strip).SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
        Rect(strip).SetPivot({0.5f, 0.0f});
        // The strip is stretched over the page's width, so the size delta is what gets taken off
        // and the position shifts the centre. On a 1440 wide page it is 1440 - 408 = 1032 wide
        // with its centre at 720 + 168 = 888, so it runs from 372 to 1404, leaving kEdge free at
        // the right.
        Rect(strip).SetAnchoredPosition({(kStripLeft - kEdge) * 0.5f, kEdge});
        Rect(strip).SetSizeDelta({-(kStripLeft + kEdge), kStripHeight});

        // The band scrolls sideways; it reaches above the strip so that the buy button rides along.
        Image& band = Widgets::MakeImage(page, prefix + "SwatchScroll", Color::Clear());
        Rect(band).SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
        Rect(band).SetPivot({0.5f, 0.0f});
        Rect(band).SetAnchoredPosition({(kStripLeft - kEdge) * 0.5f, kEdge});
        Rect(band).SetSizeDelta({-(kStripLeft + kEdge), kStripReach});
        // The mask clips the content to the band but is not drawn itself, so the page shows
        // through above the strip.
        band.GameObject().AddComponent<Mask>().SetShowMaskGraphic(false);
        ScrollView& scroll = band.GameObject().AddComponent<ScrollView>();
        scroll.SetAxes(true, false);
        const StripLook look = LookOf(kind);
        RectTransform& content = Widgets::MakeWidget(band.GameObject(), "Content");
        // Pinned to the band's left edge and stretched over its height, so the content's bottom
        // edge is the band's bottom edge and swatches can be placed from there.
        content.SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
        content.SetPivot({0.0f, 0.5f});
        content.SetAnchoredPosition({0.0f, 0.0f});
        // The extra 40 units are a margin of 20 at both ends. Five swatches give 5 * 136 + 40 =
        // 720, with the first centre at 20 + 68 = 88 and the last at 632.
        content.SetSizeDelta({kSwatchStep * static_cast<float>(look.count) + 40.0f, 0.0f});
        scroll.SetContent(&content);

        // The height constants count from the canvas bottom, but the band starts at kEdge, so that
        // is taken off: 190 - 36 = 154. The buy button and the locked mark subtract it in the same
        // way.
        const float swatchLocalY = kSwatchY - kEdge;  // from the band's bottom edge
        for (int item = 0; item < look.count; ++item) {
            Image& tile =
                Widgets::MakeImage(content.GameObject(), ShopButtons::Swatch(kind, item), kTile, Theme::kControlRadius);
            Rect(tile).SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
            Rect(tile).SetAnchoredPosition({20.0f + kSwatchStep * (static_cast<float>(item) + 0.5f), swatchLocalY});
            Rect(tile).SetSizeDelta({kSwatchSize, kSwatchSize});
            RectTransform& picture = Widgets::MakeWidget(tile.GameObject(), "Picture");
            picture.Stretch(6.0f, 6.0f, 6.0f, 6.0f);
            look.dress(tile, picture.GameObject(), item);
            Button& button = tile.GameObject().AddComponent<Button>();
            button.SetTargetGraphic(&tile);
            // The listener outlives this builder, so it must not capture this. It holds a Ref to
            // the garage and does nothing when the garage is gone; kind and item are copied, which
            // gives each swatch its own numbers. Select is static for the same reason.
            button.OnClick().AddListener([garage = Ref<GarageController>(&garage_), kind, item] {
                if (GarageController* live = garage.Get()) Select(*live, kind, item);
            });
            // Filled in item order, so the index in swatches is the item number. That does not
            // hold for passSwatches and specialSwatches, which hold only the matching tiles and
            // count from the first of them.
            shop.swatches.emplace_back(&tile.GameObject());
            if (IsPassItem(kind, item)) {
                shop.passSwatches.emplace_back(&tile.GameObject());
                Badge(tile.GameObject(), "workspace_premium", Theme::kGold);
            }
            if (IsSpecialItem(kind, item)) {
                shop.specialSwatches.emplace_back(&tile.GameObject());
                Badge(tile.GameObject(), "star", Color::Bytes(220, 226, 236));
            }
        }

        Text& tick = Widgets::MakeIcon(content.GameObject(), ShopButtons::Tick(kind), "check_circle", 44.0f);
        tick.SetColor(kTick);
        // Same corner anchor as the swatches, so a swatch's x fits the tick unchanged. Only
        // anchors and size are set here, and the position is left to the holder of shop.tick.
        Rect(tick).SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
        Rect(tick).SetSizeDelta({48.0f, 48.0f});
        shop.tick = &tick.GameObject();

        // Both are children of the content and not of the page, so they scroll along with the
        // swatches.
        shop.buyButton = &BuyButton(content.GameObject(), kind, shop);
        shop.lockedButton = &LockedMark(content.GameObject(), kind);
    }

    // Maps a press to the controller's method for that shop. There is no default case, so a new
    // ShopKind without an entry here would give swatches that do nothing when pressed; Buy needs
    // an entry as well.
    static void Select(GarageController& garage, ShopKind kind, int item) {
        switch (kind) {
            case ShopKind::Paint: garage.ColorSelect(item); break;
            case ShopKind::Skin: garage.SkinSelect(item); break;
            case ShopKind::Wheel: garage.WheelSelect(item); break;
            case ShopKind::Camber: garage.CamberSelect(item); break;
            case ShopKind::Spoiler: garage.SpoilerSelect(item); break;
            case ShopKind::Neon: garage.NeonSelect(item); break;
            case ShopKind::Window: garage.WindowSelect(item); break;
            case ShopKind::Smoke: garage.SmokeSelect(item); break;
        }
    }

    // Passes no item: the controller has to know the choice from an earlier Select call.
    static void Buy(GarageController& garage, ShopKind kind) {
        switch (kind) {
            case ShopKind::Paint: garage.BuyPaintButton(); break;
            case ShopKind::Skin: garage.BuySkinButton(); break;
            case ShopKind::Wheel: garage.BuyWheelButton(); break;
            case ShopKind::Camber: garage.BuyCamberButton(); break;
            case ShopKind::Spoiler: garage.BuySpoilerButton(); break;
            case ShopKind::Neon: garage.BuyNeonButton(); break;
            case ShopKind::Window: garage.BuyWindowButton(); break;
            case ShopKind::Smoke: garage.BuySmokeButton(); break;
        }
    }

    // Marks a tile at its top right corner. The disc is 34 wide with its centre 16 inside the
    // corner, so it reaches one unit past the tile's edges.
    static void Badge(Object& tile, const char* glyph, const Color& color) {
        Image& disc = Widgets::MakeImage(tile, "Badge", Color::Bytes(10, 12, 20, 220), 17.0f);
        disc.SetRaycastTarget(false);
        Rect(disc).Place({1.0f, 1.0f}, {-16.0f, -16.0f}, {34.0f, 34.0f});
        Text& mark = Widgets::MakeIcon(disc.GameObject(), "Icon", glyph, 26.0f);
        mark.SetColor(color);
        Rect(mark).Stretch();
    }

    /// The gold buy button with the price; it rides above the previewed swatch.
    Object& BuyButton(Object& content, ShopKind kind, ShopPage& shop) {
        Button& buy = Widgets::MakeButton(content, ShopButtons::Buy(kind), "", "shopping_cart", ButtonStyle::Gold);
        Rect(buy).SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
        // Only the height is final. The x of 0 is a start value, and the button stays hidden until
        // it is moved to a swatch and switched on.
        Rect(buy).SetAnchoredPosition({0.0f, kBuyY - kEdge});
        Rect(buy).SetSizeDelta(kBuySize);
        // The button's own label gives way to a separate Price text, which leaves 72 units free at
        // the left for the cart icon.
        if (Object* label = buy.GameObject().Find("Label")) label->Destroy();
        Text& price = Label(buy.GameObject(), "Price", DottedPrice(ScenePrice(kind)), Theme::kBodySize,
                            TextAlign::Center, Color::Bytes(46, 30, 0), true);
        Rect(price).Stretch(72.0f, 0.0f, 20.0f, 0.0f);
        // Shops whose rule has no coin price leave priceText untouched, so their label keeps the
        // amount written above and cannot be changed through the shop page.
        if (RuleOf(kind).price.coins > 0) shop.priceText = &price;
        buy.OnClick().AddListener([garage = Ref<GarageController>(&garage_), kind] {
            if (GarageController* live = garage.Get()) Buy(*live, kind);
        });
        buy.GameObject().AddComponent<AppearAnimation>().SetStyle(AppearStyle::Pop);
        buy.GameObject().SetActive(false);
        return buy.GameObject();
    }

    /// Stands where the buy button would, over a season-pass item that the pass has not unlocked.
    Object& LockedMark(Object& content, ShopKind kind) {
        // A plain image with no Button and no listener, despite its name. It takes exactly the
        // place and size of the buy button, so showing both at once would stack them.
        Image& mark = Widgets::MakeImage(content, ShopButtons::Locked(kind), kLockedFill, Theme::kControlRadius);
        mark.SetOutline(Theme::kGold, 2.0f);
        mark.SetRaycastTarget(false);
        Rect(mark).SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
        Rect(mark).SetAnchoredPosition({0.0f, kBuyY - kEdge});
        Rect(mark).SetSizeDelta(kBuySize);
        Text& lock = Widgets::MakeIcon(mark.GameObject(), "Icon", "lock", 36.0f);
        lock.SetColor(Theme::kGold);
        Rect(lock).Place({0.0f, 0.5f}, {40.0f, 0.0f}, {44.0f, 44.0f});
        Text& text =
            Word(mark.GameObject(), "Label", "SEASON PASS", Theme::kSmallSize, TextAlign::Center, Theme::kGold, true);
        Rect(text).Stretch(68.0f, 0.0f, 16.0f, 0.0f);
        mark.GameObject().SetActive(false);
        return mark.GameObject();
    }

    /// The free colours of a part: two columns of palette dots at the right of the page.
    Object& FreeColours(Object& page, const std::string& name, const std::string& wordId,
                        void (GarageController::*paint)(int), std::string (*swatchName)(int)) {
        Image& panel = Widgets::MakePanel(page, name);
        // Two columns of 74 plus a margin give 188; six rows plus 90 for the title and the padding
        // give 534.
        const float width = kPaintDotStep * 2.0f + 40.0f;
        const float height = kPaintDotStep * kPaintRows + 90.0f;
        // The bottom edge lies 30 above the scrolling band, at 440 + 36 + 30 = 506, and the top at
        // 1040, so the panel just fits under the canvas height of 1080. More rows or a taller band
        // would push it off the screen.
        Rect(panel).Place({1.0f, 0.0f}, {-kEdge - width * 0.5f, kStripReach + kEdge + 30.0f + height * 0.5f},
                          {width, height});
        Text& title =
            Word(panel.GameObject(), "Title", wordId, Theme::kSmallSize, TextAlign::Center, Theme::kTextDim, true);
        Rect(title).Place({0.5f, 1.0f}, {0.0f, -34.0f}, {width - 20.0f, 40.0f});
        for (int colour = 0; colour < CarPalette::kSize; ++colour) {
            Image& dot = Widgets::MakeImage(panel.GameObject(), swatchName(colour), CarPalette::Colour(colour),
                                            kPaintDot * 0.5f);
            dot.SetOutline(Theme::kPanelEdge, 2.0f);
            // Fills the first column from top to bottom, then the second. Colour 7 lands in column
            // 1, row 1, at x = 37 and y = -70 - 111 = -181. Two columns hold 12 dots; a 13th would
            // start a third column at x = 111, outside the panel's half width of 94.
            const int column = colour / kPaintRows, row = colour % kPaintRows;
            Rect(dot).Place({0.5f, 1.0f},
                            {(static_cast<float>(column) - 0.5f) * kPaintDotStep,
                             -70.0f - kPaintDotStep * (static_cast<float>(row) + 0.5f)},
                            {kPaintDot, kPaintDot});
            Button& button = dot.GameObject().AddComponent<Button>();
            button.SetTargetGraphic(&dot);
            // The method pointer lets one panel builder serve both wheels and spoilers; the live
            // controller is looked up at the time of the press.
            button.OnClick().AddListener([garage = Ref<GarageController>(&garage_), paint, colour] {
                if (GarageController* live = garage.Get()) (live->*paint)(colour);
            });
        }
        return panel.GameObject();
    }

    void PlatePage(Object& page) {
        Image& panel = Widgets::MakePanel(page, "PlateEditor");
        Rect(panel).Place({0.5f, 0.0f}, {0.0f, kEdge + 150.0f}, {720.0f, 230.0f});
        Text& title =
            Word(panel.GameObject(), "Title", "PLATE", Theme::kSmallSize, TextAlign::Center, Theme::kTextDim, true);
        Rect(title).Place({0.5f, 1.0f}, {0.0f, -34.0f}, {660.0f, 40.0f});
        InputField& field = Widgets::MakeInputField(panel.GameObject(), ShopButtons::kPlateField, "SKARVELD");
        field.SetCharacterLimit(kPlateCharacters);
        // The field spans -320 to 140 around the panel's middle and the OK button 160 to 340,
        // which leaves a gap of 20 between them. Both centres are at 82, so with a height of 84
        // they stand 40 above the panel's bottom.
        Rect(field).Place({0.5f, 0.0f}, {-90.0f, 40.0f + 42.0f}, {460.0f, 84.0f});
        Button& ok = Widgets::MakeButton(panel.GameObject(), ShopButtons::kPlateOk, "OK", "check");
        if (Object* label = ok.GameObject().Find("Label")) label->AddComponent<UILocalize>().wordId = "OK";
        Rect(ok).Place({0.5f, 0.0f}, {250.0f, 40.0f + 42.0f}, {180.0f, 84.0f});
        // Shared by the OK button and the end of editing, so a single entry may be sent twice if
        // pressing OK also ends the editing. SetPlateCode therefore has to bear being called again
        // with the same text.
        auto apply = [garage = Ref<GarageController>(&garage_), input = Ref<InputField>(&field)] {
            if (GarageController* live = garage.Get()) live->SetPlateCode(input.Get());
        };
        ok.OnClick().AddListener(apply);
        field.OnEndEdit().AddListener([apply](const std::string&) { apply(); });
        // The field shows the saved plate whenever the page opens.
        page.AddComponent<PlateFieldRefresh>().field = &field;
    }

    void SetupPage(Object& page) {
        Image& panel = Widgets::MakePanel(page, "CarSetupRows");
        // Five rows of 152 plus 60 make 820, which fits the canvas height of 1080 with the panel
        // centred.
        const float height = kSetupRow * kUpgradeCount + 60.0f;
        Rect(panel).Place({1.0f, 0.5f}, {-kEdge - kSetupWidth * 0.5f, 0.0f}, {kSetupWidth, height});
        struct RowWords {
            const char* word;
            const char* icon;
        };
        // The row number is used as the UpgradeKind, as the index into UpgradeRows and as the part
        // number for UpgradeBadge, so the order here must match all three.
        static constexpr RowWords kRows[kUpgradeCount] = {{"SPEED", "speed"},
                                                          {"BRAKE", "do_not_disturb_on"},
                                                          {"HANDLING", "sports_motorsports"},
                                                          {"NITRO", "local_fire_department"},
                                                          {"ECU", "memory"}};
        for (int row = 0; row < kUpgradeCount; ++row) {
            const UpgradeKind kind = static_cast<UpgradeKind>(row);
            UpgradeRow& widgets = garage_.UpgradeRows[static_cast<std::size_t>(row)];
            RectTransform& line = Widgets::MakeWidget(panel.GameObject(), std::string(kRows[row].word) + "Row");
            // Counts down from the panel's top: row 0 has its centre at -30 - 76 = -106 and row 4
            // at -714. Each line is 12 lower than its step, which forms the gap between rows.
            line.Place({0.5f, 1.0f}, {0.0f, -30.0f - kSetupRow * (static_cast<float>(row) + 0.5f)},
                       {kSetupWidth - 40.0f, kSetupRow - 12.0f});
            Object& at = line.GameObject();
            Text& icon = Widgets::MakeIcon(at, "Icon", kRows[row].icon, 52.0f);
            icon.SetColor(Theme::kAccent);
            Rect(icon).Place({0.0f, 0.5f}, {40.0f, 12.0f}, {60.0f, 60.0f});
            Text& name = Word(at, "Name", kRows[row].word, Theme::kBodySize, TextAlign::Left, Theme::kText, true);
            Rect(name).Place({0.0f, 1.0f}, {90.0f + 130.0f, -30.0f}, {260.0f, 44.0f});
            Text& level = Label(at, "Level", "LVL1", Theme::kSmallSize, TextAlign::Left, Theme::kGold, true);
            Rect(level).Place({0.0f, 1.0f}, {370.0f + 50.0f, -30.0f}, {100.0f, 40.0f});
            widgets.levelText = &level;
            for (int pip = 0; pip < kUpgradeLevels; ++pip) {
                Image& back = Widgets::MakeImage(at, "PipSlot" + std::to_string(pip), Theme::kControl, 5.0f);
                back.SetRaycastTarget(false);
                const Vector2 where{90.0f + kPipWidth * 0.5f + static_cast<float>(pip) * (kPipWidth + 8.0f), -72.0f};
                Rect(back).Place({0.0f, 1.0f}, where, {kPipWidth, 14.0f});
                // Lies exactly over its dim slot. Only the lit pip is stored, so hiding it
                // uncovers the slot and no colour has to change.
                Image& lit = Widgets::MakeImage(at, "Pip" + std::to_string(pip), Theme::kGold, 5.0f);
                lit.SetRaycastTarget(false);
                Rect(lit).Place({0.0f, 1.0f}, where, {kPipWidth, 14.0f});
                widgets.pips[static_cast<std::size_t>(pip)] = &lit.GameObject();
            }
            Image& track = Widgets::MakeImage(at, "BarTrack", Theme::kControl, 6.0f);
            track.SetRaycastTarget(false);
            Rect(track).Place({0.0f, 1.0f}, {90.0f + 200.0f, -108.0f}, {400.0f, 12.0f});
            Image& bar = Widgets::MakeImage(track.GameObject(), "Bar", Theme::kAccent, 6.0f);
            bar.SetRaycastTarget(false);
            // A filled image shows progress by its fill amount, so the bar can stay stretched over
            // its track and needs no resizing.
            bar.SetFillMethod(FillMethod::Horizontal);
            Rect(bar).Stretch();
            widgets.bar = &bar;

            Button& buy = Widgets::MakeButton(at, ShopButtons::Upgrade(kind), "", "add_circle", ButtonStyle::Gold);
            if (Object* label = buy.GameObject().Find("Label")) label->Destroy();
            Rect(buy).Place({1.0f, 0.5f}, {-110.0f, 0.0f}, {210.0f, 84.0f});
            Text& price = Label(buy.GameObject(), "Price", NumberFormat::Grouped(kUpgradePrice), Theme::kBodySize,
                                TextAlign::Center, Color::Bytes(46, 30, 0), true);
            Rect(price).Stretch(70.0f, 0.0f, 16.0f, 0.0f);
            buy.OnClick().AddListener([garage = Ref<GarageController>(&garage_), kind] {
                if (GarageController* live = garage.Get()) BuyLevel(*live, kind);
            });
            widgets.button = &buy.GameObject();
            // Added in level order, so images[level] is the badge for that level, counted from 0,
            // as long as the list was empty before.
            for (int level = 0; level < kUpgradeLevels; ++level)
                widgets.images.push_back(PictureSprite(SwatchPictures::UpgradeBadge(row, level)));
        }
        UpgradeAnimation(page);
    }

    // Each upgrade has its own controller method, which is given no level; this switch only picks
    // the method.
    static void BuyLevel(GarageController& garage, UpgradeKind kind) {
        switch (kind) {
            case UpgradeKind::Speed: garage.SpeedUpgradeButton(); break;
            case UpgradeKind::Brake: garage.BrakeUpgradeButton(); break;
            case UpgradeKind::Handling: garage.HandlingUpgradeButton(); break;
            case UpgradeKind::Nitro: garage.NitroUpgradeButton(); break;
            case UpgradeKind::Ecu: garage.EcuUpgradeButton(); break;
        }
    }

    // Takes the picture by value so that its pixels can be moved into the sprite without another
    // copy. Moving rgba leaves width and height untouched, so the order in which the arguments are
    // evaluated does not matter.
    static std::shared_ptr<Sprite> PictureSprite(Picture picture) {
        return Sprite::FromRgba(picture.width, picture.height, std::move(picture.rgba));
    }

    /// A badge of the part that pops up over the car when a level 2 or 4 is reached.
    void UpgradeAnimation(Object& page) {
        Image& panel = Widgets::MakePanel(page, ShopButtons::kUpgradeAnimation);
        panel.SetRaycastTarget(false);
        // Spans 126 to 546 from the left. On the narrowest canvas of 1440 the setup rows start at
        // 1440 - 36 - 780 = 624, so the two do not overlap.
        Rect(panel).Place({0.0f, 0.5f}, {kEdge + 300.0f, 120.0f}, {420.0f, 420.0f});
        Image& picture = Widgets::MakeImage(panel.GameObject(), "UpgradedPartImage", Color::White());
        picture.SetRaycastTarget(false);
        picture.SetPreserveAspect(true);
        Rect(picture).Place({0.5f, 1.0f}, {0.0f, -170.0f}, {260.0f, 260.0f});
        Text& title =
            Word(panel.GameObject(), "Title", "UPGRADED", Theme::kTitleSize * 0.8f, TextAlign::Center, kTick, true);
        Rect(title).Place({0.5f, 0.0f}, {0.0f, 60.0f}, {380.0f, 64.0f});
        panel.GameObject().AddComponent<AppearAnimation>().SetStyle(AppearStyle::Pop);
        HideAfter& hide = panel.GameObject().AddComponent<HideAfter>();
        hide.seconds = kUpgradeAnimationTime;
        hide.realTime = true;
        // Hidden last, once its components are set up. The panel is kept for later showings, and
        // the garage gets the panel and the picture separately so that the badge can be exchanged
        // without a search.
        panel.GameObject().SetActive(false);
        garage_.TuningUpgradeAnimation = &panel.GameObject();
        garage_.UpgradedPartImage = &picture;
    }

    /// Shows the saved plate in the field each time the plate page opens.
    class PlateFieldRefresh final : public Component {
    public:
        Ref<InputField> field;

    private:
        void OnEnable() override;
    };

    static constexpr int kPlateCharacters = 10;  // what fits on the plate at a readable size

    // Borrowed and used directly only while Build runs; the listeners take their own Ref from it.
    GarageController& garage_;
};

void ShopScreensBuilder::PlateFieldRefresh::OnEnable() {
    // The field is assigned only after the component has been added, so OnEnable can run before
    // there is one; the check covers that case. The text is set without notifying, so opening the
    // page does not count as an edit by the player.
    if (InputField* input = field.Get()) input->SetTextWithoutNotify(SaveManager::GetString(SaveKeys::kPlate, ""));
}
}  // namespace

namespace ShopButtons {
// Swatch, Buy, Locked and Tick build their names on this word, so Wheel with item 12 gives
// WheelSwatch12. The array follows the order of ShopKind and the index is not checked, so kind
// must be a real shop.
std::string Prefix(ShopKind kind) {
    static constexpr std::array<const char*, kShopCount> kPrefixes = {"Paint",   "Skin", "Wheel",  "Camber",
                                                                      "Spoiler", "Neon", "Window", "Smoke"};
    return kPrefixes[static_cast<std::size_t>(kind)];
}

// Gives whole widget names and no prefix, in the order of UpgradeKind.
std::string Upgrade(UpgradeKind kind) {
    static constexpr std::array<const char*, kUpgradeCount> kNames = {
        "SpeedUpgradeButton", "BrakeUpgradeButton", "HandlingUpgradeButton", "NitroUpgradeButton", "EcuUpgradeButton"};
    return kNames[static_cast<std::size_t>(kind)];
}
}  // namespace ShopButtons

// The builder is a temporary that is gone when this returns; what remains are the widgets, their
// listeners and the references in the garage.
void BuildShopScreens(GarageController& garage) { ShopScreensBuilder(garage).Build(); }

}  // namespace skarveld
