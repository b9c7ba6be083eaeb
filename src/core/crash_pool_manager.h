#pragma once

#include <string>

#include "platform/math/math.h"
#include "platform/scene/component.h"

namespace skarveld {

class BrokenObject;
class Container;
struct CrashPrefabDatabase;

/// Finds the debris pool of a prop kind by its id and spawns debris from it.
class CrashPoolManager final : public Component {
public:
    /// Debris from the pool bound under `meshName`, at that pose and scale; nullptr when no pool has
    /// that id.
    BrokenObject* SpawnBrokenObject(const std::string& meshName, const Vector3& position, const Quaternion& rotation,
                                    const Vector3& scale);

private:
    Injected<Container> container{this};
    Injected<CrashPrefabDatabase> database{this};
};

/// Binds the database and one debris pool per prop kind; the pools keep their debris under one group
/// object of the scene, made on first need.
void BindCrashPools(Scene& scene, Container& container, CrashPrefabDatabase& database);

}  // namespace skarveld
