/*
 * Plays the game at random through taps, keys and driving, and can lead it back to the city from
 * whatever screen it ended on. Each step rolls one action, carries it out through the harness,
 * lets some frames pass and returns a line of text for the failure log. All choices come from one
 * seeded generator, so a seed repeats its choices as long as the game answers alike. Keys may stay
 * held from one action to the next, so the caller releases them before judging the screen or
 * walking back.
 */
#include "hardening/random_player.h"

#include <SDL2/SDL_scancode.h>
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>
#include <string_view>

#include "core/game_control.h"
#include "missions/race_point.h"
#include "platform/render/camera.h"
#include "platform/widgets/selectable.h"
#include "platform/widgets/widget_system.h"
#include "ui/game_ui_controller.h"

namespace skarveld::testing {
namespace {

// Escape is listed twice to double its chance, to 2 in 15.
constexpr std::array kRandomKeys = {
    SDL_SCANCODE_ESCAPE, SDL_SCANCODE_ESCAPE, SDL_SCANCODE_RETURN, SDL_SCANCODE_BACKSPACE, SDL_SCANCODE_TAB,
    SDL_SCANCODE_SPACE,  SDL_SCANCODE_C,      SDL_SCANCODE_Q,      SDL_SCANCODE_G,         SDL_SCANCODE_P,
    SDL_SCANCODE_M,      SDL_SCANCODE_N,      SDL_SCANCODE_H,      SDL_SCANCODE_1,         SDL_SCANCODE_F1,
};
// Arrows and letters are both here, so a drive may hold opposite directions at once.
constexpr std::array kDrivingKeys = {SDL_SCANCODE_UP,    SDL_SCANCODE_DOWN,  SDL_SCANCODE_LEFT, SDL_SCANCODE_RIGHT,
                                     SDL_SCANCODE_W,     SDL_SCANCODE_S,     SDL_SCANCODE_A,    SDL_SCANCODE_D,
                                     SDL_SCANCODE_SPACE, SDL_SCANCODE_LSHIFT};

/// The buttons a player would press to leave a screen, most specific first; then any shown button
/// whose name says it closes or goes back.
constexpr std::array<std::string_view, 15> kLeaveButtons = {
    "PassClaimPanel",     "PassCloseButton",   "NotEnoughCloseButton",     "ShopCloseButton",     "PlateOkButton",
    "PartPageBackButton", "ModifyBackButton",  "RaceFinishContinueButton", "CarListDriveButton",  "GarageDriveButton",
    "PauseResumeButton",  "MapBigCloseButton", "PhoneHomeButton",          "CancelMissionButton", "RaceReadyButton"};
// These are matched anywhere in a name and with their case, so "No" is also found in
// "NotEnoughCloseButton".
constexpr std::array<std::string_view, 5> kLeaveWords = {"Close", "Back", "Continue", "Ok", "No"};

constexpr float kAcceptSeconds = 3.0f;  // s standing still on a mission point, past its acceptance
constexpr int kLeaveFrames = 60;        // frames for a screen change (the garage and city swap behind a fade)

// An empty reference counts as hidden, so callers need no null check of their own.
bool Shown(const Ref<Object>& object) { return object && object->ActiveInHierarchy(); }

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool Finite(const Quaternion& q) { return Finite(Vector3(q.x, q.y, q.z)) && std::isfinite(q.w); }

/// The window centre of a shown, interactable widget that a tap there would reach, else nothing.
std::optional<Vector2> Reachable(WidgetSystem& widgets, const Selectable& selectable) {
    if (!selectable.IsInteractable()) return std::nullopt;
    std::optional<Vector2> centre = widgets.WindowCentreOf(selectable.GameObject());
    // The right and lower edges are outside: in a window 1280 wide, x = 1279.5 can be tapped and x
    // = 1280 cannot.
    if (!centre || centre->x < 0.0f || centre->y < 0.0f || centre->x >= widgets.WindowWidth() ||
        centre->y >= widgets.WindowHeight()) {
        return std::nullopt;
    }
    // A widget lying over this one would take the click, so being visible is not enough.
    if (widgets.ClickTargetAt(*centre) != &selectable.GameObject()) return std::nullopt;
    return centre;
}

std::vector<Selectable*> ReachableSelectables(GameHarness& game) {
    std::vector<Selectable*> shown;
    WidgetSystem* widgets = game.GetEngine().System<WidgetSystem>();
    if (widgets == nullptr) return shown;
    // Positions are measured next, so the layout must first catch up with what the last frames
    // changed.
    widgets->RefreshLayout();
    for (Selectable* selectable : game.GetEngine().FindObjectsOfType<Selectable>()) {
        if (Reachable(*widgets, *selectable)) shown.push_back(selectable);
    }
    return shown;
}

// The harness takes fractions of the window, so half its width becomes 0.5. Press and release each
// get a frame of their own; without one between them the game might never see the finger down.
void TapWindowPoint(GameHarness& game, const Vector2& point) {
    const float x = point.x / GameHarness::kWindowWidth;
    const float y = point.y / GameHarness::kWindowHeight;
    game.HoldFinger(true, x, y);
    game.RunFrames(1);
    game.HoldFinger(false, x, y);
    game.RunFrames(1);
}

// Checks reachability afresh, since the widget may have moved or been covered since it was listed.
// Returns false without touching the screen if a tap would miss.
bool TapSelectable(GameHarness& game, Selectable& selectable) {
    WidgetSystem* widgets = game.GetEngine().System<WidgetSystem>();
    if (widgets == nullptr) return false;
    widgets->RefreshLayout();
    std::optional<Vector2> centre = Reachable(*widgets, selectable);
    if (!centre) return false;
    TapWindowPoint(game, *centre);
    return true;
}

}  // namespace

// Both ends are included and low must not exceed high, so callers picking from a list first make
// sure it is not empty. It also serves as dice and index, and one draw more or less changes every
// later choice of a seed.
int RandomPlayer::Frames(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

std::string RandomPlayer::Step() {
    const int roll = Frames(0, 99);
    std::string done;
    // Out of 100 rolls, 40 tap a button, 10 tap anywhere, 20 press a key, 22 drive and 8 jump to a
    // mission.
    if (roll < 40) {
        done = TapShownButton();
    } else if (roll < 50) {
        done = TapAnywhere();
    } else if (roll < 70) {
        done = PressRandomKey();
    } else if (roll < 92) {
        done = Drive();
    } else {
        done = JumpToMission();
    }
    const int wait = Frames(1, 20);
    game_.RunFrames(wait);
    return fmt::format("{}, then {} frames", done, wait);
}

std::string RandomPlayer::TapShownButton() {
    std::vector<Selectable*> shown = ReachableSelectables(game_);
    // With nothing to choose from, the index range below would be 0 to -1.
    if (shown.empty()) return TapAnywhere();
    Selectable& chosen = *shown[static_cast<std::size_t>(Frames(0, static_cast<int>(shown.size()) - 1))];
    // The name is copied before the tap, which may close the screen and take the button with it.
    const std::string name = chosen.GameObject().Name();
    tapped_.insert(name);
    TapSelectable(game_, chosen);
    return "tapped " + name;
}

std::string RandomPlayer::TapAnywhere() {
    const Vector2 point(static_cast<float>(Frames(0, GameHarness::kWindowWidth - 1)),
                        static_cast<float>(Frames(0, GameHarness::kWindowHeight - 1)));
    // Now and then a finger stays down and drags, as on the steering stick or the camera.
    if (Frames(0, 3) == 0) {
        const float x = point.x / GameHarness::kWindowWidth;
        const float y = point.y / GameHarness::kWindowHeight;
        game_.HoldFinger(true, x, y);
        game_.RunFrames(Frames(5, 40));
        // The finger lifts a tenth of the window further right, held within it: from 0.95 it ends
        // at 1.0, not 1.05.
        game_.HoldFinger(false, std::clamp(x + 0.1f, 0.0f, 1.0f), y);
        game_.RunFrames(1);
        return fmt::format("held a finger at ({:.0f}, {:.0f})", point.x, point.y);
    }
    TapWindowPoint(game_, point);
    return fmt::format("tapped at ({:.0f}, {:.0f})", point.x, point.y);
}

std::string RandomPlayer::PressRandomKey() {
    const int key = kRandomKeys[static_cast<std::size_t>(Frames(0, kRandomKeys.size() - 1))];
    game_.PressKey(key);
    return fmt::format("pressed key {}", key);
}

std::string RandomPlayer::Drive() {
    // Keys left from an earlier drive are let go first, so heldKeys_ lists each key once and
    // matches what is really down.
    ReleaseAll();
    std::string keys;
    for (int key : kDrivingKeys) {
        // Each key has one chance in three of being held. If none is picked, the frames simply
        // pass.
        if (Frames(0, 2) != 0) continue;
        game_.HoldKey(key, true);
        heldKeys_.push_back(key);
        keys += fmt::format(" {}", key);
    }
    const int frames = Frames(10, 60);
    game_.RunFrames(frames);
    // Sometimes the keys stay down into the next action, as a player's hands do.
    if (Frames(0, 3) != 0) ReleaseAll();
    return fmt::format("drove with keys{} for {} frames", keys, frames);
}

std::string RandomPlayer::JumpToMission() {
    auto* control = game_.GetEngine().FindObjectOfType<GameControl>();
    // A jump is made only from the open city with no mission under way. Otherwise the step becomes
    // a drive, so it still does something.
    if (control == nullptr || control->CurrentRacePoint || !AtCityHud(game_)) return Drive();
    std::vector<RacePoint*> points = game_.GetEngine().FindObjectsOfType<RacePoint>();
    if (points.empty()) return Drive();
    RacePoint& point = *points[static_cast<std::size_t>(Frames(0, static_cast<int>(points.size()) - 1))];
    Scene* scene = game_.GetEngine().Scenes().ActiveScene();
    if (scene == nullptr) return Drive();
    // A player drives there; the run jumps, so that every mission comes up in a short run.
    Object& spot = scene->CreateObject("RandomPlayerSpot");
    // Half a unit above the point, so that the car does not start inside the ground.
    spot.SetPosition(point.GameObject().Position() + Vector3(0.0f, 0.5f, 0.0f));
    spot.SetRotation(point.GameObject().Rotation());
    // A key still held would drive the car off the point before the mission is accepted.
    ReleaseAll();
    control->SpawnPlayer(spot);
    game_.RunFrames(2);
    // The spot is kept for two frames after the spawn, in case the spawn still reads it then.
    spot.Destroy();
    // Standing still inside the point for a little over two seconds accepts its mission.
    game_.RunSeconds(kAcceptSeconds);
    return "jumped to mission point " + point.GameObject().Name();
}

// The frame runs even when no key was held, and lets the game notice the releases.
void RandomPlayer::ReleaseAll() {
    for (int key : heldKeys_) game_.HoldKey(key, false);
    heldKeys_.clear();
    game_.RunFrames(1);
}

// True only when the city can be played right now: game scene, not in the garage, HUD shown and
// none of the five panels over it. The final test, that a tap would reach the phone button, also
// catches a cover the list does not name.
bool RandomPlayer::AtCityHud(GameHarness& game) {
    if (!game.InGameScene()) return false;
    auto* ui = game.GetEngine().FindObjectOfType<GameUiController>(true);
    if (ui == nullptr || ui->IsPlayerInGarage || !Shown(ui->GameUiPanel)) return false;
    for (const Ref<Object>* cover :
         {&ui->PhonePanel, &ui->PausePanel, &ui->MapBigPanel, &ui->FinalPanel, &ui->RaceReadyPanel}) {
        if (Shown(*cover)) return false;
    }
    WidgetSystem* widgets = game.GetEngine().System<WidgetSystem>();
    Object* phoneButton = widgets != nullptr ? widgets->FindWidget("PhoneButton") : nullptr;
    auto* selectable = phoneButton != nullptr ? phoneButton->GetComponent<Selectable>() : nullptr;
    if (selectable == nullptr || !phoneButton->ActiveInHierarchy()) return false;
    widgets->RefreshLayout();
    return Reachable(*widgets, *selectable).has_value();
}

// Leaves screens one action at a time, up to maxTries, and adds each action to trail unless that
// is null.
bool RandomPlayer::ReturnToCity(GameHarness& game, int maxTries, std::string* trail) {
    auto note = [&](const std::string& line) {
        if (trail != nullptr) *trail += line + "\n";
    };
    // A button that did not help is tried again only after the others, as a player would.
    std::map<std::string, int> tries;
    for (int attempt = 0; attempt < maxTries; ++attempt) {
        if (AtCityHud(game)) return true;
        std::vector<Selectable*> shown = ReachableSelectables(game);
        std::vector<Selectable*> candidates;
        // Looping over the names outside and the widgets inside puts the candidates in the table's
        // order, not the screen's.
        for (std::string_view name : kLeaveButtons) {
            for (Selectable* s : shown) {
                if (s->GameObject().Name() == name) candidates.push_back(s);
            }
        }
        for (std::string_view word : kLeaveWords) {
            for (Selectable* s : shown) {
                // The search in candidates keeps a button from being listed twice when its name is
                // in the table or holds two of the words.
                if (s->GameObject().Name().find(word) != std::string::npos &&
                    std::find(candidates.begin(), candidates.end(), s) == candidates.end()) {
                    candidates.push_back(s);
                }
            }
        }
        // The least tried first, in the order above, and Escape after every button of equal tries.
        Selectable* leave = nullptr;
        int fewest = tries["Escape"];
        for (Selectable* candidate : candidates) {
            const int tried = tries[candidate->GameObject().Name()];
            // The first candidate may tie with Escape, while later ones must have strictly fewer
            // tries. With Close and Back untried, Close goes first, then Back; at one try each
            // against none for Escape, no button qualifies and Escape is pressed.
            if (tried <= fewest && (leave == nullptr || tried < fewest)) {
                leave = candidate;
                fewest = tried;
            }
        }
        if (leave == nullptr) {
            ++tries["Escape"];
            game.PressKey(SDL_SCANCODE_ESCAPE);
            // Stops as soon as the HUD is back, or after the frames of a screen change.
            game.RunUntil([&] { return AtCityHud(game); }, kLeaveFrames);
            note("pressed Escape");
            continue;
        }
        // The try is counted and noted before the tap, while the button surely still exists. It
        // counts even if the tap misses, so the next round moves on to another way out.
        ++tries[leave->GameObject().Name()];
        note("tapped " + leave->GameObject().Name());
        TapSelectable(game, *leave);
        game.RunUntil([&] { return AtCityHud(game); }, kLeaveFrames);
    }
    // The loop looks at the screen only before acting, so the last action is judged here.
    return AtCityHud(game);
}

std::string RandomPlayer::DescribeScreen(GameHarness& game) {
    std::string text = game.InGameScene() ? "game scene" : "no game scene";
    auto* ui = game.GetEngine().FindObjectOfType<GameUiController>(true);
    if (ui != nullptr) {
        if (ui->IsPlayerInGarage) text += ", in the garage";
        if (!Shown(ui->GameUiPanel)) text += ", no HUD";
        // The same five panels that AtCityHud rules out; a panel added there belongs here too, or
        // the message will not name what blocked the way.
        const std::pair<const char*, const Ref<Object>*> covers[] = {{"phone", &ui->PhonePanel},
                                                                     {"pause", &ui->PausePanel},
                                                                     {"big map", &ui->MapBigPanel},
                                                                     {"result", &ui->FinalPanel},
                                                                     {"ready panel", &ui->RaceReadyPanel}};
        for (const auto& [name, cover] : covers) {
            if (Shown(*cover)) text += fmt::format(", {} shown", name);
        }
    }
    text += "; buttons:";
    for (Selectable* selectable : ReachableSelectables(game)) text += " " + selectable->GameObject().Name();
    return text;
}

// Returns the first object whose position or rotation holds a NaN or an infinity, the player's car
// before the cameras, or an empty string if there is none.
std::string RandomPlayer::BrokenTransform(GameHarness& game) {
    auto* ui = game.GetEngine().FindObjectOfType<GameUiController>(true);
    if (ui != nullptr && ui->PlayerCar) {
        const Object& car = *ui->PlayerCar;
        if (!Finite(car.Position()) || !Finite(car.Rotation())) return "the player's car " + car.Name();
    }
    for (Camera* camera : game.GetEngine().FindObjectsOfType<Camera>()) {
        const Object& object = camera->GameObject();
        if (!Finite(object.Position()) || !Finite(object.Rotation())) return "the camera " + object.Name();
    }
    return {};
}

// An unset or empty variable gives the fallback. The text is read as decimal, and text that does
// not begin with a number reads as 0, not as the fallback.
std::uint64_t SeedFromEnvironment(const char* name, std::uint64_t fallback) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? std::strtoull(value, nullptr, 10) : fallback;
}

int CountFromEnvironment(const char* name, int fallback) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? std::atoi(value) : fallback;
}

}  // namespace skarveld::testing
