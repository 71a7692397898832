#pragma once
#include "src/world/maps/MapPlanetEnvironment.h"

#include "src/foundation/util/Double3.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class SceneObject;
class Shader;
class Sprite;
class Transform;
}  // namespace engine

namespace Tavo {

class DynamicChunk;
class DynamicTerrain;
class Planet;

// The planets on the map: a holder per planet with its surface (low detail terrain, or a disc) and faint
// discs for its air and sphere of influence. Each map frame moves every holder against the camera, so the
// map camera stays at the origin and map numbers stay small however far out the system reaches.
class MapEnvironment : public engine::Behaviour {
public:
    static constexpr const char* kLayer = "Map";  // scene-object layer and sorting layer of the map

    std::shared_ptr<const engine::Sprite> white_Sprite;  // radius 1 at scale 1
    std::shared_ptr<const engine::Sprite> SOI_Sprite;    // radius 1 at scale 1
    std::shared_ptr<engine::Shader> terrainShader;       // the planet terrain program, set at creation
    engine::Ref<engine::SceneObject> chunkTemplate;
    std::vector<MapPlanetEnvironment> environments;  // one per planet, in registry order

    // Before the world loads: the map object of every planet.
    void CreateReferences();
    // After the world loads: every planet's holder and surfaces, around the map view's camera.
    void CreateEnvironments();
    // Every map frame: holders relative to the camera, terrain detail around it.
    void PositionPlanets();

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    MapPlanetEnvironment CreateEnvironment(Planet& planet, Double3 camera);
    DynamicTerrain* CreateTerrain(Planet& planet, Double3 c, engine::Transform& holder);
    static void OnChunkCreated(DynamicChunk& chunk);
    engine::SceneObject* CreateDisc(double radius, engine::Transform& parent,
                                    std::shared_ptr<const engine::Sprite> sprite, engine::Color colour,
                                    int sortingOrder, const std::string& name) const;

    bool shaderMissingLogged_ = false;
};

}  // namespace Tavo
