#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace skarveld {

/// The look a fresh save gives a group of cars: for each car code the values of the group's columns,
/// and values that every car of the group shares. Each value is the saved item or palette index of a
/// per-car customization key.
struct FirstRunLookGroup {
    struct Setting {
        std::string_view part;  ///< a per-car customization key
        int value;
    };
    std::vector<std::string_view> columns;
    std::vector<Setting> shared;
    /// One row a car: the car code, then one value per column.
    std::vector<std::vector<int>> cars;
};

/// The looks of the original cars (0 to 38), written until the introduction has given the first car.
const std::vector<FirstRunLookGroup>& FirstOpenLooks();
/// The looks of the cars that a later version added (39 to 44).
const std::vector<FirstRunLookGroup>& SecondOpenLooks();
/// The looks of the cars of the version after that (45 and 46).
const std::vector<FirstRunLookGroup>& ThirdOpenLooks();

/// The value that a fresh save ends up with for one car's customization key, when the tables give it one.
std::optional<int> FirstRunLook(std::string_view part, int car);

/// Writes a table of looks into the save store, car by car in the table's order.
void WriteFirstRunLooks(const std::vector<FirstRunLookGroup>& groups);

}  // namespace skarveld
