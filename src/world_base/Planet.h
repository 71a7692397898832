#pragma once
#include "src/world_base/DifficultyLevel.h"
#include "src/world_base/PlanetData.h"

#include "src/world/Location.h"
#include "src/world/Trajectory.h"
#include "src/world/terrain/FormulaCompiler.h"

#include "src/foundation/util/Double2.h"
#include "src/foundation/util/OrderedMap.h"
#include "src/translations/TranslationField.h"

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

#include <functional>
#include <limits>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {
class Material;
class Shader;
class Texture;
class Transform;
}  // namespace engine

namespace Tavo {

class Landmark;
class MapPlanet;
class MsgLogger;
class Orbit;
class Planet;

// The bodies of a solar system by code name, in the order they were created.
using PlanetsByName = OrderedMap<std::string, engine::Ref<Planet>>;

// One celestial body of the loaded solar system. The loader adds it to the body's object and calls
// SetupData, then SetupInteractions on every body, then SetupDepthAndSatelliteIndex; after that the bodies
// form a tree and answer the questions of flight, map, terrain and logs. Positions p are relative to this
// body's centre; metres, seconds and radians unless stated.
class Planet : public engine::Component {
public:
    // A texture by name; null when the system has none of that name.
    using TextureLookup = std::function<std::shared_ptr<engine::Texture>(const std::string& name)>;

    std::string codeName;                      // the planet file's name without extension
    engine::Ref<engine::Transform> mapHolder;  // set by the map
    engine::Ref<MapPlanet> mapPlanet;          // set by the map
    std::vector<engine::Ref<Landmark>> landmarks;
    Trajectory trajectory;         // the one orbit; empty for a root
    std::shared_ptr<Orbit> orbit;  // none for a root
    engine::Ref<Planet> parentBody;
    std::vector<engine::Ref<Planet>> satellites;  // by semi-major axis
    double mass = 0.0;  // gravitational parameter, m³/s²: surface gravity × radius²
    double SOI = std::numeric_limits<double>::infinity();
    double maxTerrainHeight = 0.0;  // m above the radius; 0 without terrain
    std::shared_ptr<engine::Texture> planetTexture;
    std::shared_ptr<engine::Material> terrainMaterial;
    std::shared_ptr<engine::Material> atmosphereMaterial;
    int orbitalDepth = 0;     // root 0, planet 1, moon 2
    int satelliteIndex = -1;  // in the parent's satellites
    PlanetData data;          // after difficulty scaling
    TranslationField DisplayName;

    // Set-up, by the loader only. A texture the lookup lacks is reported into `log` and drawn 1 × 1.
    void SetupData(std::string codeName, PlanetData data, std::shared_ptr<engine::Shader> terrainShader,
                   std::shared_ptr<engine::Shader> atmosphereShader, MsgLogger& log,
                   const TextureLookup& textures, DifficultyLevel difficulty,
                   const HeightMapLookup& heightMaps);
    void SetupInteractions(const PlanetsByName& planetsByName);
    void SetupDepthAndSatelliteIndex();

    double Radius() const { return data.basics.radius; }
    double SurfaceArea() const;  // the circumference
    double RewardMultiplier() const { return 1.0; }
    bool HasParent() const { return static_cast<bool>(parentBody); }
    bool HasAtmospherePhysics() const { return data.hasAtmospherePhysics; }
    bool HasAtmosphereVisuals() const { return data.hasAtmosphereVisuals; }
    int GetVerticeCount(double a, double b) const;

    Double2 GetGravity(Double2 p) const;  // a vector towards the centre
    double GetGravity(double r) const;
    double GetEscapeVelocity(double r) const;
    // Relative to the root body.
    Double2 GetSolarSystemPosition(double t) const;
    Double2 GetSolarSystemPosition() const;  // at the current world time
    Location GetLocation(double t) const;

    double AtmosphereHeightPhysics() const;  // -infinity without atmosphere physics
    bool IsInsideAtmosphere(Double2 p) const;
    double GetAtmosphericDensity(double height) const;
    bool IsOutsideSOI(Double2 p) const;
    // q relative to the parent.
    bool IsInsideSOI(Double2 q) const;

    double OrbitRadius() const;
    double TimewarpRadius_Descend() const;
    double TimewarpRadius_Ascend() const;
    static double GetTimewarpRadius_AscendDescend(const Location& location);
    int GetMaxLOD() const;

    std::vector<double> GetTerrainHeightAtAngles(std::span<const double> angles) const;
    double GetTerrainHeightAtAngle(double angle) const;
    bool IsInsideTerrain(Double2 p, double margin) const;
    Double2 GetTerrainNormal(Double2 p) const;
    // Slope angles in degrees.
    std::vector<float> GetTerrainNormals(std::span<const double> angles) const;
    engine::Color GetTerrainColor(Double2 p) const;

    std::shared_ptr<engine::Material> CreateTerrainMaterial(const TerrainTexture& textureData,
                                                            std::shared_ptr<engine::Shader> shader,
                                                            MsgLogger& log, const TextureLookup& textures);
    std::shared_ptr<engine::Material> CreateAtmosphereMaterial(const Atmosphere_Visuals& visuals,
                                                               std::shared_ptr<engine::Shader> shader,
                                                               MsgLogger& log, const TextureLookup& textures);
    // Texture repeats along and across the surface for one repeat size.
    std::pair<int, int> GetTextureRepeat(engine::Vector2 size) const;

    void UpdateDisplayName();

protected:
    void OnDestroy() override;

private:
    bool subscribedToTranslations_ = false;
};

}  // namespace Tavo
