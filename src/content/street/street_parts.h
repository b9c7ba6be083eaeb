#pragma once
// The pieces that the street's scene builders share.

#include "platform/math/math.h"
#include "platform/scene/component.h"

namespace skarveld {

class Engine;
class GameControl;
class GameUiController;
class PedestrianSidewalkControl;
class RoadPlan;
class Scene;

/// Turns its object about the vertical and lets it float up and down: a prize that wants picking up.
class SpinAndBob final : public Component {
public:
    void Set(float degreesPerSecond, float bob) {
        spin_ = degreesPerSecond;
        bob_ = bob;
    }

private:
    void OnStart() override { base_ = GameObject().LocalPosition(); }
    void OnUpdate() override;

    float spin_ = 0.0f;  // degrees a second
    float bob_ = 0.0f;   // m
    float phase_ = 0.0f;
    Vector3 base_{0.0f};
};

/// Puts the pedestrian pool on the sidewalk nearest to where the player car was last spawned, so that
/// the first people the player meets are near, and a teleport brings them along.
class SidewalkStarter final : public Component {
private:
    void OnUpdate() override;

    Injected<GameControl> gameControl{this};
    Injected<PedestrianSidewalkControl> sidewalks{this};
    Ref<Object> placedFor_;
};

Color Scaled(const Color& color, float factor);

void RegisterStreetRewards(Engine& engine);
/// Makes each of the map's box places a spawner with its trigger.
void AddBoxSpawners(Scene& scene);
/// The ball on its spot in front of one goal of the park's pitch, with both goals; null without a pitch.
Object* AddPitchBall(Scene& scene, const RoadPlan& plan);

/// The pool of pedestrians and its placer, with their voices on the interface.
PedestrianSidewalkControl& AddPedestrians(Scene& scene, GameUiController& ui);

}  // namespace skarveld
