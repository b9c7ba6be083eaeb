// The phone: its menu and pages, the back event, the big map and the map teleport, the profile,
// the wallpapers, the music player (the game's radio), the external pages and the two prompts.

#include <string>

#include "core/game_control.h"
#include "localization/ui_fill_dropdown.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/input/input_system.h"
#include "platform/scene/engine.h"
#include "platform/widgets/image.h"
#include "platform/widgets/input_field.h"
#include "platform/widgets/rect_transform.h"
#include "platform/widgets/text.h"
#include "save/save_keys.h"
#include "save/save_manager.h"
#include "ui/game_ui_controller.h"
#include "ui/messages_control.h"

namespace skarveld {

namespace {
constexpr float kNavigationFailedShown = 3.0f;  // s the teleport refusal stays up
constexpr float kBigMapHalf = 2848.679f;        // map units, one a metre: the picture's side
constexpr float kIslandHalf = 1424.3f;          // m from the island's centre to its edge
// Both prompts test their stored count against this before counting. A counter at 10 or above is
// therefore neither raised nor reset, and its prompt no longer appears.
constexpr int kCounterCountsUpTo = 9;           // counters above this no longer count
constexpr int kRatePromptAt = 2;                // every third launch
constexpr int kPromotionPromptAt = 1;           // every second check

// A null reference is ignored, and an object already in the wanted state is left alone, so callers
// can repeat a request without a second SetActive.
void Show(const Ref<Object>& object, bool shown) {
    if (Object* target = object.Get(); target != nullptr && target->ActiveSelf() != shown) target->SetActive(shown);
}

// Reads the object's own flag, not its parents'. A page left active inside a hidden phone still
// counts as shown, which matters to the page search of the back event.
bool Shown(const Ref<Object>& object) { return object && object->ActiveSelf(); }

void SetText(const Ref<Text>& text, const std::string& value) {
    if (Text* shown = text.Get()) shown->SetText(value);
}

// An empty sprite leaves the present picture in place instead of blanking the image.
void SetSprite(const Ref<Image>& image, const std::shared_ptr<Sprite>& sprite) {
    if (Image* shown = image.Get(); shown != nullptr && sprite) shown->SetSprite(sprite);
}
}  // namespace

// ---- opening and closing ----

void GameUiController::PhoneOpenButton() { Show(PhonePanel, true); }

void GameUiController::PhoneCloseButton() {
    Show(PhonePanel, false);
    PlayClick();
    ApplyBrakeHome();
}

void GameUiController::PhoneClose() { PhoneCloseButton(); }

// Keeps the main menu and the given page opposite to each other: opening a page hides the menu,
// and closing it brings the menu back. The open and back buttons of most pages are this one call
// with true or false.
void GameUiController::ShowMenuPage(const Ref<Object>& page, bool shown) {
    Show(PhoneMainMenuPanel, !shown);
    Show(page, shown);
    PlayClick();
}

void GameUiController::PhoneSettingsButton() {
    ShowMenuPage(PhoneSettingsPanel, true);
    RecolourQualityAndControl();
}

void GameUiController::PhoneSettingsBack() {
    Show(PhoneMainMenuPanel, true);
    Show(PhoneSettingsPanel, false);
    ApplyBrakeHome();
    PlayClick();
    LanguageRefresh();
}

void GameUiController::PhoneMapButton() {
    ShowMenuPage(PhoneMapPanel, true);
    if (MigMapContent && PlayerCar) {
        Vector3 at = PlayerCar->Position();
        // The content moves against the player, one map unit a metre: a car at x 300, z -120 puts
        // it at (-300, 120). The world's z becomes the map's y.
        MigMapContent->SetAnchoredPosition({-at.x, -at.z});
    }
}

void GameUiController::PhoneMapBack() { ShowMenuPage(PhoneMapPanel, false); }
void GameUiController::PhoneMissionButton() { ShowMenuPage(PhoneMissionPanel, true); }
void GameUiController::PhoneMissionBack() { ShowMenuPage(PhoneMissionPanel, false); }
void GameUiController::PhoneRewardsButton() { ShowMenuPage(PhoneRewardsPanel, true); }
void GameUiController::PhoneRewardsButtonBack() { ShowMenuPage(PhoneRewardsPanel, false); }
void GameUiController::PhoneMusicPlayerButton() { ShowMenuPage(PhoneMusicPlayerPanel, true); }
void GameUiController::PhoneMusicPlayerBack() { ShowMenuPage(PhoneMusicPlayerPanel, false); }
void GameUiController::PhoneProfileBack() { ShowMenuPage(PhoneProfilePanel, false); }

void GameUiController::PhoneFileButton() {
    // The main menu stays active behind this panel, unlike with the pages opened through
    // ShowMenuPage. The back event has to count the panel separately for that reason.
    Show(PhoneFilePanel, true);
    PlayClick();
}

void GameUiController::PhoneProfileButton() {
    ShowMenuPage(PhoneProfilePanel, true);
    SetText(ProfileWinText, std::to_string(SaveManager::GetInt(SaveKeys::kTotalWin, 0)));
    SetText(ProfileLoseText, std::to_string(SaveManager::GetInt(SaveKeys::kTotalLose, 0)));
    SetText(ProfileLevelText, std::to_string(SaveManager::GetInt(SaveKeys::kLevel, 0)));
    // Filling the field without a notification keeps this refresh from being reported as an edit
    // by the player.
    if (InputField* name = ProfileName.Get())
        name->SetTextWithoutNotify(SaveManager::GetString(SaveKeys::kPlayerName, ""));
}

void GameUiController::ProfileNameSave() {
    if (InputField* name = ProfileName.Get()) SaveManager::SetString(SaveKeys::kPlayerName, name->GetText());
}

// Wallpapers are a second level below the settings: this swaps those two panels and leaves the
// main menu hidden, and the matching back button returns to the settings.
void GameUiController::PhoneWallpaperButton() {
    Show(PhoneSettingsPanel, false);
    Show(PhoneWallpaperPanel, true);
    PlayClick();
    LanguageRefresh();
    WallpaperChecker();
}

void GameUiController::PhoneWallpaperButtonBack() {
    Show(PhoneSettingsPanel, true);
    Show(PhoneWallpaperPanel, false);
    PlayClick();
}

// Undoes one level for each event. The early returns hold the player in an unfinished dialogue;
// after them either the bare main menu closes the phone, or the first shown page of the table runs
// its own back method, or the file panel is hidden.
void GameUiController::PhoneBigScreenBackEvent() {
    if (SaveManager::GetInt(SaveKeys::kFirstOpen, 0) == 0) return;  // the introduction runs to its end
    if (MessagesControl* intro = DialogueAt(0);
        intro != nullptr && intro->GameObject().ActiveInHierarchy() && !intro->AllBubblesShown())
        return;
    // An unfinished dialogue holds the messages page; elsewhere the back event always works.
    if (Shown(PhoneMessagesPanel) && phoneMessageBackButton && !phoneMessageBackButton->ActiveSelf()) return;
    struct Page {
        const Ref<Object>& page;
        void (GameUiController::*back)();
    };
    // Only the first shown entry is handled. Settings may stand before the wallpapers because
    // opening the wallpapers hides the settings panel, so the two do not compete.
    const Page pages[] = {
        {PhoneMapPanel, &GameUiController::PhoneMapBack},
        {PhoneSettingsPanel, &GameUiController::PhoneSettingsBack},
        {PhoneMissionPanel, &GameUiController::PhoneMissionBack},
        {PhoneMessagesPanel, &GameUiController::PhoneMessagesBack},
        {PhoneProfilePanel, &GameUiController::PhoneProfileBack},
        {PhoneWallpaperPanel, &GameUiController::PhoneWallpaperButtonBack},
        {PhoneRewardsPanel, &GameUiController::PhoneRewardsButtonBack},
        {PhoneMusicPlayerPanel, &GameUiController::PhoneMusicPlayerBack},
    };
    // The file panel lies over an active main menu. If it were not counted here, the test below
    // would take the menu for bare and close the whole phone instead of just the panel.
    bool anyPage = Shown(PhoneFilePanel);
    for (const Page& page : pages) anyPage = anyPage || Shown(page.page);
    if (Shown(PhoneMainMenuPanel) && !anyPage) {
        PhoneCloseButton();
        return;
    }
    for (const Page& page : pages) {
        if (Shown(page.page)) {
            (this->*page.back)();
            return;
        }
    }
    Show(PhoneFilePanel, false);
}

// ---- the big map and the teleport ----

void GameUiController::MapBigPanelOpenClose(bool Status) {
    Show(MapBigPanel, Status);
    Show(GameUiPanel, !Status);
    PlayClick();
    if (MigMapContent && PlayerCar) {
        Vector3 at = PlayerCar->Position();
        // The big map uses another offset than the phone's map page for the same content, so each
        // opening has to place it anew. A car at the origin gives x = -2848.679 + 1424.3 =
        // -1424.379 and y = 2848.679 - 1424.3 = 1424.379; each metre driven then shifts the
        // content one unit the other way.
        MigMapContent->SetAnchoredPosition({-kBigMapHalf - (at.x - kIslandHalf), kBigMapHalf - (at.z + kIslandHalf)});
    }
}

// First half of the teleport: it stores the target and asks. NavigatorOpenOk acts on the stored
// target once the player answers. A pending mission gets the refusal panel instead, which closes
// itself after three seconds.
void GameUiController::OpenNavigationFromMap(Object& Target) {
    TempNavigationTarget = &Target;
    if (MissionPending()) {
        Show(MapNavigationFailedPanel, true);
        Schedule(&GameUiController::CloseMapNavigationFailedPanel, kNavigationFailedShown);
    } else {
        Show(MapNavigatorOkPanel, true);
    }
    PlayClick();
}

void GameUiController::NavigatorOpenOk(bool NavigatorOpen) {
    Show(MapNavigatorOkPanel, false);
    // A refusal only closes the question. The stored target remains, but the next choice on the
    // map overwrites it before it is asked about again.
    if (NavigatorOpen) {
        if (Object* target = TempNavigationTarget.Get(); target != nullptr && gameControl) {
            gameControl->SpawnPlayer(*target);
        }
        // Both back calls also reactivate the main menu, so the phone opens on its menu next time
        // and not on the page the teleport was started from.
        PhoneMapBack();
        PhoneMessagesBack();
        PhoneCloseButton();
        // The teleport ends on the street, so the big map gives the HUD back.
        if (Shown(MapBigPanel)) {
            Show(MapBigPanel, false);
            Show(GameUiPanel, true);
        }
    }
    PlayClick();
}

void GameUiController::CloseMapNavigationFailedPanel() { Show(MapNavigationFailedPanel, false); }

// ---- wallpapers ----

void GameUiController::WallpaperChecker() {
    // Locks are only ever hidden here, never shown again. The two lists may differ in length: with
    // five status images and three locks, indices 3 and 4 are skipped.
    for (std::size_t i = 0; i < WallpaperStatusImages.size(); ++i) {
        if (SaveManager::GetInt(SaveKeys::Wallpaper(static_cast<int>(i)), 0) == 1 && i < WallpaperLock.size()) {
            Show(WallpaperLock[i], false);
        }
    }
}

void GameUiController::WallpaperSelect(int SelectedWp) {
    // A saved or tapped index without a picture leaves the wallpaper as it is.
    if (SelectedWp < 0 || SelectedWp >= static_cast<int>(WallpaperSprites.size())) return;
    // Only a wallpaper saved as 1 can be chosen. Leaving before the colours are reset keeps the
    // previous choice highlighted when a locked one is tapped.
    if (SaveManager::GetInt(SaveKeys::Wallpaper(SelectedWp), 0) != 1) return;
    for (const Ref<Image>& status : WallpaperStatusImages) {
        if (status) status->SetColor(DeactiveSettingColor);
    }
    SaveManager::SetInt(SaveKeys::kSelectedWallpaper, SelectedWp);
    const auto index = static_cast<std::size_t>(SelectedWp);
    if (index < WallpaperStatusImages.size() && WallpaperStatusImages[index]) {
        WallpaperStatusImages[index]->SetColor(ActiveSettingColor);
    }
    SetSprite(WallpaperMainImage, WallpaperSprites[index]);
}

void GameUiController::WallpaperRestore() {
    WallpaperChecker();
    WallpaperSelect(SaveManager::GetInt(SaveKeys::kSelectedWallpaper, 0));
}

// ---- the music player ----

void GameUiController::SetSong(int index) {
    CurrentSongIndex = index;
    if (AudioSource* radio = GameMinVolumeAudioSources.Get()) {
        radio->clip = RaceMusic[static_cast<std::size_t>(index)];
    }
}

void GameUiController::MusicPlay() {
    // The timer of the previous song must go first, or it would still fire and cut the new song
    // short.
    CancelSchedule(&GameUiController::MusicNext);
    if (RaceMusic.empty()) return;
    // The empty list has to be ruled out before this, because a clamp needs its upper bound not
    // below the lower one. With five songs, an index of 12 becomes 4.
    CurrentSongIndex = std::clamp(CurrentSongIndex, 0, static_cast<int>(RaceMusic.size()) - 1);
    const auto index = static_cast<std::size_t>(CurrentSongIndex);
    const ClipRef& song = RaceMusic[index];
    if (song) Schedule(&GameUiController::MusicNext, song->Length());
    if (AudioSource* radio = GameMinVolumeAudioSources.Get()) {
        // SetSong has normally placed the clip already. This covers a play press before any song
        // was set.
        if (!radio->clip) radio->clip = song;
        radio->Play();
    }
    Show(MusicPlay_Button, false);
    Show(MusicPause_Button, true);
    // Covers may be fewer than songs. With four covers, song index 4 plays under the picture of
    // the song before it.
    if (index < RaceMusicCover_Image.size()) {
        for (const Ref<Image>* cover : {&MusicCover_Image, &MusicCoverBackground_Image, &MusicCoverNotificaion_Image,
                                        &MusicCoverBackgroundNotificaion_Image}) {
            SetSprite(*cover, RaceMusicCover_Image[index]);
        }
    }
    const std::string name = song ? song->Name() : std::string();
    SetText(MusicName_Text, name);
    SetText(MusicNameNotificaion_Text, name);
    SaveManager::SetInt(SaveKeys::kMusicPlayer, static_cast<int>(SaveKeys::MusicPlayer::Plays));
}

void GameUiController::MusicPause() {
    // Without this the timer would start the next song while the radio is paused.
    CancelSchedule(&GameUiController::MusicNext);
    if (AudioSource* radio = GameMinVolumeAudioSources.Get()) radio->Pause();
    Show(MusicPlay_Button, true);
    Show(MusicPause_Button, false);
    SaveManager::SetInt(SaveKeys::kMusicPlayer, static_cast<int>(SaveKeys::MusicPlayer::PausedByPlayer));
}

void GameUiController::MusicNext() {
    if (RaceMusic.empty()) return;
    // Wraps at the end: with five songs, index 4 gives 5 and then 0. MusicPlay below also saves
    // the playing state, so skipping while paused turns the radio on again.
    int next = CurrentSongIndex + 1;
    if (next >= static_cast<int>(RaceMusic.size())) next = 0;
    SetSong(next);
    MusicPlay();
    // Hidden and shown again, the now-playing notice restarts its appearance.
    Show(MusicPlayerNotificaion_Panel, false);
    Show(MusicPlayerNotificaion_Panel, true);
}

void GameUiController::MusicBack() {
    if (RaceMusic.empty()) return;
    int previous = CurrentSongIndex - 1;
    if (previous < 0) previous = static_cast<int>(RaceMusic.size()) - 1;
    SetSong(previous);
    MusicPlay();
}

void GameUiController::RadioStart() {
    if (RaceMusic.empty()) return;
    // The draw is only a starting point, since both branches step one song further. With five
    // songs, a draw of 4 leads to song 0.
    CurrentSongIndex = GetEngine().Rand().Range(0, static_cast<int>(RaceMusic.size()));
    if (SaveManager::GetInt(SaveKeys::kMusicPlayer, 0) == static_cast<int>(SaveKeys::MusicPlayer::Plays)) {
        MusicNext();
    } else {
        // The player paused the radio: the next song waits, shown but silent.
        SetSong((CurrentSongIndex + 1) % static_cast<int>(RaceMusic.size()));
        Show(MusicPlay_Button, true);
        Show(MusicPause_Button, false);
    }
}

// Silences the radio without touching the buttons or the saved choice, unlike MusicPause, so
// RadioStart still finds what the player last chose.
void GameUiController::RadioPause() {
    CancelSchedule(&GameUiController::MusicNext);
    if (AudioSource* radio = GameMinVolumeAudioSources.Get()) radio->Pause();
}

void GameUiController::RadioResume() {
    if (AudioSource* radio = GameMinVolumeAudioSources.Get(); radio != nullptr && radio->clip) {
        radio->UnPause();
        // Unpausing does nothing for a source that was not paused, so one that is still silent is
        // started here.
        if (!radio->IsPlaying()) radio->Play();
        // The rest of the song, then the next one.
        Schedule(&GameUiController::MusicNext, std::max(0.0f, radio->clip->Length() - radio->Time()));
    }
}

// ---- external pages and the two prompts ----

void GameUiController::OpenAddress(const std::string& address) {
    if (InputSystem* input = GetEngine().System<InputSystem>()) input->GetDesktop().OpenAddress(address);
}

void GameUiController::PrivacyPolicy() { OpenAddress(GetEngine().GetSettings().privacyPolicyUrl); }
void GameUiController::YoutubeLink() { OpenAddress(GetEngine().GetSettings().videoChannelUrl); }
void GameUiController::InstaLink() { OpenAddress(GetEngine().GetSettings().photoNetworkUrl); }
void GameUiController::DiscordLink() { OpenAddress(GetEngine().GetSettings().chatGroupUrl); }
void GameUiController::PhoneAdsPlenmoor() { OpenAddress(GetEngine().GetSettings().rallyGameUrl); }
void GameUiController::PhoneAdsDrovaline() { OpenAddress(GetEngine().GetSettings().parkingGameUrl); }

void GameUiController::RateUs() {
    // The counter is closed before the page opens, so the answer is already stored when the player
    // leaves the game.
    SaveManager::SetInt(SaveKeys::kRateCount, SaveKeys::kCounterDone);
    Show(RateUsPanel, false);
    OpenAddress(GetEngine().GetSettings().storePageUrl);
}

void GameUiController::CrossPromotionAdsButton() {
    SaveManager::SetInt(SaveKeys::kClickedPromotionAds, SaveKeys::kCounterDone);
    Show(PromotionAdsPanel, false);
    OpenAddress(GetEngine().GetSettings().parkingGameUrl);
}

void GameUiController::RateUsCount() {
    // Without a store page the rating would open nothing: the player is not asked.
    if (GetEngine().GetSettings().storePageUrl.empty()) return;
    int count = SaveManager::GetInt(SaveKeys::kRateCount, 0);
    if (count > kCounterCountsUpTo) return;
    // The count is compared before it is raised: launches reading 0 and 1 store 1 and 2, and the
    // third reads 2, asks and starts again at 0. Ignoring the panel thus brings it back three
    // launches later.
    if (count == kRatePromptAt) {
        Show(RateUsPanel, true);
        SaveManager::SetInt(SaveKeys::kRateCount, 0);
    } else {
        SaveManager::SetInt(SaveKeys::kRateCount, count + 1);
    }
}

void GameUiController::PromotionAdsCheck() {
    // Nor is a game offered that has no page to open.
    if (GetEngine().GetSettings().parkingGameUrl.empty()) return;
    int count = SaveManager::GetInt(SaveKeys::kClickedPromotionAds, 0);
    if (count > kCounterCountsUpTo) return;
    // Same scheme with a shorter cycle: a check reading 0 stores 1, and the next one shows the
    // panel and resets the count.
    if (count == kPromotionPromptAt) {
        Show(PromotionAdsPanel, true);
        SaveManager::SetInt(SaveKeys::kClickedPromotionAds, 0);
    } else {
        SaveManager::SetInt(SaveKeys::kClickedPromotionAds, count + 1);
    }
}

}  // namespace skarveld
