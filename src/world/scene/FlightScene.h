#pragma once

namespace engine {
class Scene;
}

namespace Tavo::World {

// Puts the flight ("World") scene together when it loads: its template of managers, cameras, map and
// inputs, and the interface templates that go on its canvas. The manager's start-up does the rest.
class FlightScene {
public:
    static constexpr const char* kTemplate = "Flight Scene";
    static constexpr const char* kTeleportMenu = "Teleport Menu";
    static constexpr const char* kEvaManager = "EVA Manager";

    // The scene's own components as template types (called once by the world's field registration).
    static void RegisterFields();
    static void Build(engine::Scene& scene);
};

}  // namespace Tavo::World
