#pragma once

namespace skarveld {

class Scene;
class TrafficControl;

/// Builds the traffic of the game scene: the zone that rides on the player car and the fixed pool of
/// traffic cars, each on its four wheel colliders with its body, lights, engine loop, front sensor and
/// near-miss trigger; and keeps the zone's and the cars' sensors to their own layers.
TrafficControl& BuildTraffic(Scene& scene);

}  // namespace skarveld
