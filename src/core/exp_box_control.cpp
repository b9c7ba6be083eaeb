/*
 * Counts collected boxes by kind in the save and pays for full sets. Counts are loaded at start,
 * then raised and saved with each box; reaching BoxTrashold opens the big panel after a delay. The
 * panel's button stores a multiplier and either pays at once or goes through an advert first.
 * BoxRewardedComplete reads that stored multiplier, so it has to be set before the payout runs.
 */
#include "core/exp_box_control.h"

#include <array>
#include <string>

#include "localization/localize_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/scene/engine.h"
#include "platform/system/log.h"
#include "platform/system/number_format.h"
#include "platform/widgets/text.h"
#include "save/save_keys.h"
#include "save/save_manager.h"
#include "ui/character_voice_control.h"
#include "ui/game_ui_controller.h"

namespace skarveld {

namespace {
constexpr float kSetPanelDelay = 2.0f;  // s after the set's last box before its panel opens
constexpr int kBoxVoiceLine = 16;       // the companion's word on a collected box

// What one kind pays and where its count is saved. The table is indexed by BoxTypes, so its rows
// must keep the order of that enum.
struct SetPayout {
    std::string_view saveKey;
    int coins;
    float experience;
};
// By kind: silver, gold, diamond.
constexpr std::array<SetPayout, ExpBoxControl::kBoxTypeCount> kSets{{
    {SaveKeys::kSilverBoxCount, 5000, 1000.0f},
    {SaveKeys::kGoldBoxCount, 10000, 5000.0f},
    {SaveKeys::kDiamondBoxCount, 20000, 10000.0f},
}};
}  // namespace

void ExpBoxControl::OnStart() {
    for (int kind = 0; kind < kBoxTypeCount; ++kind) {
        Count(kind) = SaveManager::GetInt(kSets[static_cast<std::size_t>(kind)].saveKey, 0);
        WriteTexts(kind);
    }
}

// Returns a reference so that callers can change the count in place. A value other than Gold or
// Diamond lands on silver, hence the range check before a collected box is counted.
int& ExpBoxControl::Count(int kind) {
    if (kind == Gold) return GoldBoxCount;
    if (kind == Diamond) return DiamondBoxCount;
    return SilverBoxCount;
}

void ExpBoxControl::WriteTexts(int kind) {
    WriteTexts(kind, std::to_string(BoxTrashold) + "/" + std::to_string(Count(kind)));
}

void ExpBoxControl::WriteTexts(int kind, const std::string& text) {
    const std::array<Ref<Text>, std::size_t{kBoxTypeCount} * 2> texts{
        SilverBoxText, GoldBoxText, DiamondBoxText, SilverBoxBigText, GoldBoxBigText, DiamondBoxBigText};
    // The array holds the three small texts and then the three big ones, so gold (1) writes
    // entries 1 and 4.
    for (int at : {kind, kind + kBoxTypeCount}) {
        if (Text* shown = texts[static_cast<std::size_t>(at)].Get()) shown->SetText(text);
    }
}

void ExpBoxControl::NewBoxColleted(int CollectedBoxType) {
    if (CollectedBoxType >= Silver && CollectedBoxType <= Diamond) {
        int& count = Count(CollectedBoxType);
        ++count;
        WriteTexts(CollectedBoxType);
        SaveManager::SetInt(kSets[static_cast<std::size_t>(CollectedBoxType)].saveKey, count);
        // Boxes collected beyond a full set still count, so this also holds for the eleventh: its
        // counter is replaced by the ready text again.
        if (count >= BoxTrashold) {
            Schedule(&ExpBoxControl::AllBoxCollected, kSetPanelDelay);
            WriteTexts(CollectedBoxType, LocalizeManager::Instance(GetEngine()).Convert("READY"));
        }
    } else {
        Log::Warning("a box of unknown kind {} was collected", CollectedBoxType);
    }
    BoxCollectPanel_Open();
}

void ExpBoxControl::BoxCollectPanel_Open() {
    if (Object* panel = BoxCollectPanel.Get()) {
        panel->SetActive(false);
        panel->SetActive(true);  // showing it again replays its appear animation
    }
    if (adContcharacterVoiceControlrol) adContcharacterVoiceControlrol->PlayVoiceClip(kBoxVoiceLine);
}

void ExpBoxControl::AllBoxCollected() {
    if (BoxBigPanel) BoxBigPanel->SetActive(true);
}

void ExpBoxControl::CollectBox_Button(int Value) {
    // Stored before the branch, because both ways of paying read it later.
    RewardedMultiply = Value;
    if (Value == 1) {
        BoxRewardedComplete();
        return;
    }
    RewardedAdInvited_ExpBox = true;
    ShowSetAdvert();
}

void ExpBoxControl::BoxRewardedComplete() {
    for (int kind = 0; kind < kBoxTypeCount; ++kind) {
        int& count = Count(kind);
        // Several kinds can be full at once; each is paid in the same pass, and kinds still short
        // of a set keep their count.
        if (count < BoxTrashold) continue;
        const SetPayout& set = kSets[static_cast<std::size_t>(kind)];
        // The count restarts at 0 instead of dropping by one set: 12 boxes pay one set and leave
        // none.
        count = 0;
        WriteTexts(kind);
        SaveManager::SetInt(set.saveKey, 0);
        // With a multiplier of 3, a gold set pays 10000 * 3 = 30000 coins and 15000 experience.
        PayCoins(set.coins * RewardedMultiply);
        SaveManager::SetFloat(SaveKeys::kXp, SaveManager::GetFloat(SaveKeys::kXp, 0.0f) +
                                                 set.experience * static_cast<float>(RewardedMultiply));
    }
    if (BoxBigPanel) BoxBigPanel->SetActive(false);
    if (GameUiController* ui = gameUiController.Get(); ui != nullptr && ui->GameMainAudioSources) {
        ui->GameMainAudioSources->PlayOneShot(ui->GoldClaim);
    }
}

}  // namespace skarveld
