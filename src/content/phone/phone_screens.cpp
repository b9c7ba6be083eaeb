/*
 * Builds the phone, the big map, the call notification, the now-playing card, the pause card and
 * two prompts as widget trees, each hidden once it is finished. Control runs once from BuildPhone
 * through PhoneBuilder::Build, which fixes the order of the steps. What stays behind is a link in
 * both directions: the controller's fields point at the widgets, and the click listeners call the
 * controller's methods. Wallpapers, setting buttons, songs and dialogues are matched by index, so
 * the order in which their lists are filled matters.
 */
#include "content/phone/phone_screens.h"

#include "content/phone/phone_parts.h"

#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "content/screens/screen_widgets.h"
#include "content/vehicles/car_catalogue.h"
#include "core/game_control.h"
#include "localization/ui_fill_dropdown.h"
#include "localization/ui_localize.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/render/renderer.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene.h"
#include "platform/widgets/animation.h"
#include "platform/widgets/layout_group.h"
#include "platform/widgets/sprite_painting.h"
#include "platform/widgets/theme.h"
#include "platform/widgets/widget_factory.h"
#include "ui/game_ui_controller.h"
#include "ui/messages_control.h"

namespace skarveld {

namespace {
// Canvas units throughout.
constexpr Vector2 kPhoneSize{540.0f, 900.0f};
constexpr float kPhoneDrop = 50.0f;  // below the centre, clear of the counters along the top
// The frame's corner radius is the screen's plus this, 44 + 16 = 60, which keeps the two curves
// parallel. The screen inside the bezel measures 508 by 868.
constexpr float kBezel = 16.0f;
constexpr float kScreenRadius = 44.0f;
// The status bar and the home bar are kept free by the menu and by each page, which leaves 868 -
// 48 - 56 = 764 units of height between them.
constexpr float kStatusBar = 48.0f;
constexpr float kHeader = 96.0f;
constexpr float kHomeBar = 56.0f;
constexpr float kAppCellWidth = 156.0f;  // three apps a row leave room for long names
constexpr float kAppCellHeight = 175.0f;
constexpr int kAppColumns = 3;
constexpr int kAppRows = 3;
constexpr float kAppIcon = 92.0f;
constexpr float kAppLabelGap = 18.0f;  // canvas units kept clear between two names side by side
// Holds a 36-unit label and the option buttons under it: 118 less 42 above and 4 below leaves the
// buttons 72 high.
constexpr float kSettingRow = 118.0f;
constexpr float kBubbleWidth = 400.0f;
constexpr float kBubbleHeight = 128.0f;
// Has to hold a text as high as in an ordinary bubble plus kFirstCarCount buttons, so a change to
// that count or to the buttons' spacing needs a new height here.
constexpr float kCarChoiceHeight = 330.0f;  // the introduction's bubble that holds the first cars
constexpr float kHintWidth = 720.0f;        // the big map's line over its top edge
constexpr float kHintHeight = 76.0f;
constexpr int kPauseSortOrder = 6;  // over everything, the glitch flashes too
// One number for the painted sprites, the thumbnails and the steps around the colour wheel;
// changing it also shifts the hue of each wallpaper after the first.
constexpr int kWallpaperCount = 14;
constexpr int kFirstCarCount = 3;  // the introduction offers the three cheapest cars
constexpr Color kFrame = Color::Bytes(22, 24, 32);
constexpr Color kFrameEdge = Color::Bytes(120, 130, 160, 120);
constexpr Color kScreenShade = Color::Bytes(4, 6, 16, 150);
// Fully opaque, unlike kScreenShade, through which the wallpaper stays visible.
constexpr Color kCoveringShade = Color::Bytes(8, 10, 22, 255);
constexpr Color kPauseCard = Color::Bytes(13, 17, 30, 250);
constexpr Color kCompanionBubble = Color::Bytes(44, 50, 74, 240);
constexpr Color kPlayerBubble = Color::Bytes(18, 120, 214, 240);
constexpr Color kActiveOption = Color::Bytes(32, 196, 255);
constexpr Color kInactiveOption = Color::Bytes(255, 255, 255, 28);
constexpr Color kLockShade = Color::Bytes(0, 0, 0, 170);

/// The phone's labels shrink a little further than elsewhere, its screen being narrow; an empty id is
/// a text that the game writes itself.
Text& Label(Object& parent, const std::string& name, const std::string& wordId, float size, TextAlign align,
            const Color& color = Theme::kText, bool bold = false) {
    Text& label = Widgets::MakeText(parent, name, wordId, size, align);
    label.SetColor(color);
    label.SetBold(bold);
    // The lower limit follows the size: a 40-unit title may shrink to 18, a 26-unit label to 11.7.
    label.SetShrinkToFit(true, size * 0.45f);
    // Labels sit on top of buttons, and a label that took the pointer would keep the click from
    // the button under it.
    label.SetRaycastTarget(false);
    // Localizing an empty id is skipped, so a text written by SetText is not tied to a word of the
    // table.
    if (!wordId.empty()) Localize(label, wordId);
    return label;
}

/// A wallpaper: a night gradient in its own two colours with a pattern of its own kind.
std::shared_ptr<Sprite> PaintWallpaper(int index) {
    constexpr int kWidth = 180;
    constexpr int kHeight = 320;
    // Spreads the wallpapers evenly round the colour wheel, from 0 for the first to 13/14 for the
    // last; index 7 lands on 0.5, which is cyan.
    const float hue = static_cast<float>(index) / kWallpaperCount;
    // Turns hue, saturation and value, each from 0 to 1, into a colour. The three ramps give each
    // channel's strength at that hue and are clamped below; s then mixes in white and v scales the
    // result. Hue 0 gives ramps of 2, 0 and -2, which clamp to 1, 0 and 0, so it is red; with s
    // 0.8 and v 0.18 it becomes (0.18, 0.036, 0.036).
    auto tone = [](float h, float s, float v) {
        float r = std::fabs(h * 6.0f - 3.0f) - 1.0f;
        float g = 2.0f - std::fabs(h * 6.0f - 2.0f);
        float b = 2.0f - std::fabs(h * 6.0f - 4.0f);
        auto c = [&](float x) { return v * (1.0f - s + s * std::clamp(x, 0.0f, 1.0f)); };
        return Color(c(r), c(g), c(b), 1.0f);
    };
    const Color top = tone(hue, 0.8f, 0.18f);
    // A little further round the wheel than the dark colour. The fmod brings the sum back under 1,
    // as for index 13: 0.929 + 0.12 = 1.049 becomes 0.049.
    const Color low = tone(std::fmod(hue + 0.12f, 1.0f), 0.9f, 0.75f);
    // Half a turn away from the dark colour, so the pattern stands out against the gradient
    // whatever the index.
    const Color ink = tone(std::fmod(hue + 0.5f, 1.0f), 0.7f, 1.0f);
    return PaintSprite(kWidth, kHeight, [&](Painter& p) {
        constexpr int kBands = 40;
        for (int i = 0; i < kBands; ++i) {
            float t = static_cast<float>(i) / (kBands - 1);
            // The exponent below 1 brings the dark colour in sooner: a quarter of the way up, the
            // mix is already 0.38 instead of 0.25.
            p.SetColor(Lerp(low, top, std::pow(t, 0.7f)));
            // Neighbouring bands start 320 / 39, about 8.2 units, apart and are 9 high, so they
            // overlap and no seam shows between them.
            p.Rectangle({0.0f, kHeight * t, static_cast<float>(kWidth), kHeight / static_cast<float>(kBands) + 1});
            p.Fill();
        }
        Color faint = ink;
        faint.a = 0.35f;
        p.SetColor(faint);
        // The remainder picks the pattern, so wallpapers 0, 4, 8 and 12 share the rings but differ
        // in colour and, through the index, in the size of the drawing.
        switch (index % 4) {
            case 0:  // rings
                for (int r = 1; r <= 5; ++r) {
                    // The index widens the rings. The largest is the fifth ring of wallpaper 12,
                    // with a radius of 70 + 12 = 82, which still fits into the half width of 90.
                    p.Circle({kWidth * 0.5f, kHeight * 0.35f}, 14.0f * r + index);
                    p.Stroke(2.0f);
                }
                break;
            case 1:  // skyline
                for (int x = 0; x < kWidth; x += 18) {
                    // A repeatable scatter instead of random numbers, so the same index paints the
                    // same skyline each time. Heights run from 40 to just under 150: for index 1
                    // the tower at x 18 gets 666 + 53 = 719, which leaves 59 after division by
                    // 110, and so stands 99 high.
                    float h = 40.0f + std::fmod(static_cast<float>(x * 37 + index * 53), 110.0f);
                    p.Rectangle({static_cast<float>(x), 0.0f, 14.0f, h});
                    p.Fill();
                }
                break;
            case 2:  // diagonal streaks of light
                // Each streak drifts 192 units to the right over the picture's height. Starting at
                // x -156 lets streaks that begin outside the left edge fill the corner that would
                // otherwise stay bare.
                for (int k = -6; k < 10; ++k) {
                    p.MoveTo({k * 26.0f, 0.0f});
                    p.LineTo({k * 26.0f + kHeight * 0.6f, static_cast<float>(kHeight)});
                    // Wallpapers 2, 6 and 10 use this pattern and get widths of 5, 3 and 4.
                    p.Stroke(3.0f + static_cast<float>(index % 3));
                }
                break;
            default:  // a sun over a grid floor
                p.Circle({kWidth * 0.5f, kHeight * 0.45f}, 40.0f + index);
                p.Fill();
                for (int y = 0; y < 8; ++y) {
                    // Squaring the row number widens the gaps, with lines at 4, 6, 12, 22, 36, 54,
                    // 76 and 102, which makes the flat stripes read as a floor in perspective.
                    p.Rectangle({0.0f, y * y * 2.0f + 4.0f, static_cast<float>(kWidth), 1.5f});
                    p.Fill();
                }
                break;
        }
    });
}

/// The pieces of text of the companion's dialogues: the notification's word and the bubbles' words.
/// Even bubbles are the companion's, odd ones the player's.
struct Dialogue {
    const char* notification;
    // The position in this list decides the side and colour of a bubble, so putting one in the
    // middle hands all the later ones to the other speaker.
    std::vector<const char*> bubbles;
    int stopper = -1;  ///< the bubble that holds the first-car choice and waits for it
};

const std::vector<Dialogue>& Dialogues() {
    // Built on the first call and kept for the whole run. The position of a dialogue here becomes
    // its index in the controller's DialoguePanels. The introduction is the one entry with a
    // stopper, its bubble 2, which is even and therefore the companion's.
    static const std::vector<Dialogue> dialogues = {
        {"", {"CHAT 0.0", "CHAT 0.1", "CHAT 0.2", "CHAT 0.3", "CHAT 0.4", "CHAT 0.5", "CHAT 0.6"}, 2},
        {"CALL 1", {"CHAT 1.0", "CHAT 1.1", "CHAT 1.2"}},
        {"CALL 2", {"CHAT 2.0", "CHAT 2.1", "CHAT 2.2"}},
        {"CALL 3", {"CHAT 3.0", "CHAT 3.1", "CHAT 3.2"}},
        {"CALL 4", {"CHAT 4.0", "CHAT 4.1", "CHAT 4.2"}},
        {"CALL 5", {"CHAT 5.0", "CHAT 5.1", "CHAT 5.2"}},
    };
    return dialogues;
}

/// One setting row: its label and the words of its option buttons in button order.
struct SettingRowLook {
    const char* label;
    std::vector<const char*> options;
    // Runs parallel to the options: entry i is what option i calls, so both lists need the same
    // length.
    std::vector<void (GameUiController::*)()> operations;
    // Names a list of the controller rather than holding one, so that a plain table can say where
    // each row's buttons are to be collected.
    std::vector<Ref<Image>> GameUiController::*buttons;
};

// Carries the scene, the controller and the phone's layer through the building steps. It is needed
// just while it builds: the listeners capture the controller's address or that of a widget, not
// the builder, and so remain valid after it is gone.
class PhoneBuilder {
public:
    PhoneBuilder(Scene& scene, GameUiController& ui) : scene_(scene), ui_(ui) {}

    // The layer has to exist before the steps at the end, because the phone, the big map, the
    // notification, the now-playing card and the prompts are all made as its children. The
    // controller's GameCanvas has to be set before this is called.
    void Build() {
        ui_.ActiveSettingColor = kActiveOption;
        ui_.DeactiveSettingColor = kInactiveOption;
        // The phone belongs to the city's view, so the garage never shows it; it sits under the
        // loading overlay, which stays the city canvas's last child.
        RectTransform& layer = Widgets::MakeWidget(ui_.GameCanvas->GameObject(), "PhoneLayer");
        layer.Stretch();
        // Taking the overlay's own index moves the layer in front of it in the child list and
        // pushes the overlay one place on.
        if (ui_.GameLoading) layer.GameObject().SetSiblingIndex(ui_.GameLoading->GameObject().SiblingIndex());
        canvasObject_ = &layer.GameObject();
        Renderer* renderer = scene_.GetEngine().System<Renderer>();
        // Without a renderer the two fields keep what they had. Otherwise they point into the
        // renderer's own settings, so a change made through them reaches the renderer itself and
        // the pointers are good for as long as it lives.
        if (renderer != nullptr) {
            ui_.SceneLook = &renderer->Settings();
            ui_.GlowEffect = {&renderer->Settings().glow};
        }
        // The three entries stand in the order of the BRIGHTNESS buttons, light, normal, dark;
        // reordering one means reordering the other.
        ui_.BrightnessCurve = {{0.0f, 0.62f, 1.0f}, {0.0f, 0.5f, 1.0f}, {0.0f, 0.36f, 0.9f}};  // light, normal, dark
        ui_.MusicSources = {ui_.GameMinVolumeAudioSources};
        Sounds();
        Phone();
        BigMap();
        Notification();
        NowPlaying();
        Pause();
        Prompts();
    }

private:
    std::shared_ptr<Sprite> MapPicture() {
        Resources& assets = scene_.GetEngine().Assets();
        // A null result is an expected case: the phone's map page and the big map both test for it
        // and leave the picture out.
        return assets.Has<Sprite>(kMapPicturePath) ? assets.Load<Sprite>(kMapPicturePath) : nullptr;
    }

    ClipRef Clip(const char* path) { return scene_.GetEngine().Assets().Load<AudioClip>(path); }

    void Sounds() {
        ui_.ButtonClckSounds = Clip("Sounds/Click");
        ui_.PhoneRingstone = Clip("Sounds/PhoneRing");
        ui_.TextRecive = Clip("Sounds/Notification");
        ui_.TextSend = Clip("Sounds/Back");
        Resources& assets = scene_.GetEngine().Assets();
        // Songs are numbered from 0 without gaps, and the first missing number ends the search:
        // with files 0, 1 and 3 just two songs are loaded.
        for (int i = 0; assets.Has<AudioClip>("Music/Songs/" + std::to_string(i)); ++i) {
            ClipRef song = assets.Load<AudioClip>("Music/Songs/" + std::to_string(i));
            ui_.RaceMusic.push_back(song);
            // Pushed in the same pass as the song, so a song and its cover share one index.
            ui_.RaceMusicCover_Image.push_back(assets.Load<Sprite>("Music/Covers/" + std::to_string(i)));
        }
    }

    /// A page of the phone's screen with a header: its back button and title.
    Object& Page(Object& screen, const std::string& name, const std::string& titleWord,
                 void (GameUiController::*back)(), Ref<Object>* field, Object** backButton = nullptr) {
        Image& page = Widgets::MakeImage(screen, name, kScreenShade);
        // The insets of Stretch run left, bottom, right, top. The page therefore covers the screen
        // between the two bars and leaves the clock and the home bar in view.
        Rect(page).Stretch(0.0f, kHomeBar, 0.0f, kStatusBar);
        page.GameObject().AddComponent<AppearAnimation>().SetStyle(AppearStyle::Pop);
        // The method pointer is copied into the listener because the parameter ends with this
        // call; the listener then runs it on the controller, which decides what going back means
        // for this page.
        Button& backIcon = IconButton(page.GameObject(), name + "Back", "arrow_back", 72.0f, Theme::kControl,
                                      [ui = &ui_, back] { (ui->*back)(); });
        Rect(backIcon).Place({0.0f, 1.0f}, {56.0f, -kHeader * 0.5f}, {72.0f, 72.0f});
        // Optional output for a caller that has to show and hide the back button itself, as the
        // messages page does.
        if (backButton != nullptr) *backButton = &backIcon.GameObject();
        Text& title = Label(page.GameObject(), "Title", titleWord, 40.0f, TextAlign::Left, Theme::kText, true);
        Rect(title).SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
        Rect(title).SetPivot({0.5f, 1.0f});
        // With anchors on both sides the width is relative: 508 - 130 = 378. Together with the
        // shift of 50 the title spans from 115 to 493, clear of the back button, which ends at 92.
        Rect(title).SetSizeDelta({-130.0f, kHeader});
        Rect(title).SetAnchoredPosition({50.0f, 0.0f});
        // Pages start hidden. The controller reaches this one through the field filled below, and
        // the caller goes on filling the page while it is inactive.
        page.GameObject().SetActive(false);
        *field = &page.GameObject();
        return page.GameObject();
    }

    /// The area of a page under its header.
    Object& Body(Object& page, float bottom = 0.0f) {
        RectTransform& body = Widgets::MakeWidget(page, "Body");
        // The bottom inset grows by what the caller asks for, which the messages page uses to keep
        // a strip free for the typing lines.
        body.Stretch(20.0f, bottom + 12.0f, 20.0f, kHeader);
        return body.GameObject();
    }

    void Phone() {
        Image& frame = Widgets::MakeImage(*canvasObject_, "PhonePanel", kFrame, kScreenRadius + kBezel);
        frame.SetOutline(kFrameEdge, 3.0f);
        Rect(frame).Place({0.5f, 0.5f}, {0.0f, -kPhoneDrop}, kPhoneSize);
        frame.GameObject().AddComponent<AppearAnimation>().SetStyle(AppearStyle::Pop);
        ui_.PhonePanel = &frame.GameObject();
        Image& screen = Widgets::MakeImage(frame.GameObject(), "Screen", Color::White(), kScreenRadius);
        Rect(screen).Stretch(kBezel, kBezel, kBezel, kBezel);
        // The pages and their shades have square corners; the mask cuts them to the rounded shape
        // of the screen.
        screen.GameObject().AddComponent<Mask>();
        // The wallpaper is the screen's own image, not a child of it, so the menu and the pages
        // are painted over it without any ordering.
        ui_.WallpaperMainImage = &screen;
        // Has to run before Wallpapers below, which reads these sprites by index for its
        // thumbnails, and before the line that takes the first one.
        for (int i = 0; i < kWallpaperCount; ++i) ui_.WallpaperSprites.push_back(PaintWallpaper(i));
        screen.SetSprite(ui_.WallpaperSprites.front());
        Object& s = screen.GameObject();
        // The order of these calls is the order of the children, and later ones lie on top. The
        // menu comes before the pages so that a page can cover it.
        StatusBar(s);
        Menu(s);
        Settings(s);
        Wallpapers(s);
        MapPage(s);
        Missions(s);
        Messages(s);
        Profile(s);
        Rewards(s);
        MusicPlayer(s);
        Files(s);
        // The home bar closes the phone; the hidden back event takes Escape.
        Button& home = IconButton(s, PhoneWidgets::kHome, "", 40.0f, Color::Bytes(255, 255, 255, 200),
                                  [ui = &ui_] { ui->PhoneCloseButton(); });
        Rect(home).Place({0.5f, 0.0f}, {0.0f, kHomeBar * 0.5f}, {170.0f, 12.0f});
        // The visible bar is just 12 units high. This clear child reaches 22 units past it above
        // and below and 20 at each side, which makes a touch area of 210 by 56, the full height of
        // the home bar.
        Image& homeHit = Widgets::MakeImage(home.GameObject(), "Hit", Color::Clear());
        Rect(homeHit).Stretch(-20.0f, -22.0f, -20.0f, -22.0f);
        Button& back = IconButton(s, PhoneWidgets::kBackEvent, "", 1.0f, Color::Clear(),
                                  [ui = &ui_] { ui->PhoneBigScreenBackEvent(); });
        Rect(back).Place({0.0f, 0.0f}, {0.0f, 0.0f}, {1.0f, 1.0f});
        // Hidden last, when all pages are in place. The wallpaper, the menu and the pages are
        // inside the frame, so this one switch opens or closes the entire phone.
        frame.GameObject().SetActive(false);
    }

    void StatusBar(Object& screen) {
        Text& clock = Label(screen, "Clock", "", 26.0f, TextAlign::Left, Theme::kText, true);
        // A fixed picture of a phone's status bar: the time and the two icons are given once and
        // nothing in this builder updates them.
        clock.SetText("22:47");
        Rect(clock).Place({0.0f, 1.0f}, {90.0f, -kStatusBar * 0.5f - 4.0f}, {120.0f, 36.0f});
        Image& notch = Widgets::MakeImage(screen, "Notch", kFrame, 16.0f);
        notch.SetRaycastTarget(false);
        Rect(notch).Place({0.5f, 1.0f}, {0.0f, -20.0f}, {150.0f, 32.0f});
        Text& icons = Widgets::MakeIcon(screen, "Signal", "signal_cellular_alt", 28.0f);
        icons.SetRaycastTarget(false);
        Rect(icons).Place({1.0f, 1.0f}, {-110.0f, -kStatusBar * 0.5f - 4.0f}, {34.0f, 34.0f});
        Text& battery = Widgets::MakeIcon(screen, "Battery", "battery_full", 28.0f);
        battery.SetRaycastTarget(false);
        Rect(battery).Place({1.0f, 1.0f}, {-70.0f, -kStatusBar * 0.5f - 4.0f}, {34.0f, 34.0f});
    }

    void Menu(Object& screen) {
        RectTransform& menu = Widgets::MakeWidget(screen, "PhoneMainMenuPanel");
        menu.Stretch(0.0f, kHomeBar, 0.0f, kStatusBar);
        ui_.PhoneMainMenuPanel = &menu.GameObject();
        Text& title = Label(menu.GameObject(), "Brand", "", 64.0f, TextAlign::Center, Theme::kText, true);
        // Written directly, without a word id, so the name stays the same in all languages.
        title.SetText("SKARVELD");
        Rect(title).Place({0.5f, 1.0f}, {0.0f, -90.0f}, {460.0f, 80.0f});
        RectTransform& grid = Widgets::MakeWidget(menu.GameObject(), "Apps");
        // Place works with the centre, so half the grid's height is added to the offset: three
        // rows of 175 make 525, and the top edge lies 160 below the menu's top, clear of the name.
        grid.Place({0.5f, 1.0f}, {0.0f, -160.0f - kAppRows * kAppCellHeight * 0.5f},
                   {kAppCellWidth * kAppColumns, kAppRows * kAppCellHeight});
        auto& cells = grid.GameObject().AddComponent<GridLayoutGroup>();
        cells.SetCellSize({kAppCellWidth, kAppCellHeight});
        cells.SetColumns(kAppColumns);
        struct App {
            const char* name;
            const char* word;
            const char* icon;
            Color color;
            void (GameUiController::*open)();
        };
        // Eight entries fill the three columns row by row, which leaves the last cell of the third
        // row free; a tenth entry would need another row in kAppRows. The order here is the order
        // on the screen.
        const App apps[] = {
            {"PhoneMessagesButton", "MESSAGES", "chat", Color::Bytes(52, 199, 89),
             &GameUiController::PhoneMessagesButton},
            {"PhoneMapButton", "MAP", "map", Color::Bytes(32, 160, 255), &GameUiController::PhoneMapButton},
            {"PhoneMissionButton", "MISSIONS", "flag", Color::Bytes(255, 69, 88),
             &GameUiController::PhoneMissionButton},
            {"PhoneProfileButton", "PROFILE", "person", Color::Bytes(175, 82, 222),
             &GameUiController::PhoneProfileButton},
            {"PhoneSettingsButton", "SETTINGS", "settings", Color::Bytes(120, 130, 150),
             &GameUiController::PhoneSettingsButton},
            {"PhoneRewardsButton", "REWARDS", "card_giftcard", Color::Bytes(255, 198, 52),
             &GameUiController::PhoneRewardsButton},
            {"PhoneMusicPlayerButton", "MUSIC", "music_note", Color::Bytes(255, 55, 170),
             &GameUiController::PhoneMusicPlayerButton},
            {"PhoneFileButton", "FILES", "folder", Color::Bytes(0, 200, 200), &GameUiController::PhoneFileButton},
        };
        for (const App& app : apps) {
            // The grid lays out these cells, while the icon and the name keep places of their own
            // inside a cell.
            RectTransform& cell = Widgets::MakeWidget(grid.GameObject(), std::string(app.name) + "Cell");
            // The method pointer is copied because the table is local to this function and the
            // click comes long after it.
            Button& icon = IconButton(cell.GameObject(), app.name, app.icon, kAppIcon, app.color,
                                      [ui = &ui_, open = app.open] { (ui->*open)(); });
            // The files hold the other games, so opening them counts toward the promotion prompt.
            if (app.open == &GameUiController::PhoneFileButton) {
                // A second listener beside the one that opens the page, so one press does both.
                icon.OnClick().AddListener([ui = &ui_] { ui->PromotionAdsCheck(); });
            }
            Rect(icon).Place({0.5f, 1.0f}, {0.0f, -kAppIcon * 0.5f - 6.0f}, {kAppIcon, kAppIcon});
            // The glyph is a child named Icon made along with the button; it is turned white to
            // stand out on the coloured tile.
            if (Object* glyph = icon.GameObject().Find("Icon")) glyph->GetComponent<Text>()->SetColor(Color::White());
            Image& back = *icon.GetComponent<Image>();
            back.SetCornerRadius(26.0f);
            Text& label = Label(cell.GameObject(), "Label", app.word, 22.0f, TextAlign::Center);
            Rect(label).Place({0.5f, 0.0f}, {0.0f, 44.0f}, {kAppCellWidth - kAppLabelGap, 34.0f});
            // Replaces the limit that Label has just set, 22 * 0.45 = 9.9, which would let long
            // names become too small to read. The box is 156 - 18 = 138 units wide.
            label.SetShrinkToFit(true, 14.0f);  // long words ("EINSTELLUNGEN") stay under their own icon
        }
        // The maker's pages, each only when its address is set.
        const skarveld::Settings& settings = scene_.GetEngine().GetSettings();
        struct Link {
            const char* name;
            const char* icon;
            // A reference to the string in the settings, which is enough because the table does
            // not outlive this function.
            const std::string& address;
            void (GameUiController::*open)();
        };
        const Link links[] = {
            {"YoutubeLink", "smart_display", settings.videoChannelUrl, &GameUiController::YoutubeLink},
            {"InstaLink", "photo_camera", settings.photoNetworkUrl, &GameUiController::InstaLink},
            {"DiscordLink", "forum", settings.chatGroupUrl, &GameUiController::DiscordLink},
        };
        RectTransform& row = Widgets::MakeWidget(menu.GameObject(), "Links");
        row.Place({0.5f, 0.0f}, {0.0f, 44.0f}, {360.0f, 80.0f});
        auto& line = row.GameObject().AddComponent<RowLayoutGroup>();
        line.SetSpacing(24.0f);
        // Centres whatever links remain, so one that is left out causes no hole in the row.
        line.SetChildAlignment(ChildAlignment::MiddleCenter);
        for (const Link& link : links) {
            if (link.address.empty()) continue;
            IconButton(row.GameObject(), link.name, link.icon, 76.0f, Theme::kPanel,
                       [ui = &ui_, open = link.open] { (ui->*open)(); });
        }
    }

    void Settings(Object& screen) {
        Object& page = Page(screen, "PhoneSettingsPanel", "SETTINGS", &GameUiController::PhoneSettingsBack,
                            &ui_.PhoneSettingsPanel);
        ScrollView& scroll = Widgets::MakeScrollView(Body(page), "SettingsScroll");
        Rect(scroll).Stretch();
        Object& list = scroll.Content()->GameObject();
        using U = GameUiController;
        // Each entry holds a label, its options, the method for each option and the controller's
        // list for the buttons. Options and methods are paired by position, and the same position
        // becomes the index in that list: HIGH is entry 2 of QualityButtons. A new option needs an
        // entry in both lists, at the same place.
        const SettingRowLook rows[] = {
            {"QUALITY",
             {"LOW", "MEDIUM", "HIGH"},
             {&U::LowQuality, &U::MediumQuality, &U::HighQuality},
             &U::QualityButtons},
            {"CONTROLS",
             {"BUTTONS", "STEERING WHEEL", "TILT"},
             {&U::ButtonsControl, &U::WheelControl, &U::GyroControl},
             &U::ControlButtons},
            {"MUSIC", {"ON", "OFF"}, {&U::MusicOn, &U::MusicOff}, &U::MusicButtons},
            {"SOUNDS", {"ON", "OFF"}, {&U::SoundsOn, &U::SoundsOff}, &U::SoundsButtons},
            {"DOSED GAS", {"ON", "OFF"}, {&U::DosedGasOn, &U::DosedGasOff}, &U::DosedGasButtons},
            {"SENSITIVITY",
             {"LOW", "MEDIUM", "HIGH"},
             {&U::SensitivityLow, &U::SensitivityMedium, &U::SensitivityHigh},
             &U::SensitivityButtons},
            {"BRIGHTNESS",
             {"LIGHT", "NORMAL", "DARK"},
             {&U::BrightnessLight, &U::BrightnessNormal, &U::BrightnessDark},
             &U::BrightnessButtons},
            {"SMOKE", {"CARTOON", "REALISTIC"}, {&U::SmokeDefault, &U::SmokeRealistic}, &U::SmokeButtons},
            {"TRAFFIC",
             {"OFF", "NORMAL", "MUCH"},
             {&U::TrafficOff, &U::TrafficNormal, &U::TrafficMuch},
             &U::TrafficButtons},
            {"SPEEDOMETER", {"KM/H", "MPH"}, {&U::SpeedometerKmh, &U::SpeedometerMph}, &U::SpeedometerButtons},
        };
        for (const SettingRowLook& look : rows) {
            RectTransform& row = Widgets::MakeWidget(list, std::string("Setting ") + look.label);
            // The width of 0 is left to the list; the row supplies just its height.
            row.SetSizeDelta({0.0f, kSettingRow});
            Text& label = Label(row.GameObject(), "Label", look.label, 26.0f, TextAlign::Left, Theme::kTextDim, true);
            Rect(label).SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
            Rect(label).SetPivot({0.5f, 1.0f});
            Rect(label).SetSizeDelta({-8.0f, 36.0f});
            RectTransform& options = Widgets::MakeWidget(row.GameObject(), "Options");
            options.Stretch(0.0f, 4.0f, 0.0f, 42.0f);
            auto& line = options.GameObject().AddComponent<RowLayoutGroup>();
            line.SetSpacing(8.0f);
            // The options divide the row's length among themselves, so rows of two and of three
            // buttons both end flush with the list.
            line.SetShareLength(true);
            line.SetStretchAcross(true);
            // Follows the table's member pointer to the controller's own vector. It has to be a
            // reference, as the buttons pushed below would otherwise end up in a copy.
            std::vector<Ref<Image>>& buttons = ui_.*look.buttons;
            for (std::size_t i = 0; i < look.options.size(); ++i) {
                std::string name = std::string(look.label) + " " + look.options[i];
                // All options start in the inactive colour, the current one included, and nothing
                // in this loop marks a choice. The colours for doing so were given to the
                // controller at the start of Build.
                Image& back = Widgets::MakeImage(options.GameObject(), name, kInactiveOption, Theme::kControlRadius);
                Button& button = back.GameObject().AddComponent<Button>();
                button.SetTargetGraphic(&back);
                // The operation is copied out of the local table, which is gone by the time the
                // button is pressed.
                button.OnClick().AddListener([ui = &ui_, op = look.operations[i]] { (ui->*op)(); });
                Text& text = Label(back.GameObject(), "Label", look.options[i], 26.0f, TextAlign::Center);
                Rect(text).Stretch(6.0f, 0.0f, 6.0f, 0.0f);
                buttons.push_back(&back);
            }
        }
        // The language and the wallpapers close the list.
        RectTransform& language = Widgets::MakeWidget(list, "Setting LANGUAGE");
        language.SetSizeDelta({0.0f, kSettingRow});
        Text& languageLabel =
            Label(language.GameObject(), "Label", "LANGUAGE", 26.0f, TextAlign::Left, Theme::kTextDim, true);
        Rect(languageLabel).SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
        Rect(languageLabel).SetPivot({0.5f, 1.0f});
        Rect(languageLabel).SetSizeDelta({-8.0f, 36.0f});
        // Created without options; the list of languages arrives through the binding below.
        Dropdown& dropdown = Widgets::MakeDropdown(language.GameObject(), "LanguageDropdown", {});
        Rect(dropdown).Stretch(0.0f, 4.0f, 0.0f, 42.0f);
        // The picker is optional: without one the dropdown stays on the page, empty and without
        // effect.
        if (UIFillDropdown* picker = ui_.LanguageScript.Get()) {
            Dropdown* widget = &dropdown;
            // Gives the picker two functions instead of the widget, one that fills the list and
            // one that selects an entry. The selection is made without notifying, because a
            // notification would return to the picker through the listener below as if the player
            // had chosen.
            picker->BindWidget({[widget](const std::vector<std::string>& options) { widget->SetOptions(options); },
                                [widget](int index) { widget->SetValueWithoutNotify(index); }});
            dropdown.OnValueChanged().AddListener([picker](int option) { picker->OnValueChanged(option); });
        }
        RectTransform& wallpaperRow = Widgets::MakeWidget(list, "Setting WALLPAPERS");
        wallpaperRow.SetSizeDelta({0.0f, Theme::kControlHeight + 16.0f});
        Button& wallpapers = WordButton(wallpaperRow.GameObject(), "PhoneWallpaperButton", "WALLPAPERS", "wallpaper",
                                        ButtonStyle::Quiet, [ui = &ui_] { ui->PhoneWallpaperButton(); });
        Rect(wallpapers).Place({0.5f, 0.5f}, {0.0f, 0.0f}, {440.0f, Theme::kControlHeight});
    }

    void Wallpapers(Object& screen) {
        // The wallpaper page lives over the settings page, which it hides while it shows.
        Object& page = Page(screen, "PhoneWallpaperPanel", "WALLPAPERS", &GameUiController::PhoneWallpaperButtonBack,
                            &ui_.PhoneWallpaperPanel);
        ScrollView& scroll = Widgets::MakeScrollView(Body(page), "WallpaperScroll");
        Rect(scroll).Stretch();
        RectTransform& grid = Widgets::MakeWidget(scroll.Content()->GameObject(), "Grid");
        constexpr Vector2 kThumb{112.0f, 190.0f};
        // Adding 3 before the division rounds up: 14 wallpapers give 17 / 4 = 4 rows, the last
        // with two thumbnails.
        const int rows = (kWallpaperCount + 3) / 4;  // four thumbnails a row, the last one maybe short
        // The height is set by hand so that the scroll view has something to scroll: 4 rows of 190
        // + 14 make 816 units, more than the page shows at once.
        grid.SetSizeDelta({0.0f, (kThumb.y + 14.0f) * static_cast<float>(rows)});
        auto& cells = grid.GameObject().AddComponent<GridLayoutGroup>();
        cells.SetCellSize(kThumb);
        cells.SetCellSpacing({8.0f, 14.0f});
        cells.SetColumns(4);
        for (int i = 0; i < kWallpaperCount; ++i) {
            // Works as the button and as a frame: the picture inside is inset by 5 units, so this
            // image's colour shows as a rim around it.
            Image& status =
                Widgets::MakeImage(grid.GameObject(), "Wallpaper " + std::to_string(i), kInactiveOption, 16.0f);
            Button& pick = status.GameObject().AddComponent<Button>();
            pick.SetTargetGraphic(&status);
            pick.OnClick().AddListener([ui = &ui_, i] { ui->WallpaperSelect(i); });
            Image& picture = Widgets::MakeImage(status.GameObject(), "Picture", Color::White(), 12.0f);
            picture.SetSprite(ui_.WallpaperSprites[static_cast<std::size_t>(i)]);
            picture.SetRaycastTarget(false);
            Rect(picture).Stretch(5.0f, 5.0f, 5.0f, 5.0f);
            // Made after the picture so that it darkens it. It starts visible on all thumbnails,
            // the first one too, and lets the pointer through to the button.
            Image& lock = Widgets::MakeImage(status.GameObject(), "Lock", kLockShade, 12.0f);
            lock.SetRaycastTarget(false);
            Rect(lock).Stretch(5.0f, 5.0f, 5.0f, 5.0f);
            Text& lockIcon = Widgets::MakeIcon(lock.GameObject(), "Icon", "lock", 40.0f);
            Rect(lockIcon).Stretch();
            // Both lists grow once per pass, so index i means the same wallpaper in
            // WallpaperSprites, in these two lists and in the call to WallpaperSelect.
            ui_.WallpaperStatusImages.push_back(&status);
            ui_.WallpaperLock.push_back(&lock.GameObject());
        }
    }

    void MapPage(Object& screen) {
        Object& page = Page(screen, "PhoneMapPanel", "MAP", &GameUiController::PhoneMapBack, &ui_.PhoneMapPanel);
        Object& body = Body(page);
        Image& preview = Widgets::MakeImage(body, "MapPreview", Color::Bytes(20, 27, 48), 24.0f);
        Rect(preview).Place({0.5f, 1.0f}, {0.0f, -205.0f}, {400.0f, 400.0f});
        // Without a map picture the dark panel stays as a plain placeholder and the rest of the
        // page is unaffected.
        if (auto picture = MapPicture()) {
            Image& map = Widgets::MakeImage(preview.GameObject(), "Picture", Color::White(), 24.0f);
            map.SetSprite(picture);
            map.SetRaycastTarget(false);
            Rect(map).Stretch(6.0f, 6.0f, 6.0f, 6.0f);
        }
        Text& hint = Label(body, "Hint", "MAP HINT", 26.0f, TextAlign::Center, Theme::kTextDim);
        hint.SetWrap(true);
        Rect(hint).Place({0.5f, 0.0f}, {0.0f, 180.0f}, {460.0f, 90.0f});
        Button& open = WordButton(body, "MapBigOpenButton", "OPEN BIG MAP", "zoom_out_map", ButtonStyle::Accent,
                                  [ui = &ui_] { ui->MapBigPanelOpenClose(true); });
        Rect(open).Place({0.5f, 0.0f}, {0.0f, 80.0f}, {420.0f, Theme::kControlHeight});
    }

    void Missions(Object& screen) {
        Object& page =
            Page(screen, "PhoneMissionPanel", "MISSIONS", &GameUiController::PhoneMissionBack, &ui_.PhoneMissionPanel);
        // The list is left empty here; the page supplies just the scrolling area and its content
        // object.
        ScrollView& scroll = Widgets::MakeScrollView(Body(page), "MissionScroll");
        Rect(scroll).Stretch();
        // Takes its name from a shared constant, so code that looks the list up by name and this
        // line stay in step.
        scroll.Content()->GameObject().SetName(PhoneWidgets::kMissionList);
    }

    void Messages(Object& screen) {
        Object* back = nullptr;
        Object& page = Page(screen, "PhoneMessagesPanel", "TAVESSA", &GameUiController::PhoneMessagesBack,
                            &ui_.PhoneMessagesPanel, &back);
        // The same button also goes to each dialogue below, so the controller and the dialogues
        // work on one object.
        ui_.phoneMessageBackButton = back;
        Image& avatar = Widgets::MakeImage(page, "Avatar", Color::Bytes(255, 55, 170), 30.0f);
        avatar.SetRaycastTarget(false);
        Rect(avatar).Place({1.0f, 1.0f}, {-56.0f, -kHeader * 0.5f}, {60.0f, 60.0f});
        Text& face = Widgets::MakeIcon(avatar.GameObject(), "Icon", "face", 40.0f);
        Rect(face).Stretch();
        // The extra 50 units put the body's lower edge 62 above the page's bottom. The typing
        // lines are up to 56 high there, so a long dialogue never runs under them.
        Object& body = Body(page, 50.0f);
        ScrollView& scroll = Widgets::MakeScrollView(body, "MessagesScroll");
        Rect(scroll).Stretch();
        // Each dialogue is its own content; the page's scroll view follows the one shown.
        Object& viewport = scroll.GameObject();
        // The content that came with the scroll view is not used. The dialogues become children of
        // the view beside it and would otherwise share the space with it.
        scroll.Content()->GameObject().SetActive(false);
        Text& tavessaTyping =
            Label(page, "PhoneMessagesTextBoxTavessa", "TAVESSA TYPING", 24.0f, TextAlign::Left, Theme::kTextDim);
        Rect(tavessaTyping).Place({0.0f, 0.0f}, {200.0f, 30.0f}, {360.0f, 40.0f});
        Text& youTyping = Label(page, "PhoneMessagesTextBoxYou", "", 40.0f, TextAlign::Right, Theme::kAccent, true);
        youTyping.SetText("...");
        Rect(youTyping).Place({1.0f, 0.0f}, {-80.0f, 36.0f}, {100.0f, 40.0f});
        ui_.PhoneMessagesTextBoxTavessa = &tavessaTyping.GameObject();
        ui_.PhoneMessagesTextBoxYou = &youTyping.GameObject();
        youTyping.GameObject().SetActive(false);

        // The visible height of the body: 900 - 32 - 48 - 56 - 96 - 62 = 606. The last figure is
        // the 50 passed to Body plus its own inset of 12, so both places have to change together.
        const float viewHeight = kPhoneSize.y - 2.0f * kBezel - kStatusBar - kHomeBar - kHeader - 62.0f;
        const std::vector<Dialogue>& dialogues = Dialogues();
        for (std::size_t d = 0; d < dialogues.size(); ++d) {
            RectTransform& content = Widgets::MakeWidget(viewport, "Dialogue " + std::to_string(d));
            content.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
            // Pivot and anchors sit at the top, so a dialogue that becomes higher grows downwards
            // and its first bubble stays where it is.
            content.SetPivot({0.5f, 1.0f});
            content.SetSizeDelta({0.0f, viewHeight});
            MessagesControl& dialogue = content.GameObject().AddComponent<MessagesControl>();
            dialogue.MessagePanel = &content;
            // All dialogues share this one scroll view, which is why no more than one of them
            // should be shown at a time.
            dialogue.MessageScroll = &scroll;
            dialogue.MessagesBackButton = back;
            dialogue.NotificationText = dialogues[d].notification;
            // A short dialogue still fills the view, since its panel is given the view's height as
            // the minimum.
            dialogue.MinimumPanelHeight = viewHeight;
            dialogue.PanelPadding = 40.0f;
            for (std::size_t b = 0; b < dialogues[d].bubbles.size(); ++b) {
                // Even bubbles stand at the left in the companion's colour, odd ones at the right
                // in the player's.
                bool companion = b % 2 == 0;
                // The stopper is -1 in dialogues without one, which no bubble index equals.
                bool stopper = static_cast<int>(b) == dialogues[d].stopper;
                Image& bubble = Widgets::MakeImage(content.GameObject(), "Bubble " + std::to_string(b),
                                                   companion ? kCompanionBubble : kPlayerBubble, 26.0f);
                bubble.SetRaycastTarget(false);
                RectTransform& rect = Rect(bubble);
                // Both anchors share one x, so the bubble keeps its fixed width and is tied to the
                // left or the right edge with a margin of 8.
                rect.SetAnchors({companion ? 0.0f : 1.0f, 1.0f}, {companion ? 0.0f : 1.0f, 1.0f});
                rect.SetPivot({companion ? 0.0f : 1.0f, 1.0f});
                // The vertical position is 0 for all bubbles, so at this point they lie on top of
                // each other; their rectangles go to the dialogue in reading order through
                // MessageBoxes.
                rect.SetAnchoredPosition({companion ? 8.0f : -8.0f, 0.0f});
                rect.SetSizeDelta({kBubbleWidth, stopper ? kCarChoiceHeight : kBubbleHeight});
                Text& line = Label(bubble.GameObject(), "Text", dialogues[d].bubbles[b], 27.0f,
                                   companion ? TextAlign::Left : TextAlign::Right);
                line.SetWrap(true);
                // In the stopper the text keeps to the upper part: a bottom inset of 330 - 128 +
                // 10 = 212 leaves 330 - 212 - 10 = 108 units, the same height as in an ordinary
                // bubble, and the space below is for the car buttons.
                Rect(line).Stretch(22.0f, stopper ? kCarChoiceHeight - kBubbleHeight + 10.0f : 10.0f, 22.0f, 10.0f);
                if (stopper) {
                    FirstCars(bubble.GameObject());
                    dialogue.StoperMessageBox = &bubble.GameObject();
                }
                dialogue.MessageBoxes.push_back(&rect);
            }
            // Hidden when complete, like the pages; the controller gets it by index through
            // DialoguePanels.
            content.GameObject().SetActive(false);
            ui_.DialoguePanels.push_back(&dialogue);
        }
        // Starts hidden, so this page cannot be left by its own button until something shows it.
        back->SetActive(false);
    }

    void FirstCars(Object& bubble) {
        // Read here just for the names and codes; the catalogue itself ends with this function.
        CarCatalogue catalogue = CarCatalogue::Load(scene_.GetEngine().Application().contentFolder);
        for (int i = 0; i < kFirstCarCount; ++i) {
            CatalogueCar car = catalogue.Car(i);
            Button& pick = Widgets::MakeButton(bubble, "FirstCar " + std::to_string(i), car.name, "directions_car",
                                               ButtonStyle::Accent);
            // Counts from the bottom so that the first car is on top: the centres lie at 172, 106
            // and 40. The top button reaches up to 172 + 29 = 201 and stays below the text, which
            // begins at 212.
            Rect(pick).Place({0.5f, 0.0f}, {0.0f, 40.0f + 66.0f * static_cast<float>(kFirstCarCount - 1 - i)},
                             {kBubbleWidth - 40.0f, 58.0f});
            // The code is copied into the listener, because the car is a local of this pass. The
            // choice is passed on by code, not by position in the list.
            pick.OnClick().AddListener([ui = &ui_, code = car.code] { ui->MessagesFirstCarSelectButton(code); });
            ui_.FirstCarButtons.push_back(&pick);
        }
    }

    void Profile(Object& screen) {
        Object& page =
            Page(screen, "PhoneProfilePanel", "PROFILE", &GameUiController::PhoneProfileBack, &ui_.PhoneProfilePanel);
        Object& body = Body(page);
        Image& avatar = Widgets::MakeImage(body, "Avatar", Color::Bytes(175, 82, 222), 70.0f);
        avatar.SetRaycastTarget(false);
        Rect(avatar).Place({0.5f, 1.0f}, {0.0f, -90.0f}, {140.0f, 140.0f});
        Text& face = Widgets::MakeIcon(avatar.GameObject(), "Icon", "person", 90.0f);
        Rect(face).Stretch();
        InputField& name = Widgets::MakeInputField(body, "ProfileName", "");
        if (Object* placeholder = name.GameObject().Find("Placeholder")) {
            // The field was made with an empty hint, so the hint gets its word here and follows
            // the language like the labels.
            if (Text* text = placeholder->GetComponent<Text>()) Localize(*text, "YOUR NAME");
        }
        name.SetCharacterLimit(20);
        Rect(name).Place({0.5f, 1.0f}, {0.0f, -220.0f}, {440.0f, Theme::kControlHeight});
        // Fires when editing ends, not at each letter. The text it delivers is ignored; the
        // controller is given the field itself just below.
        name.OnEndEdit().AddListener([ui = &ui_](const std::string&) { ui->ProfileNameSave(); });
        ui_.ProfileName = &name;
        struct Stat {
            const char* word;
            const char* icon;
            // Tells the loop which field of the controller receives the value's text, so the three
            // rows need no code of their own.
            Ref<Text> GameUiController::*field;
        };
        const Stat stats[] = {{"WINS", "emoji_events", &GameUiController::ProfileWinText},
                              {"LOSSES", "sentiment_dissatisfied", &GameUiController::ProfileLoseText},
                              {"LEVEL", "star", &GameUiController::ProfileLevelText}};
        // Offset of the first row's centre; with rows 90 high and steps of 106 the three stand at
        // -340, -446 and -552, with 16 units between them.
        float y = -340.0f;
        for (const Stat& stat : stats) {
            Image& row = Widgets::MakePanel(body, std::string("Stat ") + stat.word);
            row.SetRaycastTarget(false);
            Rect(row).Place({0.5f, 1.0f}, {0.0f, y}, {440.0f, 90.0f});
            Text& icon = Widgets::MakeIcon(row.GameObject(), "Icon", stat.icon, 40.0f);
            icon.SetColor(Theme::kGold);
            Rect(icon).Place({0.0f, 0.5f}, {50.0f, 0.0f}, {50.0f, 50.0f});
            Text& label = Label(row.GameObject(), "Label", stat.word, 30.0f, TextAlign::Left, Theme::kTextDim);
            Rect(label).Stretch(96.0f, 0.0f, 140.0f, 0.0f);
            Text& value = Label(row.GameObject(), "Value", "", 40.0f, TextAlign::Right, Theme::kText, true);
            value.SetText("0");
            // Starts where the label's box ends: the row is 440 wide, so the label's right inset
            // of 140 and this left inset of 300 meet at the same point.
            Rect(value).Stretch(300.0f, 0.0f, 24.0f, 0.0f);
            ui_.*stat.field = &value;
            y -= 106.0f;
        }
    }

    void Rewards(Object& screen) {
        Object& page = Page(screen, "PhoneRewardsPanel", "REWARDS", &GameUiController::PhoneRewardsButtonBack,
                            &ui_.PhoneRewardsPanel);
        Object& body = Body(page);
        Text& icon = Widgets::MakeIcon(body, "Icon", "card_giftcard", 120.0f);
        icon.SetColor(Theme::kGold);
        Rect(icon).Place({0.5f, 1.0f}, {0.0f, -120.0f}, {160.0f, 160.0f});
        Text& text = Label(body, "Text", "REWARDS HINT", 30.0f, TextAlign::Center, Theme::kTextDim);
        text.SetWrap(true);
        Rect(text).Place({0.5f, 1.0f}, {0.0f, -300.0f}, {460.0f, 160.0f});
    }

    void MusicPlayer(Object& screen) {
        Object& page = Page(screen, "PhoneMusicPlayerPanel", "RADIO", &GameUiController::PhoneMusicPlayerBack,
                            &ui_.PhoneMusicPlayerPanel);
        Object& body = Body(page);
        // Made before the cover and larger by 15 units on each side, so it shows as a soft rim
        // behind it.
        Image& glow = Widgets::MakeImage(body, "MusicCoverBackground_Image", Color(1, 1, 1, 0.25f), 30.0f);
        glow.SetRaycastTarget(false);
        Rect(glow).Place({0.5f, 1.0f}, {0.0f, -200.0f}, {370.0f, 370.0f});
        Image& cover = Widgets::MakeImage(body, "MusicCover_Image", Color::White(), 24.0f);
        cover.SetRaycastTarget(false);
        Rect(cover).Place({0.5f, 1.0f}, {0.0f, -200.0f}, {340.0f, 340.0f});
        ui_.MusicCover_Image = &cover;
        ui_.MusicCoverBackground_Image = &glow;
        Text& name = Label(body, "MusicName_Text", "", 38.0f, TextAlign::Center, Theme::kText, true);
        Rect(name).Place({0.5f, 0.0f}, {0.0f, 210.0f}, {460.0f, 56.0f});
        ui_.MusicName_Text = &name;
        // Makes one round control and returns its object. The x position also chooses the look:
        // the button at exactly 0, the middle one, gets the accent colour, which is reliable here
        // because the values are passed as literals and not calculated.
        auto control = [&](const char* widget, const char* icon, float x, float size, std::function<void()> press) {
            Button& button =
                IconButton(body, widget, icon, size, x == 0.0f ? Theme::kAccent : Theme::kControl, std::move(press));
            Rect(button).Place({0.5f, 0.0f}, {x, 100.0f}, {size, size});
            return &button.GameObject();
        };
        control("MusicBack", "skip_previous", -150.0f, 90.0f, [ui = &ui_] { ui->MusicBack(); });
        // Play and pause occupy the same place with the same size, so just one of them may be
        // active at a time.
        ui_.MusicPlay_Button = control("MusicPlay", "play_arrow", 0.0f, 120.0f, [ui = &ui_] { ui->MusicPlay(); });
        ui_.MusicPause_Button = control("MusicPause", "pause", 0.0f, 120.0f, [ui = &ui_] { ui->MusicPause(); });
        control("MusicNext", "skip_next", 150.0f, 90.0f, [ui = &ui_] { ui->MusicNext(); });
        // The pause button is the visible one at first, and the controller holds both objects for
        // swapping them.
        ui_.MusicPlay_Button->SetActive(false);
    }

    void Files(Object& screen) {
        // Unlike the other pages this one uses the general back event, the same method that the
        // hidden back button calls.
        Object& page =
            Page(screen, "PhoneFilePanel", "FILES", &GameUiController::PhoneBigScreenBackEvent, &ui_.PhoneFilePanel);
        // The file page opens over the menu, which stays behind it: it hides the menu's icons.
        page.GetComponent<Image>()->SetColor(kCoveringShade);
        Object& body = Body(page);
        const skarveld::Settings& settings = scene_.GetEngine().GetSettings();
        auto& column = body.AddComponent<ColumnLayoutGroup>();
        column.SetSpacing(18.0f);
        column.SetStretchAcross(true);
        // The heading needs at least one of the two game addresses; the privacy policy alone does
        // not bring it up.
        if (!settings.rallyGameUrl.empty() || !settings.parkingGameUrl.empty()) {
            Text& games = Label(body, "OtherGames", "OUR OTHER GAMES", 28.0f, TextAlign::Left, Theme::kTextDim, true);
            Rect(games).SetSizeDelta({0.0f, 44.0f});
        }
        struct Entry {
            const char* name;
            const char* word;
            const char* icon;
            const std::string& address;
            void (GameUiController::*open)();
        };
        const Entry entries[] = {
            {"PhoneAdsPlenmoor", "PLENMOOR", "terrain", settings.rallyGameUrl, &GameUiController::PhoneAdsPlenmoor},
            {"PhoneAdsDrovaline", "DROVALINE", "local_parking", settings.parkingGameUrl,
             &GameUiController::PhoneAdsDrovaline},
            {"PrivacyPolicy", "PRIVACY POLICY", "policy", settings.privacyPolicyUrl, &GameUiController::PrivacyPolicy},
        };
        for (const Entry& entry : entries) {
            // A skipped entry leaves no gap, because the column places just the children that
            // exist.
            if (entry.address.empty()) continue;
            Button& button = WordButton(body, entry.name, entry.word, entry.icon, ButtonStyle::Quiet,
                                        [ui = &ui_, open = entry.open] { (ui->*open)(); });
            // The column stretches its children across, so the width can stay 0 and just the
            // height counts.
            Rect(button).SetSizeDelta({0.0f, Theme::kControlHeight});
        }
        Text& version = Label(body, "Version", "", 24.0f, TextAlign::Left, Theme::kTextDim);
        version.SetText("Skarveld 1.0");
        Rect(version).SetSizeDelta({0.0f, 40.0f});
    }

    void BigMap() {
        Image& panel = Widgets::MakeImage(*canvasObject_, "MapBigPanel", Color::Bytes(6, 9, 24));
        Rect(panel).Stretch();
        // The map is far larger than the panel, and the mask cuts off what lies outside it.
        panel.GameObject().AddComponent<Mask>();
        ui_.MapBigPanel = &panel.GameObject();
        // Sits on the panel itself, so the panel is the window and the content below is dragged
        // behind it.
        ScrollView& scroll = panel.GameObject().AddComponent<ScrollView>();
        RectTransform& content = Widgets::MakeWidget(panel.GameObject(), "MigMapContent");
        content.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        content.SetPivot({0.0f, 1.0f});  // the big map's position counts from its top left corner
        // At one unit a metre a world position can be used as an offset from the centre without
        // scaling: x 100, z -50 is 100 to the right and 50 below it. The edges lie about 1424
        // units from the centre.
        content.SetSizeDelta({kMapSide, kMapSide});
        scroll.SetContent(&content);
        ui_.MigMapContent = &content;
        if (auto picture = MapPicture()) {
            Image& map = Widgets::MakeImage(content.GameObject(), "Picture", Color::White());
            map.SetSprite(picture);
            map.SetRaycastTarget(false);
            Rect(map).Stretch();
        }
        RectTransform& targets = Widgets::MakeWidget(content.GameObject(), "Targets");
        // Fills the content exactly, so its centre is the map's centre, from which the target
        // buttons are measured.
        targets.Stretch();
        // The component does nothing while its ui is unset and does not advance its count either,
        // so buttons missed before this assignment are made the next time the map is shown.
        targets.GameObject().AddComponent<BigMapTargets>().ui = &ui_;
        // Made after the targets, so the player's arrow is drawn over them, and it takes no
        // pointer, so a target under it can still be pressed.
        Text& player = Widgets::MakeIcon(content.GameObject(), "BigMapPlayerIcon", "navigation", 54.0f);
        player.SetColor(Theme::kAccent);
        player.SetRaycastTarget(false);
        Rect(player).Place({0.5f, 0.5f}, {0.0f, 0.0f}, {60.0f, 60.0f});
        ui_.BigMapPlayerIcon = &Rect(player);

        // On a pill of its own: the map's pale roads run under it.
        Image& hintBack = Widgets::MakeImage(panel.GameObject(), "HintBack", Theme::kPanel, kHintHeight * 0.5f);
        hintBack.SetRaycastTarget(false);
        Rect(hintBack).Place({0.5f, 1.0f}, {0.0f, -60.0f}, {kHintWidth, kHintHeight});
        Text& hint = Label(hintBack.GameObject(), "Hint", "PICK A PLACE", 32.0f, TextAlign::Center, Theme::kText, true);
        Rect(hint).Stretch(24.0f, 0.0f, 24.0f, 0.0f);
        // Added to the panel and not to the content, so it stays in its corner while the map is
        // dragged.
        Button& close = IconButton(panel.GameObject(), PhoneWidgets::kBigMapClose, "close", 96.0f, Theme::kPanel,
                                   [ui = &ui_] { ui->MapBigPanelOpenClose(false); });
        Rect(close).Place({1.0f, 1.0f}, {-84.0f, -84.0f}, {96.0f, 96.0f});

        // Both answers go to the same controller method, with true or false. The buttons do not
        // hide the question themselves.
        Image& ask = Widgets::MakePanel(panel.GameObject(), "MapNavigatorOkPanel");
        Rect(ask).Place({0.5f, 0.5f}, {0.0f, 0.0f}, {640.0f, 300.0f});
        Text& question =
            Label(ask.GameObject(), "Text", "TELEPORT HERE?", 44.0f, TextAlign::Center, Theme::kText, true);
        Rect(question).Place({0.5f, 1.0f}, {0.0f, -80.0f}, {580.0f, 70.0f});
        Button& yes = WordButton(ask.GameObject(), "NavigatorYes", "YES", "check", ButtonStyle::Accent,
                                 [ui = &ui_] { ui->NavigatorOpenOk(true); });
        Rect(yes).Place({0.5f, 0.0f}, {-140.0f, 70.0f}, {250.0f, Theme::kControlHeight});
        Button& no = WordButton(ask.GameObject(), PhoneWidgets::kNavigatorNo, "NO", "close", ButtonStyle::Quiet,
                                [ui = &ui_] { ui->NavigatorOpenOk(false); });
        Rect(no).Place({0.5f, 0.0f}, {140.0f, 70.0f}, {250.0f, Theme::kControlHeight});
        ask.GameObject().SetActive(false);
        ui_.MapNavigatorOkPanel = &ask.GameObject();

        Image& refused = Widgets::MakePanel(panel.GameObject(), "MapNavigationFailedPanel");
        // A message without a button: it lets the pointer through, so the map under it can still
        // be moved.
        refused.SetRaycastTarget(false);
        Rect(refused).Place({0.5f, 0.0f}, {0.0f, 140.0f}, {760.0f, 110.0f});
        Text& why =
            Label(refused.GameObject(), "Text", "NOT DURING A MISSION", 36.0f, TextAlign::Center, Theme::kGold, true);
        Rect(why).Stretch(20.0f, 0.0f, 20.0f, 0.0f);
        refused.GameObject().SetActive(false);
        ui_.MapNavigationFailedPanel = &refused.GameObject();
        panel.GameObject().SetActive(false);
    }

    void Notification() {
        Image& panel = Widgets::MakePanel(*canvasObject_, "NotificationPanel");
        Rect(panel).Place({0.5f, 1.0f}, {0.0f, -110.0f}, {720.0f, 150.0f});
        panel.GameObject().AddComponent<AppearAnimation>().SetStyle(AppearStyle::Pop);
        Image& avatar = Widgets::MakeImage(panel.GameObject(), "Avatar", Color::Bytes(255, 55, 170), 44.0f);
        avatar.SetRaycastTarget(false);
        Rect(avatar).Place({0.0f, 0.5f}, {70.0f, 6.0f}, {88.0f, 88.0f});
        Text& face = Widgets::MakeIcon(avatar.GameObject(), "Icon", "face", 56.0f);
        Rect(face).Stretch();
        Text& text = Label(panel.GameObject(), "NotificationText", "", 32.0f, TextAlign::Left, Theme::kText, true);
        // The right inset of 240 keeps the text away from the two buttons, the nearer of which
        // begins 190 units from the panel's edge.
        Rect(text).Stretch(130.0f, 40.0f, 240.0f, 20.0f);
        ui_.NotificationText = &text;
        Button& yes = IconButton(panel.GameObject(), "NotificationYes", "call", 80.0f, Color::Bytes(52, 199, 89),
                                 [ui = &ui_] { ui->NotificationYes(); });
        Rect(yes).Place({1.0f, 0.5f}, {-150.0f, 6.0f}, {80.0f, 80.0f});
        Button& no = IconButton(panel.GameObject(), "NotificationNo", "call_end", 80.0f, Color::Bytes(255, 59, 48),
                                [ui = &ui_] { ui->NotificationNo(); });
        Rect(no).Place({1.0f, 0.5f}, {-56.0f, 6.0f}, {80.0f, 80.0f});
        // Used as a bar that shows the remaining time: it runs from 0 to 10 and starts full. The
        // pointer is switched off and the handle hidden, because the player must not be able to
        // drag it.
        Slider& timer = Widgets::MakeSlider(panel.GameObject(), "NotificationReadTimerSlider", 0.0f, 10.0f, 10.0f);
        timer.GetComponent<Image>()->SetRaycastTarget(false);
        if (Object* handle = timer.GameObject().Find("Track/Handle")) handle->SetActive(false);
        Rect(timer).Place({0.5f, 0.0f}, {0.0f, 18.0f}, {660.0f, 12.0f});
        ui_.NotificationReadTimerSlider = &timer;
        panel.GameObject().SetActive(false);
        ui_.NotificationPanel = &panel.GameObject();
    }

    void NowPlaying() {
        Image& panel = Widgets::MakePanel(*canvasObject_, "MusicPlayerNotificaion_Panel");
        panel.SetRaycastTarget(false);
        // Below the middle of the left edge: under the minimap and nitro gauge when touch moves them up,
        // above them when keys leave them at the bottom, and above the steering pads in both.
        Rect(panel).Place({0.0f, 0.5f}, {36.0f + 230.0f, kNowPlayingFromMiddle}, {460.0f, 110.0f});
        panel.GameObject().AddComponent<AppearAnimation>().SetStyle(AppearStyle::Pop);
        Image& glow = Widgets::MakeImage(panel.GameObject(), "CoverGlow", Color(1, 1, 1, 0.3f), 14.0f);
        glow.SetRaycastTarget(false);
        Rect(glow).Place({0.0f, 0.5f}, {62.0f, 0.0f}, {92.0f, 92.0f});
        Image& cover = Widgets::MakeImage(panel.GameObject(), "Cover", Color::White(), 12.0f);
        cover.SetRaycastTarget(false);
        Rect(cover).Place({0.0f, 0.5f}, {62.0f, 0.0f}, {84.0f, 84.0f});
        Text& caption =
            Label(panel.GameObject(), "Caption", "NOW PLAYING", 22.0f, TextAlign::Left, Theme::kAccent, true);
        Rect(caption).Stretch(124.0f, 56.0f, 20.0f, 14.0f);
        Text& name = Label(panel.GameObject(), "Name", "", 32.0f, TextAlign::Left, Theme::kText, true);
        Rect(name).Stretch(124.0f, 14.0f, 20.0f, 50.0f);
        // These fields are separate from those of the radio page, which has a cover, a glow and a
        // name of its own; a change of song has to reach both sets.
        ui_.MusicCoverNotificaion_Image = &cover;
        ui_.MusicCoverBackgroundNotificaion_Image = &glow;
        ui_.MusicNameNotificaion_Text = &name;
        ui_.MusicPlayerNotificaion_Panel = &panel.GameObject();
        // Each time the card is shown the countdown begins again, so the code that shows it does
        // not have to hide it.
        panel.GameObject().AddComponent<PanelAutoHide>().seconds = kNowPlayingShown;
        panel.GameObject().SetActive(false);
    }

    void Pause() {
        // A canvas of its own and not a child of the phone's layer, since the sort order has to
        // lift it over all of that layer.
        Canvas& canvas = Widgets::MakeCanvas(scene_, "PauseCanvas", kPauseSortOrder);
        Image& shade = Widgets::MakeImage(canvas.GameObject(), "PausePanel", Color::Bytes(4, 6, 16, 200));
        Rect(shade).Stretch();
        Image& panel = Widgets::MakePanel(shade.GameObject(), "PauseCard");
        // Nearly opaque, with an alpha of 250.
        panel.SetColor(kPauseCard);  // whatever the pause froze behind it stays out of its lines
        Rect(panel).Place({0.5f, 0.5f}, {0.0f, 0.0f}, {900.0f, 760.0f});
        Text& title =
            Label(panel.GameObject(), "Title", "PAUSED", Theme::kTitleSize, TextAlign::Center, Theme::kText, true);
        Rect(title).Place({0.5f, 1.0f}, {0.0f, -70.0f}, {800.0f, 80.0f});
        struct Control {
            const char* keys;
            const char* word;
        };
        // The key names are written as they are, while the second column holds word ids and is
        // localized.
        const Control controls[] = {
            {"W A S D  /  ↑ ← ↓ →", "DRIVE AND STEER"},
            {"SPACE", "HANDBRAKE"},
            {"SHIFT", "NITRO KEY"},
            {"C", "CAMERA"},
            {"Q", "DRIFT MODE"},
            {"TAB", "PHONE"},
            {"G", "GARAGE KEY"},
            {"ESC", "BACK AND PAUSE"},
        };
        // Eight rows, each 60 below the one before, end with a centre at -570. The card is 760
        // high, so further rows would run into the resume button at its foot.
        float y = -150.0f;
        for (const Control& control : controls) {
            Image& key =
                Widgets::MakeImage(panel.GameObject(), std::string("Key ") + control.word, Theme::kControl, 12.0f);
            key.SetRaycastTarget(false);
            Rect(key).Place({0.5f, 1.0f}, {-170.0f, y}, {360.0f, 52.0f});
            Text& keys = Label(key.GameObject(), "Keys", "", 26.0f, TextAlign::Center, Theme::kText, true);
            keys.SetText(control.keys);
            Rect(keys).Stretch(10.0f, 0.0f, 10.0f, 0.0f);
            Text& what = Label(panel.GameObject(), std::string("What ") + control.word, control.word, 28.0f,
                               TextAlign::Left, Theme::kTextDim);
            Rect(what).Place({0.5f, 1.0f}, {200.0f, y}, {340.0f, 52.0f});
            y -= 60.0f;
        }
        Button& resume = WordButton(panel.GameObject(), PhoneWidgets::kResume, "RESUME", "play_arrow",
                                    ButtonStyle::Accent, [ui = &ui_] { ui->PauseResume(); });
        Rect(resume).Place({0.5f, 0.0f}, {0.0f, 70.0f}, {400.0f, Theme::kControlHeight});
        shade.GameObject().SetActive(false);
        // The shade is the handle rather than the card, because hiding it takes the card along.
        ui_.PausePanel = &shade.GameObject();
    }

    void Prompts() {
        // Builds one prompt: a title, a wrapped text, a button that dismisses it and one that runs
        // the given action. The callback is taken by value so that it can be moved into its
        // button.
        auto prompt = [&](const char* name, const char* titleWord, const char* textWord, const char* goName,
                          const char* goWord, std::function<void()> go) -> Object& {
            Image& panel = Widgets::MakePanel(*canvasObject_, name);
            Rect(panel).Place({0.5f, 0.5f}, {0.0f, 0.0f}, {700.0f, 380.0f});
            panel.GameObject().AddComponent<AppearAnimation>().SetStyle(AppearStyle::Pop);
            Text& title = Label(panel.GameObject(), "Title", titleWord, 46.0f, TextAlign::Center, Theme::kText, true);
            Rect(title).Place({0.5f, 1.0f}, {0.0f, -64.0f}, {640.0f, 64.0f});
            Text& text = Label(panel.GameObject(), "Text", textWord, 30.0f, TextAlign::Center, Theme::kTextDim);
            text.SetWrap(true);
            Rect(text).Place({0.5f, 1.0f}, {0.0f, -160.0f}, {620.0f, 100.0f});
            // A plain pointer to copy into the listener, as the panel's reference is local. The
            // widget tree keeps the object, so the pointer holds for as long as the button that
            // uses it.
            Object* shown = &panel.GameObject();
            Button& later = WordButton(panel.GameObject(), std::string(name) + "Later", "LATER", "", ButtonStyle::Quiet,
                                       [shown] { shown->SetActive(false); });
            Rect(later).Place({0.5f, 0.0f}, {-160.0f, 66.0f}, {280.0f, Theme::kControlHeight});
            Button& yes =
                WordButton(panel.GameObject(), goName, goWord, "open_in_new", ButtonStyle::Gold, std::move(go));
            Rect(yes).Place({0.5f, 0.0f}, {160.0f, 66.0f}, {280.0f, Theme::kControlHeight});
            panel.GameObject().SetActive(false);
            return panel.GameObject();
        };
        ui_.RateUsPanel =
            &prompt("RateUsPanel", "ENJOYING SKARVELD?", "RATE TEXT", "RateUs", "RATE", [ui = &ui_] { ui->RateUs(); });
        ui_.PromotionAdsPanel = &prompt("PromotionAdsPanel", "DROVALINE", "PROMOTION TEXT", "CrossPromotionAdsButton",
                                        "OPEN", [ui = &ui_] { ui->CrossPromotionAdsButton(); });
    }

    static constexpr const char* kMapPicturePath = "Map/City";
    // Has to match the area that the map picture covers, or the target buttons drift away from the
    // places drawn under them.
    static constexpr float kMapSide = 2848.679f;             // map units, one a metre
    static constexpr float kNowPlayingShown = 4.0f;          // s
    static constexpr float kNowPlayingFromMiddle = -135.0f;  // canvas units from the left edge's middle

    Scene& scene_;
    GameUiController& ui_;
    // Null until Build has made the layer, so no step that adds to it may run earlier.
    Object* canvasObject_ = nullptr;
};
}  // namespace

// The builder lives just for this statement. Calling this twice on one controller would build a
// second phone and append to lists that are matched by index, so it belongs once in a scene's
// setup.
void BuildPhone(Scene& scene, GameUiController& ui) { PhoneBuilder(scene, ui).Build(); }

}  // namespace skarveld
