// The garage's car list: one slot per car of the catalogue, or per owned car, each choosing its car.

#include "car/car_and_upgrades.h"
#include "garage/garage_controller.h"
#include "platform/render/texture.h"
#include "platform/scene/engine.h"
#include "platform/scene/resources.h"
#include "platform/widgets/image.h"
#include "platform/widgets/selectable.h"
#include "platform/widgets/text.h"
#include "save/save_keys.h"
#include "save/save_manager.h"
#include "ui/game_ui_controller.h"

namespace skarveld {

namespace {
/// The icon texture of a car as a widget sprite; none when the resource is missing.
std::shared_ptr<Sprite> CarIconSprite(Resources& assets, int carCode) {
    // Car 7 looks for "CarSprite/7"; a car without that texture gets an empty sprite pointer, and
    // its slot is still built.
    const std::string path = "CarSprite/" + std::to_string(carCode);
    if (!assets.Has<Texture>(path)) return nullptr;
    std::shared_ptr<Texture> texture = assets.Load<Texture>(path);
    if (!texture) return nullptr;
    const Picture& picture = texture->Pixels();
    return Sprite::FromRgba(picture.width, picture.height, picture.rgba);
}
}  // namespace

void CarImageUIHolder::Initialize(std::shared_ptr<Sprite> carIcon, const std::string& carName,
                                  std::function<void()> carSelectAction) {
    onSlotSelectAction = std::move(carSelectAction);
    if (carIconImage) carIconImage->SetSprite(std::move(carIcon));
    if (carNameText) carNameText->SetText(carName);
    if (Button* button = carSelectButton.Get()) {
        // Earlier listeners go first, so that initializing a slot twice does not make one click
        // select twice.
        button->OnClick().RemoveAllListeners();
        button->OnClick().AddListener([this] { SelectCar(); });
    }
}

void CarImageUIHolder::SelectCar() {
    // The action must run before the highlight: it paints every live slot in the unselected
    // colour, this one included, and would otherwise wipe the highlight out.
    if (onSlotSelectAction) onSlotSelectAction();
    if (bgImage) bgImage->SetColor(selectedColor);
}

void GarageController::CreateCarImagesUI(bool isOWnedList) {
    const int kind = isOWnedList ? 1 : 0;
    // The kind on display is remembered, so asking for it again keeps the present slots and does
    // not read ownership anew.
    if (kind == tempCarListType) return;
    DestroyCarListImages();
    tempCarListType = kind;
    for (int code : CarList) {
        if (!isOWnedList || SaveManager::GetInt(SaveKeys::CarStatus(code), 0) == 1) CreateUICarPrefab(code);
    }
}

void GarageController::DestroyCarListImages() {
    if (GameUiController* ui = gameUiController.Get()) {
        if (Object* parent = ui->ownedCarListContentParent.Get()) {
            // The children are copied into a list of their own, so destroying slots does not
            // disturb the walk.
            std::vector<Object*> slots = parent->Children();
            for (auto slot = slots.rbegin(); slot != slots.rend(); ++slot) (*slot)->Destroy();
        }
    }
    // The handles are dropped even when there is no interface or list parent.
    carImageUIHolders.clear();
}

void GarageController::CreateUICarPrefab(int carCode) {
    GameUiController* ui = gameUiController.Get();
    if (ui == nullptr || ui->carImageUIPrefab == nullptr || !ui->ownedCarListContentParent) return;
    Object& slot = GetEngine().Instantiate(*ui->carImageUIPrefab, ui->ownedCarListContentParent.Get());
    slot.SetName("CarSlot" + std::to_string(carCode));
    CarImageUIHolder* holder = slot.GetComponent<CarImageUIHolder>();
    if (holder == nullptr) return;
    carImageUIHolders.emplace_back(holder);
    // A code outside the name table gives an empty name instead of reading past its end.
    const std::string name = carCode >= 0 && carCode < static_cast<int>(CarName.size())
                                 ? CarName[static_cast<std::size_t>(carCode)]
                                 : std::string();
    // The action keeps a plain pointer to this controller, so the controller must outlive the
    // slots' clicks.
    holder->Initialize(CarIconSprite(GetEngine().Assets(), carCode), name, [this, carCode] {
        // A click on the car already selected changes no car and plays no sound; SelectCar merely
        // paints the slot again.
        if (carCode == SelectedCarCode) return;
        for (const Ref<CarImageUIHolder>& other : carImageUIHolders) {
            if (CarImageUIHolder* live = other.Get(); live != nullptr && live->bgImage) {
                live->bgImage->SetColor(live->noneSelectedColor);
            }
        }
        // The test drive is offered only for a car the player does not own, and not while another
        // test drive runs.
        if (Object* button = testDriveButton.Get()) button->SetActive(!Owned(carCode) && !isTestDriveActive);
        // Coming back to the car under test ends the "different car" state, and the selected code
        // is set before the change of car runs.
        if (isTestDriveActive && SaveManager::GetInt(SaveKeys::kTestDriveCarId, 0) == carCode) {
            isTestDriveActiveButSelectDifferentCar = false;
            SelectedCarCode = carCode;
        }
        CarChange_Manual(carCode);
        ButtonClickSound();
    });
}

}  // namespace skarveld
