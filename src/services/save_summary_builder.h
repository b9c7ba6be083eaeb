#pragma once

#include <optional>
#include <string>

namespace skarveld {

class GarageController;

/// The short account of a saved game that travels with its cloud copy.
struct SaveSummary {
    std::string ownerName;
    std::string lastPlayed;  ///< local "yyyy-MM-dd HH:mm"
    int racerLevel = 0;
    int coins = 0;
    int ownedCars = 0;
    int careerProgress = 0;

    /// One compact JSON object, members in field order.
    std::string ToJson() const;
    /// Nothing for empty text or text that is no JSON object; missing members keep their defaults.
    static std::optional<SaveSummary> FromJson(const std::string& text);
};

/// Builds the summary of the progress in the save store now.
class SaveSummaryBuilder {
public:
    explicit SaveSummaryBuilder(GarageController* garage) : garageController(garage) {}
    SaveSummary Create() const;
    int OwnedCarCount() const;

private:
    GarageController* garageController;
};

}  // namespace skarveld
