#pragma once
#include <functional>

namespace engine {
class Scene;
}

namespace Tavo {

class BaseInitializer;

// Builds the base scene ("Base_Mobile"), which stays loaded for the whole run: the log file, the main-thread
// queue, frame-end actions and ticker, the video and audio settings, the sound player with the interface
// sounds, the scene loader with its loading overlay, the world-base manager, the mobile-services check and
// the initializer that fills Base.
class BaseScene {
public:
    // Layers above the shell (translations, input and screens, menus...) put their run-wide managers into
    // the base scene through these; the game's entry point adds them before start-up.
    using Addition = std::function<void(engine::Scene& scene, BaseInitializer& initializer)>;
    static void AddToBuild(Addition addition);
    static void ClearAdditions();

    static void Build(engine::Scene& scene);
};

}  // namespace Tavo
