#pragma once

#include <initializer_list>
#include <vector>

namespace skarveld {

/// A value over 0..1 (or any range) given by points and read by straight lines between them, as
/// the sound designer draws volume and pitch against the engine's share of its RPM limit.
class AudioCurve {
public:
    struct Point {
        float x;
        float y;
    };

    AudioCurve() = default;
    /// Points in any order; they are kept sorted by x.
    AudioCurve(std::initializer_list<Point> points);
    explicit AudioCurve(std::vector<Point> points);

    static AudioCurve Constant(float y) { return AudioCurve{{0.0f, y}}; }
    static AudioCurve Linear(float y0, float y1) { return AudioCurve{{0.0f, y0}, {1.0f, y1}}; }

    /// The value at x; the ends hold beyond the first and last point, and an empty curve reads 0.
    float Evaluate(float x) const;
    bool Empty() const { return points_.empty(); }

private:
    std::vector<Point> points_;
};

}  // namespace skarveld
