/*
 * Adds up frame time and, once it exceeds ScrollSpeed, shifts the texture on the renderer's own
 * material by kStep and starts the period again from zero.
 */
#include "missions/race_arrow_shader_fx.h"

#include "platform/render/mesh_renderer.h"
#include "platform/scene/engine.h"

namespace skarveld {

void RaceArrowShaderFX::OnStart() { Rend = GetComponent<MeshRenderer>(); }

void RaceArrowShaderFX::OnUpdate() {
    Offset += Time().deltaTime;
    if (Offset <= ScrollSpeed || !Rend) return;
    Material& material = Rend->OwnMaterial();
    material.SetTextureOffset(TextureName, {material.GetTextureOffset(TextureName).x - kStep, 0.0f});
    Offset = 0.0f;
}

}  // namespace skarveld
