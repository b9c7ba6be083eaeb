#pragma once
/// A piece of engine work that completes over several frames, such as a scene load.

#include <string>

namespace skarveld {

class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;

    /// 0..1; a held scene load stops at 0.9 until its activation is allowed.
    float progress = 0.0f;
    bool isDone = false;
    /// Whether a finished scene load may activate its scene.
    bool allowSceneActivation = true;
    /// Set when the work failed; the operation is then done.
    std::string error;
};

}  // namespace skarveld
