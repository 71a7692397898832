#pragma once
#include <functional>

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace Tavo {

class BaseInitializer;
class WorldBaseManager;

// Builds the base scene ("Base_Mobile"), which stays loaded for the whole run: the log file, the main-thread
// queue, frame-end actions and ticker, the video and audio settings, the sound player with the interface
// sounds, the scene loader with its loading overlay, the world-base manager, the mobile-services check, the
// remote config with the A/B tests and the initializer that fills Base.
class BaseScene {
public:
    // Layers above the shell (translations, input and screens, menus...) put their run-wide managers into
    // the base scene through these; the game's entry point adds them before start-up.
    using Addition = std::function<void(engine::Scene& scene, BaseInitializer& initializer)>;
    static void AddToBuild(Addition addition);
    // Puts the world-base manager on its object: the world layer's own manager, which can open worlds.
    // Without one the object gets a plain WorldBaseManager.
    using WorldBaseFactory = std::function<WorldBaseManager*(engine::SceneObject& object)>;
    static void SetWorldBaseFactory(WorldBaseFactory factory);
    // Also forgets the world-base factory.
    static void ClearAdditions();

    static void Build(engine::Scene& scene);
};

}  // namespace Tavo
