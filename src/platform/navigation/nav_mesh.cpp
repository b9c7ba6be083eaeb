/*
 * Answers nearest-point, path and straight-line queries by turning engine vectors into Detour
 * calls and the results back again. Path and ray queries first place their start on the surface
 * with a small box, while a point query searches a box as large as the caller's distance; all of
 * them end in the same 3D nearest-polygon search. A path is found in two stages: a chain of
 * polygons, then the corners of the shortest line through it. The polygon and corner buffers
 * belong to the mesh and are reused, so a result must be read before the next path query on that
 * mesh overwrites it.
 */
#include "platform/navigation/nav_mesh.h"

#include <DetourCommon.h>

#include <limits>

#include "platform/navigation/nav_mesh_impl.h"

namespace skarveld {

namespace {

constexpr float kPlacementCells = 4.0f;  // cells beside a point that still count as under it
constexpr float kWideningFactor = 4.0f;  // how much each wider search for a far target grows

/// Keeps the polygon whose nearest point is closest to a position in true 3D distance; the library's own
/// nearest search prefers a polygon straight below even when another is much closer.
class NearestPolygon final : public dtPolyQuery {
public:
    NearestPolygon(const dtNavMeshQuery& query, const float* position) : query_(query), position_(position) {}

    // Detour may hand over the candidates of one search in several batches, so the best result
    // lives in the members and carries over between calls. Distances stay squared because they are
    // only compared, and on a tie the first polygon wins.
    void process(const dtMeshTile*, dtPoly**, dtPolyRef* refs, int count) override {
        for (int i = 0; i < count; ++i) {
            float closest[3];
            if (dtStatusFailed(query_.closestPointOnPoly(refs[i], position_, closest, nullptr))) continue;
            const float distance = dtVdistSqr(position_, closest);
            if (distance < bestDistance) {
                bestDistance = distance;
                bestRef = refs[i];
                dtVcopy(best, closest);
            }
        }
    }

    // Stays 0, Detour's null reference, when no candidate was accepted.
    dtPolyRef bestRef = 0;
    float best[3] = {0, 0, 0};
    float bestDistance = std::numeric_limits<float>::max();

private:
    const dtNavMeshQuery& query_;
    // Borrowed, not copied: the array must outlive the search.
    const float* position_;
};

}  // namespace

// ---- the library side ----

NavMesh::Impl::Impl() { filter.setIncludeFlags(0xffff); }

NavMesh::Impl::~Impl() {
    // The query refers to the mesh, so it goes first.
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(mesh);
}

// Returns 0 and leaves `nearest` untouched when nothing is found. The box only selects polygons
// that overlap it; the nearest point on such a polygon may lie outside the box.
dtPolyRef NavMesh::Impl::FindNearest(const Vector3& position, const Vector3& halfExtents, Vector3& nearest) const {
    if (mesh == nullptr || polygonCount == 0 || !IsFinite(position) || !IsFinite(halfExtents)) return 0;
    const DtPoint center = ToDt(position);
    const DtPoint extents = ToDt(halfExtents);
    NearestPolygon search(*query, center.data());
    query->queryPolygons(center.data(), extents.data(), &filter, &search);
    if (search.bestRef != 0) nearest = FromDt(search.best);
    return search.bestRef;
}

// Half extents, reaching equally far both ways. With the default settings the sides are max(0.5 *
// 4, 0.5 * 2) = 2 m and the height is 2 m.
Vector3 NavMesh::Impl::PlacementExtents() const {
    const float beside = std::max(settings.cellSize * kPlacementCells, settings.agentRadius * 2.0f);
    return {beside, settings.agentHeight, beside};
}

dtPolyRef NavMesh::Impl::Place(const Vector3& position, Vector3& onMesh) const {
    return FindNearest(position, PlacementExtents(), onMesh);
}

dtPolyRef NavMesh::Impl::FindNearestAnywhere(const Vector3& position, Vector3& nearest) const {
    if (!IsFinite(position) || polygonCount == 0) return 0;
    // Wide enough to hold the whole mesh from anywhere inside its box.
    const Vector3 far = glm::abs(position - bounds.center) + bounds.size * 0.5f + Vector3(1.0f);
    Vector3 extents = PlacementExtents();
    while (true) {
        if (dtPolyRef ref = FindNearest(position, extents, nearest)) return ref;
        if (extents.x >= far.x && extents.y >= far.y && extents.z >= far.z) return 0;
        // Growth stops at `far` on each axis. From 2 m with `far` at 50 m the sides go 2, 8, 32,
        // 50. The inner max keeps an axis that already exceeds `far` from shrinking.
        extents = glm::min(extents * kWideningFactor, glm::max(far, extents));
    }
}

// Leaves the chain in `polygons` and returns its length, or 0 on failure, when `reached` is not
// set. `startRef` must be the polygon that holds `start`.
int NavMesh::Impl::FindPolygons(dtPolyRef startRef, const Vector3& start, const Vector3& target, Vector3& reached,
                                bool& complete) const {
    Vector3 end = target;
    dtPolyRef endRef = Place(target, end);
    bool targetOnMesh = endRef != 0;
    if (!targetOnMesh) endRef = FindNearestAnywhere(target, end);
    polygons.resize(kMaxPathPolygons);
    int count = 0;
    const DtPoint startPoint = ToDt(start);
    DtPoint endPoint = ToDt(end);
    const dtStatus status = query->findPath(startRef, endRef, startPoint.data(), endPoint.data(), &filter,
                                            polygons.data(), &count, kMaxPathPolygons);
    if (dtStatusFailed(status) || count == 0) {
        complete = false;
        return 0;
    }
    // Detour also reports success for a chain that ends early, so the last polygon is checked too.
    // A target that had to be moved onto the mesh from afar is never complete.
    complete = targetOnMesh && !dtStatusDetail(status, DT_PARTIAL_RESULT) && polygons[count - 1] == endRef;
    if (polygons[count - 1] != endRef) {
        // The search stopped short: head for the point of its last polygon nearest to the target.
        float closest[3];
        if (dtStatusSucceed(query->closestPointOnPoly(polygons[count - 1], endPoint.data(), closest, nullptr))) {
            dtVcopy(endPoint.data(), closest);
        }
    }
    reached = FromDt(endPoint.data());
    return count;
}

// ---- queries ----

NavMesh::NavMesh(std::unique_ptr<Impl> impl, const NavMeshSettings& settings)
    : impl_(std::move(impl)), settings_(settings) {}

NavMesh::~NavMesh() = default;

bool NavMesh::SamplePosition(const Vector3& source, NavMeshHit& hit, float maxDistance) const {
    hit = {};
    // Written as a negation so that NaN is rejected as well; zero is allowed.
    if (!(maxDistance >= 0.0f) || !std::isfinite(maxDistance)) return false;
    Vector3 nearest{};
    if (impl_->FindNearest(source, Vector3(maxDistance), nearest) == 0) return false;
    const float distance = Distance(source, nearest);
    // The search box reaches further at its corners than the radius: with 1 m, a point offset by
    // 0.9 on both x and z is about 1.27 m away and is refused here.
    if (distance > maxDistance) return false;
    hit.position = nearest;
    hit.distance = distance;
    hit.hit = true;
    return true;
}

bool NavMesh::CalculatePath(const Vector3& from, const Vector3& to, NavMeshPath& path) const {
    path.Clear();
    Vector3 start{};
    const dtPolyRef startRef = impl_->Place(from, start);
    if (startRef == 0 || !IsFinite(to)) return false;
    Vector3 reached{};
    bool complete = false;
    const int count = impl_->FindPolygons(startRef, start, to, reached, complete);
    if (count == 0) return false;

    auto& buffer = impl_->straightPath;
    // Three floats for each corner.
    buffer.resize(static_cast<std::size_t>(Impl::kMaxPathPolygons) * 3);
    int corners = 0;
    const DtPoint startPoint = ToDt(start);
    const DtPoint endPoint = ToDt(reached);
    const dtStatus status =
        impl_->query->findStraightPath(startPoint.data(), endPoint.data(), impl_->polygons.data(), count, buffer.data(),
                                       nullptr, nullptr, &corners, Impl::kMaxPathPolygons);
    if (dtStatusFailed(status) || corners == 0) return false;
    for (int i = 0; i < corners; ++i) path.corners_.push_back(FromDt(&buffer[static_cast<std::size_t>(i) * 3]));
    // A corner list cut off by the full buffer ends before the goal, so it counts as partial even
    // if the polygon chain was complete.
    path.status_ = complete && !dtStatusDetail(status, DT_BUFFER_TOO_SMALL) ? NavMeshPathStatus::Complete
                                                                            : NavMeshPathStatus::Partial;
    return true;
}

bool NavMesh::Raycast(const Vector3& from, const Vector3& to, NavMeshHit& hit) const {
    hit = {};
    Vector3 start{};
    const dtPolyRef startRef = impl_->Place(from, start);
    if (startRef == 0 || !IsFinite(to)) {
        hit = {from, Vec3::Zero, 0.0f, true};
        return true;
    }
    const DtPoint startPoint = ToDt(start);
    const DtPoint endPoint = ToDt(to);
    float t = 0.0f;
    float normal[3] = {0, 0, 0};
    int visited = 0;
    const dtStatus status = impl_->query->raycast(startRef, startPoint.data(), endPoint.data(), &impl_->filter, &t,
                                                  normal, nullptr, &visited, 0);
    if (dtStatusFailed(status)) {
        hit = {start, Vec3::Zero, 0.0f, true};
        return true;
    }
    // Detour sets t to the largest float when no border is met; otherwise t is the fraction of the
    // line covered.
    if (t > 1.0f) return false;  // the line got through
    // The ray runs in the ground plane; the stop takes the height of the surface there.
    Vector3 stop = start + (to - start) * t;
    Vector3 onMesh{};
    // The interpolated height can be far from the ground. Halfway to a target 10 m higher it is 5
    // m up: with 2 m of agent height, a surface at 4 m is found and used, while one out of reach
    // leaves the start's height.
    stop.y = impl_->Place(stop, onMesh) != 0 ? onMesh.y : start.y;
    hit = {stop, FromDt(normal), Distance(start, stop), true};
    return true;
}

Bounds NavMesh::GetBounds() const { return impl_->bounds; }
int NavMesh::TileCount() const { return impl_->tileCount; }
int NavMesh::PolygonCount() const { return impl_->polygonCount; }

}  // namespace skarveld
