/*
 * Builds the map's picture of the planets and keeps it centred on the camera. CreateReferences
 * links planets and map objects; CreateEnvironments makes a holder for each planet, with ground
 * and faint discs under it, and lists them in environments; PositionPlanets then walks that list
 * to place the holders. One map unit is 1000 m, so disc radii are divided by 1000 and terrain,
 * built in metres, is scaled by 0.001. OnCreate fetches the terrain shader and so has to run
 * before CreateEnvironments, which otherwise draws plain discs for the ground.
 */
#include "src/world/maps/MapEnvironment.h"

#include "src/world/maps/Map.h"
#include "src/world/maps/MapPlanet.h"
#include "src/world/maps/MapView.h"
#include "src/world/terrain/Chunk.h"
#include "src/world/terrain/DynamicChunk.h"
#include "src/world/terrain/DynamicTerrain.h"
#include "src/world_base/Planet.h"
#include "src/world_base/PlanetShaders.h"
#include "src/world_base/SolarSystemLoader.h"

#include "src/app/Base.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Layers.h"
#include "engine/render/Color32.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/render/materials/Material.h"
#include "engine/render/mesh/MeshRenderer.h"

#include <cmath>
#include <optional>
#include <utility>

namespace Tavo {

namespace {

constexpr engine::Color kAtmosphereColour{1.0f, 1.0f, 1.0f, 0.1f};
constexpr engine::Color kSOIColour{1.0f, 1.0f, 1.0f, 0.08f};
constexpr int kTerrainChunkOrder = 10;
constexpr int kTransparentQueue = 3000;

// Planets lie in the plane z = 0; the third coordinate is there so that the camera's 3D position
// can be subtracted.
Double3 SolarPosition(const Planet& planet) {
    const Double2 p = planet.GetSolarSystemPosition();
    return Double3(p.x, p.y, 0.0);
}

// The terrain program shades a body texture with detail textures; the map shows the body in its map colour
// alone, so the body is that colour and the details are neutral.
std::shared_ptr<engine::Material> MapTerrainMaterial(std::shared_ptr<engine::Shader> shader,
                                                     engine::Color colour) {
    auto material = engine::Material::Create(std::move(shader));
    material->SetName("Map Terrain");
    material->SetColor(colour);
    material->SetTexture("_PlanetTexture", engine::Texture::Create(1, 1, engine::Color32::FromColor(colour)));
    for (const char* offset : {"_OffsetA", "_OffsetB", "_OffsetTerrain"})
        material->SetVector(offset, {0, 0, 0, 0});
    // Queued with the sprites, so the sorting order puts the ground over the air and sphere-of-influence
    // discs; in the opaque queue it would be drawn first and the discs would tint it.
    material->SetRenderQueue(kTransparentQueue);
    return material;
}

}  // namespace

void MapEnvironment::OnCreate() {
    Map::environment = this;
    terrainShader = PlanetShaders::Terrain();
}

void MapEnvironment::OnDestroy() {
    // If another environment has registered since, its entry is left alone.
    if (Map::environment.Get() == this) Map::environment = nullptr;
}

void MapEnvironment::CreateReferences() {
    const SolarSystemLoader* loader = Base::planetLoader.Get();
    if (!loader) return;
    for (const auto& [name, planet] : loader->planets) {
        if (!planet) continue;
        // The link goes both ways: the map object finds its planet, and the planet its map object.
        // The components sit on this object's own scene object, so they share its lifetime.
        auto* map = sceneObject()->AddComponent<MapPlanet>();
        map->planet = planet;
        planet->mapPlanet = map;
    }
}

void MapEnvironment::CreateEnvironments() {
    const SolarSystemLoader* loader = Base::planetLoader.Get();
    if (!loader) return;
    const Double3 camera = Map::view ? Map::view->GetCameraPosition() : Double3::zero();
    environments.clear();
    for (const auto& [name, planet] : loader->planets)
        if (planet) environments.push_back(CreateEnvironment(*planet, camera));
}

// Makes the holder and hangs the planet's surfaces under it. The holder is also stored in the
// planet, which is where MapIcon, MapLine and MapDrawer look for it. It gets no position here;
// that comes with PositionPlanets.
MapPlanetEnvironment MapEnvironment::CreateEnvironment(Planet& planet, Double3 camera) {
    MapPlanetEnvironment environment;
    environment.planet = &planet;
    engine::SceneObject* holder = engine::SceneObject::Create(planet.codeName, transform());
    holder->SetLayer(engine::Layers::Number(kLayer));
    environment.holder = holder->transform();
    planet.mapHolder = holder->transform();

    const bool terrain = planet.data.hasTerrain && planet.data.terrain;
    if (terrain && !terrainShader && !shaderMissingLogged_) {
        // Without the program no planet can show terrain; the others still get their holders and discs.
        engine::Log::Error("SHADER NULL...");
        // Being a member, the flag limits the message to one for the whole life of this object,
        // not one for each planet with terrain.
        shaderMissingLogged_ = true;
    }
    if (terrain && terrainShader)
        environment.terrain = CreateTerrain(planet, SolarPosition(planet) - camera, *holder->transform());
    else
        CreateDisc(planet.Radius() / 1000.0, *holder->transform(), white_Sprite, planet.data.basics.mapColor,
                   1, "Terrain");

    // A disc with an infinite scale could not be drawn, hence the finite test. A radius of 600000
    // m with 50000 m of air gives a disc of 650 map units, on order 2 and so over the ground disc
    // on order 1.
    if (planet.HasAtmospherePhysics() && std::isfinite(planet.AtmosphereHeightPhysics()))
        CreateDisc((planet.Radius() + planet.AtmosphereHeightPhysics()) / 1000.0, *holder->transform(),
                   white_Sprite, kAtmosphereColour, 2, "Atmosphere");
    // A body without a parent gets no such disc, and neither does one whose SOI is infinite.
    if (planet.HasParent() && std::isfinite(planet.SOI))
        CreateDisc(planet.SOI / 1000.0, *holder->transform(), SOI_Sprite, kSOIColour, 1, "SOI");
    return environment;
}

// Takes c as the planet's position minus the camera's, in metres. Negating x and y gives the
// camera as seen from the planet; z is passed on as it is, which is the camera's z with its sign
// turned, since planets have z = 0. A planet at (5000, 0, 0) and a camera at (2000, 0, -9000) give
// c = (3000, 0, 9000) and a view position of (-3000, 0, 9000).
DynamicTerrain* MapEnvironment::CreateTerrain(Planet& planet, Double3 c, engine::Transform& holder) {
    DynamicTerrain* terrain =
        DynamicTerrain::Create(planet, Double3(-c.x, -c.y, c.z), &MapEnvironment::OnChunkCreated, 4.0f, 0.6f,
                               kLayer, MapTerrainMaterial(terrainShader, planet.data.basics.mapColor), false,
                               chunkTemplate.Get(), std::nullopt, nullptr);
    engine::Transform* t = terrain->transform();
    // The parent is set first, so the zero position and the scale below count relative to the
    // holder.
    t->SetParent(&holder, false);
    t->SetLocalPosition({0.0f, 0.0f, 0.0f});
    t->SetLocalScale({0.001f, 0.001f, 0.001f});
    return terrain;
}

// Handed to DynamicTerrain in CreateTerrain as its chunk callback. Order 10 puts the mesh above
// the discs, which use 1 and 2. A chunk with no drawn part or no renderer is left as it is.
void MapEnvironment::OnChunkCreated(DynamicChunk& chunk) {
    Chunk* drawn = chunk.chunk.Get();
    auto* renderer = drawn ? drawn->sceneObject()->GetComponent<engine::MeshRenderer>() : nullptr;
    if (!renderer) return;
    renderer->SetSortingLayerName(kLayer);
    renderer->SetSortingOrder(kTerrainChunkOrder);
}

// The radius is in map units, not metres: callers divide by 1000 first. It becomes the scale
// directly, because the sprites have radius 1.
engine::SceneObject* MapEnvironment::CreateDisc(double radius, engine::Transform& parent,
                                                std::shared_ptr<const engine::Sprite> sprite,
                                                engine::Color colour, int sortingOrder,
                                                const std::string& name) const {
    engine::SceneObject* disc = engine::SceneObject::Create(name, &parent);
    disc->SetLayer(engine::Layers::Number(kLayer));
    const float scale = static_cast<float>(radius);
    disc->transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
    disc->transform()->SetLocalScale({scale, scale, scale});
    auto* renderer = disc->AddComponent<engine::SpriteRenderer>();
    renderer->SetSprite(std::move(sprite));
    renderer->SetColor(colour);
    renderer->SetSortingLayerName(kLayer);
    renderer->SetSortingOrder(sortingOrder);
    return disc;
}

void MapEnvironment::PositionPlanets() {
    const Double3 camera = Map::view ? Map::view->GetCameraPosition() : Double3::zero();
    for (const MapPlanetEnvironment& environment : environments) {
        const Planet* planet = environment.planet.Get();
        engine::Transform* holder = environment.holder.Get();
        // Entries hold references, so one whose planet or holder is gone is passed over.
        if (!planet || !holder) continue;
        const Double3 c = SolarPosition(*planet) - camera;
        // The subtraction and division are done in double and only the small result is narrowed,
        // which keeps precision near the camera. A planet at x = 5000000 m with the camera at
        // 4998000 m lands at 2 map units.
        holder->SetLocalPosition(static_cast<engine::Vector3>(c / 1000.0));
        // Same sign convention as in CreateTerrain, so the terrain's detail keeps following the
        // camera.
        if (DynamicTerrain* terrain = environment.terrain.Get())
            terrain->SetViewPosition(Double3(-c.x, -c.y, c.z));
    }
}

}  // namespace Tavo
