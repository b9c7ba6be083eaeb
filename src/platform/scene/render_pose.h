#pragma once
/// A pose that drawing uses in place of the object's transform, for it and everything under it.
/// Physics sets it to the interpolated pose of a body between two steps; nothing else needs it.

#include "platform/math/math.h"
#include "platform/scene/component.h"

namespace skarveld {

class Object;

class RenderPose final : public Component {
public:
    void Set(const Vector3& position, const Quaternion& rotation);
    void Reset() { active_ = false; }
    bool Active() const { return active_; }
    const Vector3& Position() const { return position_; }
    const Quaternion& Rotation() const { return rotation_; }

    /// The matrix that drawing uses for an object: its world matrix, re-based on the nearest
    /// ancestor (or itself) whose render pose is active.
    static Matrix4 DrawMatrix(const Object& object);

private:
    bool active_ = false;
    Vector3 position_{};
    Quaternion rotation_ = Identity();
};

}  // namespace skarveld
