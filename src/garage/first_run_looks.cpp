#include "garage/first_run_looks.h"

#include "platform/system/log.h"
#include "save/save_keys.h"
#include "save/save_manager.h"

namespace skarveld {

namespace {
using namespace SaveKeys;

// The plain cars of the first version: a body paint and a wheel each, black glass and smoke, a
// graphite spoiler and white rims.
const std::vector<std::string_view> kPaintAndWheel{kPaint, kWheel};
const std::vector<FirstRunLookGroup::Setting> kPlainTrim{
    {kWindow, 9}, {kSmoke, 9}, {kSpoilerPaint, 10}, {kWheelPaint, 8}};
// Cars with a livery instead of a paint: wheels, neon and smoke, and a little camber.
const std::vector<std::string_view> kLiveryColumns{kWheel, kNeon, kSmoke};
// The cars that came later with a livery.
const std::vector<std::string_view> kLateLiveryColumns{kWheel, kSmoke, kCamber, kNeon};
}  // namespace

const std::vector<FirstRunLookGroup>& FirstOpenLooks() {
    static const std::vector<FirstRunLookGroup> looks{
        {kPaintAndWheel, {}, {{0, 8, 28}, {1, 9, 44}}},
        {{kSpoiler}, {}, {{0, 15}, {1, 15}}},
        {{}, kPlainTrim, {{0}, {1}}},
        {kPaintAndWheel, kPlainTrim, {{2, 6, 29},  {3, 2, 24},   {4, 10, 32},  {5, 3, 33},  {6, 5, 29},
                                      {7, 10, 50}, {8, 1, 18},   {9, 0, 26},   {10, 4, 29}, {11, 5, 40},
                                      {12, 2, 42}, {13, 7, 26},  {14, 10, 17}, {15, 9, 39}, {16, 0, 32},
                                      {17, 6, 53}, {18, 10, 46}, {19, 8, 39},  {20, 2, 38}, {21, 10, 35}}},
        {kLiveryColumns,
         {{kCamber, 4}},
         {{22, 5, 3, 2},
          {23, 0, 7, 7},
          {24, 9, 5, 5},
          {25, 0, 3, 5},
          {26, 7, 6, 3},
          {27, 5, 3, 1},
          {28, 6, 7, 4},
          {29, 2, 7, 7},
          {30, 0, 3, 2},
          {31, 9, 4, 4},
          {32, 5, 5, 4}}},
        // The police cars and the limousine keep their own livery and get their rims.
        {{kWheel, kWheelPaint}, {{kSmoke, 9}}, {{33, 17, 10}, {34, 20, 9}, {35, 41, 8}, {36, 53, 8}}},
        // The truck and the motorcycle change nothing but the smoke.
        {{}, {{kSmoke, 9}}, {{37}, {38}}},
    };
    return looks;
}

const std::vector<FirstRunLookGroup>& SecondOpenLooks() {
    static const std::vector<FirstRunLookGroup> looks{
        {kLateLiveryColumns, {}, {{39, 0, 0, 4, 5}}},
        {kPaintAndWheel, kPlainTrim, {{40, 9, 44}, {41, 6, 29}, {42, 8, 28}, {43, 5, 29}, {44, 4, 29}}},
    };
    return looks;
}

const std::vector<FirstRunLookGroup>& ThirdOpenLooks() {
    static const std::vector<FirstRunLookGroup> looks{
        {kLateLiveryColumns, {}, {{45, 60, 0, 4, 5}}},
        {{}, {{kSmoke, 9}}, {{46}}},
    };
    return looks;
}

std::optional<int> FirstRunLook(std::string_view part, int car) {
    std::optional<int> found;
    // In the order a fresh save writes them, so that a later table's value wins.
    for (const auto* tables : {&FirstOpenLooks(), &SecondOpenLooks(), &ThirdOpenLooks()}) {
        for (const FirstRunLookGroup& group : *tables) {
            for (const std::vector<int>& row : group.cars) {
                if (row.empty() || row.front() != car) continue;
                for (std::size_t column = 0; column < group.columns.size() && column + 1 < row.size(); ++column) {
                    if (group.columns[column] == part) found = row[column + 1];
                }
                for (const FirstRunLookGroup::Setting& setting : group.shared) {
                    if (setting.part == part) found = setting.value;
                }
            }
        }
    }
    return found;
}

void WriteFirstRunLooks(const std::vector<FirstRunLookGroup>& groups) {
    for (const FirstRunLookGroup& group : groups) {
        for (const std::vector<int>& row : group.cars) {
            if (row.size() != group.columns.size() + 1) {
                Log::Error("[FirstRunLooks] a row has {} values for {} columns", row.size(), group.columns.size() + 1);
                continue;
            }
            const int car = row.front();
            for (std::size_t column = 0; column < group.columns.size(); ++column) {
                SaveManager::SetInt(PerCar(group.columns[column], car), row[column + 1]);
            }
            for (const FirstRunLookGroup::Setting& setting : group.shared) {
                SaveManager::SetInt(PerCar(setting.part, car), setting.value);
            }
        }
    }
}

}  // namespace skarveld
