// Baking: the geometry is cut into square tiles, each tile is voxelised and turned into polygons on its own
// worker thread, and the tiles are joined into one mesh in a fixed order so that a bake always gives the
// same mesh.

#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>

#include "platform/navigation/nav_mesh.h"
#include "platform/navigation/nav_mesh_impl.h"
#include "platform/system/log.h"

namespace skarveld {

namespace {

constexpr int kMaxWorkers = 4;              // threads that bake tiles at once
constexpr int kVerticesPerPolygon = 6;      // the most the path library takes
// With 32-bit references Detour keeps at least 10 bits for a tile's salt and refuses to initialise
// otherwise, which leaves 22 for tile and polygon.
constexpr int kPolygonReferenceBits = 22;   // tile and polygon ids share these bits of a reference
constexpr float kDetailSampleCells = 6.0f;  // cells between height samples of the detail mesh
constexpr float kDetailErrorCells = 1.0f;   // cell heights the detail mesh may stray from the ground
constexpr unsigned short kWalkableFlag = 1;
constexpr int kMaxTiles = 1 << 10;     // leaves 12 bits, 4096 polygons, to each tile
constexpr float kMinCellSize = 0.05f;  // m; finer cells would take far too long to bake

/// Passes the library's build errors on to the game's log.
class BuildContext final : public rcContext {
public:
    // Logging stays on while the timers are off. Each tile makes its own context, so the threads
    // share none.
    BuildContext() : rcContext(true) { enableTimer(false); }

private:
    void doLog(const rcLogCategory category, const char* message, const int length) override {
        // Warnings and progress messages are dropped. This runs on whichever thread bakes the
        // tile, so messages of several tiles can arrive at once.
        if (category == RC_LOG_ERROR) Log::Error("navigation bake: {}", std::string_view(message, length));
    }
};

// Square tiles laid out in x and z from the low corner of the geometry. A tile's index is row *
// columns + column, and tileWidth is tileCells times the cell size.
struct TileGrid {
    Vector3 origin{};
    float tileWidth = 0.0f;  // m
    int columns = 0;
    int rows = 0;
    int tileCells = 0;
};

// One finished tile in Detour's own format; null data means the tile has no ground or failed.
// Nothing frees it automatically: it is either handed to the mesh or released with dtFree.
struct TileData {
    unsigned char* data = nullptr;
    int size = 0;
};

NavMeshSettings Sanitized(NavMeshSettings s) {
    auto positive = [](float& value, float least, float fallback, const char* name) {
        // The finite test is needed besides the range test, because a comparison with NaN is false
        // and would let it through.
        if (!std::isfinite(value) || value < least) {
            Log::Error("navigation bake: {} {} is out of range; {} is used", name, value, fallback);
            value = fallback;
        }
    };
    const NavMeshSettings defaults;
    positive(s.cellSize, kMinCellSize, defaults.cellSize, "cell size");
    positive(s.cellHeight, kMinCellSize * 0.5f, defaults.cellHeight, "cell height");
    positive(s.agentRadius, 0.0f, defaults.agentRadius, "agent radius");
    // The lower limit is the cell height as corrected above, so the cell height has to be checked
    // first.
    positive(s.agentHeight, s.cellHeight, defaults.agentHeight, "agent height");
    positive(s.stepHeight, 0.0f, defaults.stepHeight, "step height");
    positive(s.maxEdgeLength, 0.0f, defaults.maxEdgeLength, "edge length");
    positive(s.maxSimplificationError, 0.0f, defaults.maxSimplificationError, "simplification error");
    positive(s.minRegionSize, 0.0f, defaults.minRegionSize, "region size");
    if (!std::isfinite(s.maxSlope)) s.maxSlope = defaults.maxSlope;
    // Out of range slopes are clamped without a message: 120 becomes 90.
    s.maxSlope = Mathf::Clamp(s.maxSlope, 0.0f, 90.0f);
    if (s.tileSize < 16) s.tileSize = 16;
    return s;
}

/// Tiles enough to cover the geometry, grown in size when there would be more than a reference can tell apart.
TileGrid MakeGrid(const Bounds& bounds, const NavMeshSettings& settings) {
    TileGrid grid;
    grid.origin = bounds.Min();
    grid.tileCells = settings.tileSize;
    // Doubling the tile's cells halves the count along each axis. With 64 cells of 0.25 m a tile
    // is 16 m, and 1000 x 1000 m needs 63 * 63 = 3969 tiles; at 128 cells it is 32 m, and 32 * 32
    // = 1024 just fits.
    while (true) {
        grid.tileWidth = static_cast<float>(grid.tileCells) * settings.cellSize;
        // At least one column, as geometry without extent in x would otherwise give none.
        grid.columns = std::max(1, static_cast<int>(std::ceil(bounds.size.x / grid.tileWidth)));
        grid.rows = std::max(1, static_cast<int>(std::ceil(bounds.size.z / grid.tileWidth)));
        if (grid.columns * grid.rows <= kMaxTiles) return grid;
        grid.tileCells *= 2;
    }
}

// The fewest bits that can number `count` things: 1 gives 0, 5 gives 3 and 1024 gives 10.
int BitsFor(int count) {
    int bits = 0;
    while ((1 << bits) < count) ++bits;
    return bits;
}

/// Lists, for each tile, the triangles whose box reaches into it (with the tile's border).
std::vector<std::vector<int>> SortIntoTiles(const NavMeshGeometry& geometry, const TileGrid& grid, float border) {
    std::vector<std::vector<int>> tiles(static_cast<std::size_t>(grid.columns * grid.rows));
    const auto& v = geometry.Vertices();
    const auto& idx = geometry.Indices();
    // Triangles are visited in index order, so every tile's list is ascending and the same on each
    // run.
    for (int t = 0; t < geometry.TriangleCount(); ++t) {
        const std::size_t corners = static_cast<std::size_t>(t) * 3;
        float minX = v[static_cast<std::size_t>(idx[corners]) * 3], maxX = minX;
        float minZ = v[static_cast<std::size_t>(idx[corners]) * 3 + 2], maxZ = minZ;
        for (std::size_t k = 1; k < 3; ++k) {
            const std::size_t at = static_cast<std::size_t>(idx[corners + k]) * 3;
            minX = std::min(minX, v[at]);
            maxX = std::max(maxX, v[at]);
            minZ = std::min(minZ, v[at + 2]);
            maxZ = std::max(maxZ, v[at + 2]);
        }
        // Clamping keeps the outer edges inside the grid. With two 32 m columns, x = 64 m from the
        // origin gives column 2 and is put in column 1; a border reaching below the origin gives
        // -1 and becomes 0.
        auto column = [&](float x) {
            return Mathf::Clamp(static_cast<int>(std::floor((x - grid.origin.x) / grid.tileWidth)), 0,
                                grid.columns - 1);
        };
        auto row = [&](float z) {
            return Mathf::Clamp(static_cast<int>(std::floor((z - grid.origin.z) / grid.tileWidth)), 0, grid.rows - 1);
        };
        // Widening the triangle's box by the border has the same effect as widening every tile.
        // With 16 m tiles and a 1.5 m border, a triangle from x = 17 to 20 reaches back to 15.5
        // and is listed in columns 0 and 1.
        for (int r = row(minZ - border); r <= row(maxZ + border); ++r) {
            for (int c = column(minX - border); c <= column(maxX + border); ++c) {
                tiles[static_cast<std::size_t>(r) * static_cast<std::size_t>(grid.columns) +
                      static_cast<std::size_t>(c)]
                    .push_back(t);
            }
        }
    }
    return tiles;
}

/// Owns the intermediate results of one tile and frees them however the tile ends.
struct TileScratch {
    // Each stage is built from the ones before it: solid spans, the open space above them, region
    // outlines, polygons and their height detail.
    rcHeightfield* solid = rcAllocHeightfield();
    rcCompactHeightfield* compact = rcAllocCompactHeightfield();
    rcContourSet* contours = rcAllocContourSet();
    rcPolyMesh* polygons = rcAllocPolyMesh();
    rcPolyMeshDetail* detail = rcAllocPolyMeshDetail();
    ~TileScratch() {
        rcFreeHeightField(solid);
        rcFreeCompactHeightfield(compact);
        rcFreeContourSet(contours);
        rcFreePolyMesh(polygons);
        rcFreePolyMeshDetail(detail);
    }
};

// Turns the triangles of one tile into Detour data, or returns null data when there is no ground
// or a step fails. It reads the shared input and writes only to its own locals, which is what lets
// several threads run it at once.
TileData BakeTile(const NavMeshGeometry& geometry, const std::vector<int>& triangles, const NavMeshSettings& s,
                  const TileGrid& grid, const Bounds& bounds, int column, int row) {
    if (triangles.empty()) return {};
    BuildContext context;
    rcConfig config{};
    config.cs = s.cellSize;
    config.ch = s.cellHeight;
    config.walkableSlopeAngle = s.maxSlope;
    // Rounding goes against the agent, so that cells never promise more room than there is. With
    // 0.3 m cell heights and 0.2 m cells, a height of 2 m becomes 7 cells, a step of 0.4 m becomes
    // 1 and a radius of 0.5 m becomes 3.
    config.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
    config.walkableClimb = static_cast<int>(std::floor(s.stepHeight / s.cellHeight));
    config.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
    config.maxEdgeLen = static_cast<int>(s.maxEdgeLength / s.cellSize);
    config.maxSimplificationError = s.maxSimplificationError;
    // The setting is the side of a square in cells, so 8 means regions under 64 cells are dropped.
    config.minRegionArea = static_cast<int>(s.minRegionSize * s.minRegionSize);
    config.mergeRegionArea = 20 * 20;
    config.maxVertsPerPoly = kVerticesPerPolygon;
    config.tileSize = grid.tileCells;
    // The margin lets erosion and the filters at the tile's edge see the neighbours' ground.
    // Without it each tile would shrink away from its own edge and leave gaps. A radius of 3 cells
    // gives a border of 6, so a 64-cell tile is voxelised as 76 cells.
    config.borderSize = config.walkableRadius + 3;
    config.width = config.height = grid.tileCells + config.borderSize * 2;
    config.detailSampleDist = s.cellSize * kDetailSampleCells;
    config.detailSampleMaxError = s.cellHeight * kDetailErrorCells;
    const float border = static_cast<float>(config.borderSize) * s.cellSize;
    config.bmin[0] = grid.origin.x + static_cast<float>(column) * grid.tileWidth - border;
    // Every tile spans the full height of the geometry, so heights are counted from one base and
    // edges of neighbouring tiles meet.
    config.bmin[1] = bounds.Min().y;
    config.bmin[2] = grid.origin.z + static_cast<float>(row) * grid.tileWidth - border;
    config.bmax[0] = grid.origin.x + static_cast<float>(column + 1) * grid.tileWidth + border;
    config.bmax[1] = bounds.Max().y;
    config.bmax[2] = grid.origin.z + static_cast<float>(row + 1) * grid.tileWidth + border;

    TileScratch scratch;
    if (!rcCreateHeightfield(&context, *scratch.solid, config.width, config.height, config.bmin, config.bmax, config.cs,
                             config.ch))
        return {};

    // Walkable triangles count only where they are flat enough; winding is free, as a triangle facing down
    // is the same ground.
    const float minUp = std::cos(s.maxSlope * Mathf::Deg2Rad);
    const auto& v = geometry.Vertices();
    const auto& idx = geometry.Indices();
    std::vector<int> ground;
    std::vector<unsigned char> groundAreas;
    std::vector<int> solid;
    // Obstacles are set aside for the fill below; the rest goes straight to the ground lists.
    for (int t : triangles) {
        const std::size_t i = static_cast<std::size_t>(t) * 3;
        if (geometry.Areas()[static_cast<std::size_t>(t)] == NavArea::Obstacle) {
            solid.insert(solid.end(), {idx[i], idx[i + 1], idx[i + 2]});
            continue;
        }
        auto at = [&](std::size_t k) {
            const std::size_t p = static_cast<std::size_t>(idx[i + k]) * 3;
            return Vector3{v[p], v[p + 1], v[p + 2]};
        };
        const Vector3 normal = Normalized(Cross(at(1) - at(0), at(2) - at(0)));
        // A triangle without area has no usable normal and counts as not flat. At a 45 degree
        // limit minUp is 0.707: a 30 degree ramp has 0.866 and passes, a 60 degree one has 0.5 and
        // does not. The small slack keeps ramps right at the limit.
        const bool flat = Magnitude(normal) > 0.0f && std::fabs(normal.y) >= minUp - 1e-4f;
        // Steep triangles are rasterised too, as unwalkable, so that they still take up space and
        // limit the headroom beneath them.
        ground.insert(ground.end(), {idx[i], idx[i + 1], idx[i + 2]});
        groundAreas.push_back(flat ? RC_WALKABLE_AREA : RC_NULL_AREA);
    }
    const int vertexCount = static_cast<int>(v.size() / 3);
    if (!rcRasterizeTriangles(&context, v.data(), vertexCount, ground.data(), groundAreas.data(),
                              static_cast<int>(groundAreas.size()), *scratch.solid, config.walkableClimb))
        return {};
    // Obstacles are closed shapes and solid all through: in each column everything between their lowest and
    // highest surface is filled, after the ground, so that the fill wins over the ground it stands on.
    if (!solid.empty()) {
        // Same size, origin and cell sizes as the ground field, so a column and its span heights
        // mean the same in both.
        rcHeightfield* shapes = rcAllocHeightfield();
        const std::vector<unsigned char> none(solid.size() / 3, RC_NULL_AREA);
        bool ok = rcCreateHeightfield(&context, *shapes, config.width, config.height, config.bmin, config.bmax,
                                      config.cs, config.ch) &&
                  rcRasterizeTriangles(&context, v.data(), vertexCount, solid.data(), none.data(),
                                       static_cast<int>(none.size()), *shapes, config.walkableClimb);
        for (int z = 0; ok && z < config.height; ++z) {
            for (int x = 0; x < config.width; ++x) {
                const rcSpan* span = shapes->spans[x + z * config.width];
                if (span == nullptr) continue;
                // The whole column is reduced to one span. A hollow box with a floor at 0-1 and a
                // lid at 9-10 becomes 0-10; a gap between two obstacles stacked in one column is
                // closed as well.
                unsigned short lowest = static_cast<unsigned short>(span->smin);
                unsigned short highest = static_cast<unsigned short>(span->smax);
                for (; span != nullptr; span = span->next) {
                    lowest = std::min(lowest, static_cast<unsigned short>(span->smin));
                    highest = std::max(highest, static_cast<unsigned short>(span->smax));
                }
                ok = rcAddSpan(&context, *scratch.solid, x, z, lowest, highest, RC_NULL_AREA, config.walkableClimb);
                // This leaves only the inner loop; the `ok` in the outer condition ends the rest.
                if (!ok) break;
            }
        }
        // Freed before the result is looked at, because TileScratch does not own this field.
        rcFreeHeightField(shapes);
        if (!ok) return {};
    }

    // The order matters. First, low unwalkable spans within a climb of the walkable span below
    // them, such as kerbs, are made walkable; the ledge and headroom filters then take away spans
    // that drop off too far or lack clearance.
    rcFilterLowHangingWalkableObstacles(&context, config.walkableClimb, *scratch.solid);
    rcFilterLedgeSpans(&context, config.walkableHeight, config.walkableClimb, *scratch.solid);
    rcFilterWalkableLowHeightSpans(&context, config.walkableHeight, *scratch.solid);
    if (!rcBuildCompactHeightfield(&context, config.walkableHeight, config.walkableClimb, *scratch.solid,
                                   *scratch.compact))
        return {};
    // Ground within an agent's radius of an edge is removed, so that paths can treat the agent as
    // a point.
    if (!rcErodeWalkableArea(&context, config.walkableRadius, *scratch.compact)) return {};
    // The regions are grown from this distance field, so it has to be built first.
    if (!rcBuildDistanceField(&context, *scratch.compact)) return {};
    if (!rcBuildRegions(&context, *scratch.compact, config.borderSize, config.minRegionArea, config.mergeRegionArea))
        return {};
    if (!rcBuildContours(&context, *scratch.compact, config.maxSimplificationError, config.maxEdgeLen,
                         *scratch.contours))
        return {};
    // A tile without walkable ground is an ordinary result and is not logged.
    if (scratch.contours->nconts == 0) return {};
    if (!rcBuildPolyMesh(&context, *scratch.contours, config.maxVertsPerPoly, *scratch.polygons)) return {};
    if (!rcBuildPolyMeshDetail(&context, *scratch.polygons, *scratch.compact, config.detailSampleDist,
                               config.detailSampleMaxError, *scratch.detail))
        return {};
    rcPolyMesh& mesh = *scratch.polygons;
    if (mesh.npolys == 0) return {};
    // A polygon with no flag is turned down by Detour's default filter.
    for (int i = 0; i < mesh.npolys; ++i) mesh.flags[i] = mesh.areas[i] == RC_WALKABLE_AREA ? kWalkableFlag : 0;

    dtNavMeshCreateParams params{};
    params.verts = mesh.verts;
    params.vertCount = mesh.nverts;
    params.polys = mesh.polys;
    params.polyAreas = mesh.areas;
    params.polyFlags = mesh.flags;
    params.polyCount = mesh.npolys;
    params.nvp = mesh.nvp;
    params.detailMeshes = scratch.detail->meshes;
    params.detailVerts = scratch.detail->verts;
    params.detailVertsCount = scratch.detail->nverts;
    params.detailTris = scratch.detail->tris;
    params.detailTriCount = scratch.detail->ntris;
    // These three are in metres, unlike the cell counts in config.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.stepHeight;
    params.tileX = column;
    // Detour's tile y runs along the world's z axis.
    params.tileY = row;
    params.tileLayer = 0;
    // The polygon mesh's box is used instead of config's, because Recast has already taken the
    // border off it.
    rcVcopy(params.bmin, mesh.bmin);
    rcVcopy(params.bmax, mesh.bmax);
    params.cs = config.cs;
    params.ch = config.ch;
    params.buildBvTree = true;
    TileData tile;
    if (!dtCreateNavMeshData(&params, &tile.data, &tile.size)) {
        Log::Error("navigation bake: tile {},{} has more vertices than a tile can hold", column, row);
        return {};
    }
    return tile;
}

}  // namespace

// Cleans the settings, sorts triangles into tiles, bakes them in parallel and joins the results on
// the calling thread. The result is never null: empty geometry or a failed set-up gives a mesh
// object without tiles, and a failing tile only leaves a hole.
std::unique_ptr<NavMesh> NavMesh::Bake(const NavMeshGeometry& geometry, const NavMeshSettings& requested) {
    const NavMeshSettings settings = Sanitized(requested);
    auto impl = std::make_unique<Impl>();
    impl->settings = settings;
    impl->query = dtAllocNavMeshQuery();
    if (geometry.Empty()) return std::unique_ptr<NavMesh>(new NavMesh(std::move(impl), settings));

    // A little room above the highest point, so that a ceiling at the top still leaves clearance.
    Bounds bounds = geometry.GetBounds();
    bounds.Encapsulate(bounds.Max() + Vector3(0.0f, settings.agentHeight, 0.0f));
    const TileGrid grid = MakeGrid(bounds, settings);
    const int tileCount = grid.columns * grid.rows;
    // Must match borderSize * cellSize in BakeTile; a smaller value would leave triangles of the
    // margin out of a tile's list.
    const float border = (std::ceil(settings.agentRadius / settings.cellSize) + 3.0f) * settings.cellSize;
    const auto tileTriangles = SortIntoTiles(geometry, grid, border);

    // Sized once before the threads start. Each tile has its own slot, so the writes need no lock.
    std::vector<TileData> tiles(static_cast<std::size_t>(tileCount));
    std::atomic<int> next{0};
    auto work = [&] {
        // The atomic counter gives each index to exactly one thread. With 5 columns, index 13 is
        // column 3, row 2, the same numbering SortIntoTiles uses.
        for (int i = next++; i < tileCount; i = next++) {
            tiles[static_cast<std::size_t>(i)] = BakeTile(geometry, tileTriangles[static_cast<std::size_t>(i)],
                                                          settings, grid, bounds, i % grid.columns, i / grid.columns);
        }
    };
    // hardware_concurrency may return 0 when it cannot tell, hence the lower limit. The calling
    // thread is one of the workers, so the loop below starts one fewer.
    const int workers = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, kMaxWorkers);
    {
        // The jthreads join when this block ends, which guarantees that every tile is finished
        // before any is read below.
        std::vector<std::jthread> threads;
        for (int w = 1; w < std::min(workers, tileCount); ++w) threads.emplace_back(work);
        work();
    }

    const int tileBits = BitsFor(tileCount);
    dtNavMeshParams params{};
    // Reads three floats from x onwards, so it relies on x, y and z lying next to each other.
    rcVcopy(params.orig, &grid.origin.x);
    params.tileWidth = grid.tileWidth;
    params.tileHeight = grid.tileWidth;
    params.maxTiles = 1 << tileBits;
    // Few tiles leave more polygons to each: 1024 tiles take 10 bits and leave 4096, while 20
    // tiles take 5 and would leave 17 bits, capped at 16, or 65536.
    params.maxPolys = 1 << std::min(kPolygonReferenceBits - tileBits, 16);
    impl->mesh = dtAllocNavMesh();
    if (dtStatusFailed(impl->mesh->init(&params))) {
        Log::Error("navigation bake: the mesh could not be set up for {} tiles", tileCount);
        // No tile has been handed over yet, so all are released here; dtFree ignores null.
        for (TileData& tile : tiles) dtFree(tile.data);
        return std::unique_ptr<NavMesh>(new NavMesh(std::move(impl), settings));
    }
    for (TileData& tile : tiles) {
        if (tile.data == nullptr) continue;
        // The block begins with its header. A polygon index above the limit would run into the
        // tile bits of a reference.
        if (reinterpret_cast<const dtMeshHeader*>(tile.data)->polyCount > params.maxPolys) {
            Log::Error("navigation bake: a tile has more than {} polygons and is left out", params.maxPolys);
            dtFree(tile.data);
            continue;
        }
        const unsigned char* data = tile.data;
        // On success the flag makes the mesh own the block and free it later; on failure it is
        // still ours to free.
        const dtStatus status = impl->mesh->addTile(tile.data, tile.size, DT_TILE_FREE_DATA, 0, nullptr);
        if (dtStatusFailed(status)) {
            dtFree(tile.data);
            Log::Error("navigation bake: a tile could not join the mesh");
            continue;
        }
        impl->polygonCount += reinterpret_cast<const dtMeshHeader*>(data)->polyCount;
        ++impl->tileCount;
    }
    impl->query->init(impl->mesh, Impl::kMaxSearchNodes);
    impl->bounds = bounds;
    return std::unique_ptr<NavMesh>(new NavMesh(std::move(impl), settings));
}

}  // namespace skarveld
