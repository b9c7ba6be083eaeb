#include "content/city/city_scene.h"

#include <fmt/format.h>

#include <future>
#include <mutex>

#include "content/city/city_layers.h"
#include "content/city/city_map.h"
#include "content/city/city_model.h"
#include "content/city/mesh_builder.h"
#include "content/street/street_scene.h"
#include "core/game_control.h"
#include "core/traffic_control.h"
#include "core/waypoint_connect_point.h"
#include "core/waypoint_connector.h"
#include "platform/navigation/nav_mesh_system.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/renderer.h"
#include "platform/render/text_mesh.h"
#include "platform/scene/engine.h"
#include "platform/system/log.h"
#include "platform/widgets/image.h"
#include "ui/game_ui_controller.h"

namespace skarveld {

namespace {
constexpr int kSidewalkPoints = 8;             // a point for each pedestrian of the pool
constexpr float kSpawnHeight = 1.0f;           // m over the road, the spawn ray finds the ground below
constexpr float kSignCull = 260.0f;            // m
constexpr float kSeaDepth = 200.0f;            // m of water under the surface that still counts as the sea
constexpr float kSeaReach = 3400.0f;           // m, the sea trigger's side: the whole map and a margin round it
constexpr float kSidewalkZoneHeight = 2.5f;    // m
constexpr float kSidewalkZoneLength = 36.0f;   // m along the road
constexpr float kZoneOverKerb = 1.0f;          // m that a sidewalk zone reaches past each kerb
constexpr float kRespawnLane = 2.6f;           // m right of the centre line: the inner lane
constexpr float kPedestrianSetback = 1.6f;     // m from the kerb's edge to a pedestrian's path
constexpr float kPedestrianSpacing = 9.0f;     // m between the start points along one sidewalk
constexpr float kWaypointRadius = 1.0f;        // m, the trigger by which the traffic zone finds a waypoint
const Vector3 kGarageDoor{12.0f, 4.0f, 3.0f};  // m, the trigger in front of the showroom's door

NavMeshSettings CityNavigationSettings() {
    NavMeshSettings settings;
    settings.cellSize = 1.0f;  // m: the island at this grain bakes in well under a second
    return settings;
}

bool InHalf(const Vector2& point, CityHalf half) { return (point.y >= 0) == (half == CityHalf::North); }

Quaternion YawRotation(float yaw) { return Euler(0, yaw, 0); }

MeshCollider& AddMeshCollider(Object& object, const Mesh& mesh, int layer) {
    object.SetLayer(layer);
    std::vector<int> triangles(mesh.indices.begin(), mesh.indices.end());
    auto& collider = object.AddComponent<MeshCollider>();
    collider.SetMesh(mesh.positions, std::move(triangles));
    return collider;
}

BoxCollider& AddTrigger(Object& object, const Vector3& size, int layer) {
    object.SetLayer(layer);
    auto& trigger = object.AddComponent<BoxCollider>();
    trigger.SetSize(size);
    trigger.SetCenter({0, size.y * 0.5f, 0});
    trigger.SetTrigger(true);
    return trigger;
}

/// The streets' collision surfaces, chunk by chunk, on the ground and building layers.
void AddSolids(Scene& scene, const CityModel& city, CityHalf half) {
    Object& root = scene.CreateObject("Colliders");
    for (const CityModel::Solid& solid : city.Solids()) {
        if (!InHalf(solid.centre, half)) continue;
        const bool ground = solid.kind == CityModel::SolidKind::Ground;
        Object& holder = scene.CreateObject(
            fmt::format("{} {:.0f} {:.0f}", ground ? "Ground" : "Walls", solid.centre.x, solid.centre.y), &root);
        AddMeshCollider(holder, *solid.mesh, ground ? CityLayers::kGround : CityLayers::kBuilding);
    }
}

void AddChunks(Scene& scene, const CityModel& city, CityHalf half) {
    Object& root = scene.CreateObject("City");
    for (const CityModel::Chunk& chunk : city.Chunks()) {
        if (!InHalf(chunk.centre, half)) continue;
        Object& holder = scene.CreateObject(fmt::format("Chunk {:.0f} {:.0f}", chunk.centre.x, chunk.centre.y), &root);
        for (const CityModel::Chunk::Part& part : chunk.parts) {
            Object& piece = scene.CreateObject(part.name, &holder);
            auto& renderer = piece.AddComponent<MeshRenderer>(part.mesh, part.material);
            renderer.cullDistance = part.cullDistance;
            renderer.isStatic = true;
        }
    }
    for (const CityModel::Sign& sign : city.Signs()) {
        if (!InHalf({sign.position.x, sign.position.z}, half)) continue;
        Object& object = scene.CreateObject("Sign " + sign.text, &root);
        object.SetPositionAndRotation(sign.position, YawRotation(sign.yaw));
        auto& text = object.AddComponent<TextMesh>();
        text.SetText(sign.text);
        text.SetColor(sign.color);
        text.characterSize = sign.size;
        text.emissive = true;
        text.cullDistance = kSignCull;
    }
}

/// Roads as parents of their waypoints, and the junctions that join their ends.
void AddRoadGraph(Scene& scene, const CityModel& city) {
    const RoadPlan& plan = city.Plan();
    Object& roads = scene.CreateObject("Roads");
    Object& connectors = scene.CreateObject("WaypointConnectors");
    std::vector<WaypointConnector*> junctions;
    for (const RoadPlan::Node& node : plan.nodes) {
        Object& junction = scene.CreateObject("Connector " + node.name, &connectors);
        junction.SetPosition({node.position.x, 0, node.position.y});
        junctions.push_back(&junction.AddComponent<WaypointConnector>());
    }
    for (std::size_t i = 0; i < plan.roads.size(); ++i) {
        const RoadPlan::Road& plannedRoad = plan.roads[i];
        const WaypointLayout& layout = city.Waypoints()[i];
        if (layout.positions.size() < 2 || plannedRoad.from < 0 || plannedRoad.to < 0) continue;
        Object& road = scene.CreateObject("Road " + plannedRoad.name, &roads);
        road.SetPosition({layout.positions.front().x, 0, layout.positions.front().y});
        for (std::size_t w = 0; w < layout.positions.size(); ++w) {
            Object& waypoint = scene.CreateObject(fmt::format("Waypoint {}", w), &road);
            waypoint.SetTag("Waypoint");
            waypoint.SetLayer(CityLayers::kWaypoint);
            auto& trigger = waypoint.AddComponent<SphereCollider>();
            trigger.SetRadius(kWaypointRadius);
            trigger.SetTrigger(true);
            waypoint.SetPositionAndRotation({layout.positions[w].x, 0.5f, layout.positions[w].y},
                                            YawRotation(layout.yaws[w]));
        }
        auto mark = [&](Object& end, bool first, int node) {
            auto& point = end.AddComponent<WaypointConnectPoint>();
            point.FirstWaypoint = first;
            point.TwoLineWay = plannedRoad.lanes == 2;
            point.MoreDistanceToCenter = 0.0f;  // lanes 2.6 m and 6.6 m out fit every road width of the plan
            point.WaysConnector = junctions[static_cast<std::size_t>(node)];
            junctions[static_cast<std::size_t>(node)]->ConnectPoint.push_back(&end);
        };
        mark(*road.Child(0), true, plannedRoad.from);
        mark(*road.Child(road.ChildCount() - 1), false, plannedRoad.to);
    }
}

/// Sidewalk zones across the streets, each with a start point for every pedestrian of the pool on
/// the sidewalks either side. A zone spans the road, so that driving by calls the pool over; its
/// origin lies in the right-hand lane and faces along it, since a car put back from the sea starts
/// there.
void AddSidewalks(Scene& scene, const CityModel& city) {
    const RoadPlan& plan = city.Plan();
    Object& parent = scene.CreateObject("Sidewalks");
    for (std::size_t i = 0; i < plan.roads.size(); ++i) {
        const RoadPlan::Road& road = plan.roads[i];
        if (road.kind == "ring" || road.kind == "highway") continue;
        const WaypointLayout& layout = city.Waypoints()[i];
        if (layout.positions.size() < 3) continue;
        const std::size_t middle = layout.positions.size() / 2;
        const Vector2 centre = layout.positions[middle];
        const Vector2 forward = DirectionOf(layout.yaws[middle]), right{forward.y, -forward.x};
        Object& sidewalk = scene.CreateObject("Sidewalk " + road.name, &parent);
        sidewalk.SetTag("Sidewalk");
        const Vector2 lane = centre + right * kRespawnLane;
        sidewalk.SetPositionAndRotation({lane.x, kSpawnHeight, lane.y}, YawRotation(layout.yaws[middle]));
        AddTrigger(sidewalk, {road.width + 2.0f * kZoneOverKerb, kSidewalkZoneHeight, kSidewalkZoneLength},
                   CityLayers::kPlace)
            .SetCenter({-kRespawnLane, kSidewalkZoneHeight * 0.5f - kSpawnHeight, 0});
        for (int p = 0; p < kSidewalkPoints; ++p) {
            Object& point = scene.CreateObject(fmt::format("Point {}", p), &sidewalk);
            // Even points walk the right-hand sidewalk, odd ones the left, spread along the block.
            const float side = p % 2 == 0 ? 1.0f : -1.0f;
            const int pair = p / 2;  // the two sides of the road take one place along it each
            const Vector2 at = centre + right * side * (road.width * 0.5f + kPedestrianSetback) +
                               forward * ((static_cast<float>(pair) - 1.5f) * kPedestrianSpacing);
            point.SetPositionAndRotation({at.x, CityModel::kKerbHeight, at.y},
                                         YawRotation(layout.yaws[middle] + (p % 4 < 2 ? 0.0f : 180.0f)));
        }
    }
}

void AddPlaces(Scene& scene, const CityModel& city) {
    const RoadPlan& plan = city.Plan();
    CityPlaces& places = scene.CreateObject("CityPlaces").AddComponent<CityPlaces>();
    Object& spawns = scene.CreateObject("PlayerSpawnPoints");
    for (std::size_t i = 0; i < plan.spawns.size(); ++i) {
        Object& spawn = scene.CreateObject(fmt::format("PlayerSpawnPos {}", i), &spawns);
        spawn.SetPositionAndRotation({plan.spawns[i].position.x, kSpawnHeight, plan.spawns[i].position.y},
                                     YawRotation(plan.spawns[i].yaw));
        places.spawnPoints.push_back(&spawn);
    }
    Object& boxes = scene.CreateObject("BoxPlaces");
    for (std::size_t i = 0; i < plan.boxes.size(); ++i) {
        Object& box = scene.CreateObject(fmt::format("BoxPlace {}", i), &boxes);
        box.SetPosition({plan.boxes[i].position.x, 0.5f, plan.boxes[i].position.y});
    }
    if (plan.garage) {
        Object& garage = scene.CreateObject("GaragePoint");
        garage.SetTag("Garage");
        garage.SetPositionAndRotation({plan.garage->position.x, 0, plan.garage->position.y},
                                      YawRotation(plan.garage->yaw));
        AddTrigger(garage, kGarageDoor, CityLayers::kPlace);
        places.garagePoint = &garage;
    }
    Object& sea = scene.CreateObject("Sea");
    sea.SetTag("Sea");
    sea.SetPosition({0, 0, 0});
    auto& water = sea.AddComponent<MeshRenderer>(city.Sea().mesh, city.Sea().material);
    water.isStatic = true;
    // The water's volume, from its surface down, reaching past the map on every side.
    AddTrigger(sea, {kSeaReach, kSeaDepth, kSeaReach}, CityLayers::kWater)
        .SetCenter({0, CityModel::kSeaLevel - kSeaDepth * 0.5f, 0});
    Object& rail = scene.CreateObject("TrainWay");
    places.trainWay = &AddMeshCollider(rail, *city.TrainWay(), CityLayers::kGround);
    places.junctions = scene.Find("WaypointConnectors");
}
}  // namespace

/// The city made ahead on worker threads: the map picture on one, the model and then its navigation
/// mesh on another. Each part is taken once, by the load that needs it, which waits for it if need be.
class CityPreparation {
public:
    void Start(const std::shared_ptr<const RoadPlan>& plan) {
        std::lock_guard lock(mutex_);
        if (started_ || !plan) return;
        started_ = true;
        map_ = std::async(std::launch::async, [plan] {
            std::shared_ptr<Sprite> map = PaintCityMap(*plan, kCityMapPixels);
            // The big picture's drawing form too: made on the main thread, it would hold up the first frame.
            if (map) map->Surface();
            return map;
        });
        model_ = std::async(std::launch::async, [plan] { return std::make_shared<CityModel>(*plan); }).share();
        navigation_ = std::async(std::launch::async, [model = model_] {
            return NavMesh::Bake(model.get()->Navigation(), CityNavigationSettings());
        });
    }
    std::shared_ptr<Sprite> TakeMap() {
        std::lock_guard lock(mutex_);
        return map_.valid() ? map_.get() : nullptr;
    }
    std::shared_ptr<CityModel> TakeModel() {
        std::lock_guard lock(mutex_);
        if (!model_.valid()) return nullptr;
        std::shared_ptr<CityModel> made = model_.get();
        madeModel_ = made.get();
        model_ = {};  // the future would keep the model alive after the game let it go
        return made;
    }
    /// The mesh baked for this very model, or nullptr.
    std::unique_ptr<NavMesh> TakeNavigation(const CityModel* model) {
        std::lock_guard lock(mutex_);
        if (!navigation_.valid() || model == nullptr || model != madeModel_) return nullptr;
        return navigation_.get();
    }

private:
    std::mutex mutex_;
    bool started_ = false;
    std::future<std::shared_ptr<Sprite>> map_;
    std::shared_future<std::shared_ptr<CityModel>> model_;
    std::future<std::unique_ptr<NavMesh>> navigation_;
    const CityModel* madeModel_ = nullptr;  ///< Only compared, never used: that model may be gone.
};

void RegisterCity(Engine& engine) {
    Engine* owner = &engine;
    auto preparation = std::make_shared<CityPreparation>();
    engine.Assets().Register<CityPreparation>("City/Preparation", [preparation] { return preparation; });
    engine.Assets().Register<RoadPlan>("City/Plan", [owner]() -> std::shared_ptr<RoadPlan> {
        const std::filesystem::path file = owner->Application().contentFolder / "city" / "road_plan.txt";
        std::string error;
        std::optional<RoadPlan> plan = RoadPlan::Load(file, &error);
        if (!plan) {
            Log::Error("the road plan cannot be read: {}", error);
            return nullptr;
        }
        for (const std::string& problem : plan->Problems()) Log::Warning("road plan: {}", problem);
        return std::make_shared<RoadPlan>(std::move(*plan));
    });
    engine.Assets().Register<CityModel>("City/Model", [owner, preparation]() -> std::shared_ptr<CityModel> {
        if (std::shared_ptr<CityModel> made = preparation->TakeModel()) return made;
        std::shared_ptr<RoadPlan> plan = owner->Assets().Load<RoadPlan>("City/Plan");
        return plan ? std::make_shared<CityModel>(*plan) : nullptr;
    });
    RegisterCityMap(engine, [preparation] { return preparation->TakeMap(); });
}

void PrepareCity(Engine& engine) {
    Resources& assets = engine.Assets();
    std::shared_ptr<CityPreparation> preparation = assets.Load<CityPreparation>("City/Preparation");
    if (preparation) preparation->Start(assets.Load<RoadPlan>("City/Plan"));
}

void BuildCityHalf(Scene& scene, CityHalf half) {
    std::shared_ptr<CityModel> city = scene.GetEngine().Assets().Load<CityModel>("City/Model");
    if (!city) return;
    AddChunks(scene, *city, half);
    AddSolids(scene, *city, half);
    if (half == CityHalf::North) {
        Object& sky = scene.CreateObject("Night Sky");
        sky.AddComponent<MeshRenderer>(city->Sky().mesh, city->Sky().material);
        sky.AddComponent<SkyDome>();
        sky.AddComponent<CityAtmosphere>();
        sky.AddComponent<CityNavigation>().model = city;
        AddRoadGraph(scene, *city);
        AddSidewalks(scene, *city);
        AddPlaces(scene, *city);
    }
    BuildStreetHalf(scene, *city, half);
}

void CityPlaces::OnEnable() {
    GameControl* control = gameControl.Get();
    if (control == nullptr) return;  // a map shown on its own has no car to place
    control->PlayerSpawnPosList = spawnPoints;
    control->GaragePoint = garagePoint;
    control->TrainWayCollider = trainWay;
    control->groundLayer = CityLayers::Mask(CityLayers::kGround);
    if (TrafficControl* traffic = trafficControl.Get()) traffic->ConnectorParent = junctions;
}

void SkyDome::OnLateUpdate() {
    Camera* camera = camera_.Get();
    if (camera == nullptr || !camera->IsActiveAndEnabled()) {
        camera = GetEngine().FindObjectOfType<Camera>();
        camera_ = camera;
    }
    if (camera == nullptr) return;
    GameObject().SetPosition(camera->GameObject().Position());
    // The dome stands just inside the far clip, behind everything the camera can see.
    const float scale = camera->farClip * 0.96f / CityModel::kSkyRadius;
    GameObject().SetLocalScale({scale, scale, scale});
}

void CityAtmosphere::OnStart() { Apply(); }

void CityAtmosphere::OnLateUpdate() {
    const GameUiController* ui = gameUiController.Get();
    if (ui == nullptr) return;
    if (ui->IsPlayerInGarage) {
        applied_ = false;
    } else if (!applied_) {
        Apply();
    }
}

void CityAtmosphere::Apply() {
    applied_ = true;
    Renderer* renderer = GetEngine().System<Renderer>();
    if (renderer == nullptr) return;  // a headless run draws nothing
    RenderSettings& s = renderer->Settings();
    // Rain haze: the streets ahead stay clear, the skyline softens into the horizon's glow.
    s.fog = {.enabled = true, .color = Color::Bytes(30, 26, 64), .startDistance = 180.0f, .endDistance = 4000.0f};
    s.ambientLight = Color{0.2f, 0.22f, 0.34f, 1};
    s.sunColor = Color{0.16f, 0.18f, 0.3f, 1};  // moonlight through rain clouds
    s.sunDirection = Normalized(Vector3{0.4f, -1.0f, 0.3f});
    s.reflection = Cubemap::Generated(Color::Bytes(6, 10, 34), Color::Bytes(60, 40, 70), Color::Bytes(8, 8, 12));
    // How the city glows; whether it glows at all is the quality setting's.
    s.glow.threshold = 0.62f;
    s.glow.intensity = 1.3f;
    s.grading = {.enabled = true, .saturation = 1.15f, .temperature = -0.08f};
}

void CityNavigation::OnStart() {
    if (!model) return;
    NavMeshSystem* navigation = GetEngine().System<NavMeshSystem>();
    if (navigation == nullptr) navigation = &GetEngine().AddSystem(std::make_unique<NavMeshSystem>());
    std::shared_ptr<CityPreparation> preparation = GetEngine().Assets().Load<CityPreparation>("City/Preparation");
    std::unique_ptr<NavMesh> baked = preparation ? preparation->TakeNavigation(model.get()) : nullptr;
    if (baked) {
        navigation->SetMesh(std::move(baked));
    } else {
        navigation->Bake(model->Navigation(), CityNavigationSettings());
    }
}

}  // namespace skarveld
