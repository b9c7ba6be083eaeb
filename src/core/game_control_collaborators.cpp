// The player car's contacts that other parts of the game answer: street props, mission checkpoints
// and the mission's sea rule, pedestrians and their sidewalks, experience boxes, the route and the
// near-miss achievement. Each has one place here and does nothing until its part joins the game.

#include "core/game_control.h"

namespace skarveld {

void GameControl::PropContact(Collider& prop) { (void)prop; }
void GameControl::CheckpointContact() {}
bool GameControl::SeaRespawnInMission() { return false; }
Object* GameControl::ActiveSidewalk() { return nullptr; }
void GameControl::SidewalkContact(Object& sidewalk) { (void)sidewalk; }
void GameControl::BoxContact(Collider& box) { (void)box; }
void GameControl::NavigationClose() {}
bool GameControl::PedestrianContact(Object& pedestrian, bool knockDown) {
    (void)pedestrian;
    (void)knockDown;
    return false;
}
void GameControl::PedestrianLeft(Object& pedestrian) { (void)pedestrian; }
void GameControl::NearMissAchievement() {}

}  // namespace skarveld
