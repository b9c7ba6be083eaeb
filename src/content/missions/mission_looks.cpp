/*
 * Holds the one table that gives each mission mode its colour and glyph, and uses it to set the
 * ready panel's glyph from the game's current race point.
 */
#include "content/missions/mission_looks.h"

#include "core/game_control.h"
#include "platform/scene/engine.h"
#include "platform/widgets/text.h"

namespace skarveld {

// The glyphs are string literals, so the returned pointer stays valid for as long as the program
// runs.
ModeLook LookOf(RacePoint::Mode mode) {
    using Mode = RacePoint::Mode;
    switch (mode) {
        case Mode::Sprint: return {Color::Bytes(40, 200, 255), "flag"};
        case Mode::Circuit: return {Color::Bytes(40, 140, 255), "replay"};
        case Mode::Drift:
        case Mode::DriftFree: return {Color::Bytes(255, 60, 200), "tornado"};
        case Mode::TimeLeft: return {Color::Bytes(255, 170, 30), "timer"};
        case Mode::PassNear: return {Color::Bytes(70, 210, 110), "swap_calls"};
        case Mode::Radar: return {Color::Bytes(255, 80, 60), "speed"};
        case Mode::Speed: return {Color::Bytes(255, 120, 30), "bolt"};
        case Mode::CopChase: return {Color::Bytes(70, 110, 255), "local_police"};
        case Mode::Truck: return {Color::Bytes(170, 130, 255), "local_shipping"};
        case Mode::Limousine: return {Color::Bytes(200, 170, 255), "airport_shuttle"};
        case Mode::Helicopter:
        case Mode::CopHelicopter: return {Color::Bytes(0, 200, 200), "flight"};
        // Takes the motorcycle modes, and any mode added later without a case of its own.
        default: return {Color::Bytes(200, 170, 255), "two_wheeler"};
    }
}

// Looks the mission up anew at each enabling. If there is no game control, current point or text,
// the glyph stays as it was.
void ReadyModeGlyph::OnEnable() {
    const GameControl* control = GetEngine().FindObjectOfType<GameControl>();
    const RacePoint* point = control != nullptr ? control->CurrentRacePoint.Get() : nullptr;
    if (Text* shown = glyph.Get(); shown != nullptr && point != nullptr)
        shown->SetText(LookOf(point->RacePointMode).glyph);
}

}  // namespace skarveld
