#pragma once
/// Draws a mesh with one material per sub-mesh at its object's pose.

#include <memory>
#include <vector>

#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/scene/component.h"

namespace skarveld {

class MeshRenderer final : public Component {
public:
    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material);

    std::shared_ptr<Mesh> mesh;
    std::vector<std::shared_ptr<Material>> materials;
    /// Beyond this distance from the camera, times the level-of-detail bias, it is not drawn; 0 = never.
    float cullDistance = 0.0f;  // m
    /// A lighter mesh drawn beyond `lodDistance` times the level-of-detail bias.
    std::shared_ptr<Mesh> lodMesh;
    float lodDistance = 0.0f;  // m
    /// Static renderers never move and may be merged by `StaticBatch`.
    bool isStatic = false;

    std::shared_ptr<Material> SharedMaterial() const { return materials.empty() ? nullptr : materials.front(); }
    void SetMaterial(std::shared_ptr<Material> material);
    /// The renderer's own copy of its first material, made on first call, as rules that recolour one
    /// car body but not the others need.
    Material& OwnMaterial();
    /// The world box of the drawn mesh.
    Bounds WorldBounds() const;

private:
    bool ownsFirstMaterial_ = false;
    // The mesh's own box, kept until the mesh is marked changed: a city chunk has tens of thousands
    // of positions, and the renderer asks for the box of every renderer in every frame.
    mutable std::weak_ptr<const Mesh> boundsMesh_;
    mutable std::uint64_t boundsVersion_ = 0;
    mutable std::size_t boundsPositions_ = 0;
    mutable Bounds localBounds_;
};

/// Merges the static mesh renderers under `root` into one mesh per material, baked to world space,
/// and switches the originals off. Returns the number of merged renderers made.
int StaticBatch(Object& root);

}  // namespace skarveld
