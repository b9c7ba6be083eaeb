/*
 * Links prop kinds to debris pools through the container. BindCrashPools has to run first: it
 * binds a pool under each entry's id, and SpawnBrokenObject later resolves the pool by that id.
 */
#include "core/crash_pool_manager.h"

#include <memory>

#include "core/broken_object.h"
#include "core/crash_prefab_database.h"
#include "platform/scene/engine.h"
#include "platform/scene/resources.h"
#include "platform/system/log.h"

namespace skarveld {

BrokenObject* CrashPoolManager::SpawnBrokenObject(const std::string& meshName, const Vector3& position,
                                                  const Quaternion& rotation, const Vector3& scale) {
    if (!container) return nullptr;
    BrokenObject::Pool* pool = container->ResolvePool<BrokenObject::Pool>(meshName);
    return pool != nullptr ? pool->Spawn(position, rotation, scale) : nullptr;
}

void BindCrashPools(Scene& scene, Container& container, CrashPrefabDatabase& database) {
    container.BindInstance(database);
    container.BindInstance(container);
    // Shared by the factories of all kinds: whichever makes debris first creates the group object,
    // and the others reuse it.
    auto group = std::make_shared<Ref<Object>>();
    Scene* owner = &scene;
    for (const CrashPrefabDatabase::CrashPrefabMapping& mapping : database.prefabMappings) {
        const Template* recipe = mapping.brokenPrefab;
        std::string id = mapping.prefabID;
        // The factory outlives this loop, so it holds its own copy of the id; the scene and the
        // template are plain pointers and must outlive the pools.
        auto pool = std::make_shared<BrokenObject::Pool>([owner, group, recipe, id]() -> BrokenObject* {
            if (recipe == nullptr || !*recipe) return nullptr;
            if (!*group) *group = &owner->CreateObject("CrashObjectPools");
            Object& made = owner->GetEngine().Instantiate(*recipe, group->Get());
            made.SetName(id);
            BrokenObject* debris = made.GetComponent<BrokenObject>();
            if (debris == nullptr) {
                Log::Error("the debris of '{}' has no BrokenObject", id);
                made.Destroy();
            }
            return debris;
        });
        container.BindPool(id, std::move(pool));
    }
}

}  // namespace skarveld
