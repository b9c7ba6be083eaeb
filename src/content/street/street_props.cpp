/*
 * Defines four kinds of street prop, sets them along both sides of the roads and registers a
 * debris template for each kind. PropKinds builds the kinds once, and the debris templates keep
 * pointers into that list, so it must not change afterwards. PlaceStreetProps measures each road
 * it uses, walks the centre line with PointAlong and hands the accepted spots to AddProp, which
 * bakes in the light of the lamps that LampGrid finds nearby. A kind's id ties the parts together:
 * it names the debris template, keys the crash database and is written to the prop's detector.
 */
#include "content/street/street_props.h"

#include <cmath>
#include <map>

#include <fmt/format.h>

#include "content/city/city_layers.h"
#include "content/city/city_model.h"
#include "content/city/city_scene.h"
#include "content/city/mesh_builder.h"
#include "core/broken_object.h"
#include "core/collider_close_detector.h"
#include "core/crash_prefab_database.h"
#include "core/game_installer.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/engine.h"

namespace skarveld {

namespace {
constexpr float kPropSpacing = 44.0f;    // m between props on one side, as far as the lamps
constexpr float kPropLead = 19.0f;       // m into a road's own surface before the first prop
constexpr float kJunctionClear = 8.0f;   // m kept free of props beyond a junction's surface
constexpr float kKerbSetback = 0.75f;    // m from the kerb's edge to a prop's centre
constexpr float kPropCull = 150.0f;      // m beyond which props are not drawn
constexpr float kLampReach = 18.0f;      // m within which a street lamp lights a prop
// Must stay at least as large as kLampReach, since a lookup visits only the neighbouring cells.
constexpr float kLampGrid = 50.0f;       // m, the cells that the lamps are sorted into
constexpr float kTriggerMargin = 0.15f;  // m added round a prop's breaking volume
constexpr float kDebrisDamping = 0.6f;   // 1/s, so that debris slides to rest on the wet road
constexpr float kDebrisAngularDamping = 1.5f;

constexpr Color kHydrantRed = Color::Bytes(196, 28, 32);
constexpr Color kReflector = Color::Bytes(250, 214, 70);
constexpr Color kWood = Color::Bytes(156, 98, 56);
constexpr Color kIron = Color::Bytes(44, 46, 54);
constexpr Color kBinGreen = Color::Bytes(34, 120, 78);
constexpr Color kSignBlue = Color::Bytes(34, 88, 210);
constexpr Color kWhite = Color::Bytes(235, 235, 240);
constexpr Color kPaper = Color::Bytes(220, 214, 190);

std::shared_ptr<Mesh> Built(const std::string& name, const std::function<void(MeshBuilder&)>& build) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = name;
    MeshBuilder builder(*mesh);
    build(builder);
    return mesh;
}

// The standing meshes have their base at y = 0 and their front towards +z (the bench's back is at
// -z, the sign's plates at +z), and placement relies on both. `trigger` is the full size of the
// breaking volume, while `mass` goes to the debris body.
std::vector<PropKind> MakeKinds() {
    std::vector<PropKind> kinds;
    kinds.push_back({.id = "Hydrant",
                     .standing = Built("Hydrant",
                                       [](MeshBuilder& b) {
                                           b.Box({0, 0, 0}, {0.36f, 0.72f, 0.36f}, 0, kHydrantRed);
                                           b.Box({0, 0.5f, 0}, {0.4f, 0.06f, 0.4f}, 0, kReflector);
                                           b.Box({0, 0.72f, 0}, {0.44f, 0.12f, 0.44f}, 45, kHydrantRed);
                                           b.Box({0, 0.36f, 0}, {0.62f, 0.14f, 0.14f}, 0, kIron);
                                       }),
                     .debris = Built("Hydrant debris",
                                     [](MeshBuilder& b) {
                                         b.Box({0, 0, 0}, {0.36f, 0.36f, 0.72f}, 20, kHydrantRed);
                                         b.Box({0.45f, 0, 0.35f}, {0.44f, 0.12f, 0.44f}, 10, kHydrantRed);
                                         b.Box({-0.4f, 0, -0.2f}, {0.14f, 0.14f, 0.62f}, 70, kIron);
                                     }),
                     .trigger = {0.5f, 0.9f, 0.5f},
                     .mass = 35.0f});
    kinds.push_back({.id = "Bench",
                     .standing = Built("Bench",
                                       [](MeshBuilder& b) {
                                           for (float x : {-0.72f, 0.72f})
                                               b.Box({x, 0, 0}, {0.08f, 0.42f, 0.5f}, 0, kIron);
                                           b.Box({0, 0.42f, 0}, {1.8f, 0.07f, 0.52f}, 0, kWood);
                                           b.Box({0, 0.55f, -0.24f}, {1.8f, 0.36f, 0.06f}, 0, kWood);
                                       }),
                     .debris = Built("Bench debris",
                                     [](MeshBuilder& b) {
                                         b.Box({0.1f, 0, 0.1f}, {1.8f, 0.07f, 0.52f}, 12, kWood);
                                         b.Box({-0.2f, 0.07f, -0.5f}, {1.7f, 0.06f, 0.34f}, -18, kWood);
                                         b.Box({0.9f, 0, 0.6f}, {0.5f, 0.08f, 0.42f}, 35, kIron);
                                         b.Box({-0.9f, 0, -0.1f}, {0.5f, 0.08f, 0.42f}, 80, kIron);
                                     }),
                     .trigger = {1.9f, 1.0f, 0.7f},
                     .mass = 30.0f});
    kinds.push_back({.id = "Bin",
                     .standing = Built("Bin",
                                       [](MeshBuilder& b) {
                                           b.Box({0, 0, 0}, {0.56f, 0.92f, 0.56f}, 0, kBinGreen);
                                           b.Box({0, 0.7f, 0}, {0.6f, 0.05f, 0.6f}, 0, kReflector);
                                           b.Box({0, 0.92f, 0}, {0.62f, 0.08f, 0.62f}, 0, kIron);
                                       }),
                     .debris = Built("Bin debris",
                                     [](MeshBuilder& b) {
                                         b.Box({0, 0, 0}, {0.56f, 0.56f, 0.92f}, 30, kBinGreen);
                                         b.Box({0.6f, 0, -0.4f}, {0.62f, 0.08f, 0.62f}, 15, kIron);
                                         b.Box({-0.5f, 0, 0.5f}, {0.3f, 0.05f, 0.22f}, 40, kPaper);
                                         b.Box({0.3f, 0, 0.8f}, {0.2f, 0.05f, 0.3f}, -25, kPaper);
                                     }),
                     .trigger = {0.7f, 1.1f, 0.7f},
                     .mass = 25.0f});
    kinds.push_back({.id = "Sign",
                     .standing = Built("Sign",
                                       [](MeshBuilder& b) {
                                           b.Box({0, 0, 0}, {0.09f, 2.5f, 0.09f}, 0, kIron);
                                           b.Box({0, 1.72f, 0.06f}, {0.78f, 0.78f, 0.03f}, 0, kWhite);
                                           // Each layer of the sign sits further out in z than the
                                           // one behind it; otherwise the white plate would hide
                                           // the blue one or flicker through it.
                                           b.Box({0, 1.78f, 0.08f}, {0.64f, 0.64f, 0.03f}, 0, kSignBlue);
                                           b.Box({0, 2.0f, 0.1f}, {0.12f, 0.22f, 0.02f}, 0, kWhite);
                                       }),
                     .debris = Built("Sign debris",
                                     [](MeshBuilder& b) {
                                         b.Box({0, 0, 0}, {0.09f, 0.09f, 2.5f}, 25, kIron);
                                         b.Box({0.7f, 0, 1.0f}, {0.78f, 0.03f, 0.78f}, 10, kWhite);
                                         b.Box({0.7f, 0.03f, 1.0f}, {0.64f, 0.03f, 0.64f}, 10, kSignBlue);
                                     }),
                     .trigger = {0.5f, 2.6f, 0.5f},
                     .mass = 15.0f});
    return kinds;
}

// The template keeps a pointer to the kind, not a copy, so `kind` must outlive it. The entries of
// PropKinds do; a temporary would leave the pointer dangling.
Template DebrisTemplate(const PropKind& kind) {
    const PropKind* source = &kind;
    return Template{kind.id + " debris", [source](Object& root) {
                        root.AddComponent<MeshRenderer>(source->debris, PropMaterial());
                        // One box goes round all the pieces: the debris moves as a single body,
                        // and its pieces do not separate.
                        const Bounds bounds = source->debris->LocalBounds();
                        auto& box = root.AddComponent<BoxCollider>();
                        box.SetSize(bounds.size);
                        box.SetCenter(bounds.center);
                        auto& body = root.AddComponent<Rigidbody>();
                        body.SetMass(source->mass);
                        body.SetLinearDamping(kDebrisDamping);
                        body.SetAngularDamping(kDebrisAngularDamping);
                        body.SetInterpolation(RigidbodyInterpolation::Interpolate);
                        root.AddComponent<BrokenObject>();
                    }};
}

/// Street lamps sorted into square cells, so that each prop asks only the lamps near it.
class LampGrid {
public:
    explicit LampGrid(const std::vector<PointLight>& lamps) {
        for (const PointLight& lamp : lamps) cells_[Cell(lamp.position.x, lamp.position.z)].push_back(lamp);
    }
    // Collects the lamps within reach of a point. The distance is measured in three dimensions, so
    // a lamp 8 m above the point reaches only about 16.1 m sideways.
    std::vector<PointLight> Near(const Vector3& at) const {
        std::vector<PointLight> found;
        const auto [cx, cz] = Cell(at.x, at.z);
        // The reach of 18 m is shorter than a 50 m cell, so the 3 by 3 block holds every lamp in
        // reach: one at x = 60 (cell 1) is found from x = 45 (cell 0).
        for (int dx = -1; dx <= 1; ++dx) {
            for (int dz = -1; dz <= 1; ++dz) {
                auto it = cells_.find({cx + dx, cz + dz});
                if (it == cells_.end()) continue;
                for (const PointLight& lamp : it->second) {
                    if (Distance(lamp.position, at) < kLampReach) found.push_back(lamp);
                }
            }
        }
        return found;
    }

private:
    static std::pair<int, int> Cell(float x, float z) {
        // Floor keeps the cells equal across zero: -10 m goes to cell -1 and 10 m to cell 0. A
        // plain cast would put both in 0 and make that cell twice as wide.
        return {static_cast<int>(std::floor(x / kLampGrid)), static_cast<int>(std::floor(z / kLampGrid))};
    }
    std::map<std::pair<int, int>, std::vector<PointLight>> cells_;
};

/// One prop standing on the sidewalk, lit by the lamps round it.
void AddProp(Scene& scene, Object& parent, const PropKind& kind, const Vector3& at, float yaw, const LampGrid& lamps) {
    Object& prop = scene.CreateObject(kind.id, &parent);
    prop.SetTag("BrokenObject");
    prop.SetLayer(CityLayers::kPlace);
    // The pose is set before the baking below, which takes the prop's world matrix to place its
    // vertices among the lamps.
    prop.SetPositionAndRotation(at, Euler(0, yaw, 0));
    std::shared_ptr<Mesh> mesh = kind.standing;
    if (std::vector<PointLight> near = lamps.Near(at); !near.empty()) {
        // Baking changes the mesh, so a lit prop needs its own copy; otherwise the light of one
        // would show on all of its kind. Props with no lamp in reach share the standing mesh.
        mesh = std::make_shared<Mesh>(*kind.standing);
        BakeVertexLight(*mesh, prop.LocalToWorld(), near);
    }
    auto& renderer = prop.AddComponent<MeshRenderer>(mesh, PropMaterial());
    renderer.cullDistance = kPropCull;
    auto& trigger = prop.AddComponent<BoxCollider>();
    trigger.SetSize(kind.trigger + Vector3(kTriggerMargin));
    // The centre uses the height without the margin, so the extra is split above and below: a
    // hydrant's volume runs from -0.075 to 0.975 m.
    trigger.SetCenter({0, kind.trigger.y * 0.5f, 0});
    trigger.SetTrigger(true);
    auto& detector = prop.AddComponent<ColliderCloseDetector>();
    detector.MeshID = kind.id;
    detector.localMeshSceneEmbiended = &renderer;
}

// Walks the line segment by segment, taking each length off `distance` until the rest falls within
// one. On (0,0), (10,0), (10,20) a distance of 14 uses up 10 and gives (10,4), heading (0,1). Past
// the end it stays at the last point.
Vector2 PointAlong(const std::vector<Vector2>& line, float distance, Vector2& direction) {
    for (std::size_t i = 1; i < line.size(); ++i) {
        const float segment = glm::length(line[i] - line[i - 1]);
        if (distance <= segment || i + 1 == line.size()) {
            // Two equal points in a row give a segment of length 0; the fixed direction avoids
            // dividing by it.
            direction = segment > 0 ? (line[i] - line[i - 1]) / segment : Vector2{0, 1};
            return line[i - 1] + direction * std::min(distance, segment);
        }
        distance -= segment;
    }
    // Reached only with fewer than two points, when there is no segment to take a direction from.
    direction = {0, 1};
    return line.empty() ? Vector2{} : line.front();
}

float LineLength(const std::vector<Vector2>& line) {
    float length = 0;
    for (std::size_t i = 1; i < line.size(); ++i) length += glm::length(line[i] - line[i - 1]);
    return length;
}
}  // namespace

const std::vector<PropKind>& PropKinds() {
    static const std::vector<PropKind> kinds = MakeKinds();
    return kinds;
}

std::shared_ptr<Material> PropMaterial() {
    static const std::shared_ptr<Material> material = [] {
        auto made = std::make_shared<Material>(Shader::Lit, "Street prop");
        made->SetFloat("_Smoothness", 0.55f);  // rain-wet paint catches the lamps
        return made;
    }();
    return material;
}

void RegisterStreetProps(Engine& engine) {
    Resources& assets = engine.Assets();
    // The templates go in before the database, whose factory looks them up by the same path.
    for (const PropKind& kind : PropKinds()) assets.RegisterTemplate("Street/Debris/" + kind.id, DebrisTemplate(kind));
    Resources* owner = &assets;
    assets.Register<CrashPrefabDatabase>(GameInstaller::kCrashDatabasePath, [owner] {
        auto database = std::make_shared<CrashPrefabDatabase>();
        for (const PropKind& kind : PropKinds()) {
            database->prefabMappings.push_back({kind.id, owner->FindTemplate("Street/Debris/" + kind.id)});
        }
        return database;
    });
}

int PlaceStreetProps(Scene& scene, const CityModel& city, CityHalf half) {
    const RoadPlan& plan = city.Plan();
    const LampGrid lamps(city.Lamps());
    Object& parent = scene.CreateObject("StreetProps");
    const std::vector<PropKind>& kinds = PropKinds();
    int placed = 0;
    for (std::size_t r = 0; r < plan.roads.size(); ++r) {
        const RoadPlan::Road& road = plan.roads[r];
        // Besides rings and highways, a road that lacks a junction at either end is skipped, as
        // both junction indices are passed to JunctionRadius below.
        if (road.kind == "ring" || road.kind == "highway" || road.from < 0 || road.to < 0) continue;
        const std::vector<Vector2> line = plan.CentreLine(static_cast<int>(r));
        const float length = LineLength(line);
        // On a 200 m road between junctions of radius 10, props may stand between 18 and 182 m. If
        // the junctions take up the whole road, `start` passes `end` and the loop below places
        // nothing.
        const float start = plan.JunctionRadius(road.from) + kJunctionClear;
        const float end = length - plan.JunctionRadius(road.to) - kJunctionClear;
        for (float side : {-1.0f, 1.0f}) {
            // The props stand halfway between the lamps of their side, which are staggered the same way.
            int index = static_cast<int>(r) * 7 + (side > 0 ? 0 : 3);
            // The left side starts half a spacing later, so the two sides alternate. With start 18
            // and end 182, the right gets props at 37, 81, 125 and 169 m, the left at 59, 103 and
            // 147 m.
            for (float d = start + kPropLead + (side > 0 ? 0.0f : kPropSpacing * 0.5f); d < end; d += kPropSpacing) {
                Vector2 direction;
                const Vector2 centre = PointAlong(line, d, direction);
                // The direction turned a quarter clockwise: north (0,1) gives east (1,0). `side`
                // then picks the right kerb or, negated, the left.
                const Vector2 right{direction.y, -direction.x};
                const Vector2 foot = centre + right * side * (road.width * 0.5f + kKerbSetback);
                // A foot at exactly 0 counts as north, so each spot belongs to one half, and
                // building both halves neither doubles nor drops a prop.
                if ((foot.y >= 0) != (half == CityHalf::North)) continue;
                if (!plan.OnLand(foot)) continue;
                // `index` advances only for spots that pass the checks, so the four kinds keep
                // cycling without a gap. Road 2 starts its right side at 14 % 4 = 2, the bin, and
                // its left at 17 % 4 = 1, the bench.
                const PropKind& kind = kinds[static_cast<std::size_t>(index++ % static_cast<int>(kinds.size()))];
                // Every prop faces the road, so a bench looks across it and a sign greets the traffic.
                const float yaw = YawOf(direction) - side * 90.0f;
                AddProp(scene, parent, kind, At(foot, CityModel::kKerbHeight), yaw, lamps);
                ++placed;
            }
        }
    }
    return placed;
}

}  // namespace skarveld
