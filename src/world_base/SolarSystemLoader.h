#pragma once
#include "src/world_base/DifficultyLevel.h"
#include "src/world_base/PlanetData.h"
#include "src/world_base/SolarSystemSettings.h"
#include "src/world_base/SpaceCenterData.h"

#include "src/world/terrain/HeightMap.h"

#include "src/foundation/util/OrderedMap.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace engine {
class SceneObject;
class Shader;
class Texture;
}  // namespace engine

namespace Tavo {

class FolderPath;
class MsgLogger;
class Planet;
struct WorldSettings;

// Builds the bodies of a world's solar system when a world is entered: the built-in system from the
// game's resources or a custom one from the player's storage, scaled for the world's difficulty. Lives for
// the whole run in the base scene (Base.planetLoader); the bodies are its children, so every scene shares
// them. On start it writes the "Example" custom system for players to copy.
class SolarSystemLoader : public engine::Behaviour {
public:
    using Callback = std::function<void(bool success)>;
    using PlanetMap = OrderedMap<std::string, engine::Ref<Planet>>;
    // Planet data by code name, in the order the bodies are to be created.
    using PlanetDataMap = OrderedMap<std::string, PlanetData>;

    static constexpr std::string_view kPlanetDataResources = "Planet_Data";
    static constexpr std::string_view kHeightmapResources = "Planet_Heightmaps";
    static constexpr std::string_view kTextureResources = "Planet_Textures";
    // The built-in bodies' code names, one a line, in the order they are created.
    static constexpr std::string_view kPlanetOrderResource = "Planet_Order";
    static constexpr std::string_view kExampleName = "Example";
    static constexpr std::string_view kExampleVersion = "Planet_Data_v1";

    std::shared_ptr<engine::Shader> terrainShader;
    std::shared_ptr<engine::Shader> atmosphereShader;
    // Loading is refused while this is active; the scene keeps it inactive.
    engine::Ref<engine::SceneObject> planetHolder;
    SolarSystemSettings solarSystemSettings;
    SpaceCenterData spaceCenter;
    std::map<std::string, std::shared_ptr<engine::Texture>, std::less<>> textures;
    std::map<std::string, HeightMap, std::less<>> heightmaps;
    PlanetMap planets;  // in creation order

    // Loads the system of `settings`; problems go to `log` as lines, `callback` is called once at the end.
    void LoadSolarSystem(const WorldSettings& settings, MsgLogger& log, const Callback& callback);

    // A new 1 × 1 texture, with a line in the log, when there is none of that name.
    std::shared_ptr<engine::Texture> GetTexture(const std::string& name, MsgLogger& log);
    // A flat map of two zeros, with a line in the log, when there is none of that name.
    HeightMap GetHeightMap(const std::string& name, MsgLogger& log) const;

    // The custom systems a world can use: the folders in the custom solar systems folder, in the order the
    // file system lists them, without hidden ones (a name starting with ".", like the example while it is
    // being written). "Example" itself is listed; the world menus decide about it.
    static std::vector<std::string> CustomSystemNames();

    // Writes the "Example" system on a worker unless its marker is current. Called on start.
    void ExportExample();
    // Waits for a running export to finish (tests, and before the loader goes away).
    void WaitForExampleExport();

    // The built-in planet files by code name, unscaled, in the listed creation order (files the list lacks
    // follow by name); a file that doesn't read goes to the engine log.
    static PlanetDataMap ReadBuiltInPlanets();
    // The built-in height maps that parse; the others are skipped.
    static std::map<std::string, HeightMap, std::less<>> ReadBuiltInHeightmaps();

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    enum class BuildResult { Built, Failed, ParentLoop };

    void LoadBuiltIn(const WorldSettings& settings, MsgLogger& log);
    bool LoadCustom(const std::string& name, MsgLogger& log, PlanetDataMap& data);
    void ReadCustomPlanets(const FolderPath& folder, MsgLogger& log, PlanetDataMap& data);
    void ReadCustomTextures(const std::string& name, const FolderPath& folder, MsgLogger& log);
    void ReadCustomHeightmaps(const std::string& name, const FolderPath& folder, MsgLogger& log);
    void ReadSpaceCenter(const std::string& name, const FolderPath& folder, MsgLogger& log);
    void ReadBuiltInTextures();
    BuildResult BuildBodies(PlanetDataMap& data, DifficultyLevel difficulty, MsgLogger& log);
    // One line per loop of parents (a body that orbits itself, or bodies that orbit each other).
    bool ReportParentLoops(MsgLogger& log) const;
    void DestroyBodies();

    std::thread exportThread_;
};

}  // namespace Tavo
