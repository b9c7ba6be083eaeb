// The street and lap races' calls into their rivals: placement on the start slots, the start, the
// catch-up near the end and the free drive after the finish.

#include "core/game_control.h"
#include "core/traffic_control.h"
#include "missions/ai_racer_control.h"
#include "missions/race_point.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "platform/scene/engine.h"

namespace skarveld {

namespace {
constexpr int kScatteredRace = 1020;  // the street race after which the rivals start afresh around the city

void EnableAgent(AiRacerControl& rival, bool enabled) {
    if (NavMeshAgent* agent = rival.AiPlayer.Get()) agent->SetEnabled(enabled);
}
}  // namespace

// The last slot belongs to the player and the earlier ones to the rivals of the same index: with 4
// slots, rivals 0 to 2 take slots 0 to 2 and the player takes slot 3. An empty slot is skipped.
void RacePoint::PlaceRivals() {
    GameControl& control = *gameControl;
    const std::size_t slots = RacerSpawnPoint.size();
    for (std::size_t i = 0; i < slots; ++i) {
        if (!RacerSpawnPoint[i]) continue;
        if (i + 1 == slots) {
            control.SpawnPlayer(*RacerSpawnPoint[i]);
            continue;
        }
        if (i >= control.RacerAi.size() || !control.RacerAi[i]) continue;
        AiRacerControl& rival = *control.RacerAi[i];
        rival.GameObject().SetActive(true);
        rival.SetTransform(*RacerSpawnPoint[i]);
        // SetTransform switched the agent off for the move, so it is enabled once the rival stands
        // on its slot.
        EnableAgent(rival, true);
    }
}

void RacePoint::ReleaseRivals() {
    for (const Ref<AiRacerControl>& rival : gameControl->RacerAi) {
        if (!rival || !rival->AiPlayer) continue;
        EnableAgent(*rival, true);
        rival->AiRaceStart = true;
    }
}

// A factor of 1 raises the goal of the speed divisor, from 2.4 to 5.4 for a rival that is behind
// with a random value of 3, so the rivals slow down and the player can catch up.
void RacePoint::RivalsCatchUp() {
    for (const Ref<AiRacerControl>& rival : gameControl->RacerAi)
        if (rival) rival->LoseWinFactor = 1.0f;
}

void RacePoint::RivalsDriveFree() {
    TrafficControl* traffic = trafficControl.Get();
    for (const Ref<AiRacerControl>& rival : gameControl->RacerAi) {
        if (!rival) continue;
        rival->FreeCityDrive = true;
        rival->AiRaceStart = false;
        if (RaceId != kScatteredRace) continue;
        rival->GameObject().SetActive(false);
        EnableAgent(*rival, false);
        std::vector<Ref<Object>> places = AiRacerControl::CityPlaces(traffic);
        if (places.empty()) continue;
        const Ref<Object>& place =
            places[static_cast<std::size_t>(GetEngine().Rand().Range(0, static_cast<int>(places.size())))];
        rival->GameObject().SetPosition(place->Position());
        // The rival already stands on this target, so its first roaming step finds a distance near
        // zero and draws another place.
        rival->Target = place;
        rival->GameObject().SetActive(true);
        EnableAgent(*rival, true);
        rival->SetTarget(*place);
    }
}

}  // namespace skarveld
