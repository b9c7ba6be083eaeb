#pragma once

#include <vector>

#include "platform/scene/component.h"

namespace skarveld {

/// The garage: it knows the catalogue's base performance values of every car and which car is
/// selected now. The driving assistant tunes the car from these tables.
class GarageController final : public Component {
public:
    // ---- catalogue base values by car code, 0..1 ----
    std::vector<float> CarSpeed;
    std::vector<float> CarBrake;
    std::vector<float> CarHandling;
    std::vector<float> CarNitro;
    std::vector<float> CarEcu;

    int SelectedCarCode = 0;  ///< the car code driven now

private:
    void OnAwake() override;
};

}  // namespace skarveld
