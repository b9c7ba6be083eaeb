#pragma once

#include <memory>

#include "platform/scene/component.h"
#include "platform/scene/container.h"

namespace skarveld {

struct CrashPrefabDatabase;

/// The game scene's installer: it binds the scene's single-instance managers, the breakable-prop
/// database with one debris pool per prop, and the save-summary builder, so that every component
/// receives its collaborators through its injected fields.
class GameInstaller final : public Component, public Installer {
public:
    void InstallBindings(Container& container) override;

    static constexpr const char* kCrashDatabasePath = "Street/CrashPrefabDatabase";

private:
    std::shared_ptr<CrashPrefabDatabase> crashDatabase_;  ///< held while the scene lives
};

}  // namespace skarveld
