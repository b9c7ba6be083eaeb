#pragma once
/// Loads the save file into the store when the game scene starts, before any other component reads
/// it, and flushes the store when the application is paused or quits.

#include "platform/scene/component.h"

namespace skarveld {

class DataSyncer final : public Component {
public:
    /// Before every other component of the scene, so that their creation steps see the loaded save.
    static constexpr int kExecutionOrder = -500;

    int ExecutionOrder() const override { return kExecutionOrder; }

private:
    void OnAwake() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
};

}  // namespace skarveld
