/*
 * Keeps at most one box under its own object. The first is placed at start; collecting it starts
 * the respawn timer, destroys it and reports its kind to the box counter, and updates run the
 * timer down before placing the next.
 */
#include "core/exp_box_spawner.h"

#include <array>

#include "core/exp_box_control.h"
#include "platform/audio/audio_source.h"
#include "platform/scene/engine.h"
#include "ui/game_ui_controller.h"

namespace skarveld {

namespace {
constexpr int kDrawRange = 100;    // draws 0..99
constexpr int kFirstGold = 66;     // draws below are silver
constexpr int kFirstDiamond = 91;  // draws from here on are diamond
constexpr std::array<const char*, ExpBoxControl::kBoxTypeCount> kBoxModels{"Boxes/SilverBox", "Boxes/GoldBox",
                                                                           "Boxes/DiamondBox"};
}  // namespace

void ExpBoxSpawner::OnStart() { PlaceBox(); }

void ExpBoxSpawner::OnUpdate() {
    if (BoxRespawnTimer > 0.0f) {
        BoxRespawnTimer -= Time().deltaTime;
    } else {
        // Reached on every update once the timer has run out; PlaceBox returns early while a box
        // is out.
        PlaceBox();
    }
}

void ExpBoxSpawner::PlaceBox() {
    if (SpawnedBox) return;
    RandomBox = GetEngine().Rand().Range(0, kDrawRange);
    // Silver gets 66 draws of 100, gold 25 and diamond 9: a draw of 65 is silver, 66 and 90 are
    // gold, 91 is diamond.
    const int kind = RandomBox < kFirstGold      ? ExpBoxControl::Silver
                     : RandomBox < kFirstDiamond ? ExpBoxControl::Gold
                                                 : ExpBoxControl::Diamond;
    const Template* model = GetEngine().Assets().FindTemplate(kBoxModels[static_cast<std::size_t>(kind)]);
    if (model == nullptr) return;
    Object& box = GetEngine().Instantiate(*model, &GameObject());
    box.SetLocalPosition(Vector3(0.0f));
    box.SetLocalRotation(Identity());
    box.SetLocalScale(Vector3(1.0f));
    BoxType = kind;
    SpawnedBox = &box;
}

void ExpBoxSpawner::BoxCollect() {
    Object* box = SpawnedBox.Get();
    // Without a box nothing is counted, so a repeated call can't count the same one twice.
    if (box == nullptr) return;
    BoxRespawnTimer = kRespawnDelay;
    box->Destroy();
    SpawnedBox.Reset();
    if (expBoxControl) expBoxControl->NewBoxColleted(BoxType);
    if (GameUiController* ui = gameUiController.Get(); ui != nullptr && ui->GameMainAudioSources) {
        ui->GameMainAudioSources->PlayOneShot(ui->BoxClaimSound);
    }
}

}  // namespace skarveld
