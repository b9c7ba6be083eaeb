#pragma once

#include "platform/scene/component.h"
#include "platform/scene/container.h"

namespace skarveld {

/// The game scene's installer: it binds the scene's single-instance managers, the breakable-prop
/// database with one debris pool per prop, and the save-summary builder, so that every component
/// receives its collaborators through its injected fields.
class GameInstaller final : public Component, public Installer {
public:
    void InstallBindings(Container& container) override;
};

}  // namespace skarveld
