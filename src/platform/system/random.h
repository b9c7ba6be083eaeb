#pragma once
/// The seeded random source: one per engine, so a run with one seed repeats exactly.

#include <cstdint>

#include "platform/math/math.h"

namespace skarveld {

class Random {
public:
    explicit Random(std::uint64_t seed = 1) { Seed(seed); }

    void Seed(std::uint64_t seed);
    /// A whole number in min..max-1; min when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    /// A number in min..max, both ends included.
    float Range(float minInclusive, float maxInclusive);
    /// A number in 0..1.
    float Value();
    /// A point inside the unit circle or sphere.
    Vector2 InsideUnitCircle();
    Vector3 InsideUnitSphere();
    std::uint32_t Next();

private:
    std::uint64_t state_ = 0;
    std::uint64_t increment_ = 0;
};

}  // namespace skarveld
