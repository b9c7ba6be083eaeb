/*
 * Turns a seed into a repeatable stream of numbers: the draws all come from Next, which advances
 * the one shared state, so an added or dropped call shifts the later results.
 */
#include "platform/system/random.h"

namespace skarveld {

// A permuted congruential generator: small, fast and the same on every machine.
void Random::Seed(std::uint64_t seed) {
    state_ = 0;
    // The increment must be odd for the state to run through its full period; seed 1 gives 3.
    increment_ = (seed << 1u) | 1u;
    Next();
    state_ += 0x853c49e6748fea9bULL ^ seed;
    Next();
}

std::uint32_t Random::Next() {
    std::uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + increment_;
    auto xorShifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rotation = static_cast<std::uint32_t>(old >> 59u);
    // When rotation is 0 the mask turns a left shift by 32, which is undefined, into 0.
    return (xorShifted >> rotation) | (xorShifted << ((32u - rotation) & 31u));
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Scales the 32-bit draw to 0..span-1 in 64 bits: for 10 to 20, a draw of 2^31 gives 10 + 5 =
    // 15.
    return static_cast<int>(minInclusive +
                            static_cast<std::int64_t>((static_cast<std::uint64_t>(Next()) * span) >> 32u));
}

float Random::Value() { return static_cast<float>(Next() >> 8u) / static_cast<float>(1u << 24u); }

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

Vector2 Random::InsideUnitCircle() {
    while (true) {
        Vector2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

Vector3 Random::InsideUnitSphere() {
    while (true) {
        Vector3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

}  // namespace skarveld
