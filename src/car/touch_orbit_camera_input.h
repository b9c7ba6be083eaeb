#pragma once

#include <string_view>

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace skarveld {

class FreeLookCamera;

/// Turns touch drags into the orbit axes of every free-look camera, and recentres the camera behind
/// its target once the screen has been left alone for a while.
class TouchOrbitCameraInput final : public Component {
public:
    /// Seconds without touches before the camera swings back behind the target.
    static constexpr float kRecenterDelay = 2.0f;

    /// The multiplier of touch input; the drag area sets it to 1 while touched and 0 otherwise.
    void DragAreaTouch(float Value) { DragAreaContactValue = Value; }
    /// Reads "Mouse X" or "Mouse Y" from the first touch when there is one, else from the mouse.
    float GetAxis(std::string_view axis) const;

    float TouchSensitivity_x = 10.0f;  ///< Pixels of drag per unit of axis.
    float TouchSensitivity_y = 10.0f;
    float DragAreaContactValue = 0.0f;
    Ref<FreeLookCamera> OrbitCamera;
    float Timer = 0.0f;  ///< s without touches

private:
    void OnStart() override;
    void OnUpdate() override;
    void OnDisable() override;
    void SetRecentering(bool on);
};

}  // namespace skarveld
