#pragma once

namespace engine {
class Engine;
class Scenes;
}  // namespace engine

namespace Tavo {

// How the game starts: the scenes it can load are registered, the start-up hook loads the base scene, and
// the home scene opens first.
class GameStartup {
public:
    // The base scene and the four game scenes; a game scene that no layer has registered yet is empty.
    static void RegisterScenes(engine::Scenes& scenes);
    // Everything above on the running engine; the home scene loads in the next frame.
    static void Start(engine::Engine& engine);
};

}  // namespace Tavo
