/*
 * Loads a one-object scene from index 0 and runs a single frame, so registration, building,
 * component lookup and the update step must all work together for it to pass.
 */
#include <gtest/gtest.h>

#include "platform/scene/engine.h"

namespace skarveld {
namespace {
class Counter final : public Component {
public:
    int updates = 0;
    void OnUpdate() override { ++updates; }
};

TEST(SceneSmoke, ComponentUpdates) {
    Engine engine;
    engine.Scenes().Register(0, "Test", [](Scene& scene) { scene.CreateObject("A").AddComponent<Counter>(); });
    Scene& scene = engine.Scenes().LoadSceneNow(0);
    engine.Tick(1.0f / 60);
    EXPECT_EQ(scene.FindAll<Counter>().front()->updates, 1);
}
}  // namespace
}  // namespace skarveld
