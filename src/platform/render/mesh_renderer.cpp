/*
 * Computes a renderer's world box for culling, gives it a private copy of its first material on
 * request, and merges static renderers into fewer, larger ones. The mesh's own box is cached
 * against the mesh's identity, version and position count, so while those hold WorldBounds
 * transforms a box's corners instead of all positions. StaticBatch first gathers geometry per
 * material and disables each source it has read, then creates the new objects under the root in a
 * second loop.
 */
#include "platform/render/mesh_renderer.h"

#include <map>

#include "platform/scene/object.h"
#include "platform/scene/render_pose.h"
#include "platform/scene/scene.h"

namespace skarveld {

MeshRenderer::MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material) : mesh(std::move(mesh)) {
    if (material) materials.push_back(std::move(material));
}

void MeshRenderer::SetMaterial(std::shared_ptr<Material> material) {
    if (materials.empty()) {
        materials.push_back(std::move(material));
    } else {
        materials.front() = std::move(material);
    }
    // The new material may be shared with other renderers, so the next OwnMaterial call has to
    // copy it before handing it out.
    ownsFirstMaterial_ = false;
}

Material& MeshRenderer::OwnMaterial() {
    if (materials.empty()) materials.push_back(std::make_shared<Material>());
    if (!ownsFirstMaterial_ || !materials.front()) {
        materials.front() =
            materials.front() ? std::make_shared<Material>(*materials.front()) : std::make_shared<Material>();
        ownsFirstMaterial_ = true;
    }
    return *materials.front();
}

Bounds MeshRenderer::WorldBounds() const {
    if (!mesh || mesh->positions.empty()) return {GameObject().Position(), {}};
    // Two pointers share an owner when neither orders before the other. The weak pointer keeps the
    // old control block allocated, so a new mesh placed at a freed address is still told apart.
    const bool sameMesh = !boundsMesh_.owner_before(mesh) && !mesh.owner_before(boundsMesh_);
    if (!sameMesh || boundsVersion_ != mesh->Version() || boundsPositions_ != mesh->positions.size()) {
        boundsMesh_ = mesh;
        boundsVersion_ = mesh->Version();
        boundsPositions_ = mesh->positions.size();
        localBounds_ = mesh->LocalBounds();
    }
    const Bounds& local = localBounds_;
    const Matrix4 world = RenderPose::DrawMatrix(GameObject());
    Bounds result{TransformPoint(world, local.Min()), {}};
    // Bits 0, 1 and 2 of `corner` pick max or min on x, y and z: corner 5 is max x, min y, max z.
    // After a rotation any corner can be the outermost, so all eight are tried.
    for (int corner = 0; corner < 8; ++corner) {
        const Vector3 p{corner & 1 ? local.Max().x : local.Min().x, corner & 2 ? local.Max().y : local.Min().y,
                        corner & 4 ? local.Max().z : local.Min().z};
        result.Encapsulate(TransformPoint(world, p));
    }
    return result;
}

int StaticBatch(Object& root) {
    // Per material, the merged mesh and the cull distance it inherits (the largest of its parts).
    struct Batch {
        std::shared_ptr<Mesh> mesh = std::make_shared<Mesh>();
        float cullDistance = 0.0f;
        bool anyUnlimited = false;
    };
    std::map<Material*, std::pair<std::shared_ptr<Material>, Batch>> batches;
    for (MeshRenderer* renderer : root.GetComponentsInChildren<MeshRenderer>()) {
        if (!renderer->isStatic || !renderer->Enabled() || !renderer->mesh || renderer->materials.empty()) continue;
        const Mesh& source = *renderer->mesh;
        const Matrix4 world = renderer->GameObject().LocalToWorld();
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(world)));
        for (int sub = 0; sub < source.SubMeshCount(); ++sub) {
            // Sub-meshes beyond the material list reuse the last material, as the renderer does
            // when drawing.
            const auto& material = renderer->materials[static_cast<std::size_t>(
                std::min<int>(sub, static_cast<int>(renderer->materials.size()) - 1))];
            if (!material) continue;
            auto& [kept, batch] = batches[material.get()];
            kept = material;
            Mesh& merged = *batch.mesh;
            const Mesh::SubMesh range = source.SubMeshAt(sub);
            // Vertices of this range, renumbered into the merged mesh.
            std::map<std::uint32_t, std::uint32_t> remap;
            for (std::uint32_t i = range.firstIndex;
                 i < range.firstIndex + range.indexCount && i < source.indices.size(); ++i) {
                const std::uint32_t v = source.indices[i];
                if (v >= source.positions.size()) continue;
                // A vertex is copied once per range and reused after that: in an empty batch,
                // source indices 7, 8, 9, 9, 8, 10 become 0, 1, 2, 2, 1, 3.
                auto [it, added] = remap.try_emplace(v, static_cast<std::uint32_t>(merged.positions.size()));
                if (added) {
                    merged.positions.push_back(TransformPoint(world, source.positions[v]));
                    merged.normals.push_back(v < source.normals.size() ? Normalized(normalMatrix * source.normals[v])
                                                                       : Vec3::Up);
                    merged.uvs.push_back(v < source.uvs.size() ? source.uvs[v] : Vector2{0.0f});
                    merged.colors.push_back(v < source.colors.size() ? source.colors[v] : Color::White());
                    merged.bakedLight.push_back(v < source.bakedLight.size() ? source.bakedLight[v] : Vector3{0.0f});
                }
                merged.indices.push_back(it->second);
            }
            // 0 means no limit, which a plain maximum would lose. Parts with 50 and 80 give 80;
            // parts with 0 and 80 give 0.
            if (renderer->cullDistance <= 0.0f) batch.anyUnlimited = true;
            batch.cullDistance = std::max(batch.cullDistance, renderer->cullDistance);
        }
        renderer->SetEnabled(false);
    }
    int made = 0;
    for (auto& [key, entry] : batches) {
        auto& [material, batch] = entry;
        if (batch.mesh->indices.empty()) continue;
        batch.mesh->name = "Static batch " + material->name;
        batch.mesh->MarkChanged();
        Object& holder = root.GetScene().CreateObject(batch.mesh->name, &root);
        holder.SetParent(&root, false);
        holder.SetPosition(Vec3::Zero);
        holder.SetRotation(Identity());
        // The merged vertices are in world space already; the holder must not move them again.
        const Vector3 parentScale = root.LossyScale();
        // Undoes the root's scale: a root scaled (2, 1, 4) gives the holder (0.5, 1, 0.25). A zero
        // axis can't be inverted and falls back to 1.
        holder.SetLocalScale({parentScale.x != 0 ? 1.0f / parentScale.x : 1.0f,
                              parentScale.y != 0 ? 1.0f / parentScale.y : 1.0f,
                              parentScale.z != 0 ? 1.0f / parentScale.z : 1.0f});
        holder.SetLayer(root.Layer());
        auto& merged = holder.AddComponent<MeshRenderer>(batch.mesh, material);
        merged.isStatic = true;
        merged.cullDistance = batch.anyUnlimited ? 0.0f : batch.cullDistance;
        ++made;
    }
    return made;
}

}  // namespace skarveld
