#pragma once

#include <string>

#include "platform/scene/component.h"

namespace skarveld {

class MeshRenderer;

/// Marks a breakable street prop: the prop object is tagged "BrokenObject" and carries a collider that
/// the player car's trigger contacts reach; the game controller breaks it into debris of its kind.
class ColliderCloseDetector final : public Component {
public:
    std::string MeshID;  ///< the debris pool of this prop's kind
    /// The prop's own mesh holder, lent to debris whose template has an empty one.
    Ref<MeshRenderer> localMeshSceneEmbiended;
};

}  // namespace skarveld
