#pragma once

namespace engine {
class Scene;
}

namespace Tavo {

// Builds the base scene ("Base_Mobile"), which stays loaded for the whole run: the log file, the main-thread
// queue, frame-end actions and ticker, the video and audio settings, the sound player with the interface
// sounds, the scene loader with its loading overlay, the world-base manager, the mobile-services check and
// the initializer that fills Base.
class BaseScene {
public:
    static void Build(engine::Scene& scene);
};

}  // namespace Tavo
