#pragma once
/// A ribbon left behind a moving object (brake lights, nitro), fading over `time` seconds.

#include <deque>
#include <memory>

#include "platform/math/math.h"
#include "platform/render/material.h"
#include "platform/scene/component.h"

namespace skarveld {

class TrailRenderer final : public Component {
public:
    float time = 0.5f;               // s a point lives; 0 or less leaves no trail
    float width = 0.2f;              // m
    float minVertexDistance = 0.1f;  // m between recorded points
    Color color = Color::White();
    bool emitting = true;
    std::shared_ptr<Material> material;  ///< Additive when unset.

    struct Point {
        Vector3 position;
        double born;  // s of engine time
    };
    const std::deque<Point>& Points() const { return points_; }
    void Clear() { points_.clear(); }

private:
    void OnLateUpdate() override;
    std::deque<Point> points_;
};

}  // namespace skarveld
