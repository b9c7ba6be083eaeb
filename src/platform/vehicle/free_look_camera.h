#pragma once
/// An orbit camera that circles a target under the player's drag, as in the garage. All orbit cameras
/// read their two axes through one global hook, so a touch handler can stand in for the mouse; after
/// the player lets go, recentring swings the camera back behind the target's heading.

#include <functional>
#include <string_view>

#include "platform/scene/component.h"

namespace skarveld {

class FreeLookCamera final : public Component {
public:
    /// Reads an axis by name ("Mouse X", "Mouse Y"); one hook serves every orbit camera.
    using AxisHook = std::function<float(std::string_view axis)>;
    static void SetInputAxisHook(AxisHook hook);
    static float ReadAxis(std::string_view axis);

    Ref<Object> target;
    float radius = 6.0f;        ///< m from the target
    float height = 1.2f;        ///< m above the target that the camera looks at
    float xSpeed = 300.0f;      ///< degrees of yaw per unit of axis per second
    float ySpeed = 120.0f;      ///< degrees of pitch per unit of axis per second
    float minPitch = -5.0f;     ///< degrees
    float maxPitch = 60.0f;     ///< degrees
    float recenterRate = 2.0f;  ///< 1/s
    /// Swings the camera back behind the target's heading while no axis moves.
    bool recentering = false;

    float Yaw() const { return yaw_; }
    float Pitch() const { return pitch_; }
    void SetAngles(float yaw, float pitch);

private:
    void OnLateUpdate() override;

    float yaw_ = 0.0f;
    float pitch_ = 15.0f;
};

}  // namespace skarveld
