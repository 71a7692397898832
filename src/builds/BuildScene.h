#pragma once

namespace engine {
class Scene;
}

namespace Tavo {

// Puts the build scene together when it loads: its template of managers, camera, area, grids and input,
// and the interface around the build view (picker, stage list, statistics, buttons, popups and tips), which
// comes from the game's shared interface templates. The manager's start does the rest.
class BuildScene {
public:
    static constexpr const char* kTemplate = "Build Scene";
    // Bottom to top.
    static constexpr const char* kInactiveLayer = "Build Inactive";
    static constexpr const char* kActiveLayer = "Build Active";
    static constexpr const char* kHoldLayer = "Build Hold";

    static void Build(engine::Scene& scene);
};

}  // namespace Tavo
