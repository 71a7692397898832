#pragma once

namespace engine {
class Scene;
class SceneObject;
class Transform;
}  // namespace engine

namespace Tavo::World {

// Puts the flight ("World") scene together when it loads: its template of managers, cameras, map and
// inputs, and the interface templates that go on its canvas. The manager's start-up does the rest.
class FlightScene {
public:
    static constexpr const char* kTemplate = "Flight Scene";
    static constexpr const char* kTeleportMenu = "Teleport Menu";
    static constexpr const char* kMapPointMenu = "Map Point Menu";
    static constexpr const char* kEndMissionMenu = "End Mission Menu";
    static constexpr const char* kRevertMenu = "Revert Menu";
    static constexpr const char* kEvaManager = "EVA Manager";
    static constexpr const char* kHud = "Flight HUD";

    // The scene's own components as template types (called once by the world's field registration).
    static void RegisterFields();
    static void Build(engine::Scene& scene);
    // The flight HUD's canvas under `parent`, each of its slots filled with the template the slot is named
    // after and the pieces that come in templates of their own joined to each other. Best made under an
    // inactive parent, so that every part starts with its references set. Null when the canvas template is
    // missing.
    static engine::SceneObject* AddHud(engine::Transform* parent);
};

}  // namespace Tavo::World
