#pragma once

namespace engine {
class Scene;
}

namespace Tavo {

// Puts the space-centre ("Hub") scene together when it loads: its template of managers, world view,
// camera, environment, input and canvas, and the career's tech tree that the research panel shows. The
// hub manager's start does the rest.
class HubScene {
public:
    static constexpr const char* kTemplate = "Hub Scene";
    static constexpr const char* kTechTree = "Tech Tree";
    // The world view's distance from the space centre, m.
    static constexpr float kViewDistance = 160.0f;

    static void Build(engine::Scene& scene);
};

}  // namespace Tavo
