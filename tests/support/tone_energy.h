#pragma once
/// How much of one frequency a run of samples holds (the Goertzel filter), normalised by length:
/// what the sound tests listen with.

#include <cmath>
#include <vector>

namespace skarveld::testing {

inline float EnergyAt(const std::vector<float>& samples, float frequency, float rate) {
    if (samples.empty()) return 0.0f;
    const double w = 2.0 * 3.14159265358979 * frequency / rate;
    const double coefficient = 2.0 * std::cos(w);
    double s1 = 0.0, s2 = 0.0;
    for (float x : samples) {
        const double s0 = x + coefficient * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    const double power = s1 * s1 + s2 * s2 - coefficient * s1 * s2;
    return static_cast<float>(power / (static_cast<double>(samples.size()) * samples.size()));
}

}  // namespace skarveld::testing
