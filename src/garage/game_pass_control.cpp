/*
 * Turns the saved experience into a level, marks the rewards up to that level collectable, draws
 * the reward buttons from their saved states and pays out claimed prizes. The save store links the
 * steps: LevelControl writes the states and RewardStatusControl draws from them, so the two run in
 * that order at the start and whenever the panel opens. A claim goes from the click through the
 * pending button to GiveReward, which saves the new state, redraws, pays and, for a single claim,
 * plays the animation.
 */
#include "garage/game_pass_control.h"
#include "services/play_services_control.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "garage/game_pass_buttons.h"
#include "garage/garage_controller.h"
#include "garage/pass_rewards.h"
#include "localization/localize_manager.h"
#include "missions/level_curve.h"
#include "platform/audio/audio_source.h"
#include "platform/scene/engine.h"
#include "platform/system/log.h"
#include "platform/widgets/image.h"
#include "platform/widgets/rect_transform.h"
#include "platform/widgets/slider.h"
#include "platform/widgets/text.h"
#include "save/save_keys.h"
#include "save/save_manager.h"
#include "ui/game_ui_controller.h"

namespace skarveld {

namespace {
constexpr int kFirstLevel = 1;  // the level of a new player
// The highest level the experience can give (625 billion experience): beyond it levels would no
// longer fit the save's ints, and counting up to them would stall the game.
constexpr int kLevelCap = 1000000;
constexpr float kClaimCopyScale = 1.2f;  // the claimed button grows a little in the animation
constexpr int kCollectable = static_cast<int>(SaveKeys::PassReward::Reached);
constexpr int kCollected = static_cast<int>(SaveKeys::PassReward::Collected);
constexpr int kLocked = static_cast<int>(SaveKeys::PassReward::Locked);

std::string TrackKey(bool freeTrack, int level) {
    return freeTrack ? SaveKeys::GamePassFree(level) : SaveKeys::GamePassGold(level);
}

/// Marks a reward reached unless it is reached or collected already.
void Reach(bool freeTrack, int level) {
    // A key that was never written reads as locked. Since only the locked state is raised,
    // LevelControl can pass over the same levels again and again without making a collected reward
    // claimable a second time.
    const std::string key = TrackKey(freeTrack, level);
    if (SaveManager::GetInt(key, kLocked) == kLocked) SaveManager::SetInt(key, kCollectable);
}

/// The part key family of a pass prize that goes onto a car.
std::string_view PartOf(PassPrizeKind kind) {
    // GrantPrize sends only the four car part kinds here, so the default case stands for the skin.
    switch (kind) {
        case PassPrizeKind::Wheel: return SaveKeys::kWheel;
        case PassPrizeKind::Spoiler: return SaveKeys::kSpoiler;
        case PassPrizeKind::Smoke: return SaveKeys::kSmoke;
        default: return SaveKeys::kSkin;
    }
}

/// The state row of a reward button: lock mark, tint and its two lines.
struct StatusLook {
    bool locked;
    // A pointer to member lets one static table name the colour while the control that draws
    // supplies its own value.
    Color GamePassControl::*color;
    const char* thin;
    const char* bold;
};
}  // namespace

void GamePassControl::OnStart() {
    LevelControl();
    RewardStatusControl();
}

void GamePassControl::LevelControl() {
    const float xp = SaveManager::GetFloat(SaveKeys::kXp, 0.0f);
    int level = SaveManager::GetInt(SaveKeys::kLevel, kFirstLevel);
    float next = LevelCurve::Threshold(level);
    // The saved level only rises here: experience below the threshold leaves it as it is. A
    // threshold that is not positive stops the climb, as the cap does.
    if (xp >= next && next > 0.0f && level < kLevelCap) {
        const int before = level;
        // Start the count near the answer, so that a huge experience costs a few steps, not billions.
        const double root = std::sqrt(static_cast<double>(xp) / LevelCurve::Floor(1));
        // The estimate takes a level's floor to grow with the square of the level. It is capped
        // before the cast so that it fits an int, and starts two levels short so that rounding
        // does not carry it past the right one; the loop counts up the rest. With a root of 12.7
        // and a saved level of 3 the count starts at 10.
        level = std::max(level, static_cast<int>(std::min(root, static_cast<double>(kLevelCap))) - 2);
        while (level < kLevelCap && xp >= LevelCurve::Threshold(level) && LevelCurve::Threshold(level) > 0.0f) ++level;
        next = LevelCurve::Threshold(level);
        // A jump over several levels is saved and posted once, with the final level.
        if (level > before) {
            SaveManager::SetInt(SaveKeys::kLevel, level);
            PostLevel(level);
        }
    }

    const float min = LevelCurve::Floor(level);
    const float span = next - min;
    if (PassProgressSlider) {
        // With level 3, a floor of 100 and a threshold of 200, 150 experience sets the slider to
        // 3.5. An empty span counts as no progress instead of dividing by zero.
        const float fraction = span == 0.0f ? 0.0f : (xp - min) / span;
        PassProgressSlider->SetValue(static_cast<float>(level) + fraction);
    }
    if (PassLevelText) PassLevelText->SetText("Lv. " + std::to_string(level));
    if (PassExpText) PassExpText->SetText(PlainNumber(xp) + "/" + PlainNumber(next));

    const int dots = static_cast<int>(LevelPointImages.size());
    // Level 3 lights dots 0 to 2 and marks the rewards of levels 1 to 3 on both tracks. A dot
    // whose image is gone still has its rewards marked, but the length of the dot list limits how
    // far this loop reaches.
    for (int i = 0; i < dots && i < level; ++i) {
        if (Image* dot = LevelPointImages[i].Get()) dot->SetColor(ActiveLevelPointColor);
        Reach(true, i + 1);
        Reach(false, i + 1);
    }
    // The gold reward of the last level is marked whatever the number of dots.
    if (level >= PassRewards::kLevelCount) Reach(false, PassRewards::kLevelCount);
}

void GamePassControl::RewardStatusControl() {
    // The saved state is the index into this table, so the rows must stay in the order of the
    // PassReward values: locked, reached, collected. The range check below keeps other values from
    // reading outside it.
    static const StatusLook kLooks[] = {
        {true, &GamePassControl::LockedColor, "LOCKED", "REWARD"},
        {false, &GamePassControl::CollectColor, "FREE", "COLLECT"},
        {false, &GamePassControl::CollectedColor, "REWARD", "COLLECTED"},
    };
    LocalizeManager& words = LocalizeManager::Instance(GetEngine());
    for (const Ref<GamePassButtons>& handle : GP_Buttons) {
        GamePassButtons* button = handle.Get();
        if (!button) continue;
        const int state = SaveManager::GetInt(TrackKey(button->isFreeReward, button->RewardLevel), kLocked);
        if (state < kLocked || state > kCollected) continue;  // a value the pass never writes
        const StatusLook& look = kLooks[state];
        if (Object* lock = button->RewardLock.Get()) lock->SetActive(look.locked);
        if (Image* status = button->ButtonStatusImage.Get()) status->SetColor(this->*look.color);
        if (Text* thin = button->ButtonThinText.Get()) thin->SetText(words.Convert(look.thin));
        if (Text* bold = button->ButtonBoldText.Get()) bold->SetText(words.Convert(look.bold));
    }
}

void GamePassControl::GamePassCanvasOpen() {
    if (gamePassPanel) gamePassPanel->SetActive(true);
    LevelControl();
    RewardStatusControl();
    PlayClick();
    if (Object* rig = ActiveCameraRig()) rig->SetActive(false);
}

void GamePassControl::GamePassCanvasClose() {
    if (gamePassPanel) gamePassPanel->SetActive(false);
    // The claim panel is closed too, so that it does not show when the pass is opened again.
    if (ClaimAnimationPanel) ClaimAnimationPanel->SetActive(false);
    PlayClick();
    if (Object* rig = ActiveCameraRig()) rig->SetActive(true);
}

void GamePassControl::GP_RewardButtonClick(GamePassButtons* ClickedButton) {
    if (!ClickedButton) return;
    // GiveReward does not check the state itself, so this test is what keeps a locked reward from
    // being paid and a collected one from being paid twice.
    if (SaveManager::GetInt(TrackKey(ClickedButton->isFreeReward, ClickedButton->RewardLevel), kLocked) != kCollectable)
        return;
    Temp_GPButtonForGiveReward = ClickedButton;
    GiveReward();
}

void GamePassControl::GiveReward() {
    if (!Temp_GPButtonForGiveReward) return;
    GamePassButtons& button = *Temp_GPButtonForGiveReward;
    // The collected state is saved before the prize is paid, so a further click on the same button
    // already fails the check in GP_RewardButtonClick.
    SaveManager::SetInt(TrackKey(button.isFreeReward, button.RewardLevel), kCollected);
    // The redraw must come before the claim animation, which copies the button's current texts and
    // colour.
    RewardStatusControl();
    GrantPrize(button.isFreeReward, button.RewardLevel);
    if (CollectAllActive) {
        CollectAllActive = false;
        return;
    }
    PlayClaimAnimation(button);
}

void GamePassControl::CollectAll() {
    PlayClick();
    // The list is copied: a reward may rebuild the garage's screen, never this list, but the walk
    // stays safe either way.
    const std::vector<Ref<GamePassButtons>> buttons = GP_Buttons;
    for (const Ref<GamePassButtons>& button : buttons) {
        // The flag is set anew for each button because GiveReward clears it. It is cleared again
        // below because a button that is not collectable never gets to GiveReward, and a flag left
        // set would swallow the animation of the next single claim.
        CollectAllActive = true;
        GP_RewardButtonClick(button.Get());
        CollectAllActive = false;
    }
}

void GamePassControl::GrantPrize(bool freeTrack, int level) {
    const PassPrize prize = PassRewards::Of(freeTrack, level);
    switch (prize.kind) {
        case PassPrizeKind::Nothing: break;
        case PassPrizeKind::Coins:
            if (garageController) {
                garageController->CoinAdd(prize.Value());
            } else {
                // A scene without the garage still pays: the reward is marked collected already.
                SaveManager::SetInt(SaveKeys::kTotalCoin, SaveManager::GetInt(SaveKeys::kTotalCoin, 0) + prize.Value());
            }
            break;
        case PassPrizeKind::Wallpapers:
            for (int i = 0; i < prize.count; ++i) SaveManager::SetInt(SaveKeys::Wallpaper(prize.values[i]), 1);
            break;
        // Status 1 is what the garage's owned car list looks for.
        case PassPrizeKind::Car: SaveManager::SetInt(SaveKeys::CarStatus(prize.Value()), 1); break;
        case PassPrizeKind::Wheel:
        case PassPrizeKind::Spoiler:
        case PassPrizeKind::Smoke:
        case PassPrizeKind::Skin: GrantPart(prize.kind, prize.Value()); break;
    }
}

void GamePassControl::GrantPart(PassPrizeKind kind, int item) {
    const std::string_view part = PartOf(kind);
    // The prize is fitted to the last normal car on record, or to car 0 when none is saved.
    const int car = SaveManager::GetInt(SaveKeys::kLastNormalCar, 0);
    SaveManager::SetInt(SaveKeys::PerCar(part, car), item);
    // A skin also needs the car's body look switched over from paint; the other parts have no such
    // choice.
    if (kind == PassPrizeKind::Skin)
        SaveManager::SetInt(SaveKeys::PaintOrSkin(car), static_cast<int>(SaveKeys::BodyLook::Skin));
    SaveManager::SetInt(SaveKeys::Bought(part, car, item), 1);
    // The purchase above is recorded for this car alone, while this key names the part and item
    // without a car.
    SaveManager::SetInt(SaveKeys::PassLock(part, item), 1);
    // The garage checks its upgrades last, when all the keys above are written.
    if (garageController) garageController->AllUpgradesChecking();
}

void GamePassControl::PlayClaimAnimation(GamePassButtons& button) {
    if (Object* panel = ClaimAnimationPanel.Get()) {
        // Switching the panel off first makes it activate anew even when an earlier claim left it
        // on.
        panel->SetActive(false);
        panel->SetActive(true);
    }
    if (Object* previous = ClonedButton.Get()) previous->Destroy();
    // Cleared before the early return, so that ClaimedCopy never hands out the destroyed copy when
    // no new one can be built.
    ClonedButton = nullptr;
    if (!button.Look || !CloneRewardButtonParentForAnim) return;
    // The copy is built from the button's own look, so it carries no pass button of its own.
    Object& copy = GetEngine().Instantiate(button.Look, CloneRewardButtonParentForAnim.Get());
    copy.SetName("ClaimedReward");
    if (RectTransform* rect = copy.GetComponent<RectTransform>()) {
        if (RectTransform* original = button.GameObject().GetComponent<RectTransform>())
            rect->SetSizeDelta(original->Size());
        rect->SetAnchoredPosition({0.0f, 0.0f});
    }
    copy.SetLocalPosition(Vector3(0.0f));
    copy.SetLocalScale(Vector3(kClaimCopyScale));
    // The copy shows the state the button has now.
    auto copyText = [&copy](const Ref<Text>& from) {
        if (!from) return;
        // The matching widget is found by name, so the names in the look must agree with those of
        // the live button; a widget without a match keeps the look's own text.
        if (Object* twin = copy.FindDeep(from->Name()))
            if (Text* text = twin->GetComponent<Text>()) text->SetText(from->GetText());
    };
    copyText(button.ButtonThinText);
    copyText(button.ButtonBoldText);
    if (button.ButtonStatusImage)
        if (Object* twin = copy.FindDeep(button.ButtonStatusImage->Name()))
            if (Image* image = twin->GetComponent<Image>()) image->SetColor(button.ButtonStatusImage->GetColor());
    // The reward has just been claimed, so the copy never shows the lock, whatever the look
    // contains.
    if (button.RewardLock)
        if (Object* twin = copy.FindDeep(button.RewardLock->Name())) twin->SetActive(false);
    ClonedButton = &copy;
}

void GamePassControl::PlayClick() {
    GameUiController* ui = gameUiController.Get();
    if (ui && ui->GameMainAudioSources && ui->ButtonClckSounds)
        ui->GameMainAudioSources->PlayOneShot(ui->ButtonClckSounds);
}

Object* GamePassControl::ActiveCameraRig() const {
    GameUiController* ui = gameUiController.Get();
    if (!ui) return nullptr;
    // The rig is chosen anew at each call, so closing the panel switches on the rig that fits
    // where the player is then.
    return ui->IsPlayerInGarage ? ui->MenuCamera.Get() : ui->GameCameraParent.Get();
}

std::string GamePassControl::PlainNumber(float value) {
    // Whole numbers show without a fraction, as experience and thresholds nearly always are.
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e9f)
        return std::to_string(static_cast<long long>(value));
    // The text has six decimals, so 12.5 starts as "12.500000" and ends as "12.5". Trimming stops
    // at the point, which keeps the zeros of a large whole number: "2000000000.000000" becomes
    // "2000000000".
    std::string text = std::to_string(value);
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

// The interface's pass button opens the panel.
void GameUiController::PassCanvasOpen() {
    // Does nothing when there is no pass control in the scene.
    if (GamePassControl* pass = gamePassControl.Get()) pass->GamePassCanvasOpen();
}

// The level goes to the player-level leaderboard.
void GamePassControl::PostLevel(int level) {
    if (PlayServicesControl* services = playServicesControl.Get()) {
        services->SubmitScore(level, services->leaderboardID_PlayerLevel_Android, "");
    }
}

}  // namespace skarveld
