#pragma once
/// A flat band through a list of points (the route line), facing the camera.

#include <memory>
#include <vector>

#include "platform/math/math.h"
#include "platform/render/material.h"
#include "platform/scene/component.h"

namespace skarveld {

class LineRenderer final : public Component {
public:
    float width = 0.5f;  // m
    Color color = Color::White();
    /// Points are world positions; otherwise they are in the object's space.
    bool useWorldSpace = true;
    std::shared_ptr<Material> material;  ///< Unlit when unset.

    /// Takes the first `count` points of `points`.
    void SetPositions(const std::vector<Vector3>& points, int count);
    void SetPositions(const std::vector<Vector3>& points) { SetPositions(points, static_cast<int>(points.size())); }
    int PositionCount() const { return static_cast<int>(positions_.size()); }
    const std::vector<Vector3>& Positions() const { return positions_; }

private:
    std::vector<Vector3> positions_;
};

}  // namespace skarveld
