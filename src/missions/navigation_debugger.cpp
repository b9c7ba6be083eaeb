/*
 * Rebuilds the mission route from a repeating task: the car's front and the targets are snapped to
 * the navigation mesh, the legs between them are chained into one list of corners, and that list
 * feeds the line renderers and the minimap marks. The target list belongs to the caller and is
 * read through a pointer at each refresh, so it has to outlive the route shown from it. Closing
 * empties that list and switches this object off, which also cancels the task. The guide arrow is
 * turned separately, in the late update, toward the first target alone.
 */
#include "missions/navigation_debugger.h"

#include <algorithm>

#include "car/car_and_upgrades.h"
#include "core/game_control.h"
#include "platform/navigation/nav_mesh.h"
#include "platform/navigation/nav_mesh_system.h"
#include "platform/render/line_renderer.h"
#include "platform/scene/engine.h"
#include "platform/widgets/rect_transform.h"

namespace skarveld {

namespace {
constexpr float kStartSnapGap = 0.5f;  // m between the car's front and its mesh point that earns the front a point
constexpr std::size_t kMinLineCapacity = 64;

void Show(const Ref<Object>& object, bool shown) {
    if (Object* target = object.Get(); target != nullptr && target->ActiveSelf() != shown) target->SetActive(shown);
}
}  // namespace

void NavigationDebugger::OnAwake() {}

void NavigationDebugger::OnStart() { NavigationClose(); }

void NavigationDebugger::OnDisable() { StopNavigationUpdate(); }

void NavigationDebugger::NavigationOpen(std::vector<Ref<Object>>& targets) {
    if (!GameObject().ActiveSelf()) GameObject().SetActive(true);
    // The pointer stays set after NavigationClose, and a later close clears the same list again.
    MissionTargets = &targets;
    if (gameControl) Show(gameControl->ArrowNavigator, true);
    StartNavigationUpdate();
}

void NavigationDebugger::NavigationClose() {
    MissionTargets->clear();
    totalCorners.clear();
    if (LineMesh) LineMesh->SetEnabled(false);
    if (LineMeshNavigator) LineMeshNavigator->SetEnabled(false);
    // Done whether or not the object is active, so that the lines and marks are hidden at OnStart
    // too.
    PlaceMiniMapMarks(0);
    if (GameObject().ActiveSelf()) {
        StopNavigationUpdate();
        GameObject().SetActive(false);
        if (gameControl) Show(gameControl->ArrowNavigator, false);
    }
}

void NavigationDebugger::StartNavigationUpdate() {
    // Cancelling first keeps a second open from leaving two refresh loops running.
    StopNavigationUpdate();
    StartTask(NavigationUpdateAsync(), navigationUpdateCts);
}

void NavigationDebugger::StopNavigationUpdate() { navigationUpdateCts.Cancel(); }

Task NavigationDebugger::NavigationUpdateAsync() {
    for (;;) {
        // Calculating before waiting spares a newly opened route a whole period without a line.
        // The loop has no exit of its own and ends by cancellation.
        CalculateMultiWaypointPath();
        co_await Delay(kRefreshPeriod);
    }
}

// On false `snapped` is left untouched and callers go on with their own point. For a point at
// height 10, a hit at 13 is refused (3 is over 2.5) while one at 2 is accepted.
bool NavigationDebugger::Snap(const Vector3& point, Vector3& snapped) const {
    const NavMeshSystem* navigation = GetEngine().System<NavMeshSystem>();
    NavMeshHit hit;
    if (navigation == nullptr || !navigation->SamplePosition(point, hit, MaxSearchDistance)) return false;
    // A mesh point far above (a roof over a hole) is not the way; one below (the street under a roof) is.
    if (hit.position.y - point.y > maxHeightTolerance) return false;
    snapped = hit.position;
    return true;
}

void NavigationDebugger::CalculateMultiWaypointPath() {
    // Leaves before the corners are cleared, so an emptied list does not by itself take down the
    // line already drawn.
    if (MissionTargets->empty()) return;
    totalCorners.clear();
    Vector3 start = GameObject().Position();
    if (carAndUpgrades && carAndUpgrades->FrontLightMesh) start = carAndUpgrades->FrontLightMesh->Position();
    if (Vector3 snapped; Snap(start, snapped)) {
        // With the mesh 0.8 m away the car's front becomes the first corner and the line still
        // touches the car; at 0.3 m the route simply begins on the mesh.
        if (Distance(snapped, start) > kStartSnapGap) totalCorners.push_back(start);
        start = snapped;
    }
    const NavMeshSystem* navigation = GetEngine().System<NavMeshSystem>();
    for (const Ref<Object>& target : *MissionTargets) {
        // A target that no longer exists is skipped, and the next leg runs on from the last one
        // reached.
        if (!target) continue;
        Vector3 end = target->Position();
        if (Vector3 snapped; Snap(end, snapped)) end = snapped;
        const bool found = navigation != nullptr && navigation->CalculatePath(start, end, navMeshPath) &&
                           navMeshPath.Status() != NavMeshPathStatus::Invalid;
        if (found) {
            const int corners = navMeshPath.GetCorners(pathCornersBuffer);
            for (int i = 0; i < corners; ++i) {
                // Legs share their joint: A-B-C followed by C-D adds only D, so no corner is
                // doubled.
                if (i == 0 && !totalCorners.empty()) continue;  // the previous leg's end, or the car's front
                totalCorners.push_back(pathCornersBuffer[static_cast<std::size_t>(i)]);
            }
        } else {
            if (totalCorners.empty()) totalCorners.push_back(start);
            totalCorners.push_back(end);
        }
        start = end;
    }
    DrawPath();
}

void NavigationDebugger::DrawPath() {
    const int count = static_cast<int>(totalCorners.size());
    if (count == 0) {
        if (LineMesh) LineMesh->SetEnabled(false);
        if (LineMeshNavigator) LineMeshNavigator->SetEnabled(false);
        PlaceMiniMapMarks(0);
        return;
    }
    // Grows to twice the need, so 301 corners make room for 602 and later refreshes rarely
    // allocate. Old corners may remain past the end, which is why `count` goes along with the
    // array.
    if (cornersArray.size() < totalCorners.size()) {
        cornersArray.assign(std::max(kMinLineCapacity, 2 * totalCorners.size()), Vector3(0.0f));
    }
    std::copy(totalCorners.begin(), totalCorners.end(), cornersArray.begin());
    for (LineRenderer* line : {LineMesh.Get(), LineMeshNavigator.Get()}) {
        if (line == nullptr) continue;
        line->SetPositions(cornersArray, count);
        line->SetEnabled(true);
    }
    // Must follow the copy, because the dots are measured on cornersArray.
    PlaceMiniMapMarks(count);
}

void NavigationDebugger::PlaceMiniMapMarks(int count) {
    // Counts the slots handed out; a slot with a missing mark is used up as well.
    std::size_t used = 0;
    auto place = [&](const Vector3& at) {
        if (used >= MiniMapRouteMarks.size()) return;
        if (RectTransform* mark = MiniMapRouteMarks[used++].Get()) {
            // Shown first: showing a widget lays it out afresh. The marks are anchored at the map's
            // centre, so the anchored position is the place on the map.
            if (!mark->GameObject().ActiveSelf()) mark->GameObject().SetActive(true);
            mark->SetAnchoredPosition({at.x, at.z});
        }
    };
    const Object* next = count > 0 && !MissionTargets->empty() ? MissionTargets->front().Get() : nullptr;
    if (next != nullptr) place(next->Position());
    // A dot every few metres of the route, measured along it, so that corners read as corners.
    float untilDot = kMiniMapMarkSpacing;
    for (int i = 1; next != nullptr && i < count && used < MiniMapRouteMarks.size(); ++i) {
        const Vector3 from = cornersArray[static_cast<std::size_t>(i - 1)];
        const Vector3 leg = cornersArray[static_cast<std::size_t>(i)] - from;
        const float length = Magnitude(leg);
        // The distance left to the next dot carries over between legs. A first leg of 30 m gets
        // dots at 12 and 24 m and leaves 6, so the next dot stands 6 m into the second leg. That
        // remainder stays above zero, so a leg of zero length skips the loop and is not divided
        // by.
        float along = untilDot;
        for (; along <= length && used < MiniMapRouteMarks.size(); along += kMiniMapMarkSpacing) {
            place(from + leg * (along / length));
        }
        untilDot = along - length;
    }
    for (; used < MiniMapRouteMarks.size(); ++used) {
        RectTransform* mark = MiniMapRouteMarks[used].Get();
        if (mark != nullptr && mark->GameObject().ActiveSelf()) mark->GameObject().SetActive(false);
    }
}

void NavigationDebugger::OnLateUpdate() {
    if (!gameControl || gameControl->OnRace) return;
    Object* arrow = gameControl->ArrowNavigator.Get();
    if (arrow == nullptr || !arrow->ActiveSelf() || MissionTargets->empty() || !MissionTargets->front()) return;
    const Vector3 at = MissionTargets->front()->Position();
    // Aiming at the arrow's own height turns it sideways only, without tilting it toward higher or
    // lower targets.
    arrowTarget = {at.x, arrow->Position().y, at.z};
    arrow->LookAt(arrowTarget);
}

}  // namespace skarveld
