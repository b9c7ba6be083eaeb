/*
 * Turns the semicolon-separated text of the car table into a vector in which a row's index equals
 * its car code. Load reads the file and hands the text to Parse, which takes a row only when its
 * cells are valid and its code is the next free index. Car can therefore look a code up by plain
 * indexing, and BrowsingOrder sorts pointers to the rows by shelf and leaves the vector as it is.
 * A failed read gives an empty table.
 */
#include "content/vehicles/car_catalogue.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <sstream>
#include <utility>

#include "platform/system/files.h"
#include "platform/system/log.h"

namespace skarveld {

namespace {
constexpr std::array<std::pair<const char*, Silhouette>, 16> kSilhouetteNames{{
    {"hatchback", Silhouette::Hatchback},
    {"saloon", Silhouette::Saloon},
    {"coupe", Silhouette::Coupe},
    {"muscle", Silhouette::Muscle},
    {"suv", Silhouette::Suv},
    {"pickup", Silhouette::Pickup},
    {"van", Silhouette::Van},
    {"roadster", Silhouette::Roadster},
    {"tuner", Silhouette::Tuner},
    {"supercar", Silhouette::Supercar},
    {"police", Silhouette::Police},
    {"police_suv", Silhouette::PoliceSuv},
    {"police_muscle", Silhouette::PoliceMuscle},
    {"limousine", Silhouette::Limousine},
    {"truck", Silhouette::Truck},
    {"motorcycle", Silhouette::Motorcycle},
}};
constexpr int kColumns = 10;

// An empty last cell yields no entry, since getline stops at the end of the text: "1;2;" gives two
// cells, so a row cut off like that fails the column count in Parse.
std::vector<std::string> SplitRow(const std::string& line) {
    std::vector<std::string> cells;
    std::string cell;
    std::istringstream row(line);
    while (std::getline(row, cell, ';')) cells.push_back(cell);
    return cells;
}

// The whole cell has to be consumed: "12" passes, while "12x", " 12" and an empty cell fail.
bool ParseNumber(const std::string& text, int& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

// The range test is written as what must hold, so a NaN, which from_chars can produce, fails it
// too.
bool ParseValue(const std::string& text, float& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && value >= 0.0f && value <= 1.0f;
}
}  // namespace

bool SilhouetteFromName(const std::string& name, Silhouette& silhouette) {
    for (const auto& [text, shape] : kSilhouetteNames) {
        if (name == text) {
            silhouette = shape;
            return true;
        }
    }
    return false;
}

CarCatalogue CarCatalogue::Load(const std::filesystem::path& contentFolder) {
    const std::filesystem::path path = contentFolder / kFileName;
    const std::optional<std::string> text = Files::ReadAll(path);
    if (!text) {
        Log::Error("[CarCatalogue] the car table {} cannot be read", path.string());
        return {};
    }
    return Parse(*text);
}

CarCatalogue CarCatalogue::Parse(const std::string& text) {
    CarCatalogue catalogue;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (number == 1 || line.empty()) continue;  // the header names the columns
        const std::vector<std::string> cells = SplitRow(line);
        CatalogueCar car;
        const bool ok = cells.size() == kColumns && ParseNumber(cells[0], car.code) && !cells[1].empty() &&
                        SilhouetteFromName(cells[2], car.silhouette) && ParseNumber(cells[3], car.price) &&
                        ParseValue(cells[4], car.speed) && ParseValue(cells[5], car.brake) &&
                        ParseValue(cells[6], car.handling) && ParseValue(cells[7], car.nitro) &&
                        ParseValue(cells[8], car.ecu) && ParseNumber(cells[9], car.shelf) && car.shelf >= 0;
        // The code has to equal the number of rows taken so far, which keeps index and code the
        // same. After codes 0 to 2, a rejected row 3 leaves the size at 3, so codes 4 and up are
        // refused as well.
        if (!ok || car.code != static_cast<int>(catalogue.cars_.size())) {
            Log::Error("[CarCatalogue] line {} of the car table is broken: {}", number, line);
            continue;
        }
        car.name = cells[1];
        catalogue.cars_.push_back(std::move(car));
    }
    return catalogue;
}

CatalogueCar CarCatalogue::Car(int code) const {
    if (code >= 0 && code < static_cast<int>(cars_.size())) return cars_[static_cast<std::size_t>(code)];
    CatalogueCar fallback;
    fallback.code = code;
    fallback.name = "Car " + std::to_string(code);
    return fallback;
}

std::vector<int> CarCatalogue::BrowsingOrder() const {
    std::vector<const CatalogueCar*> shelved;
    for (const CatalogueCar& car : cars_) shelved.push_back(&car);
    // The pointers go in by code order, so the stable sort is what keeps tied shelves in that
    // order.
    std::stable_sort(shelved.begin(), shelved.end(),
                     [](const CatalogueCar* a, const CatalogueCar* b) { return a->shelf < b->shelf; });
    std::vector<int> codes;
    codes.reserve(shelved.size());
    for (const CatalogueCar* car : shelved) codes.push_back(car->code);
    return codes;
}

}  // namespace skarveld
