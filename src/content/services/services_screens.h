#pragma once
/// The platform services in the game scene: the advert manager and its card, game services, the
/// earn-a-car panel, the cloud panel and the reminders.

namespace skarveld {

class Engine;
class GameUiController;
class Scene;

/// Installs the online services; before the first scene loads.
void RegisterServices(Engine& engine);
/// Adds the services' managers and screens to the game scene.
void BuildServices(Scene& scene, GameUiController& ui);

}  // namespace skarveld
