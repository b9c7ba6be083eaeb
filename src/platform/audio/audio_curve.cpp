/*
 * Sorts the points once at construction, because the binary search in the evaluation needs them
 * ordered by x.
 */
#include "platform/audio/audio_curve.h"

#include <algorithm>
#include <cmath>

namespace skarveld {

AudioCurve::AudioCurve(std::initializer_list<Point> points) : AudioCurve(std::vector<Point>(points)) {}

AudioCurve::AudioCurve(std::vector<Point> points) : points_(std::move(points)) {
    // A NaN x would break the ordering that the sort relies on.
    std::erase_if(points_, [](const Point& p) { return !std::isfinite(p.x) || !std::isfinite(p.y); });
    std::stable_sort(points_.begin(), points_.end(), [](const Point& a, const Point& b) { return a.x < b.x; });
}

float AudioCurve::Evaluate(float x) const {
    if (points_.empty()) return 0.0f;
    if (!std::isfinite(x) || x <= points_.front().x) return points_.front().y;
    if (x >= points_.back().x) return points_.back().y;
    // The returns above leave x strictly between the end points, so both neighbours exist. With
    // (0, 0) and (1, 10), x = 0.25 gives 2.5.
    auto after = std::upper_bound(points_.begin(), points_.end(), x, [](float v, const Point& p) { return v < p.x; });
    const Point& b = *after;
    const Point& a = *(after - 1);
    if (b.x <= a.x) return b.y;
    return a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
}

}  // namespace skarveld
