#include "content/missions/mission_points.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <map>
#include <queue>
#include <sstream>

#include "content/city/city_layers.h"
#include "content/city/road_plan.h"
#include "content/missions/mission_looks.h"
#include "core/game_control.h"
#include "missions/mission_modes.h"
#include "missions/navigation_debugger.h"
#include "missions/race_arrow_shader_fx.h"
#include "missions/race_point_manager.h"
#include "platform/physics/collider.h"
#include "platform/render/line_renderer.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/texture.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene.h"
#include "platform/system/files.h"
#include "platform/system/log.h"
#include "platform/widgets/rect_transform.h"
#include "platform/widgets/text.h"
#include "platform/widgets/widget_factory.h"
#include "ui/game_ui_controller.h"

namespace skarveld {

namespace {
constexpr float kGateInset = 25.0f;       // m from the route's ends to its first and last gate
constexpr float kGateHeight = 5.5f;       // m
constexpr float kGateDepth = 4.0f;        // m of the trigger along the road
constexpr float kPostSize = 0.5f;         // m
constexpr float kBannerHeight = 0.9f;     // m
constexpr float kPointRadius = 7.0f;      // m of the acceptance trigger
constexpr float kMarkerRadius = 3.2f;     // m of the glowing ring
constexpr float kMarkerHeight = 1.2f;     // m above the street
constexpr float kArrowHeight = 2.0f;      // m above the car: above its roof, under the chase camera
constexpr float kArrowTilt = -20.0f;      // degrees the tip is raised: from a little higher it points up the screen
constexpr float kLineWidth = 2.6f;        // m of the route line: wider than a car, so it shows beside the car
constexpr float kLineGlow = 0.5f;         // share of the mode colour the route band adds to the street
constexpr float kLineLift = 0.25f;        // m above the mesh, so the street does not hide it
constexpr float kCentreLineLift = 0.02f;  // m the white centre line lies above the band
// Bright enough to follow at a glance, dim enough that the glow does not turn the band into a white wall.
constexpr float kCentreLineAlpha = 0.35f;
constexpr float kMapIconSize = 34.0f;   // canvas units
constexpr int kChevronTexels = 32;      // texels of the chevron texture each way
constexpr float kChevronRepeat = 2.0f;  // chevrons along the guide arrow's band
constexpr float kDegreesPerRadian = 57.29578f;
constexpr float kRouteFlagSize = 40.0f;                    // canvas units of the next checkpoint's flag on the minimap
constexpr float kRouteDotSize = 11.0f;                     // canvas units
constexpr int kRouteDots = 40;                             // dots on the minimap: the route a good way past its edge
constexpr Color kArrowColor = Color::Bytes(255, 196, 40);  // the guide arrow and the next checkpoint

std::optional<RacePoint::Mode> ModeNamed(std::string_view name) {
    static const char* kNames[] = {"Sprint",
                                   "Circuit",
                                   "Drift",
                                   "TimeLeft",
                                   "PassNear",
                                   "Radar",
                                   "Speed",
                                   "DriftFree",
                                   "Truck",
                                   "CopChase",
                                   "Limousine",
                                   "MotorcycleStunt",
                                   "MotorcycleTransport",
                                   "Helicopter",
                                   "CopHelicopter"};
    for (int i = 0; i < RacePoint::kModeCount; ++i) {
        if (name == kNames[i]) return static_cast<RacePoint::Mode>(i);
    }
    return std::nullopt;
}

Vector3 Ground(const Vector2& p) { return {p.x, 0.0f, p.y}; }

float YawAlong(const Vector2& from, const Vector2& to) {
    return std::atan2(to.x - from.x, to.y - from.y) * kDegreesPerRadian;
}

/// The roads from junction `from` to junction `to` with the shortest drive, as one centre line.
std::optional<std::vector<Vector2>> DriveBetween(const RoadPlan& plan, int from, int to, float* width) {
    const std::size_t nodes = plan.nodes.size();
    std::vector<float> best(nodes, 1e30f);
    std::vector<int> viaRoad(nodes, -1);
    using Entry = std::pair<float, int>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    best[static_cast<std::size_t>(from)] = 0.0f;
    open.push({0.0f, from});
    std::vector<float> lengths(plan.roads.size());
    for (std::size_t r = 0; r < plan.roads.size(); ++r) {
        const std::vector<Vector2> line = plan.CentreLine(static_cast<int>(r));
        for (std::size_t i = 1; i < line.size(); ++i) lengths[r] += glm::length(line[i] - line[i - 1]);
    }
    while (!open.empty()) {
        auto [cost, node] = open.top();
        open.pop();
        if (cost > best[static_cast<std::size_t>(node)]) continue;
        for (std::size_t r = 0; r < plan.roads.size(); ++r) {
            const RoadPlan::Road& road = plan.roads[r];
            int other = road.from == node ? road.to : (road.to == node ? road.from : -1);
            if (other < 0) continue;
            const float next = cost + lengths[r];
            if (next < best[static_cast<std::size_t>(other)]) {
                best[static_cast<std::size_t>(other)] = next;
                viaRoad[static_cast<std::size_t>(other)] = static_cast<int>(r);
                open.push({next, other});
            }
        }
    }
    if (viaRoad[static_cast<std::size_t>(to)] < 0) return std::nullopt;
    std::vector<std::vector<Vector2>> pieces;
    for (int node = to; node != from;) {
        const int r = viaRoad[static_cast<std::size_t>(node)];
        const RoadPlan::Road& road = plan.roads[static_cast<std::size_t>(r)];
        std::vector<Vector2> line = plan.CentreLine(r);
        if (road.to != node) std::reverse(line.begin(), line.end());
        pieces.push_back(std::move(line));
        if (width != nullptr) *width = std::max(*width, road.width);
        node = road.to == node ? road.from : road.to;
    }
    std::vector<Vector2> drive;
    for (auto piece = pieces.rbegin(); piece != pieces.rend(); ++piece) {
        for (const Vector2& p : *piece) {
            if (drive.empty() || glm::length(drive.back() - p) > 0.01f) drive.push_back(p);
        }
    }
    return drive;
}

/// The point `distance` metres along the line, with the way it runs there.
std::pair<Vector2, float> Along(const std::vector<Vector2>& line, float distance) {
    for (std::size_t i = 1; i < line.size(); ++i) {
        const float length = glm::length(line[i] - line[i - 1]);
        if (distance <= length || i + 1 == line.size()) {
            const float t = length > 0.0f ? std::min(distance / length, 1.0f) : 0.0f;
            return {line[i - 1] + (line[i] - line[i - 1]) * t, YawAlong(line[i - 1], line[i])};
        }
        distance -= length;
    }
    return {line.front(), 0.0f};
}

std::shared_ptr<Material> Glow(const Color& color, Shader shader = Shader::Additive) {
    auto material = std::make_shared<Material>(shader);
    material->SetMainColor(color);
    return material;
}

void AddBox(Object& parent, const std::string& name, const Vector3& at, const Vector3& size,
            const std::shared_ptr<Material>& material) {
    Object& part = parent.GetScene().CreateObject(name, &parent);
    part.SetLocalPosition(at);
    part.AddComponent<MeshRenderer>(std::make_shared<Mesh>(Mesh::Box(size)), material);
}

/// A gate as wide as its road: two posts, a glowing banner across, and the trigger between them.
Object& BuildGate(Object& group, const MissionLayout::Gate& gate, int index, const Color& color) {
    Object& object = group.GetScene().CreateObject("CheckPoint" + std::to_string(index), &group);
    object.SetTag("CheckPoint");
    object.SetLayer(CityLayers::kPlace);
    object.SetPosition(gate.position);
    object.SetEulerAngles({0.0f, gate.yaw, 0.0f});
    BoxCollider& trigger = object.AddComponent<BoxCollider>();
    trigger.SetTrigger(true);
    trigger.SetSize({gate.width, kGateHeight, kGateDepth});
    trigger.SetCenter({0.0f, kGateHeight * 0.5f, 0.0f});
    trigger.SetEnabled(false);
    const float half = gate.width * 0.5f;
    static const std::shared_ptr<Material> post = [] {
        auto m = std::make_shared<Material>(Shader::Lit);
        m->SetMainColor(Color::Bytes(30, 34, 48));
        return m;
    }();
    AddBox(object, "PostLeft", {-half, kGateHeight * 0.5f, 0.0f}, {kPostSize, kGateHeight, kPostSize}, post);
    AddBox(object, "PostRight", {half, kGateHeight * 0.5f, 0.0f}, {kPostSize, kGateHeight, kPostSize}, post);
    AddBox(object, "Banner", {0.0f, kGateHeight - kBannerHeight * 0.5f, 0.0f}, {gate.width, kBannerHeight, 0.2f},
           Glow(color));
    return object;
}

/// The spinning marker: a glowing ring of four bars and a beam of light.
void BuildMarker(Object& point, const Color& color) {
    Object& marker = point.GetScene().CreateObject("Marker", &point);
    std::shared_ptr<Material> glow = Glow(color);
    Object& ring = point.GetScene().CreateObject("Ring", &marker);
    ring.SetLocalPosition({0.0f, kMarkerHeight, 0.0f});
    for (int side = 0; side < 4; ++side) {
        Object& bar = point.GetScene().CreateObject("Bar", &ring);
        bar.SetLocalEulerAngles({0.0f, 90.0f * static_cast<float>(side) + 45.0f, 0.0f});
        AddBox(bar, "Glow", {0.0f, 0.0f, kMarkerRadius}, {kMarkerRadius * 1.4f, 0.25f, 0.25f}, glow);
    }
    Color beam = color;
    beam.a = 0.25f;
    AddBox(marker, "Beam", {0.0f, 6.0f, 0.0f}, {0.6f, 12.0f, 0.6f}, Glow(beam));
}

void AddMapIcon(GameUiController& ui, RacePoint& point, RacePoint::Mode mode) {
    if (!ui.MiniMapPositionObject) return;
    const ModeLook look = LookOf(mode);
    RectTransform& icon = Widgets::MakeWidget(ui.MiniMapPositionObject->GameObject(), "MissionIcon");
    icon.SetSizeDelta({kMapIconSize, kMapIconSize});
    Text& glyph = Widgets::MakeIcon(icon.GameObject(), "Icon", look.glyph, kMapIconSize);
    glyph.SetColor(look.color);
    glyph.SetRaycastTarget(false);
    RectTransform::Of(glyph.GameObject()).Stretch();
    RectTransform& badge = Widgets::MakeWidget(icon.GameObject(), "New");
    Text& dot = Widgets::MakeIcon(badge.GameObject(), "Dot", "fiber_new", kMapIconSize * 0.6f);
    dot.SetColor(Color::Bytes(255, 220, 60));
    dot.SetRaycastTarget(false);
    badge.SetSizeDelta({kMapIconSize * 0.6f, kMapIconSize * 0.6f});
    badge.GameObject().SetLocalPosition({kMapIconSize * 0.5f, kMapIconSize * 0.5f, 0.0f});
    badge.GameObject().SetActive(false);
    point.MiniMapIcon = &icon.GameObject();
    point.MapIconIsNew = &badge.GameObject();
    ui.MiniMapRacePoints.emplace_back(&icon);
}

/// One white chevron pointing along the texture's x, on a clear ground; the band repeats it.
std::shared_ptr<Texture> ChevronTexture() {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(kChevronTexels) * kChevronTexels * 4, 0);
    for (int y = 0; y < kChevronTexels; ++y) {
        for (int x = 0; x < kChevronTexels; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / kChevronTexels;
            const float v = (static_cast<float>(y) + 0.5f) / kChevronTexels;
            // The tip lies ahead at the middle of the band and the two arms sweep back to its edges.
            const float arm = 0.75f - 0.7f * std::fabs(v - 0.5f);
            const float coverage = std::clamp((0.14f - std::fabs(u - arm)) * kChevronTexels * 0.5f, 0.0f, 1.0f);
            std::uint8_t* texel = &rgba[(static_cast<std::size_t>(y) * kChevronTexels + x) * 4];
            texel[0] = texel[1] = texel[2] = 255;
            texel[3] = static_cast<std::uint8_t>(coverage * 255.0f);
        }
    }
    auto texture = std::make_shared<Texture>(kChevronTexels, kChevronTexels, rgba.data());
    texture->name = "Chevron";
    return texture;
}

/// A flat band along the arrow's shaft whose texture's x runs from its tail to its tip, so that the
/// arrow effect's steps march the chevrons forward.
std::shared_ptr<Mesh> ChevronBand(float width, float from, float to, float height) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "ChevronBand";
    const float w = width * 0.5f;
    mesh->positions = {{-w, height, from}, {w, height, from}, {w, height, to}, {-w, height, to}};
    mesh->normals.assign(4, Vec3::Up);
    mesh->uvs = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
    mesh->indices = {0, 2, 1, 0, 3, 2};
    return mesh;
}

/// The route's dots and the next checkpoint's flag on the minimap, hidden until a route is shown.
void BuildMiniMapRoute(GameUiController& ui, NavigationDebugger& route, const Color& color) {
    if (!ui.MiniMapPositionObject) return;
    Object& map = ui.MiniMapPositionObject->GameObject();
    Text& flag = Widgets::MakeIcon(map, "RouteNextCheckpoint", "flag", kRouteFlagSize);
    flag.SetColor(kArrowColor);
    flag.SetRaycastTarget(false);
    RectTransform::Of(flag.GameObject()).SetSizeDelta({kRouteFlagSize, kRouteFlagSize});
    route.MiniMapRouteMarks.emplace_back(&RectTransform::Of(flag.GameObject()));
    for (int i = 0; i < kRouteDots; ++i) {
        Image& dot = Widgets::MakeImage(map, "RouteDot", color, kRouteDotSize * 0.5f);
        dot.SetRaycastTarget(false);
        RectTransform::Of(dot.GameObject()).SetSizeDelta({kRouteDotSize, kRouteDotSize});
        route.MiniMapRouteMarks.emplace_back(&RectTransform::Of(dot.GameObject()));
    }
    for (const Ref<RectTransform>& mark : route.MiniMapRouteMarks) mark->GameObject().SetActive(false);
}

/// The guide arrow over the car, the route line with its marching arrows and the route on the minimap.
void BuildGuidance(Scene& scene, GameUiController& ui, GameControl& control, Object& playerCar, const Color& color) {
    Object& arrow = scene.CreateObject("ArrowNavigator", &playerCar);
    arrow.SetLocalPosition({0.0f, kArrowHeight, 0.0f});
    // The mission turns the arrow object itself toward the gate; its shape leans inside it. Seen from
    // the chase camera, a little higher than the arrow, a level arrow would be a thin edge.
    Object& shape = scene.CreateObject("ArrowShape", &arrow);
    shape.SetLocalEulerAngles({kArrowTilt, 0.0f, 0.0f});
    // Solid gold, so that it stands out from the glowing cyan route and gates behind it.
    std::shared_ptr<Material> glow = Glow(kArrowColor, Shader::Unlit);
    AddBox(shape, "Shaft", {0.0f, 0.0f, -0.4f}, {0.35f, 0.2f, 1.6f}, glow);
    for (float side : {-1.0f, 1.0f}) {
        Object& head = scene.CreateObject("Head", &shape);
        head.SetLocalPosition({0.0f, 0.0f, 0.6f});
        head.SetLocalEulerAngles({0.0f, side * 40.0f, 0.0f});
        AddBox(head, "Half", {side * -0.35f, 0.0f, -0.3f}, {0.3f, 0.2f, 1.1f}, glow);
    }
    Object& chevronBand = scene.CreateObject("Chevrons", &shape);
    auto chevrons = std::make_shared<Material>(Shader::Additive);
    chevrons->SetMainColor(Color::White());
    chevrons->SetTexture("_MainTex", ChevronTexture());
    chevrons->SetTextureScale("_MainTex", {kChevronRepeat, 1.0f});
    chevronBand.AddComponent<MeshRenderer>(ChevronBand(0.3f, -1.2f, 0.4f, 0.11f), chevrons);
    chevronBand.AddComponent<RaceArrowShaderFX>();
    arrow.SetActive(false);
    control.ArrowNavigator = &arrow;

    // The route's points lie on the navigation mesh, which runs at the street's own height: both
    // lines take them in the space of a child lifted off the street (the guidance object stays at
    // the origin), so the street does not hide them.
    Object& guidance = scene.CreateObject("NavigationDebugger");
    NavigationDebugger& route = guidance.AddComponent<NavigationDebugger>();
    Object& bandObject = scene.CreateObject("RouteBand", &guidance);
    bandObject.SetLocalPosition({0.0f, kLineLift, 0.0f});
    LineRenderer& line = bandObject.AddComponent<LineRenderer>();
    line.useWorldSpace = false;
    line.width = kLineWidth;
    // Added light, so the band glows on the wet night street instead of darkening it.
    line.color = Color(color.r * kLineGlow, color.g * kLineGlow, color.b * kLineGlow, 1.0f);
    line.material = std::make_shared<Material>(Shader::Additive);
    route.LineMesh = &line;
    Object& lifted = scene.CreateObject("RouteArrows", &guidance);
    lifted.SetLocalPosition({0.0f, kLineLift + kCentreLineLift, 0.0f});
    LineRenderer& arrows = lifted.AddComponent<LineRenderer>();
    arrows.useWorldSpace = false;
    arrows.width = kLineWidth * 0.5f;
    arrows.color = Color(1.0f, 1.0f, 1.0f, kCentreLineAlpha);
    arrows.material = std::make_shared<Material>(Shader::Transparent);
    route.LineMeshNavigator = &arrows;
    BuildMiniMapRoute(ui, route, color);
}
}  // namespace

std::optional<std::vector<MissionRow>> ParseMissionTable(std::string_view text, std::string* error) {
    std::vector<MissionRow> rows;
    std::istringstream lines{std::string(text)};
    std::string line;
    int number = 0;
    auto fail = [&](const std::string& why) -> std::optional<std::vector<MissionRow>> {
        if (error != nullptr) *error = "line " + std::to_string(number) + ": " + why;
        return std::nullopt;
    };
    while (std::getline(lines, line)) {
        ++number;
        std::istringstream words(line);
        std::string head;
        if (!(words >> head) || head[0] == '#') continue;
        if (head != "mission") return fail("unknown entry " + head);
        MissionRow row;
        std::string mode, kind;
        if (!(words >> row.id >> mode >> row.reward >> row.target >> kind)) return fail("too few fields");
        std::optional<RacePoint::Mode> parsed = ModeNamed(mode);
        if (!parsed) return fail("unknown mode " + mode);
        row.mode = *parsed;
        if (kind == "route") {
            for (std::string node; words >> node;) row.route.push_back(node);
            if (row.route.size() < 2) return fail("a route needs two junctions");
        } else if (kind == "at") {
            if (!(words >> row.at.x >> row.at.y >> row.yaw)) return fail("a place needs X Z YAW");
        } else {
            return fail("expected route or at");
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

float MaxGateSpacing(RacePoint::Mode mode) {
    return RulesOf(static_cast<int>(mode)).watchdog ? kMaxWatchedGateSpacing : kMaxGateSpacing;
}

std::optional<MissionLayout> LayOutMission(const RoadPlan& plan, const MissionRow& row, std::string* error) {
    MissionLayout layout;
    if (row.route.empty()) {
        layout.point = Ground(row.at);
        layout.yaw = row.yaw;
        return layout;
    }
    std::vector<Vector2> drive;
    float width = 0.0f;
    for (std::size_t i = 1; i < row.route.size(); ++i) {
        const int from = plan.FindNode(row.route[i - 1]), to = plan.FindNode(row.route[i]);
        if (from < 0 || to < 0) {
            if (error != nullptr) *error = "no junction " + row.route[from < 0 ? i - 1 : i];
            return std::nullopt;
        }
        std::optional<std::vector<Vector2>> leg = DriveBetween(plan, from, to, &width);
        if (!leg) {
            if (error != nullptr) *error = "no road from " + row.route[i - 1] + " to " + row.route[i];
            return std::nullopt;
        }
        for (const Vector2& p : *leg) {
            if (drive.empty() || glm::length(drive.back() - p) > 0.01f) drive.push_back(p);
        }
    }
    float length = 0.0f;
    for (std::size_t i = 1; i < drive.size(); ++i) length += glm::length(drive[i] - drive[i - 1]);
    const float span = length - 2.0f * kGateInset;
    if (span <= 0.0f) {
        if (error != nullptr) *error = "the route is too short for its gates";
        return std::nullopt;
    }
    const int gaps = std::max(1, static_cast<int>(std::ceil(span / MaxGateSpacing(row.mode))));
    for (int g = 0; g <= gaps; ++g) {
        auto [at, yaw] = Along(drive, kGateInset + span * static_cast<float>(g) / static_cast<float>(gaps));
        layout.gates.push_back({Ground(at), yaw, width});
    }
    layout.point = layout.gates.front().position;
    layout.yaw = layout.gates.front().yaw;
    return layout;
}

void BuildMissionPoints(Scene& scene, GameUiController& ui, GameControl& control, Object& playerCar) {
    Engine& engine = scene.GetEngine();
    BuildGuidance(scene, ui, control, playerCar, Color::Bytes(40, 200, 255));
    RacePointManager& manager = scene.CreateObject("RacePointManager").AddComponent<RacePointManager>();
    std::shared_ptr<RoadPlan> plan = engine.Assets().Load<RoadPlan>("City/Plan");
    const std::filesystem::path file = engine.Application().contentFolder / "missions.txt";
    if (!plan) {
        // The points are laid out along the roads, so without a road plan there is nowhere to put them.
        Log::Error("the missions are left out: the city has no road plan to lay them out on");
        return;
    }
    std::optional<std::string> text = Files::ReadAll(file);
    std::string error;
    std::optional<std::vector<MissionRow>> rows = text ? ParseMissionTable(*text, &error) : std::nullopt;
    if (!rows) {
        Log::Error("the mission table cannot be read: {}", text ? error : file.string());
        return;
    }
    // The group of all points, each under a holder of its own: a running point leaves the group.
    Object& group = scene.CreateObject("RacePoints");
    control.RacePointParent = &group;
    for (const MissionRow& row : *rows) {
        std::optional<MissionLayout> layout = LayOutMission(*plan, row, &error);
        if (!layout) {
            Log::Error("mission {}: {}", row.id, error);
            continue;
        }
        const ModeLook look = LookOf(row.mode);
        Object& holder = scene.CreateObject("Mission" + std::to_string(row.id), &group);
        Object& object = scene.CreateObject("RacePoint", &holder);
        object.SetLayer(CityLayers::kPlace);
        object.SetPosition(layout->point);
        object.SetEulerAngles({0.0f, layout->yaw, 0.0f});
        BuildMarker(object, look.color);
        SphereCollider& trigger = object.AddComponent<SphereCollider>();
        trigger.SetTrigger(true);
        trigger.SetRadius(kPointRadius);
        RacePoint& point = object.AddComponent<RacePoint>();
        point.RacePointMode = row.mode;
        point.RaceId = row.id;
        point.Reward = row.reward;
        point.TargetValue = row.target;
        if (!layout->gates.empty()) {
            Object& gates = scene.CreateObject("CheckPoints", &holder);
            for (std::size_t g = 0; g < layout->gates.size(); ++g) {
                point.CheckPoints.emplace_back(&BuildGate(gates, layout->gates[g], static_cast<int>(g), look.color));
            }
            gates.SetActive(false);
        }
        AddMapIcon(ui, point, row.mode);
        object.SetActive(false);
        manager.points.emplace_back(&point);
    }
}

}  // namespace skarveld
