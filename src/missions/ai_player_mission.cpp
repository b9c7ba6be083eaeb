// The cop chase's calls into its offender: the escort during the preparation, the escape at the start,
// the catch and the end.

#include "missions/ai_player_control.h"
#include "missions/race_point.h"

namespace skarveld {

void RacePoint::OffenderEscortStart() {
    if (aiPlayerControl) aiPlayerControl->GuiltyEscortStart();
}

void RacePoint::OffenderEscapeStart() {
    if (aiPlayerControl) aiPlayerControl->GuiltyEscapeStart();
}

bool RacePoint::OffenderCaught() const { return aiPlayerControl && aiPlayerControl->isCatching; }

void RacePoint::HideOffender() {
    if (aiPlayerControl) aiPlayerControl->GameObject().SetActive(false);
}

}  // namespace skarveld
