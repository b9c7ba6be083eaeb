/*
 * Builds the city from a road plan in one go: drawn meshes, collision meshes, lamps, signs,
 * waypoints and the navigation surface. The Builder sorts drawn geometry by chunk and material
 * through MeshAt, and collision by chunk and kind through SolidAt. Order matters: Roads fills the
 * grid that TryClaim checks, the garage, park and drift yard claim ground before Buildings does,
 * and Bake comes last because it needs the finished lamp list and hands the parts over to the
 * city's chunks.
 */
#include "content/city/city_model.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <random>
#include <tuple>

#include "content/city/city_textures.h"
#include "content/city/mesh_builder.h"

namespace skarveld {

namespace {
constexpr float kRoadStep = 4.0f;        // m between cross-sections, dense enough for lamp pools
// Markings lie flat over the asphalt at height 0; without the lift the two would share a plane and
// flicker.
constexpr float kMarkingLift = 0.03f;    // m above the asphalt
constexpr float kPlateHeight = -0.06f;   // m, district ground just under the road
// Ground is layered: asphalt at 0, district plates at -0.06 and open land at -0.15. Where they
// overlap the higher one shows, and no two of them share a plane.
constexpr float kIslandHeight = -0.15f;  // m, open land
constexpr float kLampSpacing = 44.0f;    // m between lamps on one side
constexpr float kLampHeight = 7.5f;      // m
constexpr float kLampRange = 17.0f;      // m
constexpr float kRoadCull = 700.0f;      // m
constexpr float kDetailCull = 220.0f;    // m, markings, kerbs and lamps
constexpr float kBuildingCull = 900.0f;  // m
constexpr float kTowerCull = 0.0f;       // towers make the skyline from anywhere
constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kKerbLead = 0.25f;      // m of a kerb's collision slope that lies on the road side
constexpr float kVergeRun = 0.6f;       // m over which a sidewalk's outer edge slopes down to the ground
constexpr float kSolidCell = 25.0f;     // m, ground plates are split so that each chunk holds its share
constexpr float kRailingHeight = 1.1f;  // m

Color Rgb(int r, int g, int b) {
    return Color::Bytes(static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b));
}

std::shared_ptr<Material> MakeMaterial(Shader shader, const char* name, const Color& color,
                                       std::shared_ptr<Texture> texture = nullptr, float smoothness = 0.0f) {
    auto m = std::make_shared<Material>(shader, name);
    m->SetMainColor(color);
    if (texture) m->SetTexture("_MainTex", std::move(texture));
    m->SetFloat("_Smoothness", smoothness);
    return m;
}

/// A centre line resampled between two distances, with the direction at each point.
struct Slice {
    std::vector<Vector2> points, directions;
    std::vector<float> distances;
};

float LineLength(const std::vector<Vector2>& line) {
    float length = 0;
    for (std::size_t i = 1; i < line.size(); ++i) length += glm::length(line[i] - line[i - 1]);
    return length;
}

// Walks the line, taking each segment's length off the distance until the rest falls inside one.
// On segments of 10 m and 20 m, a distance of 15 ends 5 m into the second. Distances before the
// start or past the end give the first or last point. The line must hold at least one point, since
// front() is read when there is no segment.
Vector2 Along(const std::vector<Vector2>& line, float distance, Vector2& direction) {
    for (std::size_t i = 1; i < line.size(); ++i) {
        const float segment = glm::length(line[i] - line[i - 1]);
        if (distance <= segment || i + 1 == line.size()) {
            // Two equal points have no direction, so a fixed one stands in for a division by zero.
            direction = segment > 0 ? (line[i] - line[i - 1]) / segment : Vector2{0, 1};
            return line[i - 1] + direction * std::clamp(distance, 0.0f, segment);
        }
        distance -= segment;
    }
    direction = {0, 1};
    return line.front();
}

// Samples the line from one distance to the other, both ends included. An empty range gives an
// empty slice, which the loops over pairs of points pass over without drawing.
Slice Cut(const std::vector<Vector2>& line, float from, float to, float step = kRoadStep) {
    Slice slice;
    if (to <= from) return slice;
    // Rounding up keeps the spacing at or under the step: 10 m at a step of 4 m gives three pieces
    // of 3.33 m.
    const int samples = std::max(1, static_cast<int>(std::ceil((to - from) / step)));
    for (int s = 0; s <= samples; ++s) {
        const float d = from + (to - from) * static_cast<float>(s) / samples;
        Vector2 direction;
        slice.points.push_back(Along(line, d, direction));
        slice.directions.push_back(direction);
        slice.distances.push_back(d);
    }
    return slice;
}

// A quarter turn clockwise seen from above: heading {0, 1} gives {1, 0}. The length is kept, so a
// unit direction gives a unit offset.
Vector2 RightOf(const Vector2& direction) { return {direction.y, -direction.x}; }

float SegmentDistance(const Vector2& p, const Vector2& a, const Vector2& b) {
    const Vector2 ab = b - a;
    // Clamping t keeps the nearest point between a and b. When both are the same point, t is 0 and
    // the distance to that point comes out.
    const float t = glm::dot(ab, ab) > 0 ? std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f) : 0.0f;
    return glm::length(p - (a + ab * t));
}

const char* const kShopWords[] = {"NOODLES", "KARAOKE", "HOTEL",  "BAR",   "ARCADE",   "24H",   "RAMEN",
                                  "DINER",   "CLUB",    "TATTOO", "CAFE",  "PHARMACY", "SUSHI", "GARAGE",
                                  "MOTEL",   "DANCE",   "VINYL",  "PIZZA", "LAUNDRY",  "CINEMA"};
}  // namespace

// Holds the working data needed while the city is put together, and writes the results straight
// into the city. It lives just for the length of the CityModel constructor.
struct CityModel::Builder {
    CityModel& city;
    const RoadPlan& plan;
    // The fixed seed repeats the same sequence on each run. How the distributions turn it into
    // numbers is left to the standard library, so another library can lay out another city from
    // the same plan.
    std::mt19937 rng{20240917u};

    struct Materials {
        std::shared_ptr<Material> asphalt, marking, amber, kerb, sidewalk, pavement, harbourGround, drift, grass,
            island, rock, gravel, sea, sky, roof, oldRoof, pole, lampHead, streak, magenta, cyan, amberNeon, red,
            trackBed, steel, container, warehouse, foliage, trunk, ramp, pitch, pitchLine, showroom, railing;
        std::vector<std::shared_ptr<Material>> towers, midrise, oldTown;
    } m;

    // Orders the parts by chunk and then by material. A material is told apart by its address, so
    // two with equal settings still make two parts.
    struct PartKey {
        int cx, cz;
        const Material* material;
        bool operator<(const PartKey& o) const { return std::tie(cx, cz, material) < std::tie(o.cx, o.cz, o.material); }
    };
    struct Acc {
        Chunk::Part part;
        // Set for surfaces whose vertices Bake lights from the lamps nearby.
        bool baked = false;
    };
    std::map<PartKey, Acc> parts;
    // Keeps an index into the city's solids, not a pointer, so it stays right while that list
    // grows.
    std::map<std::tuple<int, int, int>, std::size_t> solidIndex;

    // Clearance checks: road segments in a coarse grid, and ground taken by buildings in a fine one.
    static constexpr float kHashCell = 50.0f;      // m
    static constexpr float kOccupancyCell = 3.0f;  // m
    struct RoadSegment {
        Vector2 a, b;
        // Half the road plus its sidewalk, measured from the centre line.
        float clearance;
    };
    // Segments are filed under the cell of their first point alone, which is why Clear also looks
    // into the neighbouring cells.
    std::map<std::pair<int, int>, std::vector<RoadSegment>> roadHash;
    std::vector<bool> occupied;
    int occupancySide = 0;

    /// Each junction's radius, asked for by every footprint sample; the plan works it out over all roads.
    std::vector<float> junctionRadii;

    // The plan is a reference into the city, so the city's own copy has to be in place before a
    // Builder is made.
    Builder(CityModel& city) : city(city), plan(city.plan_) {
        for (std::size_t n = 0; n < plan.nodes.size(); ++n)
            junctionRadii.push_back(plan.JunctionRadius(static_cast<int>(n)));
    }

    // Floor, not a plain cast, because a cast rounds toward zero: positions just either side of 0
    // would then fall into one chunk of double width.
    static int ChunkOf(float v) { return static_cast<int>(std::floor(v / kChunkSize)); }

    // Finds or starts the mesh for one material in one chunk. The cull distance and the baked flag
    // are taken from the first call for that pair; later calls with other values don't change
    // them. The mesh is held by a shared pointer, so the reference stays good while more parts are
    // added.
    Mesh& MeshAt(const Vector2& where, const std::shared_ptr<Material>& material, float cull, bool baked = false) {
        Acc& acc = parts[{ChunkOf(where.x), ChunkOf(where.y), material.get()}];
        if (!acc.part.mesh) {
            acc.part.mesh = std::make_shared<Mesh>();
            acc.part.material = material;
            acc.part.cullDistance = cull;
            acc.part.name = material->name;
            acc.baked = baked;
        }
        return *acc.part.mesh;
    }

    // The current size of the list is offered as the index and kept only when the key is new,
    // which is just when a solid is appended at that place.
    Mesh& SolidAt(const Vector2& where, SolidKind kind) {
        auto [it, added] =
            solidIndex.try_emplace({ChunkOf(where.x), ChunkOf(where.y), static_cast<int>(kind)}, city.solids_.size());
        if (added) {
            // The middle of the chunk: chunk 2 is centred at 2.5 chunk sizes, chunk -1 at -0.5.
            const Vector2 centre{(ChunkOf(where.x) + 0.5f) * kChunkSize, (ChunkOf(where.y) + 0.5f) * kChunkSize};
            city.solids_.push_back({centre, kind, std::make_shared<Mesh>()});
        }
        return *city.solids_[it->second].mesh;
    }

    static void SurfaceQuad(Mesh& mesh, const Vector3 (&corners)[4]) {
        MeshBuilder(mesh).Quad(corners, Vec3::Up, {{0, 0}, {0, 0}, {0, 0}, {0, 0}});
    }

    /// One cross-section step of a ribbon between two lateral offsets (right positive) and two heights.
    static void SurfaceStep(Mesh& mesh, const Slice& s, std::size_t i, float left, float right, float yLeft,
                            float yRight) {
        // Each end is offset along its own right-hand direction. The next step starts from the
        // same two corners, so a bend leaves no gap between steps.
        const Vector2 r0 = RightOf(s.directions[i]), r1 = RightOf(s.directions[i + 1]);
        SurfaceQuad(mesh, {At(s.points[i] + r0 * left, yLeft), At(s.points[i] + r0 * right, yRight),
                           At(s.points[i + 1] + r1 * right, yRight), At(s.points[i + 1] + r1 * left, yLeft)});
    }

    void SolidRibbon(const Slice& s, float left, float right, float yLeft, float yRight,
                     SolidKind kind = SolidKind::Ground) {
        // Filed step by step under the step's midpoint, so a long road is shared out over the
        // chunks it crosses.
        for (std::size_t i = 0; i + 1 < s.points.size(); ++i)
            SurfaceStep(SolidAt((s.points[i] + s.points[i + 1]) * 0.5f, kind), s, i, left, right, yLeft, yRight);
    }

    void SolidBox(SolidKind kind, const Vector3& base, const Vector3& size, float yaw) {
        MeshBuilder(SolidAt({base.x, base.z}, kind)).Box(base, size, yaw, Color::White());
    }

    /// A road's collision cross-section: asphalt, a kerb slope up to each sidewalk and a slope down
    /// from its outer edge, so that no edge a wheel meets is a step.
    void RoadSolid(const Slice& body, float half, float outer) {
        // The slope begins kKerbLead inside the road's edge and ends beyond it, kKerbRun wide in
        // all. On a 10 m road the flat asphalt stops 4.75 m from the centre line.
        const float inner = half - kKerbLead, top = half + (kKerbRun - kKerbLead);
        SolidRibbon(body, -inner, inner, 0, 0);
        for (float side : {-1.0f, 1.0f}) {
            SolidRibbon(body, side * inner, side * top, 0, kKerbHeight);
            SolidRibbon(body, side * top, side * outer, kKerbHeight, kKerbHeight);
            // The outer slope ends at the height of the district plates, so a wheel can leave the
            // sidewalk onto them without meeting a step.
            SolidRibbon(body, side * outer, side * (outer + kVergeRun), kKerbHeight, kPlateHeight);
        }
    }

    /// A flat rectangle of ground cut into cells, each in the chunk that holds it.
    void SolidPlate(const Vector2& min, const Vector2& max, float y) {
        // The last cell is cut short at the edge: 60 m becomes 25, 25 and 10. The 0.1 m of slack
        // stops rounding in the running sum from adding a sliver of a cell.
        for (float x = min.x; x < max.x - 0.1f; x += kSolidCell)
            for (float z = min.y; z < max.y - 0.1f; z += kSolidCell) {
                const float x1 = std::min(x + kSolidCell, max.x), z1 = std::min(z + kSolidCell, max.y);
                SurfaceQuad(SolidAt({(x + x1) * 0.5f, (z + z1) * 0.5f}, SolidKind::Ground),
                            {Vector3{x, y, z}, Vector3{x1, y, z}, Vector3{x1, y, z1}, Vector3{x, y, z1}});
            }
    }

    // Runs before geometry is made. MeshAt keys on a material's address, so these single shared
    // copies are what lets the pieces of a chunk merge into a few meshes.
    void MakeMaterials() {
        const auto grain = CityTextures::Grain(1, 0.35f, false);
        const auto slabs = CityTextures::Grain(2, 0.25f, true);
        m.asphalt = MakeMaterial(Shader::Lit, "Wet asphalt", Rgb(46, 48, 58), grain, 0.65f);
        m.marking = MakeMaterial(Shader::Unlit, "Lane marking", Rgb(150, 150, 146));
        m.amber = MakeMaterial(Shader::Unlit, "Centre line", Rgb(170, 120, 30));
        m.kerb = MakeMaterial(Shader::Lit, "Kerb", Rgb(120, 120, 124), grain, 0.3f);
        m.sidewalk = MakeMaterial(Shader::Lit, "Sidewalk", Rgb(88, 88, 96), slabs, 0.55f);
        m.pavement = MakeMaterial(Shader::Lit, "Pavement", Rgb(62, 62, 70), slabs, 0.5f);
        m.harbourGround = MakeMaterial(Shader::Lit, "Quay concrete", Rgb(70, 68, 66), slabs, 0.45f);
        m.drift = MakeMaterial(Shader::Lit, "Drift yard", Rgb(48, 48, 56), grain, 0.7f);
        m.grass = MakeMaterial(Shader::Lit, "Grass", Rgb(22, 48, 26), grain, 0.2f);
        m.island = MakeMaterial(Shader::Lit, "Open land", Rgb(20, 34, 24), grain, 0.15f);
        m.rock = MakeMaterial(Shader::Lit, "Shore rock", Rgb(40, 40, 46), grain, 0.3f);
        m.gravel = MakeMaterial(Shader::Lit, "Gravel", Rgb(60, 56, 52), grain, 0.1f);
        m.sea = MakeMaterial(Shader::Lit, "Sea", Rgb(4, 10, 24), nullptr, 0.55f);
        // Blended, so it writes no depth: drawn behind everything else, it shows only where nothing stands.
        m.sky = MakeMaterial(Shader::Transparent, "Night sky", Color::White());
        m.roof = MakeMaterial(Shader::Unlit, "Roof", Rgb(16, 17, 24));
        m.oldRoof = MakeMaterial(Shader::Unlit, "Tiled roof", Rgb(58, 26, 22));
        m.pole = MakeMaterial(Shader::Lit, "Lamp pole", Rgb(40, 42, 48), nullptr, 0.5f);
        m.lampHead = MakeMaterial(Shader::Unlit, "Lamp", Color{1.0f, 0.86f, 0.6f, 1});
        m.streak =
            MakeMaterial(Shader::Additive, "Lamp reflection", Color{0.5f, 0.34f, 0.16f, 1}, CityTextures::SoftSpot());
        m.magenta = MakeMaterial(Shader::Additive, "Neon magenta", Color{1.0f, 0.2f, 0.8f, 1});
        m.cyan = MakeMaterial(Shader::Additive, "Neon cyan", Color{0.2f, 0.95f, 1.0f, 1});
        m.amberNeon = MakeMaterial(Shader::Additive, "Neon amber", Color{1.0f, 0.65f, 0.15f, 1});
        m.red = MakeMaterial(Shader::Unlit, "Beacon", Color{1.0f, 0.15f, 0.1f, 1});
        m.trackBed = MakeMaterial(Shader::Lit, "Track bed", Rgb(150, 150, 150), CityTextures::TrackBed(), 0.1f);
        m.steel = MakeMaterial(Shader::Lit, "Steel", Rgb(150, 150, 160), nullptr, 0.8f);
        m.container = MakeMaterial(Shader::Lit, "Container", Color::White(), CityTextures::Corrugated(), 0.4f);
        m.warehouse = MakeMaterial(Shader::Lit, "Shed", Rgb(90, 100, 110), CityTextures::Corrugated(), 0.3f);
        m.foliage = MakeMaterial(Shader::Lit, "Foliage", Rgb(60, 120, 64), grain, 0.1f);
        m.trunk = MakeMaterial(Shader::Lit, "Trunk", Rgb(60, 44, 32));
        m.ramp = MakeMaterial(Shader::Lit, "Ramp", Color::White(), CityTextures::Stripes(), 0.3f);
        m.pitch = MakeMaterial(Shader::Lit, "Pitch", Rgb(40, 96, 44), CityTextures::MownGrass(), 0.2f);
        m.pitchLine = MakeMaterial(Shader::Unlit, "Pitch line", Rgb(190, 190, 190));
        m.showroom = MakeMaterial(Shader::Unlit, "Showroom glass", Color{0.75f, 0.95f, 1.0f, 1});
        m.railing = MakeMaterial(Shader::Lit, "Railing", Rgb(110, 112, 120), nullptr, 0.4f);
        // Three variants of each facade. Building chooses among them with Pick(3), and Railway
        // takes fixed ones, so the count here and those uses must change together.
        for (int i = 0; i < 3; ++i) {
            const Color lit[] = {Color{0.75f, 0.85f, 1.0f, 1}, Color{1.0f, 0.85f, 0.6f, 1},
                                 Color{0.6f, 1.0f, 0.95f, 1}};
            const Color wall[] = {Rgb(26, 30, 44), Rgb(34, 30, 34), Rgb(22, 34, 40)};
            m.towers.push_back(MakeMaterial(Shader::Unlit, "Tower facade", Color::White(),
                                            CityTextures::Facade(10u + i, 8, 8, wall[i], lit[i], 0.42f)));
            m.midrise.push_back(
                MakeMaterial(Shader::Unlit, "Office facade", Color::White(),
                             CityTextures::Facade(20u + i, 6, 6, Rgb(40, 38, 44), lit[(i + 1) % 3], 0.5f)));
            m.oldTown.push_back(MakeMaterial(
                Shader::Unlit, "Old town facade", Color::White(),
                CityTextures::Facade(30u + i, 4, 4, Rgb(70 + 10 * i, 52, 40), Color{1.0f, 0.78f, 0.45f, 1}, 0.55f)));
        }
    }

    // Draws advance one shared generator. Adding, removing or reordering a call therefore changes
    // what is drawn after it, and with that the look of the city.
    float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); }
    // Gives 0 to count - 1, so the result can index a list of that size; count must be at least 1.
    int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(rng); }

    // Both Roads and Buildings use this width, which keeps the building line in step with the
    // sidewalk as drawn.
    static float SidewalkWidth(const RoadPlan::Road& road) {
        if (road.kind == "avenue") return 4.5f;
        if (road.kind == "street") return 3.5f;
        if (road.kind == "lane") return 2.2f;
        return 2.0f;  // ring and highway: a verge
    }

    // ---- a ribbon along a slice: between two lateral offsets (right positive) and two heights ----
    void Ribbon(const Slice& s, float left, float right, float yLeft, float yRight,
                const std::shared_ptr<Material>& mat, float cull, bool baked, int across = 1, float vScale = 8.0f,
                const Color& color = Color::White()) {
        for (std::size_t i = 0; i + 1 < s.points.size(); ++i) {
            const Vector2 mid = (s.points[i] + s.points[i + 1]) * 0.5f;
            MeshBuilder b(MeshAt(mid, mat, cull, baked));
            const Vector2 r0 = RightOf(s.directions[i]), r1 = RightOf(s.directions[i + 1]);
            // The texture runs by distance along the road, not by step, so it carries on unbroken
            // from one step or chunk to the next. At the default scale it repeats after 8 m.
            const float v0 = s.distances[i] / vScale, v1 = s.distances[i + 1] / vScale;
            Vector3 normal = Vec3::Up;
            // Equal offsets make a standing strip, such as a kerb face, which needs a level normal
            // instead of an upward one. Its side depends on which of the two heights is greater.
            if (left == right) normal = {r0.x * (yRight > yLeft ? -1.f : 1.f), 0, r0.y * (yRight > yLeft ? -1.f : 1.f)};
            // Splitting the width adds vertices between the edges. Baked light is stored per
            // vertex, so the asphalt uses two strips to catch light along its middle as well.
            for (int k = 0; k < across; ++k) {
                const float t0 = static_cast<float>(k) / across, t1 = static_cast<float>(k + 1) / across;
                const float o0 = left + (right - left) * t0, o1 = left + (right - left) * t1;
                const float y0 = yLeft + (yRight - yLeft) * t0, y1 = yLeft + (yRight - yLeft) * t1;
                b.Quad({At(s.points[i] + r0 * o0, y0), At(s.points[i] + r0 * o1, y1), At(s.points[i + 1] + r1 * o1, y1),
                        At(s.points[i + 1] + r1 * o0, y0)},
                       normal, {{t0, v0}, {t1, v0}, {t1, v1}, {t0, v1}}, color);
            }
        }
    }

    void Dashes(const std::vector<Vector2>& line, float from, float to, float offset, float width, float dash,
                float gap, const std::shared_ptr<Material>& mat) {
        // A dash that wouldn't fit whole is left out. Over 20 m, dashes of 3 m with gaps of 6 m
        // start at 0 and 9; one at 18 would end at 21.
        for (float d = from; d + dash <= to; d += dash + gap)
            Ribbon(Cut(line, d, d + dash, dash), offset - width * 0.5f, offset + width * 0.5f, kMarkingLift,
                   kMarkingLift, mat, kDetailCull, false);
    }

    // Stands a pole at the foot, with an arm 1.6 m toward the road and a light box at its end. The
    // lamp added to the city's list is what lights the baked surfaces, so it has to be there
    // before Bake.
    void Lamp(const Vector2& foot, const Vector2& towardRoad) {
        const Vector2 head = foot + towardRoad * 1.6f;
        MeshBuilder pole(MeshAt(foot, m.pole, kDetailCull));
        pole.Box(At(foot, kKerbHeight), {0.22f, kLampHeight, 0.22f}, 0, Color::White(), {1, 1}, {0, 0}, false);
        // The arm is centred between foot and head and 1.7 m long, a little more than the 1.6 m it
        // spans, so it meets both.
        pole.Box(At((foot + head) * 0.5f, kLampHeight - 0.1f), {0.12f, 0.12f, 1.7f}, YawOf(towardRoad), Color::White());
        MeshBuilder light(MeshAt(foot, m.lampHead, kBuildingCull));
        light.Box(At(head, kLampHeight - 0.25f), {0.5f, 0.18f, 0.9f}, YawOf(towardRoad), Color::White());
        city.lamps_.push_back({.position = At(head, kLampHeight - 0.4f),
                               .color = Color{1.0f, 0.8f, 0.55f, 1},
                               .range = kLampRange,
                               .intensity = 4.0f});
    }

    /// The reflection of a lamp on the wet road: a long soft streak along the road under its head.
    void Streak(const Vector2& centre, const Vector2& along) {
        // The streak is 2.6 m wide and 18 m long, and lies at 0.04 m, just over the markings at
        // 0.03 m.
        const Vector2 side = RightOf(along) * 1.3f, length = along * 9.0f;
        MeshBuilder b(MeshAt(centre, m.streak, kDetailCull));
        b.Quad({At(centre - side - length, 0.04f), At(centre + side - length, 0.04f), At(centre + side + length, 0.04f),
                At(centre - side + length, 0.04f)},
               Vec3::Up, {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    }

    void Roads() {
        for (std::size_t index = 0; index < plan.roads.size(); ++index) {
            const RoadPlan::Road& road = plan.roads[index];
            std::vector<Vector2> line = plan.CentreLine(static_cast<int>(index), kRoadStep);
            if (line.size() < 2) continue;
            // Laid out over the whole centre line, junctions included, and stored under the road's
            // own index; Run has sized the list to match the plan.
            if (auto layout = LayOutWaypoints(line)) city.waypoints_[index] = *layout;
            const float length = LineLength(line);
            // The ends are cut back by the junctions' radii, since Junctions fills those discs. A
            // 100 m road between radii of 8 and 12 m is drawn from 8 to 88.
            const float start = plan.JunctionRadius(road.from), end = length - plan.JunctionRadius(road.to);
            // The two junctions already cover a road this short, so there is nothing left to draw
            // between them.
            if (end <= start) continue;
            const Slice body = Cut(line, start, end);
            const float half = road.width * 0.5f, walk = SidewalkWidth(road);
            // Fills the grid that Clear searches. This has to happen before buildings claim
            // ground, or they could stand on the road.
            for (std::size_t i = 0; i + 1 < body.points.size(); ++i)
                roadHash[{static_cast<int>(std::floor(body.points[i].x / kHashCell)),
                          static_cast<int>(std::floor(body.points[i].y / kHashCell))}]
                    .push_back({body.points[i], body.points[i + 1], half + walk});
            // Surface, kerbs and sidewalks, with railings and a deck edge where the road leaves the land.
            Ribbon(body, -half, half, 0, 0, m.asphalt, kRoadCull, true, 2, 8.0f);
            for (float side : {-1.0f, 1.0f}) {
                const float edge = side * half, outer = side * (half + walk);
                Ribbon(body, edge, edge, 0, kKerbHeight, m.kerb, kDetailCull, false);
                Ribbon(body, edge, outer, kKerbHeight, kKerbHeight, m.sidewalk, kRoadCull, true, 1, 4.0f);
            }
            RoadSolid(body, half, half + walk);
            Bridge(line, body, half + walk);
            Markings(road, line, start, end);
            // Lamps stand on both sidewalks, staggered, and throw a streak of light onto the asphalt.
            for (float side : {-1.0f, 1.0f}) {
                // The right side starts 8 m in and the left half a spacing later: 8, 52, 96
                // against 30, 74, 118. The last 6 m before a junction stay free.
                for (float d = start + (side > 0 ? 8.0f : 8.0f + kLampSpacing * 0.5f); d < end - 6.0f;
                     d += kLampSpacing) {
                    Vector2 dir;
                    const Vector2 p = Along(line, d, dir), right = RightOf(dir);
                    Lamp(p + right * side * (half + 0.6f), -right * side);
                    Streak(p + right * side * (half - 2.4f), dir);
                }
            }
            // The navigation surface follows the road's own strip.
            for (std::size_t i = 0; i + 1 < body.points.size(); ++i) {
                // Half the road's width to either side, so the strip covers the asphalt and leaves
                // the sidewalks out.
                const Vector2 r0 = RightOf(body.directions[i]) * half, r1 = RightOf(body.directions[i + 1]) * half;
                city.navigation_.AddQuad(At(body.points[i] - r0), At(body.points[i] + r0), At(body.points[i + 1] + r1),
                                         At(body.points[i + 1] - r1), NavArea::Walkable);
            }
        }
    }

    void Bridge(const std::vector<Vector2>& line, const Slice& body, float outer) {
        (void)line;
        for (std::size_t i = 0; i + 1 < body.points.size(); ++i) {
            const Vector2 mid = (body.points[i] + body.points[i + 1]) * 0.5f;
            // Decided step by step from the midpoint, so railings and deck begin within one step
            // of the coast.
            if (plan.OnLand(mid)) continue;
            const Vector2 r = RightOf(body.directions[i]);
            const float seg = glm::length(body.points[i + 1] - body.points[i]);
            MeshBuilder b(MeshAt(mid, m.railing, kRoadCull));
            for (float side : {-1.0f, 1.0f}) {
                const Vector3 foot = At(mid + r * side * (outer - 0.2f), kKerbHeight);
                // Slightly longer than the step, so neighbouring boxes overlap and leave no slit
                // between them.
                const Vector3 size{0.35f, kRailingHeight, seg + 0.05f};
                b.Box(foot, size, YawOf(body.directions[i]), Color::White());
                SolidBox(SolidKind::Wall, foot, size, YawOf(body.directions[i]));
            }
            // The deck's underside, and a pier every ten cross-sections.
            Ribbon(Cut({body.points[i], body.points[i + 1]}, 0, seg, seg), -outer, outer, -1.2f, -1.2f, m.kerb,
                   kRoadCull, false);
            // The pier's foot is 1 m under the sea and its height is chosen so that the sea level
            // cancels out: (kSeaLevel - 1) + (-kSeaLevel - 0.2) = -1.2, the deck's underside.
            if (i % 10 == 0)
                b.Box(At(mid, kSeaLevel - 1.0f), {outer * 1.2f, -kSeaLevel - 0.2f, 3.0f}, YawOf(body.directions[i]),
                      Color::White());
        }
    }

    void Markings(const RoadPlan::Road& road, const std::vector<Vector2>& line, float start, float end) {
        const float half = road.width * 0.5f;
        const bool crossings = road.kind == "avenue" || road.kind == "street" || road.kind == "lane";
        // A crossing is drawn where at least three road ends meet, so a mere bend or a dead end
        // gets none.
        const bool crossAtStart = crossings && plan.EndCount(road.from) >= 3;
        const bool crossAtEnd = crossings && plan.EndCount(road.to) >= 3;
        // Leaves room for the zebra, which covers 1.0 to 4.2 m from the junction's edge; the lines
        // then begin 1.3 m beyond it. Without a crossing they start after 0.5 m.
        const float from = start + (crossAtStart ? 5.5f : 0.5f), to = end - (crossAtEnd ? 5.5f : 0.5f);
        if (to <= from) return;
        const Slice body = Cut(line, from, to);
        for (float side : {-1.0f, 1.0f})
            Ribbon(body, side * (half - 0.55f) - 0.08f, side * (half - 0.55f) + 0.08f, kMarkingLift, kMarkingLift,
                   m.marking, kDetailCull, false);
        if (road.lanes == 2) {
            for (float side : {-1.0f, 1.0f}) {
                Ribbon(body, side * 0.22f - 0.07f, side * 0.22f + 0.07f, kMarkingLift, kMarkingLift, m.amber,
                       kDetailCull, false);
                Dashes(line, from, to, side * 4.6f, 0.15f, 3.0f, 6.0f, m.marking);
            }
        } else {
            Dashes(line, from, to, 0.0f, 0.15f, 3.0f, 5.0f, m.marking);
        }
        // Zebra crossings just outside each busy junction.
        auto zebra = [&](float d0) {
            // Bars 0.55 m wide with equal gaps, set across the road's width and running along it.
            // A 10 m road gets eight, the first starting at -3.8 m.
            for (float o = -half + 1.2f; o < half - 1.0f; o += 1.1f)
                Ribbon(Cut(line, d0, d0 + 3.2f, 3.2f), o, o + 0.55f, kMarkingLift, kMarkingLift, m.marking, kDetailCull,
                       false);
        };
        if (crossAtStart) zebra(start + 1.0f);
        if (crossAtEnd) zebra(end - 4.2f);
    }

    void Junctions() {
        constexpr int kRim = 24;
        for (std::size_t n = 0; n < plan.nodes.size(); ++n) {
            const Vector2 c = plan.nodes[n].position;
            // The extra 0.3 m laps over the straight ends of the roads, which would otherwise
            // leave thin gaps against the round disc.
            const float radius = plan.JunctionRadius(static_cast<int>(n)) + 0.3f;
            MeshBuilder b(MeshAt(c, m.asphalt, kRoadCull, true));
            const std::uint32_t centre = b.Vertex(At(c), Vec3::Up, c / 8.0f);
            // Two rings round the centre, because the baked light is stored per vertex: a fan from
            // the centre to the rim alone would show little of the lamps' pools.
            std::uint32_t inner[kRim], outer[kRim];
            for (int i = 0; i < kRim; ++i) {
                const float a = 2 * kPi * i / kRim;
                const Vector2 dir{std::cos(a), std::sin(a)};
                inner[i] = b.Vertex(At(c + dir * radius * 0.5f), Vec3::Up, (c + dir * radius * 0.5f) / 8.0f);
                outer[i] = b.Vertex(At(c + dir * radius), Vec3::Up, (c + dir * radius) / 8.0f);
            }
            MeshBuilder solid(SolidAt(c, SolidKind::Ground));
            // The solid mesh may already hold vertices of other surfaces, so indices are counted
            // from the hub. The rim has to be added straight after it, with nothing in between, to
            // take the numbers hub + 1 onward.
            const std::uint32_t hub = solid.Vertex(At(c), Vec3::Up, {0, 0});
            for (int i = 0; i < kRim; ++i) {
                const float a = 2 * kPi * i / kRim;
                solid.Vertex(At(c + Vector2{std::cos(a), std::sin(a)} * radius), Vec3::Up, {0, 0});
            }
            // The remainder joins the last rim point back to the first, closing the disc.
            for (int i = 0; i < kRim; ++i)
                solid.Triangle(hub, hub + 1 + static_cast<std::uint32_t>(i),
                               hub + 1 + static_cast<std::uint32_t>((i + 1) % kRim));
            for (int i = 0; i < kRim; ++i) {
                const int j = (i + 1) % kRim;
                b.Triangle(centre, inner[i], inner[j]);
                b.Triangle(inner[i], outer[i], outer[j]);
                b.Triangle(inner[i], outer[j], inner[j]);
                city.navigation_.AddTriangle(
                    At(c), At(c + (Vector2{std::cos(2 * kPi * i / kRim), std::sin(2 * kPi * i / kRim)}) * radius),
                    At(c + (Vector2{std::cos(2 * kPi * j / kRim), std::sin(2 * kPi * j / kRim)}) * radius),
                    NavArea::Walkable);
            }
        }
    }

    void Ground() {
        // Open land: a fan from the island's middle to its coast, and a rock shore down to the sea.
        Vector2 middle{0, 0};
        for (const Vector2& p : plan.coast) middle += p;
        // The average of the coast points; the max avoids a division by zero when there are none.
        // The fan drawn from here fits the coast as long as this middle can be joined to each
        // coast point in a straight line over land.
        middle /= static_cast<float>(std::max<std::size_t>(1, plan.coast.size()));
        for (std::size_t i = 0; i < plan.coast.size(); ++i) {
            // The last point is paired with the first, which closes the coast.
            const Vector2 a = plan.coast[i], b = plan.coast[(i + 1) % plan.coast.size()];
            const Vector2 mid = (a + b + middle) / 3.0f;
            MeshBuilder land(MeshAt(mid, m.island, kRoadCull));
            land.Triangle(land.Vertex(At(middle, kIslandHeight), Vec3::Up, middle / 20.0f),
                          land.Vertex(At(a, kIslandHeight), Vec3::Up, a / 20.0f),
                          land.Vertex(At(b, kIslandHeight), Vec3::Up, b / 20.0f));
            MeshBuilder shore(MeshAt((a + b) * 0.5f, m.rock, kRoadCull));
            const float len = glm::length(b - a);
            // The shore runs on to 1.5 m below the sea's surface, so no gap opens at the
            // waterline.
            shore.Quad({At(a, kIslandHeight), At(b, kIslandHeight), At(b, kSeaLevel - 1.5f), At(a, kSeaLevel - 1.5f)},
                       Vec3::Up, {{0, 0}, {len / 8, 0}, {len / 8, 0.5f}, {0, 0.5f}});
            MeshBuilder solid(SolidAt(mid, SolidKind::Ground));
            solid.Triangle(solid.Vertex(At(middle, kIslandHeight), Vec3::Up, {0, 0}),
                           solid.Vertex(At(a, kIslandHeight), Vec3::Up, {0, 0}),
                           solid.Vertex(At(b, kIslandHeight), Vec3::Up, {0, 0}));
            SurfaceQuad(SolidAt((a + b) * 0.5f, SolidKind::Ground),
                        {At(a, kIslandHeight), At(b, kIslandHeight), At(b, kSeaLevel - 1.5f), At(a, kSeaLevel - 1.5f)});
        }
        // District ground, in cells so that each chunk holds its own share.
        for (const RoadPlan::District& d : plan.districts) {
            // Lit grounds are cut finer so that their floodlights pool.
            const float kCell =
                d.style == DistrictStyle::Drift || d.style == DistrictStyle::Harbour ? 10.0f : 25.0f;  // m
            std::shared_ptr<Material> mat = m.pavement;
            if (d.style == DistrictStyle::Harbour) mat = m.harbourGround;
            if (d.style == DistrictStyle::Drift) mat = m.drift;
            if (d.style == DistrictStyle::Park) mat = m.grass;
            if (d.style == DistrictStyle::Rail) mat = m.gravel;
            // Passed on as the baked flag: drift and harbour ground take lamplight into their
            // vertices, the other grounds don't.
            const bool lit = d.style == DistrictStyle::Drift || d.style == DistrictStyle::Harbour;
            for (float x = d.min.x; x < d.max.x - 0.1f; x += kCell)
                for (float z = d.min.y; z < d.max.y - 0.1f; z += kCell) {
                    const float x1 = std::min(x + kCell, d.max.x), z1 = std::min(z + kCell, d.max.y);
                    MeshBuilder b(MeshAt({(x + x1) * 0.5f, (z + z1) * 0.5f}, mat, kRoadCull, lit));
                    // Texture coordinates come from the world position, so the pattern carries on
                    // across cells and chunks whatever the cell size.
                    b.Quad({Vector3{x, kPlateHeight, z}, Vector3{x1, kPlateHeight, z}, Vector3{x1, kPlateHeight, z1},
                            Vector3{x, kPlateHeight, z1}},
                           Vec3::Up, {{x / 8, z / 8}, {x1 / 8, z / 8}, {x1 / 8, z1 / 8}, {x / 8, z1 / 8}});
                }
            // Collision has its own 25 m cells, independent of the finer cut used for light.
            SolidPlate(d.min, d.max, kPlateHeight);
            if (d.style == DistrictStyle::Drift)
                city.navigation_.AddGround(d.min.x, d.min.y, d.max.x, d.max.y, kPlateHeight);
        }
    }

    // ---- buildings ----
    bool Clear(const Vector2& p) const {
        const int hx = static_cast<int>(std::floor(p.x / kHashCell)),
                  hz = static_cast<int>(std::floor(p.y / kHashCell));
        // A segment can start in one cell and reach into the next, and its clearance may cross a
        // border too, so the eight cells around are searched as well.
        for (int dx = -1; dx <= 1; ++dx)
            for (int dz = -1; dz <= 1; ++dz) {
                auto found = roadHash.find({hx + dx, hz + dz});
                if (found == roadHash.end()) continue;
                for (const RoadSegment& s : found->second)
                    if (SegmentDistance(p, s.a, s.b) < s.clearance + 1.0f) return false;
            }
        // Checks the whole list of junctions for each sample, which is why the radii are worked
        // out once beforehand.
        for (std::size_t n = 0; n < plan.nodes.size(); ++n)
            if (glm::length(p - plan.nodes[n].position) < junctionRadii[n] + 6.0f) return false;
        return true;
    }
    // Shifts by half the grid, so that negative positions get valid cells: at 3 m a cell, x = -4
    // falls in column half - 2. Outside the grid the answer is -1, which callers must test before
    // indexing.
    int OccupancyIndex(const Vector2& p) const {
        const int half = occupancySide / 2;
        const int x = static_cast<int>(std::floor(p.x / kOccupancyCell)) + half;
        const int z = static_cast<int>(std::floor(p.y / kOccupancyCell)) + half;
        if (x < 0 || z < 0 || x >= occupancySide || z >= occupancySide) return -1;
        return z * occupancySide + x;
    }
    /// Points over a footprint, a cell apart, with its corners.
    static std::vector<Vector2> Samples(const Vector2& centre, const Vector2& size, float yaw) {
        const Vector2 f = DirectionOf(yaw), r = RightOf(f);
        std::vector<Vector2> out;
        // Rounding up keeps neighbouring samples no more than a cell apart. A 12 m side gives five
        // points, at -6, -3, 0, 3 and 6 m from the centre.
        const int nx = std::max(1, static_cast<int>(std::ceil(size.x / kOccupancyCell)));
        const int nz = std::max(1, static_cast<int>(std::ceil(size.y / kOccupancyCell)));
        for (int i = 0; i <= nx; ++i)
            for (int j = 0; j <= nz; ++j)
                out.push_back(centre + r * (size.x * (static_cast<float>(i) / nx - 0.5f)) +
                              f * (size.y * (static_cast<float>(j) / nz - 0.5f)));
        return out;
    }
    // Takes the ground under a footprint if the whole of it is free, away from roads and on land.
    // The samples are tested first and marked in a second pass, so a refusal leaves the grid as it
    // was. A null district leaves out the district test.
    bool TryClaim(const Vector2& centre, const Vector2& size, float yaw, const RoadPlan::District* district) {
        const std::vector<Vector2> samples = Samples(centre, size, yaw);
        for (const Vector2& p : samples) {
            const int at = OccupancyIndex(p);
            // The index is tested first, because a point off the grid has no entry to read.
            if (at < 0 || occupied[static_cast<std::size_t>(at)] || !Clear(p) || !plan.OnLand(p)) return false;
            if (district && !district->Contains(p)) return false;
        }
        for (const Vector2& p : samples) occupied[static_cast<std::size_t>(OccupancyIndex(p))] = true;
        return true;
    }

    // Records a building and blocks it for both collision and navigation. It checks nothing
    // itself: the ground is claimed by the caller.
    void AddFootprint(const Vector2& centre, const Vector2& size, float yaw, float height) {
        city.buildings_.push_back({centre, size, yaw, height});
        // Starts at the plates and still ends at the given height, since the plate's negative
        // height is taken off the size.
        SolidBox(SolidKind::Wall, At(centre, kPlateHeight), {size.x, height - kPlateHeight, size.y}, yaw);
        const Vector2 f = DirectionOf(yaw) * (size.y * 0.5f), r = RightOf(DirectionOf(yaw)) * (size.x * 0.5f);
        Bounds box;
        box.center = At(centre, height * 0.5f);
        // The upright box round a turned rectangle. These are half extents, doubled below: a 12 by
        // 12 m footprint at 45 degrees reaches 8.49 m each way and gets a box 16.97 m wide.
        box.size = {std::abs(f.x) + std::abs(r.x), height, std::abs(f.y) + std::abs(r.y)};
        box.size.x *= 2, box.size.z *= 2;
        city.navigation_.AddBox(box);
    }

    void Sign(const Vector2& front, const Vector2& intoBuilding, float height, float width) {
        const int pick = Pick(3);
        const std::shared_ptr<Material>& mat = pick == 0 ? m.magenta : pick == 1 ? m.cyan : m.amberNeon;
        // Moves the frame 0.35 m out from the wall toward the road, so the tubes don't sink into
        // the facade.
        const Vector2 face = front - intoBuilding * 0.35f;
        const float yaw = YawOf(intoBuilding);
        MeshBuilder b(MeshAt(face, mat, kBuildingCull));
        const Vector2 r = RightOf(intoBuilding);
        // A neon frame of four tubes.
        b.Box(At(face, height), {width, 0.12f, 0.12f}, yaw, Color::White());
        // The lower and upper tubes are 1.6 m apart and 0.12 m thick, hence uprights of 1.72 m.
        b.Box(At(face, height + 1.6f), {width, 0.12f, 0.12f}, yaw, Color::White());
        b.Box(At(face + r * (width * 0.5f), height), {0.12f, 1.72f, 0.12f}, yaw, Color::White());
        b.Box(At(face - r * (width * 0.5f), height), {0.12f, 1.72f, 0.12f}, yaw, Color::White());
        // In the same order as the tube materials above, so one pick gives frame and lettering
        // matching colours.
        const Color colors[] = {Color{1.0f, 0.3f, 0.85f, 1}, Color{0.3f, 0.95f, 1.0f, 1}, Color{1.0f, 0.7f, 0.2f, 1}};
        city.signs_.push_back({At(face - intoBuilding * 0.05f, height + 0.8f), yaw,
                               kShopWords[Pick(static_cast<int>(std::size(kShopWords)))], colors[pick], 1.1f});
    }

    // Walks both sides of each road, leaving out rings and highways. At each place it takes sizes
    // to suit the district and tries to claim the lot; a success moves on by the frontage and a
    // gap, a refusal by 3 m with newly drawn sizes.
    void Buildings() {
        for (std::size_t index = 0; index < plan.roads.size(); ++index) {
            const RoadPlan::Road& road = plan.roads[index];
            if (road.kind == "ring" || road.kind == "highway") continue;
            const std::vector<Vector2> line = plan.CentreLine(static_cast<int>(index), kRoadStep);
            if (line.size() < 2) continue;
            // Must stay greater than the distance Clear asks for, or a lot would be refused by its
            // own road. On a 10 m street the setback is 5 + 3.5 + 1.5 = 10 m, and Clear wants 9.5.
            const float length = LineLength(line), setback = road.width * 0.5f + SidewalkWidth(road) + 1.5f;
            for (float side : {-1.0f, 1.0f}) {
                float d = plan.JunctionRadius(road.from) + 4.0f;
                while (d < length - plan.JunctionRadius(road.to) - 6.0f) {
                    Vector2 dir;
                    const Vector2 p = Along(line, d, dir);
                    // Looked up 8 m behind the building line, where the building would stand, and
                    // not at the road, which may run along a district's border.
                    const RoadPlan::District* district = plan.DistrictAt(p + RightOf(dir) * side * (setback + 8));
                    float frontage = 12, depth = 12, height = 10;
                    const DistrictStyle style = district ? district->style : DistrictStyle::Suburb;
                    switch (style) {
                        case DistrictStyle::Towers:
                            frontage = Uniform(24, 40), depth = Uniform(24, 40);
                            height = Uniform(45, district->name == "Downtown" ? 175.f : 110.f);
                            break;
                        case DistrictStyle::Midrise:
                            frontage = Uniform(18, 30), depth = Uniform(16, 26), height = Uniform(16, 40);
                            break;
                        case DistrictStyle::OldTown:
                            frontage = Uniform(9, 15), depth = Uniform(10, 14), height = Uniform(8, 15);
                            break;
                        case DistrictStyle::Harbour:
                            frontage = Uniform(36, 60), depth = Uniform(22, 30), height = Uniform(9, 13);
                            break;
                        // Continues the while loop, so other styles, and places outside the
                        // districts, stay unbuilt and are passed in steps of 20 m.
                        default: d += 20; continue;
                    }
                    const Vector2 into = RightOf(dir) * side;
                    // This call sets dir anew, so the yaw below follows the road at the middle of
                    // the frontage, which seats a building better on a bend.
                    const Vector2 centre = Along(line, d + frontage * 0.5f, dir) + into * (setback + depth * 0.5f);
                    const float yaw = YawOf(dir);
                    if (TryClaim(centre, {frontage, depth}, yaw, district)) {
                        Building(style, centre, {frontage, depth}, yaw, height, into);
                        d += frontage + (style == DistrictStyle::OldTown ? 0.5f : Uniform(3, 9));
                    } else {
                        d += 3;
                    }
                }
            }
        }
    }

    void Building(DistrictStyle style, const Vector2& centre, const Vector2& size, float yaw, float height,
                  const Vector2& into) {
        AddFootprint(centre, size, yaw, height);
        const Vector3 base = At(centre, kPlateHeight);
        const float tint = Uniform(0.8f, 1.1f);
        const Color shade{tint, tint, tint, 1};
        // The middle of the wall that faces the road; signs and shed lights hang from it.
        const Vector2 front = centre - into * (size.y * 0.5f);
        if (style == DistrictStyle::Towers || style == DistrictStyle::Midrise) {
            const bool tower = style == DistrictStyle::Towers;
            const auto& set = tower ? m.towers : m.midrise;
            const Vector2 tile = tower ? Vector2{24.0f, 28.8f} : Vector2{18.0f, 21.0f};
            // Shifts the facade by whole eighths of its texture, so that neighbours with the same
            // material don't show the same pattern of windows.
            const Vector2 offset{static_cast<float>(Pick(8)) / 8.0f, static_cast<float>(Pick(8)) / 8.0f};
            MeshBuilder walls(
                MeshAt(centre, set[static_cast<std::size_t>(Pick(3))], tower ? kTowerCull : kBuildingCull));
            // Boxes are drawn with the window side across the footprint: size.x runs along the road.
            walls.Box(base, {size.x, height, size.y}, yaw, shade, tile, offset, false);
            MeshBuilder roof(MeshAt(centre, m.roof, tower ? kTowerCull : kBuildingCull));
            // The slab starts 1 cm below the top of the walls, so no slit shows between them.
            roof.Box(base + Vector3{0, height - 0.01f, 0}, {size.x, 0.6f, size.y}, yaw, Color::White());
            // Towers over 80 m carry a narrower crown, 60% of the footprint, with a red beacon on
            // top. The crown is drawn into the same walls mesh, with the same tile and offset.
            if (tower && height > 80) {
                const Vector3 crownBase = base + Vector3{0, height, 0};
                const Vector3 crown{size.x * 0.6f, Uniform(6, 16), size.y * 0.6f};
                walls.Box(crownBase, crown, yaw, shade, tile, offset, false);
                roof.Box(crownBase + Vector3{0, crown.y, 0}, {crown.x, 0.5f, crown.z}, yaw, Color::White());
                MeshBuilder beacon(MeshAt(centre, m.red, kTowerCull));
                beacon.Box(crownBase + Vector3{0, crown.y + 0.5f, 0}, {0.8f, 0.8f, 0.8f}, 0, Color::White());
            }
            // About 40% of towers and half of the midrise buildings get a sign, never wider than 9
            // m.
            if (Uniform(0, 1) < (tower ? 0.4f : 0.5f)) Sign(front, into, 4.5f, std::min(size.x * 0.6f, 9.0f));
        } else if (style == DistrictStyle::OldTown) {
            const Vector2 offset{static_cast<float>(Pick(4)) / 4.0f, 0};
            MeshBuilder walls(MeshAt(centre, m.oldTown[static_cast<std::size_t>(Pick(3))], kBuildingCull));
            walls.Box(base, {size.x, height, size.y}, yaw, shade, {12.0f, 12.0f}, offset, false);
            MeshBuilder roof(MeshAt(centre, m.oldRoof, kBuildingCull));
            roof.RidgeRoof(base, {size.x, height, size.y}, yaw + 90.0f, Uniform(2.5f, 4.5f), shade);
            if (Uniform(0, 1) < 0.3f) Sign(front, into, 3.2f, std::min(size.x * 0.7f, 6.0f));
        } else {
            // Harbour sheds end up here, as Buildings sends no style beyond the four it has sizes
            // for.
            MeshBuilder shed(MeshAt(centre, m.warehouse, kBuildingCull));
            shed.Box(base, {size.x, height, size.y}, yaw, shade, {4, 4});
            MeshBuilder light(MeshAt(centre, m.lampHead, kBuildingCull));
            light.Box(At(front - into * 0.2f, 5.5f), {size.x * 0.5f, 0.3f, 0.3f}, yaw, Color::White());
        }
    }

    void ContainerYard(const RoadPlan::District& d) {
        const Color paints[] = {Rgb(150, 40, 30),  Rgb(30, 70, 140),   Rgb(40, 110, 60),
                                Rgb(190, 110, 30), Rgb(170, 170, 170), Rgb(160, 140, 30)};
        for (float z = d.min.y + 10; z < d.max.y - 10; z += 16)
            for (float x = d.min.x + 10; x < d.max.x - 10; x += 14) {
                const Vector2 c{x, z};
                // Buildings has run by now, so containers fill what the sheds left free. The claim
                // is a little larger than the container, which keeps a gap round it.
                if (!TryClaim(c, {12.6f, 3.0f}, 90, &d)) continue;
                const int stack = 1 + Pick(3);
                MeshBuilder b(MeshAt(c, m.container, kBuildingCull));
                for (int level = 0; level < stack; ++level)
                    b.Box(At(c, kPlateHeight + level * 2.6f), {12.2f, 2.55f, 2.45f}, 90,
                          paints[static_cast<std::size_t>(Pick(6))], {1.2f, 2.6f});
                // Levels are 2.6 m apart, so a stack of three is blocked up to 7.8 m as one
                // footprint.
                AddFootprint(c, {12.2f, 2.45f}, 90, stack * 2.6f);
            }
        // Gantry cranes along the quay, lit by their own floodlights.
        for (int i = 0; i < 3; ++i) {
            const Vector2 c{d.min.x + 70 + 120 * i, d.min.y + 35};
            MeshBuilder b(MeshAt(c, m.steel, kTowerCull));
            const Color amber = Rgb(200, 140, 40);
            for (float sx : {-9.0f, 9.0f})
                for (float sz : {-6.0f, 6.0f}) {
                    b.Box(At(c + Vector2{sx, sz}, 0), {1.2f, 32, 1.2f}, 0, amber);
                    // The legs alone are solid, so a car can drive through under the beam 32 m up.
                    SolidBox(SolidKind::Wall, At(c + Vector2{sx, sz}, 0), {1.2f, 32, 1.2f}, 0);
                }
            b.Box(At(c, 32), {2.0f, 2.5f, 60.0f}, 0, amber);
            b.Box(At(c + Vector2{0, -18}, 34.5f), {3.0f, 3.0f, 5.0f}, 0, amber);
            MeshBuilder beacon(MeshAt(c, m.red, kTowerCull));
            beacon.Box(At(c + Vector2{0, 30}, 34.5f), {0.8f, 0.8f, 0.8f}, 0, Color::White());
            city.lamps_.push_back({At(c, 28), Color{1.0f, 0.85f, 0.6f, 1}, 45.0f, 1.0f});
        }
    }

    void Park(const RoadPlan::District& d) {
        if (plan.pitch) {
            const RoadPlan::Place& p = *plan.pitch;
            const Vector2 f = DirectionOf(p.yaw), r = RightOf(f);
            const Vector2 half{34.0f, 52.5f};  // a 68 m by 105 m pitch
            // Claims the pitch and 5 m round it, so that trees and buildings stay off. The pitch
            // is drawn whatever the answer.
            TryClaim(p.position, {half.x * 2 + 10, half.y * 2 + 10}, p.yaw, nullptr);
            MeshBuilder turf(MeshAt(p.position, m.pitch, kRoadCull, true));
            // The turf lies at -0.04 m, above the park's plate at -0.06 and below its lines at
            // -0.02.
            auto corner = [&](float x, float z) { return At(p.position + r * x + f * z, -0.04f); };
            turf.Quad({corner(-half.x - 4, -half.y - 4), corner(half.x + 4, -half.y - 4),
                       corner(half.x + 4, half.y + 4), corner(-half.x - 4, half.y + 4)},
                      Vec3::Up, {{0, 0}, {4.7f, 0}, {4.7f, 7}, {0, 7}});
            MeshBuilder lines(MeshAt(p.position, m.pitchLine, kDetailCull));
            // Takes points in the pitch's own frame, x across and y along, and turns them by its
            // yaw. The two points must differ, since the stripe's direction comes from their
            // difference.
            auto stripe = [&](const Vector2& a, const Vector2& b) {
                const Vector2 wa = p.position + r * a.x + f * a.y, wb = p.position + r * b.x + f * b.y;
                const Vector2 dir = Normalized(wb - wa), side = RightOf(dir) * 0.06f;
                lines.Quad({At(wa - side, -0.02f), At(wa + side, -0.02f), At(wb + side, -0.02f), At(wb - side, -0.02f)},
                           Vec3::Up, {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
            };
            stripe({-half.x, -half.y}, {half.x, -half.y});
            stripe({half.x, -half.y}, {half.x, half.y});
            stripe({half.x, half.y}, {-half.x, half.y});
            stripe({-half.x, half.y}, {-half.x, -half.y});
            stripe({-half.x, 0}, {half.x, 0});
            // The penalty areas, 40.3 m wide and 16.5 m deep; end mirrors the same three stripes
            // to the other goal.
            for (float end : {-1.0f, 1.0f}) {
                stripe({-20.15f, end * half.y}, {-20.15f, end * (half.y - 16.5f)});
                stripe({20.15f, end * half.y}, {20.15f, end * (half.y - 16.5f)});
                stripe({-20.15f, end * (half.y - 16.5f)}, {20.15f, end * (half.y - 16.5f)});
            }
            // The centre circle of radius 9.15 m, drawn as 32 straight pieces.
            for (int i = 0; i < 32; ++i) {
                const float a0 = 2 * kPi * i / 32, a1 = 2 * kPi * (i + 1) / 32;
                stripe({9.15f * std::cos(a0), 9.15f * std::sin(a0)}, {9.15f * std::cos(a1), 9.15f * std::sin(a1)});
            }
            for (float sx : {-1.0f, 1.0f})
                for (float sz : {-1.0f, 1.0f}) {
                    // Masts stand 8 m outside the touchlines. Their lamps are set 10 m back toward
                    // the pitch, so the light is centred 2 m inside the line.
                    const Vector2 mast = p.position + r * (sx * (half.x + 8)) + f * (sz * (half.y - 10));
                    MeshBuilder pole(MeshAt(mast, m.pole, kBuildingCull));
                    pole.Box(At(mast), {0.5f, 22, 0.5f}, 0, Color::White());
                    SolidBox(SolidKind::Wall, At(mast), {0.6f, 22, 0.6f}, 0);
                    MeshBuilder head(MeshAt(mast, m.lampHead, kBuildingCull));
                    head.Box(At(mast, 22), {3.0f, 1.2f, 0.6f}, p.yaw, Color::White());
                    city.lamps_.push_back({At(mast - r * (sx * 10.0f), 20), Color{0.85f, 0.9f, 1.0f, 1}, 60.0f, 2.5f});
                }
        }
        for (float z = d.min.y + 12; z < d.max.y - 8; z += 18)
            for (float x = d.min.x + 12; x < d.max.x - 8; x += 18) {
                // Up to 4 m of shift each way hides the 18 m grid. Trees that land on the pitch, a
                // road or the edge of the park are dropped by the claim.
                const Vector2 c{x + Uniform(-4, 4), z + Uniform(-4, 4)};
                if (!TryClaim(c, {4, 4}, 0, &d)) continue;
                const float h = Uniform(5, 9);
                MeshBuilder trunk(MeshAt(c, m.trunk, kDetailCull));
                trunk.Box(At(c, kPlateHeight), {0.4f, h * 0.5f, 0.4f}, 0, Color::White(), {1, 1}, {0, 0}, false);
                SolidBox(SolidKind::Wall, At(c, kPlateHeight), {0.5f, h * 0.5f, 0.5f}, 0);  // cars stop at a trunk
                const float g = Uniform(0.7f, 1.2f);
                MeshBuilder crown(MeshAt(c, m.foliage, kBuildingCull));
                // The crown starts at 0.45 of the height and the trunk ends at 0.5, so they
                // overlap. An 8 m tree has a 4 m trunk and a crown from 3.6 to 8 m.
                crown.Box(At(c, kPlateHeight + h * 0.45f), {h * 0.4f, h * 0.55f, h * 0.4f}, Uniform(0, 90),
                          Color{g * 0.9f, g, g * 0.9f, 1});
            }
    }

    void DriftYard(const RoadPlan::District& d) {
        for (const RoadPlan::Ramp& ramp : plan.ramps) {
            const Vector2 f = DirectionOf(ramp.place.yaw), r = RightOf(f) * 4.0f;
            // The ramp rises along its yaw: back is the low end at plate level, top the high end
            // with the drop.
            const Vector2 back = ramp.place.position - f * (ramp.length * 0.5f),
                          top = ramp.place.position + f * (ramp.length * 0.5f);
            TryClaim(ramp.place.position, {8, ramp.length}, ramp.place.yaw, nullptr);
            MeshBuilder b(MeshAt(ramp.place.position, m.ramp, kBuildingCull));
            const float y0 = kPlateHeight, y1 = kPlateHeight + ramp.height;
            const Vector3 a0 = At(back - r, y0), a1 = At(back + r, y0), b0 = At(top - r, y1), b1 = At(top + r, y1);
            const Vector3 c0 = At(top - r, y0), c1 = At(top + r, y0);
            // At right angles to the slope: a ramp 8 m long and 2 m high rises along (8, 2), and
            // (-2, 8) has a dot product of -16 + 16 = 0 with it.
            const Vector3 slope = Normalized(Vector3{-f.x * ramp.height, ramp.length, -f.y * ramp.height});
            b.Quad({a0, a1, b1, b0}, slope, {{0, 0}, {2, 0}, {2, ramp.length / 4}, {0, ramp.length / 4}});
            b.Quad({b0, b1, c1, c0}, Vector3{f.x, 0, f.y}, {{0, 0}, {2, 0}, {2, 0.5f}, {0, 0.5f}});
            b.Triangle(b.Vertex(a0, {-r.x, 0, -r.y}, {0, 0}), b.Vertex(b0, {-r.x, 0, -r.y}, {ramp.length / 4, 0.5f}),
                       b.Vertex(c0, {-r.x, 0, -r.y}, {ramp.length / 4, 0}));
            b.Triangle(b.Vertex(a1, {r.x, 0, r.y}, {0, 0}), b.Vertex(b1, {r.x, 0, r.y}, {ramp.length / 4, 0.5f}),
                       b.Vertex(c1, {r.x, 0, r.y}, {ramp.length / 4, 0}));
            // Solid as drawn: the slope to drive up, the drop at its end and the two sides.
            Mesh& solid = SolidAt(ramp.place.position, SolidKind::Ground);
            SurfaceQuad(solid, {a0, a1, b1, b0});
            SurfaceQuad(solid, {b0, b1, c1, c0});
            MeshBuilder sides(solid);
            sides.Triangle(sides.Vertex(a0, Vec3::Up, {0, 0}), sides.Vertex(b0, Vec3::Up, {0, 0}),
                           sides.Vertex(c0, Vec3::Up, {0, 0}));
            sides.Triangle(sides.Vertex(a1, Vec3::Up, {0, 0}), sides.Vertex(b1, Vec3::Up, {0, 0}),
                           sides.Vertex(c1, Vec3::Up, {0, 0}));
        }
        // Floodlight masts round the yard.
        for (float u : {0.2f, 0.5f, 0.8f})
            for (float v : {0.15f, 0.85f}) {
                // Fractions of the yard's size, so the six masts spread out with it whatever its
                // measures.
                const Vector2 mast{d.min.x + (d.max.x - d.min.x) * u, d.min.y + (d.max.y - d.min.y) * v};
                MeshBuilder pole(MeshAt(mast, m.pole, kBuildingCull));
                pole.Box(At(mast, kPlateHeight), {0.6f, 20, 0.6f}, 0, Color::White());
                MeshBuilder head(MeshAt(mast, m.lampHead, kBuildingCull));
                head.Box(At(mast, 20), {2.5f, 1.0f, 2.5f}, 0, Color::White());
                city.lamps_.push_back({At(mast, 18), Color{1.0f, 0.75f, 0.5f, 1}, 70.0f, 2.5f});
            }
    }

    void Railway() {
        // Made before the loop, so the mesh exists, though empty, in a plan without rails. The
        // tracks keep their collision in it, apart from the chunked solids.
        city.trainWay_ = std::make_shared<Mesh>();
        city.trainWay_->name = "TrainWay";
        for (const RoadPlan::Rail& rail : plan.rails) {
            const std::vector<Vector2> line{rail.from, rail.to};
            const float length = glm::length(rail.to - rail.from);
            const Slice body = Cut(line, 0, length, 8.0f);
            constexpr float kBed = 0.3f;  // m, the track bed's top over the gravel
            Ribbon(body, -2.4f, 2.4f, kBed, kBed, m.trackBed, kRoadCull, true, 1, 4.0f);
            // The shoulders fall from the bed's 0.3 m to the plates over 1.2 m, which makes the
            // bank a slope and not a step.
            Ribbon(body, -2.4f, -3.6f, kBed, kPlateHeight, m.gravel, kRoadCull, false);
            Ribbon(body, 2.4f, 3.6f, kBed, kPlateHeight, m.gravel, kRoadCull, false);
            const Vector2 dir = Normalized(rail.to - rail.from), r = RightOf(dir);
            for (const Slice& piece : {body}) {
                for (std::size_t i = 0; i + 1 < piece.points.size(); ++i) {
                    const Vector2 mid = (piece.points[i] + piece.points[i + 1]) * 0.5f;
                    MeshBuilder steel(MeshAt(mid, m.steel, kDetailCull));
                    // Each piece of rail is 8 m long, while the steps are 8 m or slightly less, so
                    // pieces overlap and never leave a gap.
                    for (float side : {-0.75f, 0.75f})
                        steel.Box(At(mid + r * side, kBed), {0.08f, 0.16f, 8.0f}, YawOf(dir), Color::White());
                }
            }
            // Set 4.5 m from the track's middle, clear of the shoulders, which end at 3.6 m.
            for (float d = 20; d < length; d += 60) Lamp(rail.from + dir * d + r * 4.5f, -r);
            // The collider is the bed and its gravel shoulders, so that a car can cross the tracks.
            for (std::size_t i = 0; i + 1 < body.points.size(); ++i) {
                SurfaceStep(*city.trainWay_, body, i, -2.4f, 2.4f, kBed, kBed);
                SurfaceStep(*city.trainWay_, body, i, -2.4f, -3.6f, kBed, kPlateHeight);
                SurfaceStep(*city.trainWay_, body, i, 2.4f, 3.6f, kBed, kPlateHeight);
            }
            // Keeps navigation off the track. The box has no yaw and puts the length on z, so it
            // suits a line that runs along z.
            city.navigation_.AddBox({At((rail.from + rail.to) * 0.5f, 0.2f), {8, 0.6f, length}});
            // A parked train with lit windows and a station with its name in neon.
            const Vector2 mid = (rail.from + rail.to) * 0.5f;
            MeshBuilder train(MeshAt(mid, m.midrise[0], kBuildingCull));
            MeshBuilder trainSolid(*city.trainWay_);
            // Five 20 m cars at 21 m intervals, centred on the line's middle: -42, -21, 0, 21 and
            // 42 m.
            for (int car = 0; car < 5; ++car) {
                const Vector3 base = At(mid + dir * (car * 21.0f - 42.0f), kBed + 0.5f);
                train.Box(base, {3.0f, 3.6f, 20.0f}, YawOf(dir), Color{0.9f, 0.95f, 1.0f, 1}, {9.0f, 10.5f});
                // Starts on the bed, 0.5 m lower than the drawn car, and is 0.5 m taller. The tops
                // match and nothing can slip in beneath.
                trainSolid.Box(At({base.x, base.z}, kBed), {3.0f, 4.1f, 20.0f}, YawOf(dir), Color::White());
            }
            const Vector2 station = mid - r * 10.0f;
            MeshBuilder hall(MeshAt(station, m.oldTown[1], kBuildingCull));
            hall.Box(At(station, kPlateHeight), {40.0f, 9.0f, 10.0f}, YawOf(dir) + 90.0f, Color::White(), {12, 12});
            SolidBox(SolidKind::Wall, At(station, kPlateHeight), {40.0f, 9.0f, 10.0f}, YawOf(dir) + 90.0f);
            // The hall is 10 m deep, so 5.2 m from its middle puts the name 0.2 m in front of the
            // wall that faces the track.
            city.signs_.push_back(
                {At(station + r * 5.2f, 7.0f), YawOf(-r), "CENTRAL", Color{0.3f, 0.95f, 1.0f, 1}, 1.6f});
        }
    }

    void Garage() {
        if (!plan.garage) return;
        const RoadPlan::Place& g = *plan.garage;
        const Vector2 f = DirectionOf(g.yaw);
        // The hall stands behind the marked place: 14 m back and 22 m deep, it has its front 3 m
        // from the place. The door frame at 2.9 m sits just before that wall.
        const Vector2 centre = g.position - f * 14.0f;
        for (int i = 0; i < 5; ++i) TryClaim(centre, {34, 22}, g.yaw, nullptr);
        AddFootprint(centre, {34, 22}, g.yaw, 10);
        MeshBuilder glass(MeshAt(centre, m.showroom, kBuildingCull));
        glass.Box(At(centre, kPlateHeight), {34, 9, 22}, g.yaw, Color{0.35f, 0.5f, 0.6f, 1}, {34, 9});
        MeshBuilder roof(MeshAt(centre, m.roof, kBuildingCull));
        roof.Box(At(centre, 9), {36, 1.2f, 24}, g.yaw, Color::White());
        MeshBuilder door(MeshAt(centre, m.cyan, kBuildingCull));
        door.Box(At(g.position - f * 2.9f, 0), {12, 0.15f, 0.15f}, g.yaw, Color::White());
        door.Box(At(g.position - f * 2.9f, 6.0f), {12, 0.15f, 0.15f}, g.yaw, Color::White());
        city.signs_.push_back(
            {At(g.position - f * 2.8f, 7.6f), YawOf(-f), "GARAGE", Color{0.3f, 0.95f, 1.0f, 1}, 1.8f});
        city.lamps_.push_back({At(g.position, 4), Color{0.5f, 0.9f, 1.0f, 1}, 20.0f, 1.2f});
    }

    void SeaAndSky() {
        auto sea = std::make_shared<Mesh>(Mesh::Plane(2 * 1424.34f, 40, 24));
        // The height goes into the vertices themselves, as the sea is kept in world coordinates
        // like the chunks.
        for (Vector3& p : sea->positions) p.y = kSeaLevel;
        city.sea_ = {"Sea", sea, m.sea, 0};
        // The dome: deep blue overhead, a warm and violet glow round the horizon, stronger over the harbour.
        auto sky = std::make_shared<Mesh>();
        MeshBuilder b(*sky);
        constexpr int kAround = 32;
        // Rings lie closer together near the horizon, where the colour changes fastest. The lowest
        // is well below it, so the dome shows no edge there.
        const float rings[] = {-25, -2, 3, 9, 18, 32, 55, 90};  // degrees above the horizon
        const Color zenith = Rgb(4, 8, 30), high = Rgb(10, 22, 70), glow = Rgb(120, 62, 110), warm = Rgb(200, 110, 70);
        for (std::size_t ring = 0; ring < std::size(rings); ++ring)
            for (int i = 0; i <= kAround; ++i) {
                const float a = 2 * kPi * i / kAround, e = rings[ring] * kPi / 180.0f;
                const Vector3 dir{std::cos(a) * std::cos(e), std::sin(e), std::sin(a) * std::cos(e)};
                // The harbour lies to the south-east; the city's light warms that side of the sky.
                const float toward = 0.5f + 0.5f * glm::dot(Normalized(Vector2{0.6f, -0.8f}), Vector2{dir.x, dir.z});
                const float height = std::clamp(rings[ring] / 40.0f, 0.0f, 1.0f);
                // Moves the glow up to 60% of the way to the warm colour: facing the harbour, red
                // goes from 120 to 168, and opposite it stays at 120.
                Color band{glow.r + (warm.r - glow.r) * toward * 0.6f, glow.g + (warm.g - glow.g) * toward * 0.6f,
                           glow.b + (warm.b - glow.b) * toward * 0.6f, 1};
                if (rings[ring] < 0) band = Rgb(40, 30, 64);
                // The power makes the blue set in early: 9 degrees up, the height is 0.225 but t
                // is already about 0.41.
                const float t = std::pow(height, 0.6f);
                Color c{band.r + (high.r - band.r) * t, band.g + (high.g - band.g) * t, band.b + (high.b - band.b) * t,
                        1};
                // From 55 degrees upward the colour goes on from high to zenith. At 55 itself both
                // formulas give high, so no band shows.
                if (rings[ring] >= 55)
                    c = Color{high.r + (zenith.r - high.r) * (rings[ring] - 55) / 35.0f,
                              high.g + (zenith.g - high.g) * (rings[ring] - 55) / 35.0f,
                              high.b + (zenith.b - high.b) * (rings[ring] - 55) / 35.0f, 1};
                // Normals point inward, because the dome is seen from inside.
                b.Vertex(dir * kSkyRadius, -dir, {0, 0}, c);
            }
        for (std::uint32_t ring = 0; ring + 1 < std::size(rings); ++ring)
            for (std::uint32_t i = 0; i < kAround; ++i) {
                // Each ring holds 33 vertices, so a and c are the same column on two neighbouring
                // rings: ring 1, side 2 gives 35 and 68.
                const std::uint32_t a = ring * (kAround + 1) + i, c = a + kAround + 1;
                b.Triangle(a, a + 1, c + 1);
                b.Triangle(a, c + 1, c);
            }
        city.sky_ = {"Night sky", sky, m.sky, 0};
    }

    // First lights the flagged parts, then files the parts under their chunks. Lamps or geometry
    // added after this step would not reach the result.
    void Bake() {
        for (auto& [key, acc] : parts) {
            if (!acc.baked) continue;
            // Takes in lamps up to 60 m outside the chunk, so that light pools don't stop at its
            // border.
            const Vector2 lo{key.cx * kChunkSize - 60.0f, key.cz * kChunkSize - 60.0f};
            const Vector2 hi{lo.x + kChunkSize + 120.0f, lo.y + kChunkSize + 120.0f};
            std::vector<PointLight> near;
            for (const PointLight& light : city.lamps_)
                if (light.position.x > lo.x && light.position.x < hi.x && light.position.z > lo.y &&
                    light.position.z < hi.y)
                    near.push_back(light);
            // The vertices are in world coordinates already, hence the identity matrix.
            BakeVertexLight(*acc.part.mesh, Matrix4{1.0f}, near);
        }
        // Gathers parts of one chunk under a single entry, made when its first part turns up.
        // Chunks with nothing drawn get no entry.
        std::map<std::pair<int, int>, std::size_t> chunkIndex;
        for (auto& [key, acc] : parts) {
            auto [it, added] = chunkIndex.try_emplace({key.cx, key.cz}, city.chunks_.size());
            if (added) {
                city.chunks_.emplace_back();
                city.chunks_.back().centre = {(key.cx + 0.5f) * kChunkSize, (key.cz + 0.5f) * kChunkSize};
            }
            acc.part.mesh->name = acc.part.name;
            city.chunks_[it->second].parts.push_back(acc.part);
        }
    }

    void Run() {
        // 2848.68 m in cells of 3 m is 950 when rounded up, and two more make 952. That reaches
        // 1428 m each way, just past the edge of the map.
        occupancySide = static_cast<int>(std::ceil(2 * 1424.34f / kOccupancyCell)) + 2;
        occupied.assign(static_cast<std::size_t>(occupancySide) * occupancySide, false);
        // Roads writes into this list by index and may skip a road, so the places must exist
        // beforehand.
        city.waypoints_.resize(plan.roads.size());
        MakeMaterials();
        Ground();
        // The first step that TryClaim depends on; the claims that follow find the roads already
        // in the grid.
        Roads();
        Junctions();
        // Fixed places take their ground ahead of the random buildings, which then fill in around
        // them.
        Garage();
        for (const RoadPlan::District& d : plan.districts) {
            if (d.style == DistrictStyle::Park) Park(d);
            if (d.style == DistrictStyle::Drift) DriftYard(d);
        }
        Buildings();
        // Containers come after the sheds, so the sheds get the first choice of harbour ground.
        for (const RoadPlan::District& d : plan.districts)
            if (d.style == DistrictStyle::Harbour) ContainerYard(d);
        Railway();
        SeaAndSky();
        Bake();
    }
};

// The plan is moved in before the Builder refers to it. When the constructor ends, the city is
// complete and the working data is gone.
CityModel::CityModel(RoadPlan plan) : plan_(std::move(plan)) {
    Builder builder(*this);
    builder.Run();
}

}  // namespace skarveld
