/*
 * Paints the road plan as a flat picture and registers it as a resource. The painter works in map
 * units, so plan positions go in unchanged, and later shapes cover earlier ones: sea, land,
 * districts, rails, roads, then the marked places. The picture is made when the resource is
 * loaded, not when it is registered.
 */
#include "content/city/city_map.h"

#include "content/city/road_plan.h"
#include "platform/scene/engine.h"
#include "platform/widgets/picture.h"

namespace skarveld {

namespace {

Color MapColor(DistrictStyle style) {
    switch (style) {
        case DistrictStyle::Towers: return Color::Bytes(58, 52, 92);
        case DistrictStyle::Midrise: return Color::Bytes(62, 60, 84);
        case DistrictStyle::OldTown: return Color::Bytes(92, 62, 56);
        case DistrictStyle::Harbour: return Color::Bytes(44, 70, 88);
        case DistrictStyle::Drift: return Color::Bytes(70, 66, 46);
        case DistrictStyle::Park: return Color::Bytes(36, 82, 48);
        case DistrictStyle::Rail: return Color::Bytes(66, 60, 58);
        case DistrictStyle::Suburb: return Color::Bytes(46, 56, 50);
    }
    // Reached by a value with no case above.
    return Color::White();
}
}  // namespace

std::shared_ptr<Sprite> PaintCityMap(const RoadPlan& plan, int pixels) {
    // The map is centred on the origin, so its square runs from -half to half on both axes.
    const float half = kCityMapSize * 0.5f;
    return PaintPicture(pixels, pixels, Rect{-half, -half, kCityMapSize, kCityMapSize}, [&](Painter& p) {
        p.SetColor(Color::Bytes(12, 28, 52));  // the sea
        p.Rectangle({-half, -half, kCityMapSize, kCityMapSize});
        p.Fill();
        // Fewer than three points enclose no area; the map then shows the districts and roads
        // straight on the sea.
        if (plan.coast.size() >= 3) {
            p.MoveTo(plan.coast.front());
            for (const Vector2& point : plan.coast) p.LineTo(point);
            p.ClosePath();
            p.SetColor(Color::Bytes(30, 44, 40));
            p.Fill();
        }
        for (const RoadPlan::District& d : plan.districts) {
            p.SetColor(MapColor(d.style));
            p.RoundedRectangle({d.min.x, d.min.y, d.max.x - d.min.x, d.max.y - d.min.y}, 12.0f);
            p.Fill();
        }
        for (const RoadPlan::Rail& rail : plan.rails) {
            p.SetColor(Color::Bytes(150, 140, 130));
            p.MoveTo(rail.from);
            p.LineTo(rail.to);
            p.Stroke(4.0f);
        }
        // Roads: a dark casing under a light fill, wider roads drawn wider.
        for (int pass = 0; pass < 2; ++pass) {
            // The casings of the whole network go down in the first pass, before the first fill.
            // Drawn road by road, the casing of a later road would cut a dark line across the fill
            // of an earlier one where they meet.
            for (std::size_t i = 0; i < plan.roads.size(); ++i) {
                const std::vector<Vector2> line = plan.CentreLine(static_cast<int>(i), 8.0f);
                if (line.size() < 2) continue;
                p.MoveTo(line.front());
                for (const Vector2& point : line) p.LineTo(point);
                const float width = plan.roads[i].width;
                p.SetColor(pass == 0                  ? Color::Bytes(16, 16, 24)
                           : plan.roads[i].lanes == 2 ? Color::Bytes(236, 226, 200)
                                                      : Color::Bytes(200, 200, 210));
                p.Stroke(pass == 0 ? width + 8.0f : width);
            }
            for (std::size_t n = 0; n < plan.nodes.size(); ++n) {
                // The casing disc is 4 wider in radius, the same margin that the roads' casing has
                // on each side, and the fill disc is 2 narrower. A junction of radius 10 is drawn
                // as 14 and then 8.
                const float radius = plan.JunctionRadius(static_cast<int>(n)) - (pass == 0 ? -4.0f : 2.0f);
                p.SetColor(pass == 0 ? Color::Bytes(16, 16, 24) : Color::Bytes(220, 214, 196));
                p.Circle(plan.nodes[n].position, radius);
                p.Fill();
            }
        }
        if (plan.pitch) {
            p.SetColor(Color::Bytes(80, 150, 80));
            p.Circle(plan.pitch->position, 30.0f);
            p.Fill();
        }
        if (plan.garage) {
            p.SetColor(Color::Bytes(60, 230, 255));
            p.Circle(plan.garage->position, 14.0f);
            p.Fill();
        }
    });
}

void RegisterCityMap(Engine& engine, const std::function<std::shared_ptr<Sprite>()>& prepared) {
    Engine* owner = &engine;
    // The loader runs later than this call, so it keeps the engine's address and its own copy of
    // the prepared function.
    engine.Assets().Register<Sprite>("Map/City", [owner, prepared]() -> std::shared_ptr<Sprite> {
        if (prepared) {
            // A prepared function that returns null falls through to painting here, just as a
            // missing one does.
            if (std::shared_ptr<Sprite> made = prepared()) return made;
        }
        // The plan is asked for at load time, so it may be registered after the map. Without a
        // plan the result is null.
        std::shared_ptr<RoadPlan> plan = owner->Assets().Load<RoadPlan>("City/Plan");
        return plan ? PaintCityMap(*plan, kCityMapPixels) : nullptr;
    });
}

}  // namespace skarveld
