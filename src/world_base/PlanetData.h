#pragma once
#include "src/world_base/Atmosphere_Physics.h"
#include "src/world_base/Atmosphere_Visuals.h"
#include "src/world_base/BasicModule.h"
#include "src/world_base/LandmarkData.h"
#include "src/logs/LogsModule.h"
#include "src/world_base/OrbitModule.h"
#include "src/world_base/PostProcessingModule.h"
#include "src/world_base/VersionText.h"

#include "src/world/terrain/TerrainModule.h"

#include "src/foundation/io/JsonField.h"
#include "src/foundation/io/JsonProperty.h"

#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace Tavo {

// The definition of one celestial body, as its planet file holds it. After reading, each `has...` flag
// tells whether its module was in the file; everything that uses a module tests the flag. The flags are
// not written: a module is written while its flag is set.
struct PlanetData {
    static constexpr std::string_view kVersion = "1.5";

    std::optional<std::string> version;
    BasicModule basics;
    std::optional<Atmosphere_Physics> atmospherePhysics;
    std::optional<Atmosphere_Visuals> atmosphereVisuals;
    std::optional<TerrainModule> terrain;
    std::optional<PostProcessingModule> postProcessing;
    std::optional<OrbitModule> orbit;  // none for the root body
    LogsModule logs;
    std::vector<LandmarkData> landmarks;

    bool hasAtmospherePhysics = false;
    bool hasAtmosphereVisuals = false;
    bool hasTerrain = false;
    bool hasPostProcessing = false;
    bool hasOrbit = false;

    static constexpr auto JsonMembers() {
        return std::tuple{
            JsonProperty("version", &PlanetData::VersionJson, &PlanetData::SetVersionJson),
            JsonField("BASE_DATA", &PlanetData::basics),
            JsonField("ATMOSPHERE_PHYSICS_DATA", &PlanetData::atmospherePhysics)
                .SetsFlag(&PlanetData::hasAtmospherePhysics),
            JsonField("ATMOSPHERE_VISUALS_DATA", &PlanetData::atmosphereVisuals)
                .SetsFlag(&PlanetData::hasAtmosphereVisuals),
            JsonField("TERRAIN_DATA", &PlanetData::terrain).SetsFlag(&PlanetData::hasTerrain),
            JsonField("POST_PROCESSING", &PlanetData::postProcessing)
                .SetsFlag(&PlanetData::hasPostProcessing),
            JsonField("ORBIT_DATA", &PlanetData::orbit).SetsFlag(&PlanetData::hasOrbit),
            JsonField("ACHIEVEMENT_DATA", &PlanetData::logs),
            JsonField("LANDMARKS", &PlanetData::landmarks),
        };
    }

private:
    std::optional<VersionText> VersionJson() const {
        return version ? std::optional<VersionText>(VersionText{*version}) : std::nullopt;
    }
    void SetVersionJson(std::optional<VersionText> value) {
        version = value ? std::optional<std::string>(std::move(value->text)) : std::nullopt;
    }
};

}  // namespace Tavo
