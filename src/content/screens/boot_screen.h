#pragma once

namespace skarveld {

class Scene;

/// The boot scene's picture: the game's name over the night sky while the city loads.
void BuildBootScreen(Scene& scene);

}  // namespace skarveld
