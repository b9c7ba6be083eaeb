#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <string>
#include "platform/widgets/rect_transform.h"

#include "content/phone/phone_screens.h"
#include "content/screens/game_hud.h"
#include "core/game_control.h"
#include "garage/garage_controller.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/input/input_system.h"
#include "platform/system/files.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/widgets/image.h"
#include "platform/widgets/scroll_view.h"
#include "platform/widgets/selectable.h"
#include "platform/widgets/text.h"
#include "platform/widgets/widget_system.h"
#include "save/save_keys.h"
#include "save/save_manager.h"
#include "support/game_harness.h"
#include "support/temp_folder.h"
#include "ui/game_ui_controller.h"
#include "ui/messages_control.h"

namespace skarveld {
namespace {

bool Shown(const Ref<Object>& object) { return object && object->ActiveInHierarchy(); }

/// A new game in the real scene: the phone opens on the introduction by itself.
class NewGamePhone : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.BootIntoGame());
        ui = game.GetEngine().FindObjectOfType<GameUiController>(true);
        ASSERT_NE(ui, nullptr);
        ASSERT_FALSE(ui->DialoguePanels.empty());
        intro = ui->DialoguePanels.front().Get();
    }

    testing::GameHarness game;
    GameUiController* ui = nullptr;
    MessagesControl* intro = nullptr;
};

TEST_F(NewGamePhone, TheIntroductionRunsToTheFirstCarsGivesOneAndRunsToItsEnd) {
    EXPECT_TRUE(Shown(ui->PhonePanel));
    EXPECT_TRUE(Shown(ui->PhoneMessagesPanel));
    EXPECT_TRUE(intro->GameObject().ActiveInHierarchy());
    EXPECT_FLOAT_EQ(ui->DialogueTimer, 120.0f) << "the first opening moves the timer from 20 to 120";
    // Escape does nothing while the introduction runs.
    game.PressKey(SDL_SCANCODE_ESCAPE);
    EXPECT_TRUE(Shown(ui->PhonePanel));
    EXPECT_FALSE(Shown(ui->PausePanel));

    ASSERT_TRUE(game.RunUntil([&] { return intro->StopNewMessage; }, 60 * 20));
    const int stopped = intro->OpenedBox;
    game.RunSeconds(5.0f);
    EXPECT_EQ(intro->OpenedBox, stopped) << "the dialogue waits for the first car";
    EXPECT_FALSE(Shown(ui->phoneMessageBackButton));

    ASSERT_TRUE(game.Tap("FirstCar 1"));
    EXPECT_TRUE(ui->IsPlayerInGarage);
    EXPECT_FALSE(Shown(ui->PhonePanel));
    EXPECT_EQ(SaveManager::GetInt(SaveKeys::kLastNormalCar, -1), 1);
    EXPECT_EQ(SaveManager::GetInt(SaveKeys::CarStatus(1), 0), 1) << "the first car is given";
    for (const Ref<Button>& button : ui->FirstCarButtons) EXPECT_FALSE(button->Interactable());

    // After the presentation the city comes back with the phone, and the dialogue runs on to its end.
    ASSERT_TRUE(game.RunUntil([&] { return !ui->IsPlayerInGarage; }, 60 * 10));
    EXPECT_EQ(SaveManager::GetInt(SaveKeys::kFirstOpen, 0), 1);
    EXPECT_TRUE(Shown(ui->PhoneMessagesPanel));
    ASSERT_TRUE(game.RunUntil([&] { return intro->AllBubblesShown(); }, 60 * 20));
    game.RunFrames(2);
    EXPECT_TRUE(Shown(ui->phoneMessageBackButton)) << "the back button comes with the last bubble";
    // Escape walks out: messages to the menu, then the phone closes.
    game.PressKey(SDL_SCANCODE_ESCAPE);
    EXPECT_TRUE(Shown(ui->PhoneMainMenuPanel));
    EXPECT_FALSE(Shown(ui->PhoneMessagesPanel));
    game.PressKey(SDL_SCANCODE_ESCAPE);
    EXPECT_FALSE(Shown(ui->PhonePanel));
    EXPECT_FALSE(Shown(ui->PausePanel)) << "one press, one step";
}

/// One game past its introduction for the whole suite: the pages, the radio, the map and the prompts.
class Phone : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder = new testing::TempFolder();
        Files::WriteAtomic(folder->Path() / "GameData.json",
                           R"({"version": 1, "int": {"FIRST OPEN 1": 1, "DIALOGUE": 1, "SELECTED WALLPAPER": 99}})");
        game = new testing::GameHarness(1, folder->Path());
        ASSERT_TRUE(game->BootIntoGame());
        ASSERT_TRUE(game->RunUntilCarSpawned(600));
    }
    static void TearDownTestSuite() {
        delete game;
        delete folder;
        game = nullptr;
        folder = nullptr;
    }
    void SetUp() override {
        ui = game->GetEngine().FindObjectOfType<GameUiController>(true);
        // Each case starts in free driving with the phone closed on its menu.
        ui->PhoneOpenButton();
        for (int i = 0; i < 4 && Shown(ui->PhonePanel); ++i) game->PressKey(SDL_SCANCODE_ESCAPE);
        ui->PhoneCloseButton();
        ui->MapBigPanelOpenClose(false);
    }
    static GameControl& Control() { return *game->GetEngine().FindObjectOfType<GameControl>(true); }
    static bool Visible(const char* widget) {
        Object* found = game->GetEngine().System<WidgetSystem>()->FindWidget(widget);
        return found != nullptr && found->ActiveInHierarchy();
    }

    static testing::TempFolder* folder;
    static testing::GameHarness* game;
    GameUiController* ui = nullptr;
};
testing::TempFolder* Phone::folder = nullptr;
testing::GameHarness* Phone::game = nullptr;

TEST_F(Phone, EscapeWalksOutOfEveryPageOneStepAtATime) {
    struct Walk {
        std::vector<const char*> taps;  // from the closed phone
        int escapesToMenu;              // Escape presses until the menu shows again
    };
    const Walk walks[] = {
        {{"PhoneMapButton"}, 1},     {{"PhoneSettingsButton"}, 1}, {{"PhoneMissionButton"}, 1},
        {{"PhoneProfileButton"}, 1}, {{"PhoneRewardsButton"}, 1},  {{"PhoneMusicPlayerButton"}, 1},
        {{"PhoneFileButton"}, 1},  // the file page over the menu closes, not the phone
    };
    for (const Walk& walk : walks) {
        SCOPED_TRACE(walk.taps.back());
        // Escape and the platform's back key take turns: both are the back event.
        const int back = (&walk - walks) % 2 == 0 ? SDL_SCANCODE_ESCAPE : SDL_SCANCODE_AC_BACK;
        ASSERT_TRUE(game->Tap(HudButtons::kPhone));
        for (const char* tap : walk.taps) ASSERT_TRUE(game->Tap(tap)) << tap;
        for (int i = 0; i < walk.escapesToMenu; ++i) {
            EXPECT_FALSE(Visible("PhoneMainMenuPanel") && !Visible("PhoneFilePanel"));
            game->PressKey(back);
        }
        EXPECT_TRUE(Visible("PhoneMainMenuPanel"));
        EXPECT_FALSE(Visible("PhoneFilePanel"));
        EXPECT_TRUE(Shown(ui->PhonePanel));
        game->PressKey(back);
        EXPECT_FALSE(Shown(ui->PhonePanel));
        EXPECT_FALSE(Shown(ui->PausePanel));
    }
    // Tab takes the phone out and puts it away again, from any page.
    game->PressKey(SDL_SCANCODE_TAB);
    ASSERT_TRUE(Shown(ui->PhonePanel));
    ASSERT_TRUE(game->Tap("PhoneProfileButton"));
    game->PressKey(SDL_SCANCODE_TAB);
    EXPECT_FALSE(Shown(ui->PhonePanel));
    // With the phone closed Escape pauses, and Escape again resumes what the pause stopped.
    game->PressKey(SDL_SCANCODE_ESCAPE);
    EXPECT_TRUE(Shown(ui->PausePanel));
    EXPECT_FLOAT_EQ(game->GetEngine().Time().timeScale, 0.0f);
    EXPECT_FALSE(Shown(ui->GameUiPanel));
    ASSERT_TRUE(game->Tap(PhoneWidgets::kResume));
    EXPECT_FALSE(Shown(ui->PausePanel));
    EXPECT_TRUE(Shown(ui->GameUiPanel));
    EXPECT_FLOAT_EQ(game->GetEngine().Time().timeScale, 1.0f);
}

TEST_F(Phone, TheBigMapTeleportsInFreeDrivingAndRefusesDuringAMission) {
    ASSERT_TRUE(game->Tap(HudButtons::kPhone));
    ASSERT_TRUE(game->Tap("PhoneMapButton"));
    ASSERT_TRUE(game->Tap("MapBigOpenButton"));
    EXPECT_TRUE(Shown(ui->MapBigPanel));
    EXPECT_FALSE(Shown(ui->GameUiPanel));
    ASSERT_FALSE(Control().PlayerSpawnPosList.empty());
    // The nearest spawn point that the car does not stand on: the map's player arrow covers that one.
    constexpr float kClearOfTheArrow = 40.0f;  // m
    const Vector3 car = Control().GameObject().Position();
    std::size_t targetIndex = Control().PlayerSpawnPosList.size() - 1;
    float nearest = 1e9f;
    for (std::size_t i = 0; i < Control().PlayerSpawnPosList.size(); ++i) {
        const float d = Distance(Control().PlayerSpawnPosList[i]->Position(), car);
        if (d > kClearOfTheArrow && d < nearest) {
            nearest = d;
            targetIndex = i;
        }
    }
    Object& target = *Control().PlayerSpawnPosList[targetIndex];

    Control().OnRace = true;
    ui->OpenNavigationFromMap(target);
    EXPECT_TRUE(Shown(ui->MapNavigationFailedPanel));
    EXPECT_FALSE(Shown(ui->MapNavigatorOkPanel));
    EXPECT_EQ(ui->TempNavigationTarget.Get(), &target) << "the refused target is kept";
    game->RunSeconds(3.1f);
    EXPECT_FALSE(Shown(ui->MapNavigationFailedPanel));
    Control().OnRace = false;

    // Escape answers the question with no, then leaves the big map.
    ui->OpenNavigationFromMap(target);
    ASSERT_TRUE(Shown(ui->MapNavigatorOkPanel));
    game->PressKey(SDL_SCANCODE_ESCAPE);
    EXPECT_FALSE(Shown(ui->MapNavigatorOkPanel));
    EXPECT_TRUE(Shown(ui->MapBigPanel));
    game->PressKey(SDL_SCANCODE_ESCAPE);
    EXPECT_FALSE(Shown(ui->MapBigPanel));
    ui->MapBigPanelOpenClose(true);

    ASSERT_TRUE(game->Tap("Target " + std::to_string(targetIndex)));
    EXPECT_TRUE(Shown(ui->MapNavigatorOkPanel));
    ASSERT_TRUE(game->Tap("NavigatorYes"));
    ASSERT_TRUE(game->RunUntil([&] { return !Control().Spawning; }, 300));
    game->RunFrames(2);
    EXPECT_LT(Distance(Control().GameObject().Position(), target.Position()), 5.0f);
    EXPECT_FALSE(Shown(ui->PhonePanel));
    EXPECT_FALSE(Shown(ui->MapBigPanel)) << "the big map does not hold the HUD hidden after the teleport";
    EXPECT_TRUE(Shown(ui->GameUiPanel));
}

TEST_F(Phone, TheRadioWrapsBothWaysAndRestartsItsNoticeOnEveryNextSong) {
    const int songs = static_cast<int>(ui->RaceMusic.size());
    ASSERT_GE(songs, 4);
    ui->CurrentSongIndex = 0;
    ui->MusicBack();
    EXPECT_EQ(ui->CurrentSongIndex, songs - 1);
    ui->MusicNext();
    EXPECT_EQ(ui->CurrentSongIndex, 0);
    ui->CurrentSongIndex = 1;
    ui->MusicBack();
    EXPECT_EQ(ui->CurrentSongIndex, 0);
    EXPECT_EQ(ui->GameMinVolumeAudioSources->clip, ui->RaceMusic[0]);
    EXPECT_EQ(ui->MusicName_Text->GetText(), ui->RaceMusic[0]->Name());

    // The now-playing notice comes with each next song, also the one that follows a song's end.
    ui->MusicPlayerNotificaion_Panel->SetActive(false);
    ui->GameMinVolumeAudioSources->SetTime(0.0f);
    ui->MusicPlay();
    game->RunSeconds(ui->RaceMusic[0]->Length() + 0.1f);
    EXPECT_EQ(ui->CurrentSongIndex, 1);
    EXPECT_TRUE(Shown(ui->MusicPlayerNotificaion_Panel));

    ASSERT_TRUE(game->Tap(HudButtons::kPhone));
    ASSERT_TRUE(game->Tap("PhoneMusicPlayerButton"));
    ASSERT_TRUE(game->Tap("MusicPause"));
    EXPECT_EQ(SaveManager::GetInt(SaveKeys::kMusicPlayer, -1), 1);
    EXPECT_TRUE(Visible("MusicPlay"));
    game->RunSeconds(ui->RaceMusic[1]->Length() + 0.1f);
    EXPECT_EQ(ui->CurrentSongIndex, 1) << "a paused radio does not move on";
    ASSERT_TRUE(game->Tap("MusicPlay"));
    EXPECT_EQ(SaveManager::GetInt(SaveKeys::kMusicPlayer, -1), 0);
    EXPECT_TRUE(ui->GameMinVolumeAudioSources->IsPlaying());
}

TEST_F(Phone, TheRatingAndPromotionPromptsFollowTheirCounters) {
    // Without the pages they lead to, neither prompt is shown and neither counter moves.
    Settings& settings = game->GetEngine().MutableSettings();
    const int rateCount = SaveManager::GetInt(SaveKeys::kRateCount, 0);
    const int promotionCount = SaveManager::GetInt(SaveKeys::kClickedPromotionAds, 0);
    for (int launch = 0; launch < 3; ++launch) {
        ui->RateUsCount();
        ui->PromotionAdsCheck();
    }
    EXPECT_FALSE(Shown(ui->RateUsPanel));
    EXPECT_FALSE(Shown(ui->PromotionAdsPanel));
    EXPECT_EQ(SaveManager::GetInt(SaveKeys::kRateCount, 0), rateCount);
    EXPECT_EQ(SaveManager::GetInt(SaveKeys::kClickedPromotionAds, 0), promotionCount);
    settings.storePageUrl = "https://example.org/store";
    settings.parkingGameUrl = "https://example.org/parking";
    struct Case {
        int before;
        bool prompt;
        int after;
    };
    const Case rating[] = {{0, false, 1},  {1, false, 2},   {2, true, 0},
                           {9, false, 10}, {10, false, 10}, {100, false, 100}};
    for (const Case& c : rating) {
        SaveManager::SetInt(SaveKeys::kRateCount, c.before);
        ui->RateUsPanel->SetActive(false);
        ui->RateUsCount();
        EXPECT_EQ(Shown(ui->RateUsPanel), c.prompt) << c.before;
        EXPECT_EQ(SaveManager::GetInt(SaveKeys::kRateCount, -1), c.after) << c.before;
    }
    const Case promotion[] = {{0, false, 1}, {1, true, 0}, {9, false, 10}, {100, false, 100}};
    for (const Case& c : promotion) {
        SaveManager::SetInt(SaveKeys::kClickedPromotionAds, c.before);
        ui->PromotionAdsPanel->SetActive(false);
        ui->PromotionAdsCheck();
        EXPECT_EQ(Shown(ui->PromotionAdsPanel), c.prompt) << c.before;
        EXPECT_EQ(SaveManager::GetInt(SaveKeys::kClickedPromotionAds, -1), c.after) << c.before;
    }
    // Escape puts a prompt away, as its later button does, and pauses nothing.
    for (const Ref<Object>* prompt : {&ui->RateUsPanel, &ui->PromotionAdsPanel}) {
        (*prompt)->SetActive(true);
        game->PressKey(SDL_SCANCODE_ESCAPE);
        EXPECT_FALSE(Shown(*prompt));
        EXPECT_FALSE(Shown(ui->PausePanel));
    }
    settings.storePageUrl.clear();
    settings.parkingGameUrl.clear();
    // Rating stores its end mark even though no store page is set, and opens nothing.
    ui->RateUsPanel->SetActive(true);
    ASSERT_TRUE(game->Tap("RateUs"));
    EXPECT_EQ(SaveManager::GetInt(SaveKeys::kRateCount, -1), SaveKeys::kCounterDone);
    EXPECT_FALSE(Shown(ui->RateUsPanel));
    // Without addresses the phone offers no link buttons.
    EXPECT_EQ(game->GetEngine().System<WidgetSystem>()->FindWidget("YoutubeLink"), nullptr);
    EXPECT_EQ(game->GetEngine().System<WidgetSystem>()->FindWidget("PrivacyPolicy"), nullptr);
}

TEST_F(Phone, WallpapersOnlyUnlockedOnesAreChosenAndABadSavedIndexIsHarmless) {
    // The saved 99 has no picture: the start left the first wallpaper on the phone.
    EXPECT_EQ(ui->WallpaperMainImage->GetSprite(), ui->WallpaperSprites[0]);
    SaveManager::SetInt(SaveKeys::Wallpaper(3), 1);
    ASSERT_TRUE(game->Tap(HudButtons::kPhone));
    ASSERT_TRUE(game->Tap("PhoneSettingsButton"));
    // The wallpapers' button closes the settings list: scrolled into view, a real tap reaches it.
    WidgetSystem& widgets = *game->GetEngine().System<WidgetSystem>();
    widgets.FindWidget("SettingsScroll")->GetComponent<ScrollView>()->SetNormalizedPosition({0.0f, 0.0f});
    ASSERT_TRUE(game->Tap("PhoneWallpaperButton"));
    EXPECT_FALSE(ui->WallpaperLock[3]->ActiveSelf());
    EXPECT_TRUE(ui->WallpaperLock[4]->ActiveSelf());
    ui->WallpaperSelect(4);
    EXPECT_EQ(ui->WallpaperMainImage->GetSprite(), ui->WallpaperSprites[0]) << "a locked one is refused";
    ui->WallpaperSelect(3);
    EXPECT_EQ(ui->WallpaperMainImage->GetSprite(), ui->WallpaperSprites[3]);
    EXPECT_EQ(SaveManager::GetInt(SaveKeys::kSelectedWallpaper, -1), 3);
    EXPECT_EQ(ui->WallpaperStatusImages[3]->GetColor(), ui->ActiveSettingColor);
    EXPECT_EQ(ui->WallpaperStatusImages[0]->GetColor(), ui->DeactiveSettingColor);
    // Back from the wallpapers is the settings page, then the menu.
    game->PressKey(SDL_SCANCODE_ESCAPE);
    EXPECT_TRUE(Visible("PhoneSettingsPanel"));
    EXPECT_FALSE(Visible("PhoneWallpaperPanel"));
    game->PressKey(SDL_SCANCODE_ESCAPE);
    EXPECT_TRUE(Visible("PhoneMainMenuPanel"));
}

TEST_F(Phone, TheMouseWheelScrollsTheListUnderThePointer) {
    ASSERT_TRUE(game->Tap(HudButtons::kPhone));
    ASSERT_TRUE(game->Tap("PhoneMissionButton"));
    WidgetSystem& widgets = *game->GetEngine().System<WidgetSystem>();
    ScrollView& list = *widgets.FindWidget("MissionScroll")->GetComponent<ScrollView>();
    ASSERT_FLOAT_EQ(list.NormalizedPosition().y, 1.0f);
    const Vector2 over = *widgets.WindowCentreOf(list.GameObject());
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = static_cast<int>(over.x);
    motion.motion.y = static_cast<int>(over.y);
    SDL_PushEvent(&motion);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = -3;  // towards the player: further down the list
    SDL_PushEvent(&wheel);
    game->RunFrames(1);
    EXPECT_LT(list.NormalizedPosition().y, 1.0f);
    wheel.wheel.y = 3;
    SDL_PushEvent(&wheel);
    game->RunFrames(1);
    EXPECT_FLOAT_EQ(list.NormalizedPosition().y, 1.0f);
}

TEST_F(Phone, TheNameFieldTypesWithoutDrivingOrPressingButtons) {
    ASSERT_TRUE(game->Tap(HudButtons::kPhone));
    ASSERT_TRUE(game->Tap("PhoneProfileButton"));
    ASSERT_TRUE(game->Tap("ProfileName"));
    const int camera = ui->ActiveCameraMode;
    // C is the camera key and W drives; typed into the field they only type.
    game->GetDevices().input->textInput.Raise("CW");
    game->HoldKey(SDL_SCANCODE_W, true);
    game->PressKey(SDL_SCANCODE_C);
    game->RunFrames(10);
    EXPECT_EQ(ui->ActiveCameraMode, camera);
    EXPECT_FLOAT_EQ(Control().GetComponent<VehicleController>()->gasInput, 0.0f);
    game->HoldKey(SDL_SCANCODE_W, false);
    game->PressKey(SDL_SCANCODE_RETURN);  // ends the typing and saves the name
    EXPECT_EQ(SaveManager::GetString(SaveKeys::kPlayerName, ""), "CW");
    EXPECT_TRUE(Visible("PhoneProfilePanel")) << "the Enter that ends the typing presses nothing";
}

/// The dialogue cycle and the call notification, on the rules alone.
TEST_F(Phone, CallsOfferTheNextReadDialogueAndTheCycleSkipsTheIntroduction) {
    const int count = static_cast<int>(ui->DialoguePanels.size());
    ASSERT_GE(count, 6);
    SaveManager::SetInt(SaveKeys::kDialogue, 2);
    SaveManager::SetInt(SaveKeys::DialogueIsComplete(2), 0);
    ui->DialogueTimer = -1.0f;
    game->RunFrames(1);
    ASSERT_TRUE(Shown(ui->NotificationPanel));
    EXPECT_EQ(SaveManager::GetInt(SaveKeys::kDialogue, -1), 2) << "an unread dialogue is offered again";
    ASSERT_TRUE(game->Tap("NotificationNo"));
    EXPECT_NEAR(ui->DialogueTimer, 50.0f, 0.1f) << "a frame of free driving ran since";

    SaveManager::SetInt(SaveKeys::DialogueIsComplete(2), 1);
    ui->DialogueTimer = -1.0f;
    game->RunFrames(1);
    EXPECT_EQ(SaveManager::GetInt(SaveKeys::kDialogue, -1), 3);
    ASSERT_TRUE(game->Tap("NotificationYes"));
    EXPECT_NEAR(ui->DialogueTimer, 120.0f, 0.1f);
    EXPECT_TRUE(ui->DialoguePanels[3]->GameObject().ActiveInHierarchy());
    EXPECT_EQ(SaveManager::GetInt(SaveKeys::DialogueIsComplete(3), 0), 1);

    // Past the last dialogue the cycle returns to 1 with the marks from 1 up cleared.
    SaveManager::SetInt(SaveKeys::kDialogue, count - 1);
    SaveManager::SetInt(SaveKeys::DialogueIsComplete(0), 1);
    ui->NextDialogueOpen();
    EXPECT_EQ(SaveManager::GetInt(SaveKeys::kDialogue, -1), 1);
    EXPECT_EQ(SaveManager::GetInt(SaveKeys::DialogueIsComplete(3), -1), 0);
    EXPECT_EQ(SaveManager::GetInt(SaveKeys::DialogueIsComplete(0), -1), 1);

    // A saved dialogue without a panel opens an empty messages page that still lets the player out.
    SaveManager::SetInt(SaveKeys::kDialogue, 40);
    ui->OpenMessagesDialogue();
    EXPECT_TRUE(Shown(ui->PhoneMessagesPanel));
    ASSERT_TRUE(game->Tap(PhoneWidgets::kHome));
    EXPECT_FALSE(Shown(ui->PhonePanel));
    SaveManager::SetInt(SaveKeys::kDialogue, 1);
}

}  // namespace
}  // namespace skarveld
