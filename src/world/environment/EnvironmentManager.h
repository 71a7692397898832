#pragma once
#include "src/world/environment/Environment.h"

#include "src/foundation/util/Double2.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

#include <string_view>
#include <vector>

namespace engine {
class Camera;
class SceneObject;
class Transform;
}

namespace Tavo {

class AtmosphereMesh;
class Planet;
namespace Cameras {
class CameraManager;
}
namespace World {
class WorldParticles;
}

// Shows the planets around the view, one environment each: places them relative to the view in normal or
// 1:10000 scaled space, moves them between the layers of the two, tints the terrain with fog by view
// distance, pushes each air band behind the terrain far enough that its gradient shows, and raises ground
// dust. One per flight scene; the career hub shows the space centre's planet only.
class EnvironmentManager : public engine::Behaviour {
public:
    static constexpr std::string_view kNormalLayer = "Celestial Body";
    static constexpr std::string_view kScaledLayer = "Scaled Space";

    engine::Ref<engine::SceneObject> chunkTemplate;               // a terrain chunk: an object with a mesh
    std::vector<engine::Ref<engine::SceneObject>> rockTemplates;  // matched by name to a planet's rock type
    engine::Ref<AtmosphereMesh> atmosphereTemplate;
    std::vector<Environment> environments;        // in the loader's order
    engine::Ref<World::WorldParticles> particle;  // the dust template

    // Builds the environments (the space centre's planet only, or every loaded planet) and follows the
    // world view from then on. Once per manager.
    void Initialize(bool spaceCenterOnly);

    // How far (in view units at depth 1) the screen reaches outwards from the view, along the view
    // position's direction from the planet centre: the largest of the four corners, eased a tenth of the
    // way towards the camera's normal view size. 0 without a camera.
    static float ViewExtent(const Cameras::CameraManager* camera, Double2 viewPosition);

    // The deepest local depth at which `band` (an air band under its holder) still lies inside the
    // camera's far clip plane.
    static float DeepestInView(const engine::Camera& camera, const engine::Transform& band);

    // `count` dust particles of the view planet's terrain colour at a scene position, spread along
    // `spread` either way, moving at `velocity` plus a little random motion.
    void SpawnGroundParticles(engine::Vector3 position, engine::Vector3 velocity, engine::Vector3 spread,
                              int count);

protected:
    void OnFrameEnd() override;
    void OnDestroy() override;

private:
    void CreateEnvironment(Planet& planet);
    void OnScaledSpace();
    void UpdateFog();
    void Place();
    void UpdateAtmosphereDepth();

    bool subscribed = false;
};

}  // namespace Tavo
