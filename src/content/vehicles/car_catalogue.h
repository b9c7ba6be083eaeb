#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace skarveld {

/// The body shapes the car generator knows.
enum class Silhouette {
    Hatchback,
    Saloon,
    Coupe,
    Muscle,
    Suv,
    Pickup,
    Van,
    Roadster,
    Tuner,
    Supercar,
    Police,
    PoliceSuv,
    PoliceMuscle,
    Limousine,
    Truck,
    Motorcycle,
};

/// One row of the car table: what the garage sells and the generator builds under a car code.
struct CatalogueCar {
    int code = 0;
    std::string name;
    Silhouette silhouette = Silhouette::Hatchback;
    int price = 0;  // coins
    // Base performance values, 0..1: the garage's bars and the tuning base.
    float speed = 0.2f;
    float brake = 0.2f;
    float handling = 0.2f;
    float nitro = 0.2f;
    float ecu = 0.2f;
    int shelf = 0;  // position in the garage's browsing order
};

/// The car table of the content folder ("cars.csv"), read once: code, name, silhouette, price, the
/// five base values and the car's place on the garage's shelf, one car a line.
class CarCatalogue {
public:
    static constexpr const char* kFileName = "cars.csv";

    /// Reads the table; a missing or broken table is logged and leaves `Cars()` short of rows, and
    /// the generator then builds plain hatchbacks under the codes it lacks.
    static CarCatalogue Load(const std::filesystem::path& contentFolder);
    /// Parses the text of a table; broken rows are logged and skipped.
    static CarCatalogue Parse(const std::string& text);

    const std::vector<CatalogueCar>& Cars() const { return cars_; }
    /// The row of a car code, or a plain hatchback named after the code when the table lacks it.
    CatalogueCar Car(int code) const;
    /// The car codes in the garage's browsing order: by shelf, a tie kept in code order.
    std::vector<int> BrowsingOrder() const;

private:
    std::vector<CatalogueCar> cars_;
};

/// The silhouette of a table name ("suv"), false when the name is unknown.
bool SilhouetteFromName(const std::string& name, Silhouette& silhouette);

}  // namespace skarveld
