#pragma once

#include <string>

#include "platform/scene/component.h"

namespace skarveld {

class MeshRenderer;

/// Steps the arrows of the route texture sideways by a fifth at a fixed period, so that they seem to
/// march along.
class RaceArrowShaderFX final : public Component {
public:
    static constexpr float kStep = 0.2f;  // of the texture's width per step

    float ScrollSpeed = 0.4f;  // s between two steps
    Ref<MeshRenderer> Rend;
    float Offset = 0.0f;  // s since the last step
    std::string TextureName = "_MainTex";

private:
    void OnStart() override;
    void OnUpdate() override;
};

}  // namespace skarveld
