#pragma once

namespace engine {
class Scene;
}

namespace Tavo {

// Puts the space-centre ("Hub") scene together when it loads: its template of managers, world view,
// camera, environment, input and canvas, the career's tech tree that the research panel shows and the
// builder that makes its nodes. The hub manager's start does the rest.
class HubScene {
public:
    static constexpr const char* kTemplate = "Hub Scene";
    static constexpr const char* kTechTree = "Tech Tree";
    // The builder with the research panel's node and line templates.
    static constexpr const char* kTechTreeBuilder = "Tech Tree Builder";
    // The world view's distance from the space centre, m.
    static constexpr float kViewDistance = 160.0f;

    static void Build(engine::Scene& scene);
};

}  // namespace Tavo
