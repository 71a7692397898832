#pragma once
#include <functional>
#include <string>

namespace engine {
class Engine;
class Scene;
class Scenes;
}  // namespace engine

namespace Tavo {

// How the game starts: the scenes it can load are registered, the start-up hook loads the base scene, and
// the home scene opens first.
class GameStartup {
public:
    // Layers above the shell put what a game scene shows into it (by its name without the platform,
    // "Home"); the entry point adds them before start-up. A scene nobody adds to is empty.
    using Addition = std::function<void(engine::Scene& scene)>;
    static void AddToScene(std::string name, Addition addition);
    static void ClearAdditions();

    // The base scene and the four game scenes, unless a layer registered one of them itself.
    static void RegisterScenes(engine::Scenes& scenes);
    // Everything above on the running engine; the home scene loads in the next frame.
    static void Start(engine::Engine& engine);
};

}  // namespace Tavo
