#pragma once

#include <vector>

#include "platform/math/math.h"
#include "platform/navigation/nav_mesh_path.h"
#include "platform/scene/component.h"

namespace skarveld {

class CarAndUpgrades;
class GameControl;
class LineRenderer;
class RectTransform;

/// The route guidance: a line over the navigation mesh from the front of the player's car through
/// the next checkpoints of the running mission, refreshed every 0.4 s, and the guide arrow over the
/// car, with the same route dotted on the minimap. Where a leg has no path, a straight segment stands
/// in for it.
class NavigationDebugger final : public Component {
public:
    static constexpr float kRefreshPeriod = 0.4f;  // s of game time between two refreshes
    static constexpr int kLegCorners = 128;        // corners read from one leg's path
    static constexpr int kFirstLineCapacity = 300;
    static constexpr float kMiniMapMarkSpacing = 12.0f;  // m of route between two dots on the minimap

    /// Shows the route through `targets`; the list object is kept, so later changes by the caller
    /// are seen at the next refresh.
    void NavigationOpen(std::vector<Ref<Object>>& targets);
    /// Hides the route and the arrow, and empties the caller's list.
    void NavigationClose();
    void StartNavigationUpdate();
    void StopNavigationUpdate();
    /// One refresh: builds the route and draws it.
    void CalculateMultiWaypointPath();
    void DrawPath();

    float MaxSearchDistance = 50.0f;  // m within which a point is snapped to the mesh
    Ref<LineRenderer> LineMesh;
    Ref<LineRenderer> LineMeshNavigator;
    float maxHeightTolerance = 2.5f;  // m a snapped point may lie above the point it was sampled for
    Vector3 arrowTarget{0.0f};
    /// Marks laid on the minimap's map, whose space counts one unit a metre: the first stands on the
    /// next checkpoint, the others dot the route from the car onward.
    std::vector<Ref<RectTransform>> MiniMapRouteMarks;
    std::vector<Vector3> totalCorners;

private:
    void OnAwake() override;
    void OnStart() override;
    void OnDisable() override;
    void OnLateUpdate() override;
    Task NavigationUpdateAsync();
    /// The point on the mesh for `point`, or the point itself when the mesh is too far or too high.
    bool Snap(const Vector3& point, Vector3& snapped) const;
    /// Puts the minimap's marks on the first `count` corners of the route and hides the spare ones.
    void PlaceMiniMapMarks(int count);

    Injected<GameControl> gameControl{this};
    Injected<CarAndUpgrades> carAndUpgrades{this};
    std::vector<Ref<Object>> ownTargets_;
    std::vector<Ref<Object>>* MissionTargets = &ownTargets_;
    NavMeshPath navMeshPath;
    std::vector<Vector3> pathCornersBuffer = std::vector<Vector3>(kLegCorners);
    std::vector<Vector3> cornersArray = std::vector<Vector3>(kFirstLineCapacity);
    CancellationSource navigationUpdateCts;
};

}  // namespace skarveld
