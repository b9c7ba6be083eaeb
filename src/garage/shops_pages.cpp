// The customization shops of the garage: nine part pages whose swatches preview an item on the car,
// buy it, or install one the car already owns. The eight shops are one mechanism over `kShops`; the
// named operations of the header are one-liners on top of it.

#include <algorithm>
#include <string>

#include "car/car_and_upgrades.h"
#include "car/car_info.h"
#include "garage/garage_controller.h"
#include "garage/shop_table.h"
#include "platform/render/text_mesh.h"
#include "platform/system/log.h"
#include "platform/widgets/input_field.h"
#include "platform/widgets/text.h"
#include "save/save_keys.h"
#include "save/save_manager.h"
#include "ui/character_voice_control.h"

namespace skarveld {

namespace {
constexpr float kTickHeight = 80.0f;  // canvas units, the line the tick sits on under the swatches
constexpr int kVoiceBrowsingTuning = 5;
constexpr int kVoicePartBought = 6;
constexpr int kPaint = static_cast<int>(SaveKeys::BodyLook::Paint);
constexpr int kSkin = static_cast<int>(SaveKeys::BodyLook::Skin);

void Show(const Ref<Object>& object, bool shown) {
    if (Object* target = object.Get()) target->SetActive(shown);
}

// The null test comes first because an entry whose widget is gone also yields null, and without
// the test a missing swatch would match it and be priced as a special or pass item.
bool Contains(const std::vector<Ref<Object>>& list, const Object* swatch) {
    return swatch != nullptr &&
           std::any_of(list.begin(), list.end(), [swatch](const Ref<Object>& entry) { return entry.Get() == swatch; });
}

/// A buy or locked button moves over the swatch and keeps its own height.
void PlaceOver(const Ref<Object>& button, const Object* swatch) {
    Object* target = button.Get();
    if (!target || !swatch) return;
    // Only x follows the swatch. The button's y is read back from itself, so a button laid out at
    // y 140 stays at 140 whichever swatch is picked.
    target->SetPosition({swatch->Position().x, target->Position().y, 0.0f});
}

/// The tick moves under the swatch.
void PlaceUnder(const Ref<Object>& tick, const Object* swatch) {
    Object* target = tick.Get();
    if (!target || !swatch) return;
    // Unlike the buttons, the tick takes a fixed height, so its own earlier y doesn't matter.
    target->SetPosition({swatch->Position().x, kTickHeight, 0.0f});
}

// A car with nothing saved for this part reads as item 0, so item 0 counts as installed on a fresh
// car even though it was never bought.
int SavedItem(const ShopRule& rule, int car) { return SaveManager::GetInt(SaveKeys::PerCar(rule.part, car), 0); }

// Ownership is stored per part, car and item: wheel 12 bought for one car is still for sale on
// another. A missing flag reads as not owned, and that includes item 0.
bool Owns(const ShopRule& rule, int car, int item) {
    return SaveManager::GetInt(SaveKeys::Bought(rule.part, car, item), 0) == 1;
}

/// Saves an item as the car's installed one; paint and skin also choose which of the two the body shows.
void Install(const ShopRule& rule, int car, int item) {
    SaveManager::SetInt(SaveKeys::PerCar(rule.part, car), item);
    // Paint and skin each keep their own saved item, and this shared key picks the one in force.
    // Installing a skin therefore leaves the saved paint number intact, ready to be shown again
    // later.
    if (rule.kind == ShopKind::Paint) SaveManager::SetInt(SaveKeys::PaintOrSkin(car), kPaint);
    if (rule.kind == ShopKind::Skin) SaveManager::SetInt(SaveKeys::PaintOrSkin(car), kSkin);
}
}  // namespace

/// What ties a shop to the garage's own fields: its page, camera pose, price, previewed index and the
/// car builder's preview.
struct GarageController::ShopBinding {
    Ref<Object> GarageController::*panel;
    Ref<Object> GarageController::*pose;
    // Holds the price of the current selection. PriceItem overwrites it for shops with a list
    // price, and ShopBuy charges whatever it holds; for the other shops it keeps the scene's
    // value.
    int GarageController::*price;
    int GarageController::*selected;
    void (CarAndUpgrades::*preview)(int);
};

// Rows are found by the numeric value of the kind, so they must stay in the order of `ShopKind`,
// just like `kShops`. A row out of place would open one shop's panel and charge another shop's
// price. Paint and skin share one camera pose.
const GarageController::ShopBinding& GarageController::BindingOf(ShopKind kind) {
    static const std::array<ShopBinding, kShopCount> kBindings = {{
        {&GarageController::PaintPanel, &GarageController::CameraPaint, &GarageController::PaintPrice,
         &GarageController::SelectedColorIndex, &CarAndUpgrades::BodyPaint},
        {&GarageController::SkinPanel, &GarageController::CameraPaint, &GarageController::SkinPrice,
         &GarageController::SelectedSkinIndex, &CarAndUpgrades::SkinSet},
        {&GarageController::WheelPanel, &GarageController::CameraWheel, &GarageController::WheelPrice,
         &GarageController::SelectedWheelIndex, &CarAndUpgrades::WheelOpen},
        {&GarageController::CamberPanel, &GarageController::CameraCamber, &GarageController::CamberPrice,
         &GarageController::SelectedCamberIndex, &CarAndUpgrades::CamberSet},
        {&GarageController::SpoilerPanel, &GarageController::CameraSpoiler, &GarageController::SpoilerPrice,
         &GarageController::SelectedSpoilerIndex, &CarAndUpgrades::SpoilerOpen},
        {&GarageController::NeonPanel, &GarageController::CameraNeon, &GarageController::NeonPrice,
         &GarageController::SelectedNeonIndex, &CarAndUpgrades::NeonOpen},
        {&GarageController::WindowPanel, &GarageController::CameraWindow, &GarageController::WindowPrice,
         &GarageController::SelectedWindowIndex, &CarAndUpgrades::WindowPaint},
        {&GarageController::SmokePanel, &GarageController::CameraSmoke, &GarageController::SmokePrice,
         &GarageController::SelectedSmokeIndex, &CarAndUpgrades::SmokePaint},
    }};
    return kBindings[static_cast<int>(kind)];
}

ShopPage& GarageController::PageOf(ShopKind kind) { return ShopPages[static_cast<int>(kind)]; }

int GarageController::ShopPriceOf(ShopKind kind) const { return this->*BindingOf(kind).price; }

// The index the last ShopSelect stored. ShopBuy and the pass check in PriceItem both read the item
// from here, so the selection has to be stored before either runs.
int GarageController::PreviewedItem(ShopKind kind) const { return this->*BindingOf(kind).selected; }

// An index outside the page's swatches, such as a saved item the page doesn't show, is logged and
// gives null. The placing helpers and Contains accept null, so the caller carries on: the button
// or tick stays where it was and the item gets the list price.
Object* GarageController::SwatchOf(ShopKind kind, int item) {
    const std::vector<Ref<Object>>& swatches = PageOf(kind).swatches;
    if (item < 0 || item >= static_cast<int>(swatches.size())) {
        Log::Error("{} item {} has no swatch", RuleOf(kind).pageWord, item);
        return nullptr;
    }
    return swatches[item].Get();
}

// ---- the page openers ----

void GarageController::OpenShopPage(ShopKind kind) {
    const ShopRule& rule = RuleOf(kind);
    const ShopBinding& binding = BindingOf(kind);
    // Mission cars take no parts; only their smoke can be changed.
    if (kind != ShopKind::Smoke && SpecialCarShown()) return;
    Show(UpgradePanel, false);
    Show(this->*binding.panel, true);
    CameraPositionSet((this->*binding.pose).Get());
    ShopPage& page = PageOf(kind);
    // Nothing is picked yet when the page opens, so both buttons stay hidden until ShopSelect
    // decides which one applies. This also keeps a button from an earlier visit from offering a
    // purchase with no new selection.
    Show(page.buyButton, false);
    Show(page.lockedButton, false);
    const int saved = SavedItem(rule, SelectedCarCode);
    if (kind == ShopKind::Spoiler) {
        // Spoiler 0 is no spoiler, so there is nothing to tick.
        Show(page.tick, saved != 0);
        // The lookup is skipped for item 0, while the other shops tick their item 0 like any
        // other.
        if (saved != 0) PlaceUnder(page.tick, SwatchOf(kind, saved));
    } else {
        PlaceUnder(page.tick, SwatchOf(kind, saved));
    }
    if (kind == ShopKind::Smoke) ShowGarageSmoke();
    ButtonClickSound();
    GarageTextChange(true, rule.pageWord);
    if (characterVoiceControl) characterVoiceControl->PlayVoiceClip(kVoiceBrowsingTuning);
}

void GarageController::ShowGarageSmoke() {
    // Each side is handled on its own, so a missing effect on one side doesn't stop the other from
    // showing.
    for (const Ref<Object>* smoke : {&SmokeEffectForGarageRight, &SmokeEffectForGarageLeft}) {
        if (Object* effect = smoke->Get()) {
            effect->SetActive(true);
            effect->SetLocalRotation(Identity());
        }
    }
}

void GarageController::PaintButton() { OpenShopPage(ShopKind::Paint); }
void GarageController::SkinButton() { OpenShopPage(ShopKind::Skin); }
void GarageController::WheelButton() { OpenShopPage(ShopKind::Wheel); }
void GarageController::CamberButton() { OpenShopPage(ShopKind::Camber); }
void GarageController::SpoilerButton() { OpenShopPage(ShopKind::Spoiler); }
void GarageController::NeonButton() { OpenShopPage(ShopKind::Neon); }
void GarageController::WindowButton() { OpenShopPage(ShopKind::Window); }
void GarageController::SmokeButton() { OpenShopPage(ShopKind::Smoke); }

// The plate has no row in `kShops`: it has no swatches, tick or price, so it opens its panel
// directly instead of going through OpenShopPage.
void GarageController::PlateButton() {
    Show(UpgradePanel, false);
    Show(PlatePanel, true);
    CameraPositionSet(CameraPlate.Get());
    ButtonClickSound();
    GarageTextChange(true, "PLATE");
}

// ---- the selections ----

void GarageController::ShopSelect(ShopKind kind, int item) {
    const ShopRule& rule = RuleOf(kind);
    const ShopBinding& binding = BindingOf(kind);
    ShopPage& page = PageOf(kind);
    const int car = SelectedCarCode;
    // Stored before PriceItem runs, which looks up the pass lock by this index rather than by the
    // swatch it is given.
    this->*binding.selected = item;
    if (carAndUpgrades) (carAndUpgrades.Get()->*binding.preview)(item);

    const int saved = SavedItem(rule, car);
    const bool installed = item == saved;
    // A first guess that later steps may overrule: PriceItem hides the button for a locked pass
    // item, and the ownership check below hides it for an item already bought.
    Show(page.buyButton, !installed);
    // Picking the installed paint or skin shows it again in place of the other.
    const int look = SaveManager::GetInt(SaveKeys::PaintOrSkin(car), kPaint);
    // Needed for an installed item without a bought flag, such as the default item 0, because
    // Install runs only for owned items. Example: with skin 4 on the body and paint 0 saved,
    // picking paint 0 switches the body back to paint.
    if (installed && kind == ShopKind::Paint && look == kSkin) SaveManager::SetInt(SaveKeys::PaintOrSkin(car), kPaint);
    if (installed && kind == ShopKind::Skin && look == kPaint) SaveManager::SetInt(SaveKeys::PaintOrSkin(car), kSkin);
    Object* swatch = SwatchOf(kind, item);
    PlaceOver(page.buyButton, swatch);

    // Has to come after the buy button is shown above, since a locked pass item hides it again.
    PriceItem(kind, swatch);

    // Picking an owned item installs it at once and free of charge; there is no separate confirm
    // step. An item not owned is only previewed, and the saved item stays as it was until ShopBuy.
    if (Owns(rule, car, item)) {
        Install(rule, car, item);
        Show(page.buyButton, false);
        PlaceUnder(page.tick, swatch);
        if (kind == ShopKind::Spoiler) Show(page.tick, true);
    }
    GarageTextChange(true, rule.selectedWord);
}

void GarageController::PriceItem(ShopKind kind, const Object* swatch) {
    const ShopRule& rule = RuleOf(kind);
    if (rule.price.coins == 0) return;  // the scene's price stands, and the page has no pass items
    ShopPage& page = PageOf(kind);
    int& price = this->*BindingOf(kind).price;
    auto setPrice = [&](const ShopPrice& chosen) {
        price = chosen.coins;
        if (Text* label = page.priceText.Get()) label->SetText(std::string(chosen.text));
    };
    // The wheel and the spoiler keep the car's own colour while the player browses.
    if (kind == ShopKind::Wheel) WheelPaintButton(SaveManager::GetInt(SaveKeys::WheelPaint(SelectedCarCode), 0));
    if (kind == ShopKind::Spoiler) SpoilerPaintButton(SaveManager::GetInt(SaveKeys::SpoilerPaint(SelectedCarCode), 0));
    // Starts from the list price with the colour panel open and no lock, so nothing from the
    // previous swatch lingers; the cases below then change only what differs.
    setPrice(rule.price);
    Show(page.extraPanel, true);
    Show(page.lockedButton, false);
    // Only the wheel shop has a special price: an ordinary wheel costs 4500 and a special one
    // 15000. The free colours are hidden for special swatches.
    if (rule.specialPrice.coins > 0 && Contains(page.specialSwatches, swatch)) {
        setPrice(rule.specialPrice);
        Show(page.extraPanel, false);
    }
    // Runs after the special case, so the pass price wins for a swatch in both lists: an unlocked
    // wheel there ends at 20000, not 15000.
    if (rule.hasPassItems && Contains(page.passSwatches, swatch)) {
        Show(page.extraPanel, false);
        // Despite the key's name, 1 means unlocked. A missing value reads as 0, so a pass item
        // stays locked until something stores 1.
        if (SaveManager::GetInt(SaveKeys::PassLock(rule.part, PreviewedItem(kind)), 0) == 1) {
            setPrice(rule.passPrice);
        } else {
            Show(page.buyButton, false);
            Show(page.lockedButton, true);
            PlaceOver(page.lockedButton, swatch);
        }
    }
}

void GarageController::ColorSelect(int index) { ShopSelect(ShopKind::Paint, index); }
void GarageController::SkinSelect(int index) { ShopSelect(ShopKind::Skin, index); }
void GarageController::WheelSelect(int index) { ShopSelect(ShopKind::Wheel, index); }
void GarageController::CamberSelect(int index) { ShopSelect(ShopKind::Camber, index); }
void GarageController::SpoilerSelect(int index) { ShopSelect(ShopKind::Spoiler, index); }
void GarageController::NeonSelect(int index) { ShopSelect(ShopKind::Neon, index); }
void GarageController::WindowSelect(int index) { ShopSelect(ShopKind::Window, index); }
void GarageController::SmokeSelect(int index) { ShopSelect(ShopKind::Smoke, index); }

// ---- the purchases ----

void GarageController::ShopBuy(ShopKind kind) {
    const ShopRule& rule = RuleOf(kind);
    const int price = ShopPriceOf(kind);
    // A balance equal to the price is enough: 6000 coins buy a 6000 spoiler and leave 0.
    if (SaveManager::GetInt(SaveKeys::kTotalCoin, 0) < price) {
        Show(NotEnoughCoinPanel, true);
        ButtonClickSound();
        return;
    }
    const int car = SelectedCarCode;
    const int item = PreviewedItem(kind);
    Install(rule, car, item);
    // This flag is what lets ShopSelect install the item again later without payment.
    SaveManager::SetInt(SaveKeys::Bought(rule.part, car, item), 1);
    SaveManager::SetInt(SaveKeys::kTotalCoin, SaveManager::GetInt(SaveKeys::kTotalCoin, 0) - price);
    CoinControl();
    ShopPage& page = PageOf(kind);
    Show(page.buyButton, false);
    PlaceUnder(page.tick, SwatchOf(kind, item));
    // The spoiler page hides its tick while spoiler 0 is installed, so moving it isn't enough
    // after a first purchase.
    if (kind == ShopKind::Spoiler) Show(page.tick, true);
    // The first argument asks for the white title, hence the negation. Only the wheel shop reports
    // its purchase in white.
    GarageTextChange(!rule.greenAfterBuy, rule.boughtWord);
    if (characterVoiceControl) characterVoiceControl->PlayVoiceClip(kVoicePartBought);
    MakeUpgradeAchievementEventFunc();
    ButtonClickSound();
}

void GarageController::BuyPaintButton() { ShopBuy(ShopKind::Paint); }
void GarageController::BuySkinButton() { ShopBuy(ShopKind::Skin); }
void GarageController::BuyWheelButton() { ShopBuy(ShopKind::Wheel); }
void GarageController::BuyCamberButton() { ShopBuy(ShopKind::Camber); }
void GarageController::BuySpoilerButton() { ShopBuy(ShopKind::Spoiler); }
void GarageController::BuyNeonButton() { ShopBuy(ShopKind::Neon); }
void GarageController::BuyWindowButton() { ShopBuy(ShopKind::Window); }
void GarageController::BuySmokeButton() { ShopBuy(ShopKind::Smoke); }

// One running count shared by the part shops and the performance upgrades, since BuyUpgrade calls
// this too. It is saved before being reported and isn't kept per car.
void GarageController::MakeUpgradeAchievementEventFunc() {
    const int bought = SaveManager::GetInt(SaveKeys::kBoughtUpgradeCount, 0) + 1;
    buyUpgradeCount = bought;
    SaveManager::SetInt(SaveKeys::kBoughtUpgradeCount, bought);
    ReportUpgradeAchievement(bought);
}

// ---- free colours and the plate ----

void GarageController::WheelPaintButton(int WheelPaintIndex) {
    SaveManager::SetInt(SaveKeys::WheelPaint(SelectedCarCode), WheelPaintIndex);
    if (carAndUpgrades) carAndUpgrades->WheelPaint(WheelPaintIndex);
}

void GarageController::SpoilerPaintButton(int SpoilerPaintIndex) {
    SaveManager::SetInt(SaveKeys::SpoilerPaint(SelectedCarCode), SpoilerPaintIndex);
    if (carAndUpgrades) carAndUpgrades->SpoilerPaint(SpoilerPaintIndex);
}

void GarageController::SetPlateCode(InputField* PlateComponent) {
    if (!PlateComponent) return;
    // The key takes no car code, so one plate text serves all cars. It is saved even when there is
    // no car builder to show it.
    SaveManager::SetString(SaveKeys::kPlate, PlateComponent->GetText());
    if (carAndUpgrades && carAndUpgrades->PlateText) carAndUpgrades->PlateText->SetText(PlateComponent->GetText());
    GarageTextChange(true, "PLATE");
}

}  // namespace skarveld
