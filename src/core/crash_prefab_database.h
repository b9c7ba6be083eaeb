#pragma once

#include <string>
#include <vector>

namespace skarveld {

struct Template;

/// The data asset that maps each kind of breakable prop to the debris that replaces it when it breaks;
/// the installer binds one debris pool per entry.
struct CrashPrefabDatabase {
    struct CrashPrefabMapping {
        std::string prefabID;                    ///< the prop kind, as props name it in `MeshID`
        const Template* brokenPrefab = nullptr;  ///< builds an object with a `BrokenObject`
    };
    std::vector<CrashPrefabMapping> prefabMappings;
};

}  // namespace skarveld
