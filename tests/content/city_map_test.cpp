// The map picture that the minimap and the big map show: north up, one unit a metre, centred on the island.

#include "content/city/city_map.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "content/city/road_plan.h"
#include "platform/widgets/image.h"

namespace skarveld::testing {
namespace {

TEST(CityMapTest, PictureShowsSeaLandAndRoads) {
    constexpr int kPixels = 712;  // a quarter of the real picture's grain is enough to find its parts
    std::optional<RoadPlan> loaded = RoadPlan::Load(std::string(SKARVELD_SOURCE_DIR) + "/assets/city/road_plan.txt");
    ASSERT_TRUE(loaded);
    const RoadPlan& plan = *loaded;
    std::shared_ptr<Sprite> map = PaintCityMap(plan, kPixels);
    ASSERT_TRUE(map);
    auto pixel = [&](const Vector2& world) {
        const int x = static_cast<int>((world.x + kCityMapSize * 0.5f) / kCityMapSize * kPixels);
        const int y = static_cast<int>((kCityMapSize * 0.5f - world.y) / kCityMapSize * kPixels);
        const std::uint8_t* p = &map->Pixels()[(static_cast<std::size_t>(y) * kPixels + x) * 4];
        return Color::Bytes(p[0], p[1], p[2]);
    };
    const Color sea = pixel({-1300, 1300});
    EXPECT_GT(sea.b, sea.r + 0.1f);
    const Color road = pixel(plan.nodes[0].position);
    EXPECT_GT(road.r + road.g + road.b, 2.0f);
    for (const RoadPlan::District& d : plan.districts)
        if (d.style == DistrictStyle::Park) {
            const Color park = pixel({d.min.x + 30, d.max.y - 30});
            EXPECT_GT(park.g, park.r);
            EXPECT_GT(park.g, park.b);
        }
    // Up on the picture is north: the north-most junction sits in the upper half.
    const auto top = std::max_element(plan.nodes.begin(), plan.nodes.end(),
                                      [](const auto& a, const auto& b) { return a.position.y < b.position.y; });
    const Color north = pixel(top->position);
    EXPECT_GT(north.r + north.g + north.b, 2.0f);
}

}  // namespace
}  // namespace skarveld::testing
