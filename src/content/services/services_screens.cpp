/*
 * Installs the online services and builds their managers, panels and buttons for the game scene in
 * code. The managers are created first, because the panel builders bind button presses to them and
 * store the finished widgets in their fields. The panels start hidden; presses, the game services'
 * presenter or the managers bring them up. Callbacks keep Ref handles instead of plain references
 * and look the target up when they run, so a press whose target is gone does nothing.
 */
#include "content/services/services_screens.h"

#include <string>

#include "content/screens/screen_text.h"
#include "content/screens/screen_widgets.h"
#include "content/services/advert_card.h"
#include "content/services/game_services_screens.h"
#include "localization/ui_localize.h"
#include "platform/online/local_advert_provider.h"
#include "platform/online/local_game_services.h"
#include "platform/online/online_services.h"
#include "platform/render/camera.h"
#include "platform/scene/engine.h"
#include "platform/widgets/canvas.h"
#include "platform/widgets/image.h"
#include "platform/widgets/input_field.h"
#include "platform/widgets/rect_transform.h"
#include "platform/widgets/selectable.h"
#include "platform/widgets/text.h"
#include "platform/widgets/theme.h"
#include "platform/widgets/widget_factory.h"
#include "services/achievement_manager.h"
#include "services/ad_manager.h"
#include "services/ads_registry.h"
#include "services/cloud_save_manager.h"
#include "services/earn_car_control.h"
#include "services/notification_sender.h"
#include "services/play_services_control.h"
#include "services/user_id_text_controller.h"
#include "ui/game_ui_controller.h"

namespace skarveld {

namespace {
constexpr int kServicesSortOrder = 40;  // above the HUD and the garage
constexpr int kAdvertSortOrder = 90;    // the advert covers everything
constexpr int kEarnCarSteps = 5;
constexpr float kStepSize = 150.0f;  // canvas units
constexpr float kButtonWidth = 300.0f;

/// The five achievements: the game's name, the platform's id and the steps that unlock it.
struct AchievementRow {
    const char* name;
    const char* id;
    int steps;
};
// Read twice: RegisterServices defines these rows on the local game services, and BuildServices
// copies the names and ids into the achievement manager. One table keeps the ids on both sides
// equal.
constexpr AchievementRow kAchievements[] = {
    {"Win 1 Race", "ach_win_1_race", 1},
    {"1 Escape From The Police", "ach_escape_police", 1},
    {"Buy 1 Car", "ach_buy_1_car", 1},
    {"10 Near Miss", "ach_10_near_miss", 10},
    {"Make 2 Upgrades", "ach_make_2_upgrades", 2},
};

/// A panel that covers what lies under it: the dialogs open over the cloud panel.
Image& SolidPanel(Object& parent, const std::string& name) {
    Image& panel = Widgets::MakePanel(parent, name);
    Color solid = Theme::kPanel;
    // Full opacity whatever alpha the theme's panel colour has, so that the texts of the panel
    // beneath do not show through.
    solid.a = 1.0f;
    panel.SetColor(solid);
    return panel;
}

/// The garage's main menu, where the services' ways in join the garage's own buttons: they hide with
/// the menu, so that they never cover the car list or a shop. The garage's canvas, or `fallback`
/// without one, when the menu is missing.
Object& GarageMenu(GameUiController& ui, Object& fallback) {
    if (!ui.GarageCanvas) return fallback;
    Object& canvas = ui.GarageCanvas->GameObject();
    Object* menu = canvas.FindDeep("MainMenuPanel");
    return menu != nullptr ? *menu : canvas;
}

// Turns a member function into a button callback. The callback outlives this call, so it keeps a
// Ref and asks for the live object at each press; an empty handle makes the press do nothing.
template <class C>
std::function<void()> Call(C& target, void (C::*operation)()) {
    Ref<C> handle = &target;
    return [handle, operation] {
        if (C* live = handle.Get()) (live->*operation)();
    };
}

void BuildAdvertCard(Scene& scene, LocalAdvertProvider* provider) {
    Canvas& canvas = Widgets::MakeCanvas(scene, "AdvertCanvas", kAdvertSortOrder);
    // The component sits on the canvas object, while the image that it switches on and off is a
    // child. Were it on the image, hiding the card would also switch off the component that has to
    // show it again.
    AdvertCard& card = canvas.GameObject().AddComponent<AdvertCard>();
    Image& back = Widgets::MakeImage(canvas.GameObject(), "AdvertCard", Color::Bytes(12, 14, 30, 255));
    Rect(back).Stretch();
    Rect(Word(back.GameObject(), "AdvertTitle", "ADVERTISEMENT", 64.0f, TextAlign::Center))
        .Place({0.5f, 0.6f}, {0, 0}, {900, 90});
    Text& countdown = Label(back.GameObject(), "AdvertCountdown", "", 44.0f, TextAlign::Center);
    Rect(countdown).Place({0.5f, 0.45f}, {0, 0}, {900, 70});
    Button& close =
        WordButton(back.GameObject(), "AdvertClose", "CLOSE", "", ButtonStyle::Quiet, Call(card, &AdvertCard::Close));
    // Anchored to the top right corner, so the negative offsets move the button inwards from both
    // edges.
    Rect(close).Place({1.0f, 1.0f}, {-180.0f, -80.0f}, {260.0f, Theme::kControlHeight});
    back.GameObject().SetActive(false);
    // Null when the adverts do not come from the local provider. The card's update then returns at
    // once, and the image stays hidden as it was left above.
    card.provider = provider;
    card.card = &back.GameObject();
    card.countdown = &countdown;
}

void BuildEarnCarPanel(Object& root, EarnCarControl& earn, GameUiController& ui) {
    Image& panel = Widgets::MakePanel(root, "EarnCarPanel");
    // The width follows the number of steps: 5 * 150 + 160 = 910 units, which leaves 80 on each
    // side of the 750-unit row.
    Rect(panel).Place({0.5f, 0.5f}, {0, 0}, {kStepSize * kEarnCarSteps + 160.0f, 460.0f});
    Text& title = Word(panel.GameObject(), "EarnCarTitle", "FREE CAR", 52.0f, TextAlign::Center);
    Rect(title).Place({0.5f, 1.0f}, {0, -60.0f}, {700, 70});
    Text& hint =
        Word(panel.GameObject(), "EarnCarHint", "Watch an advert to open each step.", 30.0f, TextAlign::Center);
    Rect(hint).Place({0.5f, 1.0f}, {0, -120.0f}, {700, 50});
    Object& row = Widgets::MakeWidget(panel.GameObject(), "EarnCarSteps").GameObject();
    Rect(*row.GetComponent<RectTransform>()).Place({0.5f, 0.5f}, {0, -20.0f}, {kStepSize * kEarnCarSteps, kStepSize});
    Ref<EarnCarControl> control = &earn;
    for (int step = 0; step < kEarnCarSteps; ++step) {
        Object& slot = Widgets::MakeWidget(row, "EarnCarStep" + std::to_string(step)).GameObject();
        // Measured from the row's left edge, the slots lie at 75, 225, 375, 525 and 675, the
        // middles of five 150-unit cells. Each slot is 150 - 16 = 134 units wide, which leaves a
        // gap of 16 between neighbours.
        Rect(*slot.GetComponent<RectTransform>())
            .Place({0.0f, 0.5f}, {kStepSize * (step + 0.5f), 0.0f}, {kStepSize - 16.0f, kStepSize - 16.0f});
        Image& locked = Widgets::MakeImage(slot, "Lock", Color::Bytes(60, 60, 70, 230), 18.0f);
        Rect(locked).Stretch();
        Rect(Widgets::MakeIcon(locked.GameObject(), "Icon", "lock", 56.0f)).Stretch();
        // The press hands the slot object to the control, not a step number. The object names
        // count from 0 and the labels from 1, so "EarnCarStepButton0" reads "1".
        Ref<Object> slotRef = &slot;
        Button& open = Widgets::MakeButton(slot, "EarnCarStepButton" + std::to_string(step), std::to_string(step + 1),
                                           "play_circle", ButtonStyle::Gold);
        Rect(open).Stretch();
        open.OnClick().AddListener([control, slotRef] {
            EarnCarControl* live = control.Get();
            Object* target = slotRef.Get();
            if (live != nullptr && target != nullptr) live->EarnCarButtonClick(*target);
        });
        Image& done = Widgets::MakeImage(slot, "Complete", Color::Bytes(40, 150, 80, 230), 18.0f);
        Rect(done).Stretch();
        Rect(Widgets::MakeIcon(done.GameObject(), "Icon", "check", 56.0f)).Stretch();
        // One entry per step goes into each of the three lists, in step order, so the same index
        // names the lock, the button and the tick of one slot. The three are stretched over the
        // same area, and none of them is hidden here.
        earn.EarnCarButton_Lock.push_back(&locked.GameObject());
        earn.EarnCarButton_Unlock.push_back(&open.GameObject());
        earn.EarnCarButton_Complete.push_back(&done.GameObject());
    }
    Button& close = WordButton(panel.GameObject(), "EarnCarClose", "CLOSE", "", ButtonStyle::Quiet,
                               Call(earn, &EarnCarControl::EarnCarCanvasCanvasClose));
    Rect(close).Place({0.5f, 0.0f}, {0, 60.0f}, {260.0f, Theme::kControlHeight});
    // Only the panel is hidden. The control is a component of the canvas root, so it stays active
    // and can open the panel again.
    panel.GameObject().SetActive(false);
    earn.earnCarPanel = &panel.GameObject();

    // The way in: on the garage's main menu, beside its own buttons.
    Button& open = WordButton(GarageMenu(ui, root), "EarnCarOpen", "FREE CAR", "", ButtonStyle::Gold,
                              Call(earn, &EarnCarControl::EarnCarCanvasCanvasOpen));
    Rect(open).Place({0.0f, 0.0f}, {200.0f, 220.0f}, {kButtonWidth, Theme::kControlHeight});
    earn.EarnCar_GarageButton = &open.GameObject();
}

/// The player's id, selectable, with a copy button and a "copied" label that fades.
void BuildPlayerIdPanel(Object& root, Button& opener) {
    Image& panel = SolidPanel(root, "PlayerIdPanel");
    Rect(panel).Place({0.5f, 0.5f}, {0, 0}, {760.0f, 380.0f});
    Rect(Word(panel.GameObject(), "PlayerIdTitle", "PLAYER ID", 46.0f, TextAlign::Center))
        .Place({0.5f, 1.0f}, {0, -56.0f}, {700, 64});
    InputField& field = Widgets::MakeInputField(panel.GameObject(), "PlayerIdField", "");
    Rect(field).Place({0.5f, 0.5f}, {0, 20.0f}, {640.0f, Theme::kControlHeight});
    Text& copied = Word(panel.GameObject(), "CopiedText", "COPIED", 30.0f, TextAlign::Center);
    Rect(copied).Place({0.5f, 0.5f}, {0, -50.0f}, {400, 44});
    UserIDTextController& controller = panel.GameObject().AddComponent<UserIDTextController>();
    controller.inputField = &field;
    controller.copiedText = &copied;
    Ref<UserIDTextController> handle = &controller;
    Ref<InputField> fieldRef = &field;
    // Copies what the field holds at the moment of the press, not what it held when the panel was
    // built; the field is created empty. Both handles are checked, as the copy needs the
    // controller and the field.
    Button& copy = WordButton(panel.GameObject(), "PlayerIdCopy", "COPY", "", ButtonStyle::Accent, [handle, fieldRef] {
        UserIDTextController* live = handle.Get();
        InputField* text = fieldRef.Get();
        if (live != nullptr && text != nullptr) live->CopyToClipboard(text->GetText());
    });
    Rect(copy).Place({0.5f, 0.0f}, {-160.0f, 60.0f}, {280.0f, Theme::kControlHeight});
    Ref<Object> panelRef = &panel.GameObject();
    Button& close = WordButton(panel.GameObject(), "PlayerIdClose", "CLOSE", "", ButtonStyle::Quiet, [panelRef] {
        if (Object* live = panelRef.Get()) live->SetActive(false);
    });
    Rect(close).Place({0.5f, 0.0f}, {160.0f, 60.0f}, {280.0f, Theme::kControlHeight});
    panel.GameObject().SetActive(false);
    // The opener comes from BuildCloudButtons with a callback that does nothing, because this
    // panel did not exist yet. Its real action is attached here, once there is a panel to show.
    opener.OnClick().AddListener([panelRef] {
        if (Object* live = panelRef.Get()) live->SetActive(true);
    });
}

/// The leaderboard and achievements screens that the local game services open.
void BuildGameServicesScreens(Object& root, LocalGameServices* services) {
    // Null when the installed game services are not the local ones; then neither the screen nor a
    // presenter is made.
    if (services == nullptr) return;
    Image& panel = SolidPanel(root, "GameServicesScreen");
    Rect(panel).Place({0.5f, 0.5f}, {0, 0}, {800.0f, 700.0f});
    GameServicesScreens& screens = panel.GameObject().AddComponent<GameServicesScreens>();
    Text& title = Label(panel.GameObject(), "Title", "", 48.0f, TextAlign::Center);
    Rect(title).Place({0.5f, 1.0f}, {0, -60.0f}, {700, 64});
    Text& rows = Label(panel.GameObject(), "Rows", "", 32.0f, TextAlign::Left);
    // Shrinking is off, so the text size does not depend on how many rows a list has.
    rows.SetShrinkToFit(false, 32.0f);
    Rect(rows).Stretch(60.0f, 150.0f, 60.0f, 120.0f);
    Button& close = WordButton(panel.GameObject(), "GameServicesClose", "CLOSE", "", ButtonStyle::Quiet,
                               Call(screens, &GameServicesScreens::Close));
    Rect(close).Place({0.5f, 0.0f}, {0, 60.0f}, {300.0f, Theme::kControlHeight});
    // Hiding the object that carries the component is harmless here, unlike with the advert card:
    // the screens have no update of their own, and the presenter calls Open directly.
    panel.GameObject().SetActive(false);
    screens.services = services;
    screens.panel = &panel.GameObject();
    screens.title = &title;
    screens.rows = &rows;
    Ref<GameServicesScreens> handle = &screens;
    // The services belong to the engine and the screens to this scene, so the presenter may be
    // called when the screens are gone. The handle then comes back empty, and the request is
    // dropped.
    services->SetScreenPresenter([handle](GameServicesScreen screen, const std::string& leaderboardId) {
        if (GameServicesScreens* live = handle.Get()) live->Open(screen, leaderboardId);
    });
}

/// The cloud panel's buttons: left the saved game, right the game services. Returns the player-id
/// button, whose panel opens from it.
Button& BuildCloudButtons(Object& panel, CloudSaveManager& cloud, PlayServicesControl& services) {
    struct Row {
        const char* name;
        const char* word;
        std::function<void()> action;
        ButtonStyle style;
    };
    // The first index is the column on screen, 0 on the left and 1 on the right, and the rows run
    // from top to bottom. The player-id row has no action, because its panel is built later and
    // attaches its own listener.
    Row columns[2][3] = {
        {{"CloudUpload", "UPLOAD", Call(cloud, &CloudSaveManager::SaveToCloud), ButtonStyle::Accent},
         {"CloudDownload", "DOWNLOAD", Call(cloud, &CloudSaveManager::LoadFromCloud), ButtonStyle::Accent},
         {"ServicesLogin_Button", "SIGN IN", Call(services, &PlayServicesControl::Login_GameServices_Button),
          ButtonStyle::Gold}},
        {{"LeaderboardButton", "LEADERBOARD", Call(services, &PlayServicesControl::ShowLeaderboard),
          ButtonStyle::Quiet},
         {"AchievementsButton", "ACHIEVEMENTS", Call(services, &PlayServicesControl::ShowAchievementsUI),
          ButtonStyle::Quiet},
         {"PlayerIdButton", "PLAYER ID", {}, ButtonStyle::Quiet}},
    };
    Button* playerIdButton = nullptr;
    for (int column = 0; column < 2; ++column) {
        // Each column starts again at the same height, and each row goes down by one control
        // height plus a gap of 24 units, so the rows of both columns line up.
        float y = -160.0f;
        for (Row& row : columns[column]) {
            // An empty action is replaced with a lambda that does nothing, so WordButton is given
            // something callable for each row. Moving the action out is fine, since the table is
            // local and a row is used once.
            Button& button = WordButton(
                panel, row.name, row.word, "", row.style, row.action ? std::move(row.action) : [] {});
            Rect(button).Place({0.5f, 1.0f}, {column == 0 ? -220.0f : 220.0f, y}, {400.0f, Theme::kControlHeight});
            // The two buttons needed elsewhere are picked out by name, so these strings must match
            // the names in the table exactly.
            if (std::string(row.name) == "ServicesLogin_Button") cloud.ServicesLogin_Button = &button.GameObject();
            if (std::string(row.name) == "PlayerIdButton") playerIdButton = &button;
            y -= Theme::kControlHeight + 24.0f;
        }
    }
    // Relies on the table holding a "PlayerIdButton" row. Renaming it in only one of the two
    // places would leave this pointer null.
    return *playerIdButton;
}

/// The comparison of the local and the cloud progress, side by side, with the choice between them.
void BuildConflictPanel(Object& root, CloudSaveManager& cloud) {
    Image& conflict = SolidPanel(root, "ConflictPanel");
    Rect(conflict).Place({0.5f, 0.5f}, {0, 0}, {900.0f, 600.0f});
    for (int side = 0; side < 2; ++side) {
        // Side 0 is the local progress on the left, side 1 the cloud's on the right. The same test
        // picks the names, the words and the manager's fields below, so a column cannot be wired
        // to the other side's text.
        float x = side == 0 ? -220.0f : 220.0f;
        Text& heading = Word(conflict.GameObject(), side == 0 ? "LocalHeading" : "CloudHeading",
                             side == 0 ? "LOCAL" : "CLOUD", 40.0f, TextAlign::Center);
        Rect(heading).Place({0.5f, 1.0f}, {x, -60.0f}, {380, 56});
        Text& owner =
            Label(conflict.GameObject(), side == 0 ? "LocalOwner" : "CloudOwner", "", 32.0f, TextAlign::Center);
        Rect(owner).Place({0.5f, 1.0f}, {x, -115.0f}, {380, 48});
        Text& info = Label(conflict.GameObject(), side == 0 ? "LocalInfo" : "CloudInfo", "", 30.0f, TextAlign::Center);
        Rect(info).Place({0.5f, 1.0f}, {x, -250.0f}, {380, 200});
        (side == 0 ? cloud.localOwnerName : cloud.cloudOwnerName) = &owner;
        (side == 0 ? cloud.localInfo : cloud.cloudInfo) = &info;
    }
    const char* lines[] = {"LAST PLAYED", "LEVEL", "COINS", "CARS"};
    for (int line = 0; line < 4; ++line) {
        Text& label = Word(conflict.GameObject(), std::string("InfoLabel") + std::to_string(line), lines[line], 22.0f,
                           TextAlign::Center);
        label.SetColor(Theme::kTextDim);
        // The four captions stand between the columns at -193, -229.6, -266.2 and -302.8. These
        // offsets are fixed and do not follow the info texts on either side, so a change to the
        // size or place of those needs a matching change here.
        Rect(label).Place({0.5f, 1.0f}, {0.0f, -193.0f - 36.6f * line}, {160, 30});
    }
    Button& useCloud = WordButton(conflict.GameObject(), "UseCloudSave", "USE CLOUD", "", ButtonStyle::Accent,
                                  Call(cloud, &CloudSaveManager::UseCloudSave));
    // Each choice stands under its own column: the cloud at +220 and the local save at -220, as
    // with the headings.
    Rect(useCloud).Place({0.5f, 0.0f}, {220.0f, 80.0f}, {340.0f, Theme::kControlHeight});
    Button& useLocal = WordButton(conflict.GameObject(), "UseLocalSave", "KEEP LOCAL", "", ButtonStyle::Quiet,
                                  Call(cloud, &CloudSaveManager::UseLocalSave));
    Rect(useLocal).Place({0.5f, 0.0f}, {-220.0f, 80.0f}, {340.0f, Theme::kControlHeight});
    // Another account's progress: it cannot be used here, only reset.
    Image& refused =
        Widgets::MakeImage(conflict.GameObject(), "CannotCloudSaveImage", Color::Bytes(150, 30, 40, 240), 16.0f);
    // Centred on the same point as the "USE CLOUD" button and 20 units wider and 10 higher, so it
    // covers the button completely when shown.
    Rect(refused).Place({0.5f, 0.0f}, {220.0f, 80.0f}, {360.0f, Theme::kControlHeight + 10.0f});
    Text& refusedText = Word(refused.GameObject(), "Text", "Owned by another account", 26.0f, TextAlign::Center);
    Rect(refusedText).Stretch();
    // Makes the notice take the presses itself, so that they do not reach the "USE CLOUD" button
    // underneath.
    refused.SetRaycastTarget(true);
    // Gives the manager a text to hold in its second owner field; the object is inactive, so
    // whatever is written there does not appear.
    Text& cloudOwner2 = Label(refused.GameObject(), "CloudOwner2", "", 1.0f, TextAlign::Center);
    cloudOwner2.GameObject().SetActive(false);
    cloud.cloudOwnerName2 = &cloudOwner2;
    // The reset button is wrapped in an object of its own, and the manager gets that wrapper to
    // switch. It lies at 170, above the two choices at 80.
    Object& reset = Widgets::MakeWidget(conflict.GameObject(), "ResetGameSavePanel").GameObject();
    Rect(*reset.GetComponent<RectTransform>()).Place({0.5f, 0.0f}, {0, 170.0f}, {400.0f, Theme::kControlHeight});
    Button& resetButton = WordButton(reset, "ResetGame", "RESET GAME", "", ButtonStyle::Gold,
                                     Call(cloud, &CloudSaveManager::ResetGameAndClosePopup));
    Rect(resetButton).Stretch();
    // The notice and the reset are hidden separately from the panel around them, so showing the
    // panel alone brings up just the comparison and its two choices.
    refused.GameObject().SetActive(false);
    reset.SetActive(false);
    conflict.GameObject().SetActive(false);
    cloud.ConflictPanel = &conflict.GameObject();
    cloud.CannotCloudSaveImage = &refused.GameObject();
    cloud.ResetGameSavePanel = &reset;
}

/// The popup that every cloud message uses.
void BuildCloudPopup(Object& root, CloudSaveManager& cloud) {
    Image& popup = SolidPanel(root, "CloudSync_Canvas");
    Rect(popup).Place({0.5f, 0.5f}, {0, 0}, {760.0f, 420.0f});
    // The title and the description start empty, because the manager receives both texts and one
    // popup serves different messages.
    Text& title = Label(popup.GameObject(), "CloudSyncTitle", "", 46.0f, TextAlign::Center);
    Rect(title).Place({0.5f, 1.0f}, {0, -60.0f}, {700, 64});
    Text& description = Label(popup.GameObject(), "CloudSyncDescription", "", 30.0f, TextAlign::Center);
    Rect(description).Place({0.5f, 0.5f}, {0, 20.0f}, {680, 160});
    Button& restart = WordButton(popup.GameObject(), "HardRestart_Button", "RESTART", "", ButtonStyle::Gold,
                                 Call(cloud, &CloudSaveManager::HardResetFunc));
    Rect(restart).Place({0.5f, 0.0f}, {-160.0f, 70.0f}, {280.0f, Theme::kControlHeight});
    Button& ok = WordButton(popup.GameObject(), "CloudPanelOk_Button", "OK", "", ButtonStyle::Quiet,
                            Call(cloud, &CloudSaveManager::ClosePopup));
    Rect(ok).Place({0.5f, 0.0f}, {160.0f, 70.0f}, {280.0f, Theme::kControlHeight});
    popup.GameObject().SetActive(false);
    cloud.CloudSync_Canvas = &popup.GameObject();
    cloud.CloudSyncTitle = &title;
    cloud.CloudSyncDescription = &description;
    // The two buttons are handed over as separate objects, so the manager can show or hide one
    // without the other.
    cloud.HardRestart_Button = &restart.GameObject();
    cloud.CloudPanelOk_Button = &ok.GameObject();
}

/// The cloud panel with its player-id panel, the conflict panel, the message popup and the way in.
void BuildCloudPanel(Object& root, CloudSaveManager& cloud, PlayServicesControl& services, GameUiController& ui) {
    Image& panel = Widgets::MakePanel(root, "CloudPanel");
    Rect(panel).Place({0.5f, 0.5f}, {0, 0}, {940.0f, 560.0f});
    Rect(Word(panel.GameObject(), "CloudTitle", "CLOUD SAVE", 52.0f, TextAlign::Center))
        .Place({0.5f, 1.0f}, {0, -60.0f}, {700, 70});
    // Has to run before the player-id panel is built, which needs the returned button as its
    // opener.
    Button& playerIdButton = BuildCloudButtons(panel.GameObject(), cloud, services);
    Button& close = WordButton(panel.GameObject(), "CloudClose", "CLOSE", "", ButtonStyle::Quiet,
                               [panel = Ref<Object>(&panel.GameObject())] {
                                   if (Object* live = panel.Get()) live->SetActive(false);
                               });
    Rect(close).Place({0.5f, 0.0f}, {0, 60.0f}, {300.0f, Theme::kControlHeight});
    // This dialog, the conflict panel and the popup are children of the root, not of the cloud
    // panel. They can therefore be shown while the cloud panel is closed, and closing it does not
    // take them along.
    BuildPlayerIdPanel(root, playerIdButton);
    panel.GameObject().SetActive(false);
    BuildConflictPanel(root, cloud);
    BuildCloudPopup(root, cloud);

    // The way in: on the garage's main menu, above the free car.
    Button& open = WordButton(GarageMenu(ui, root), "CloudOpen", "CLOUD SAVE", "", ButtonStyle::Accent,
                              [panel = Ref<Object>(&panel.GameObject())] {
                                  if (Object* live = panel.Get()) live->SetActive(true);
                              });
    // Shares the free-car button's left offset and width. That one lies at 220, so adding one
    // control height and 20 units leaves a gap of 20 between the two; moving either means moving
    // both.
    Rect(open).Place({0.0f, 0.0f}, {200.0f, 220.0f + Theme::kControlHeight + 20.0f},
                     {kButtonWidth, Theme::kControlHeight});
}
}  // namespace

void RegisterServices(Engine& engine) {
    OnlineServices& services = OnlineServices::Install(engine);
    // Only the local services are given the achievement definitions here; with services of another
    // kind the cast yields null and the table is skipped.
    if (auto* local = dynamic_cast<LocalGameServices*>(&services.GameServices())) {
        for (const AchievementRow& row : kAchievements) local->DefineAchievement(row.id, row.name, row.steps);
    }
}

void BuildServices(Scene& scene, GameUiController& ui) {
    Engine& engine = scene.GetEngine();
    OnlineServices& online = OnlineServices::Install(engine);
    scene.CreateObject("AdManager").AddComponent<AdManager>();
    AchievementManager& achievements = scene.CreateObject("AchievementManager").AddComponent<AchievementManager>();
    for (const AchievementRow& row : kAchievements) achievements.achievementData.push_back({row.name, "", row.id});
    scene.CreateObject("NotificationSender").AddComponent<NotificationSender>();

    Canvas& canvas = Widgets::MakeCanvas(scene, "ServicesCanvas", kServicesSortOrder);
    Object& root = canvas.GameObject();
    // Both managers are components of the root, which stays active while the panels below it are
    // hidden. They must exist before the builders run, as those bind presses to them and fill
    // their fields.
    EarnCarControl& earn = root.AddComponent<EarnCarControl>();
    CloudSaveManager& cloud = root.AddComponent<CloudSaveManager>();
    PlayServicesControl& services = scene.CreateObject("PlayServicesControl").AddComponent<PlayServicesControl>();
    // Links the two managers before the panels are built, so that no button can be pressed while
    // the link is missing.
    services.cloudSaveManager = &cloud;
    BuildEarnCarPanel(root, earn, ui);
    BuildCloudPanel(root, cloud, services, ui);
    BuildGameServicesScreens(root, dynamic_cast<LocalGameServices*>(&online.GameServices()));
    // The views that stand still under an advert go dark while it covers them.
    if (Camera* camera = ui.gameCamera.Get()) camera->GameObject().AddComponent<AdsCameraRegistery>();
    // This reference is to an object and not to a camera, so the camera is looked for in its
    // hierarchy. If either is missing, nothing is added.
    if (Object* menu = ui.MenuCamera.Get()) {
        if (Camera* camera = menu->GetComponentInChildren<Camera>(true))
            camera->GameObject().AddComponent<AdsCameraRegistery>();
    }
    for (const Ref<CanvasGroup>& group : {ui.GameCanvas, ui.GarageCanvas}) {
        if (CanvasGroup* live = group.Get()) live->GameObject().AddComponent<AdsCanvasRegistery>();
    }
    // The services' own canvas joins the views that react to an advert. The advert's canvas is
    // made on the next line and does not get this component, since it has to stay visible.
    root.AddComponent<AdsCanvasRegistery>();
    BuildAdvertCard(scene, dynamic_cast<LocalAdvertProvider*>(&online.Adverts()));
}

}  // namespace skarveld
