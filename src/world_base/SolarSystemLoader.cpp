/*
 * Builds the planets of a world, either from the built-in resources or from a folder of the
 * player's custom systems. LoadSolarSystem removes the previous bodies, gathers planet data,
 * textures and heightmaps, applies the difficulty scales and then has BuildBodies create and link
 * the planets. The textures and heightmaps maps are shared state: the readers fill them and the
 * lookups given to each planet search them, so they have to be complete before building starts.
 * Apart from loading, ExportExample writes the built-in system out as an example on a worker
 * thread, which works on its own copies and is joined before the loader goes away.
 */
#include "src/world_base/SolarSystemLoader.h"

#include "src/world_base/Difficulty.h"
#include "src/world_base/LegacyLaunchPad.h"
#include "src/world_base/Planet.h"
#include "src/world_base/PlanetDataLoader.h"
#include "src/world_base/WorldSettings.h"

#include "src/foundation/io/FileLocations.h"
#include "src/foundation/io/FilePath.h"
#include "src/foundation/io/FolderPath.h"
#include "src/foundation/io/JsonFiles.h"
#include "src/foundation/logging/MsgLogger.h"

#include "engine/core/AsciiCase.h"
#include "engine/core/Destroy.h"
#include "engine/core/Log.h"
#include "engine/core/assets/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/assets/TextAsset.h"
#include "engine/core/assets/TextureFile.h"
#include "engine/render/Texture.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <sstream>
#include <unordered_set>
#include <utility>
#include <vector>

namespace Tavo {
namespace {

using PlanetDataMap = SolarSystemLoader::PlanetDataMap;
using HeightmapMap = std::map<std::string, HeightMap, std::less<>>;

// A file without an extension gives an empty string, which fails both the "txt" and the image
// tests, and "Moon.PNG" is accepted as "png".
std::string LowerExtension(const FilePath& file) {
    return engine::AsciiCase::Lower(file.Extension().value_or(""));
}

// Compares exactly, so the extension has to come through LowerExtension first.
bool IsImageExtension(const std::string& extension) {
    return extension == "png" || extension == "jpg" || extension == "jpeg";
}

// A name that can only be a folder directly inside the custom systems folder.
bool IsPlainFolderName(std::string_view name) {
    // The name is joined to a path, where ".." or a separator would lead out of the folder. An
    // empty name passes this test, but LoadSolarSystem has by then taken it as the built-in
    // system.
    return name != "." && name != ".." && name.find('/') == std::string_view::npos &&
           name.find('\\') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

// A refused image (unreadable, or larger than the game reads) is named in the log with the reason.
std::shared_ptr<engine::Texture> DecodeFile(const FilePath& file) {
    // The span handed to Decode only views these bytes, so the vector has to live until decoding
    // is done.
    const std::vector<std::uint8_t> bytes = file.ReadBytes();
    std::string error;
    auto texture = engine::Texture::Decode(std::span<const std::uint8_t>(bytes.data(), bytes.size()), &error);
    if (!texture) engine::Log::Error(file.ToPathString() + ": " + error);
    return texture;
}

// Everything the example needs, copied before the worker starts so it never touches the loader.
struct ExampleContents {
    FolderPath systems;
    PlanetDataMap planets;
    HeightmapMap heightmaps;
};

// Runs on the worker thread. Everything is built in the temporary folder and moved to its final
// name as the last step, so a failure at any earlier point leaves the existing example as it was.
void WriteExample(const ExampleContents& contents) {
    const FolderPath target = contents.systems.CloneAndExtend(SolarSystemLoader::kExampleName);
    // Written beside the old one and moved over it only when whole, so a crash never leaves a
    // half-written example behind its marker.
    const FolderPath writing = contents.systems.CloneAndExtend(".Example_Writing");
    // An exception that leaves a thread's function ends the whole program, so a failed write is
    // caught here and only logged.
    try {
        // Clears what an interrupted export may have left, so no stale files get into the new
        // example.
        writing.DeleteFolder();
        writing.CreateFolder();
        // Default-constructed records, so the example shows the settings at their default values.
        JsonFiles::SaveJson(writing.GetFile("Import_Settings.txt"), SolarSystemSettings{}, true);
        JsonFiles::SaveJson(writing.GetFile("Space_Center_Data.txt"), SpaceCenterData{}, true);
        const FolderPath planetFolder = writing.CloneAndExtend("Planet Data");
        planetFolder.CreateFolder();
        for (const auto& [name, data] : contents.planets)
            planetFolder.GetFile(name + ".txt").WriteText(PlanetDataLoader::ToPlanetFile(data));
        const FolderPath heightmapFolder = writing.CloneAndExtend("Heightmap Data");
        heightmapFolder.CreateFolder();
        for (const auto& [name, map] : contents.heightmaps)
            heightmapFolder.GetFile(name + ".txt").WriteText(JsonFiles::ToJson(map, true));
        // Left empty, but present: ReadCustomTextures logs a missing folder when a copy of the
        // example is loaded.
        writing.CloneAndExtend("Texture Data").CreateFolder();
        // ExportExample compares the whole text with kExampleVersion, so even an added line break
        // would make every start write the example again.
        writing.GetFile("Version.txt").WriteText(SolarSystemLoader::kExampleVersion);
        writing.Move(target);
    } catch (const std::exception& e) {
        engine::Log::Error("Writing the example solar system failed: " + std::string(e.what()));
    }
}

}  // namespace

void SolarSystemLoader::OnStart() {
    ExportExample();
}

// Destroying a std::thread that is still joinable ends the program, so the export has to be
// finished first.
void SolarSystemLoader::OnDestroy() {
    WaitForExampleExport();
}

// Blocks until the files are written. Before the first export and after an earlier join there is
// nothing to join, so repeated calls do nothing.
void SolarSystemLoader::WaitForExampleExport() {
    if (exportThread_.joinable()) exportThread_.join();
}

std::vector<std::string> SolarSystemLoader::CustomSystemNames() {
    std::vector<std::string> names;
    for (const FolderPath& folder : FileLocations::GetCustomSolarSystemsFolder().GetFolders()) {
        std::string name = folder.FolderName();
        // Names with a leading dot are left out, which hides the .Example_Writing folder while an
        // export is running.
        if (!name.starts_with('.')) names.push_back(std::move(name));
    }
    return names;
}

void SolarSystemLoader::ExportExample() {
    // Assigning a new thread to exportThread_ while the old one is joinable would end the program,
    // so any earlier export is waited for.
    WaitForExampleExport();
    const FolderPath systems = FileLocations::GetCustomSolarSystemsFolder();
    const FilePath marker = systems.CloneAndExtend(kExampleName).GetFile("Version.txt");
    try {
        // With a matching marker the built-in data isn't read at all, which keeps an ordinary
        // start cheap.
        if (marker.FileExists() && marker.ReadText() == kExampleVersion) return;
    } catch (const std::exception& e) {
        engine::Log::Exception(e);  // an unreadable marker: write the example again
    }
    // The resources are read here, on the calling thread, and the worker gets only finished data.
    ExampleContents contents{systems, ReadBuiltInPlanets(), ReadBuiltInHeightmaps()};
    // The lambda owns the contents, so they outlive this function for as long as the thread needs
    // them.
    exportThread_ = std::thread([contents = std::move(contents)] { WriteExample(contents); });
}

// Planets named in the order resource come first, in its order, and the rest follow as the
// dictionary lists them. With files A, B and C and an order of C, A, they are set as C, A, B.
// Without the order resource the dictionary's order holds for all.
PlanetDataMap SolarSystemLoader::ReadBuiltInPlanets() {
    auto files = engine::Resources::LoadDictionary<engine::TextAsset>(kPlanetDataResources);
    PlanetDataMap out;
    const auto read = [&out](const std::string& name, const engine::TextAsset& asset) {
        // Caught for each planet, so one that can't be read is logged and left out while the
        // others still load.
        try {
            out.Set(name, PlanetDataLoader::ReadPlanetJson(asset.text()));
        } catch (const std::exception& e) {
            engine::Log::Error("The built-in planet " + name + " cannot be read: " + e.what());
        }
    };
    if (const auto order = engine::Resources::Load<engine::TextAsset>(kPlanetOrderResource)) {
        std::istringstream lines(order->text());
        for (std::string name; std::getline(lines, name);) {
            // getline removes only the line feed, so text with Windows line endings would
            // otherwise yield names that match no file.
            if (!name.empty() && name.back() == '\r') name.pop_back();
            const auto file = files.find(name);
            // Skips blank lines, names without a file and a name listed twice, whose entry the
            // first pass has already erased.
            if (file == files.end()) continue;
            read(name, *file->second);
            // Taken out even if reading failed, so the loop below doesn't try the same planet
            // again.
            files.erase(file);
        }
    }
    for (const auto& [name, asset] : files) read(name, *asset);
    return out;
}

// A text that doesn't parse is left out of the result without a log line.
HeightmapMap SolarSystemLoader::ReadBuiltInHeightmaps() {
    HeightmapMap out;
    for (const auto& [name, asset] :
         engine::Resources::LoadDictionary<engine::TextAsset>(kHeightmapResources))
        if (std::optional<HeightMap> map = HeightMap::ParseHeightMap(asset->text()))
            out.insert_or_assign(name, std::move(*map));
    return out;
}

void SolarSystemLoader::ReadBuiltInTextures() {
    for (const auto& [name, file] :
         engine::Resources::LoadDictionary<engine::TextureFile>(kTextureResources)) {
        // The try sits inside the loop, so one unreadable file costs only its own texture.
        try {
            const std::vector<std::byte> bytes = file->ReadBytes();
            std::string error;
            auto texture = engine::Texture::Decode(
                {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, &error);
            if (texture)
                textures.insert_or_assign(name, std::move(texture));
            else
                engine::Log::Error("The built-in texture " + file->file().displayPath +
                                   " cannot be decoded: " + error);
        } catch (const std::exception& e) {
            engine::Log::Exception(e);
        }
    }
}

// Gives a fresh 1 by 1 texture when the name is unknown or its entry is null, so callers get a
// texture to work with. The substitute isn't stored, so every further request for that name logs
// again.
std::shared_ptr<engine::Texture> SolarSystemLoader::GetTexture(const std::string& name, MsgLogger& log) {
    const auto found = textures.find(name);
    if (found != textures.end() && found->second) return found->second;
    log.Log("ERROR: cant find texture: " + name);
    return engine::Texture::Create(1, 1);
}

// Returns a copy, so changes by the caller don't reach the shared map. An unknown name gives a
// flat map of two zero points and not an empty one.
HeightMap SolarSystemLoader::GetHeightMap(const std::string& name, MsgLogger& log) const {
    const auto found = heightmaps.find(name);
    if (found != heightmaps.end()) return found->second;
    log.Log("ERROR: Cant find heightmap: " + name);
    HeightMap flat;
    flat.points = {0.0f, 0.0f};
    return flat;
}

// Also empties the shared texture and heightmap maps, so whatever builds next has to fill them
// again.
void SolarSystemLoader::DestroyBodies() {
    for (const auto& [name, planet] : planets)
        if (planet) engine::DestroyImmediate(planet->sceneObject());
    textures.clear();
    heightmaps.clear();
    planets = PlanetMap{};
}

// Runs to the end before it returns and calls the callback once on every normal path. The result
// is false for a refused load, a custom system that can't be read, a failed build and a parent
// loop, even though the loop case ends with the built-in system in place.
void SolarSystemLoader::LoadSolarSystem(const WorldSettings& settings, MsgLogger& log,
                                        const Callback& callback) {
    // Comes before the holder test, so a refused load has already removed the previous system.
    DestroyBodies();
    if (planetHolder && planetHolder->activeSelf()) {
        // Waiting for a holder nothing ever switches off would keep world entry waiting for ever.
        engine::Log::Error("Solar system loading refused: the planet holder is active");
        if (callback) callback(false);
        return;
    }

    const std::string& name = settings.solarSystem.name;
    bool success = true;
    if (name.empty()) {
        LoadBuiltIn(settings, log);
    } else {
        PlanetDataMap data;
        success = LoadCustom(name, log, data);
        if (success) {
            // Iterating gives read-only entries, so each one is fetched again through Find to be
            // changed in place. This has to happen before BuildBodies, which moves the data into
            // the planets.
            for (const auto& [code, unscaled] : data) settings.difficulty.ApplyScales(*data.Find(code));
            const BuildResult built = BuildBodies(data, settings.difficulty.difficulty, log);
            success = built == BuildResult::Built;
            // The looping bodies were already created and registered, so they are destroyed before
            // the built-in ones take their place. The result stays false, which tells the caller
            // that the system asked for isn't the one loaded.
            if (built == BuildResult::ParentLoop) {
                // A tree with a loop has no root to fly from; the player gets the built-in system.
                DestroyBodies();
                LoadBuiltIn(settings, log);
            } else {
                // Comes after building because an old launch pad record is converted with the
                // radius of a built planet.
                ReadSpaceCenter(name, FileLocations::GetCustomSolarSystemsFolder().CloneAndExtend(name), log);
            }
        }
    }
    if (callback) callback(success);
}

void SolarSystemLoader::LoadBuiltIn(const WorldSettings& settings, MsgLogger& log) {
    // Settings and space center are put back to defaults first, so nothing of a custom system
    // loaded earlier carries over.
    solarSystemSettings = SolarSystemSettings{};
    spaceCenter = SpaceCenterData{};
    PlanetDataMap data = ReadBuiltInPlanets();
    ReadBuiltInTextures();
    heightmaps = ReadBuiltInHeightmaps();
    for (const auto& [code, unscaled] : data) settings.difficulty.ApplyScales(*data.Find(code));
    BuildBodies(data, settings.difficulty.difficulty, log);
}

// Returns false only when the folder, its settings file or the settings themselves are unusable.
// From then on a bad or missing item is logged and the load goes on with the rest.
bool SolarSystemLoader::LoadCustom(const std::string& name, MsgLogger& log, PlanetDataMap& data) {
    const FolderPath folder = FileLocations::GetCustomSolarSystemsFolder().CloneAndExtend(name);
    // The name is tested first, so a name with a separator never gets as far as a look at the
    // disk.
    if (!IsPlainFolderName(name) || !folder.FolderExists()) {
        log.Log("Solar system " + name + " does not exist");
        return false;
    }
    const FilePath settingsFile = folder.GetFile("Import_Settings.txt");
    if (!settingsFile.FileExists()) {
        log.Log("Solar system " + name + " does not have Import_Settings.txt file");
        return false;
    }
    // Read into a local, so a failed load can't leave solarSystemSettings half changed.
    SolarSystemSettings read;
    if (!JsonFiles::TryLoad(settingsFile, read)) {
        log.Log("Failed to load import settings file");
        return false;
    }
    solarSystemSettings = read;

    // Built-in content goes in before the player's, and that order decides name clashes. A custom
    // planet with a built-in name is refused, while a custom texture or heightmap under an
    // existing key replaces the entry.
    if (solarSystemSettings.includeDefaultPlanets) data = ReadBuiltInPlanets();
    if (solarSystemSettings.includeDefaultTextures) ReadBuiltInTextures();
    if (solarSystemSettings.includeDefaultHeightmaps) heightmaps = ReadBuiltInHeightmaps();
    ReadCustomPlanets(folder, log, data);
    ReadCustomTextures(name, folder, log);
    ReadCustomHeightmaps(name, folder, log);
    return true;
}

// Adds to the data passed in, which may already hold the built-in planets. The file name without
// its extension becomes the planet's name and later its code name.
void SolarSystemLoader::ReadCustomPlanets(const FolderPath& systemFolder, MsgLogger& log,
                                          PlanetDataMap& data) {
    const FolderPath folder = systemFolder.CloneAndExtend("Planet Data");
    if (!folder.FolderExists()) {
        log.Log("Solar system does not have Planet Data folder");
        return;
    }
    int convertedCount = 0;
    for (const FilePath& file : folder.GetFiles()) {
        const std::string extension = LowerExtension(file);
        if (extension != "txt") {
            log.Log("ERROR: planet format invalid: " + extension);
            continue;
        }
        const std::string planetName = file.FileNameWithoutExtension();
        bool converted = false;
        bool success = false;
        std::optional<PlanetData> planetData;
        try {
            planetData =
                PlanetDataLoader::LoadPlanetData(planetName, file.ReadText(), log, converted, success);
        } catch (const std::exception& e) {
            engine::Log::Exception(e);
            // The flag may have been set before the exception came, so it is cleared again.
            success = false;
        }
        if (!success || !planetData) {
            log.Log("ERROR: Loading planet failed: " + planetName);
            continue;
        }
        // Counted before the duplicate test, so a converted file that is then refused for its name
        // still adds to the number reported.
        if (converted) ++convertedCount;
        if (data.Contains(planetName)) {
            log.Log("ERROR: Already has a planet named: " + planetName);
            continue;
        }
        data.Set(planetName, std::move(*planetData));
    }
    // The count is tested first, so a load without older files doesn't use up the one-time mark
    // and the message can still appear later.
    if (convertedCount > 0 && FileLocations::TryMarkFirstTime("Converted_Planets"))
        log.Log("Found " + std::to_string(convertedCount) +
                " legacy planet files and converted them automatically");
}

void SolarSystemLoader::ReadCustomTextures(const std::string& name, const FolderPath& systemFolder,
                                           MsgLogger& log) {
    const FolderPath folder = systemFolder.CloneAndExtend("Texture Data");
    if (!folder.FolderExists()) {
        log.Log("Solar system " + name + " does not have Texture Data folder");
        return;
    }
    // Keys drop the extension, so Rock.png and Rock.jpg share the key Rock and whichever is read
    // last stays.
    for (const FilePath& file : folder.GetFiles()) {
        const std::string extension = LowerExtension(file);
        const std::string textureName = file.FileNameWithoutExtension();
        if (!IsImageExtension(extension)) {
            log.Log("ERROR: texture format invalid: " + extension);
            continue;
        }
        std::shared_ptr<engine::Texture> texture;
        try {
            texture = DecodeFile(file);
        } catch (const std::exception& e) {
            engine::Log::Exception(e);
        }
        // Null here means either a refused image or an exception while reading; the player's log
        // gets the same line for both, and the engine log has the reason.
        if (texture)
            textures.insert_or_assign(textureName, std::move(texture));
        else
            log.Log("ERROR: loading texture failed: " + textureName);
    }
}

void SolarSystemLoader::ReadCustomHeightmaps(const std::string& name, const FolderPath& systemFolder,
                                             MsgLogger& log) {
    const FolderPath folder = systemFolder.CloneAndExtend("Heightmap Data");
    if (!folder.FolderExists()) {
        log.Log("Solar system " + name + " does not have Heightmap Data folder");
        return;
    }
    // Heightmaps come from images or from text, told apart by the extension alone. Crater.png and
    // Crater.txt become two separate entries, because the key is the full file name.
    for (const FilePath& file : folder.GetFiles()) {
        const std::string extension = LowerExtension(file);
        const std::string mapName = file.FileNameWithoutExtension();
        std::optional<HeightMap> map;
        if (IsImageExtension(extension)) {
            try {
                if (auto image = DecodeFile(file)) map = HeightMap::FromImage(*image);
            } catch (const std::exception& e) {
                engine::Log::Exception(e);
            }
        } else if (extension == "txt") {
            try {
                map = HeightMap::ParseHeightMap(file.ReadText());
            } catch (const std::exception& e) {
                engine::Log::Exception(e);
            }
        } else {
            log.Log("ERROR: heightmap format invalid: " + extension);
            continue;
        }
        if (map)
            heightmaps.insert_or_assign(file.FileName(), std::move(*map));  // keyed with its extension
        else
            log.Log("ERROR: loading heightmap failed: " + mapName);
    }
}

// Tries the current file first, then the older launch pad record, and logs only when neither gives
// a result. It relies on the planets map being filled already.
void SolarSystemLoader::ReadSpaceCenter(const std::string& name, const FolderPath& systemFolder,
                                        MsgLogger& log) {
    const FolderPath& folder = systemFolder;
    SpaceCenterData read;
    if (JsonFiles::TryLoad(folder.GetFile("Space_Center_Data.txt"), read)) {
        spaceCenter = std::move(read);
        return;
    }
    LegacyLaunchPad legacy;
    if (JsonFiles::TryLoad(folder.GetFile("Launch_Pad_Position.txt"), legacy)) {
        // The old record needs its planet's radius; without the planet it can't be placed.
        const engine::Ref<Planet>* planet = planets.Find(legacy.address);
        // Two things can be missing: the entry for that address, and the planet behind a reference
        // that has become empty.
        if (planet && *planet) {
            spaceCenter = legacy.ToSpaceCenterData((*planet)->Radius());
            return;
        }
    }
    log.Log("Solar system " + name + " does not have Space_Center_Data.txt file");
}

// Works in passes over all bodies: create, link, check for loops, then number. Linking needs every
// body to exist, since a parent may come later in the data than its satellite. A failed pass
// returns at once and leaves the bodies made so far in planets, where the next DestroyBodies finds
// them. The data is moved from and can't be used again afterwards.
SolarSystemLoader::BuildResult SolarSystemLoader::BuildBodies(PlanetDataMap& data, DifficultyLevel difficulty,
                                                              MsgLogger& log) {
    const Planet::TextureLookup textureLookup =
        [this](const std::string& name) -> std::shared_ptr<engine::Texture> {
        const auto found = textures.find(name);
        return found != textures.end() ? found->second : nullptr;
    };
    // The pointer leads into the heightmaps map and holds only until that entry is replaced or the
    // map is cleared.
    const HeightMapLookup heightmapLookup = [this](const std::string& name) -> const HeightMap* {
        const auto found = heightmaps.find(name);
        return found != heightmaps.end() ? &found->second : nullptr;
    };

    for (const auto& [code, unused] : data) {
        engine::SceneObject* object = engine::SceneObject::Create(code, sceneObject()->transform());
        Planet* planet = object->AddComponent<Planet>();
        // Registered before SetupData, so a body whose setup throws can still be found and
        // destroyed.
        planets.Set(code, engine::Ref<Planet>(planet));
        try {
            planet->SetupData(code, std::move(*data.Find(code)), terrainShader, atmosphereShader, log,
                              textureLookup, difficulty, heightmapLookup);
        } catch (const std::exception& e) {
            engine::Log::Exception(e);
            log.Log("ERROR: creating planet from loaded data: " + code);
            return BuildResult::Failed;
        }
    }
    // By now the map holds every body, so each can look up its parent whatever the order of the
    // data.
    for (const auto& [code, planet] : planets) {
        try {
            planet->SetupInteractions(planets);
        } catch (const std::exception& e) {
            engine::Log::Exception(e);
            log.Log("ERROR: finding parent/satellite: " + code);
            return BuildResult::Failed;
        }
    }
    // Depths and positions climb the parents, which never ends on a loop.
    if (ReportParentLoops(log)) return BuildResult::ParentLoop;
    for (const auto& [code, planet] : planets) {
        try {
            planet->SetupDepthAndSatelliteIndex();
        } catch (const std::exception& e) {
            engine::Log::Exception(e);
            log.Log("ERROR: finding satellite index/depth of " + code);
            return BuildResult::Failed;
        }
    }
    return BuildResult::Built;
}

// For A orbiting B, B orbiting C and C orbiting B, the walk from A collects A, B, C and finds C's
// parent B on the path. It logs "B -> C -> B" and leaves out A, which only leads into the loop.
// The remaining bodies are still walked, so separate loops are all reported in one go.
bool SolarSystemLoader::ReportParentLoops(MsgLogger& log) const {
    // Walks up from every body; a walk that meets its own path again has found a loop. Bodies already
    // walked are not walked again, so each loop is reported once, starting where it was entered.
    std::unordered_set<const Planet*> walked;
    bool found = false;
    for (const auto& [code, start] : planets) {
        std::vector<const Planet*> path;
        for (const Planet* body = start.Get(); body && !walked.contains(body);
             body = body->parentBody.Get()) {
            walked.insert(body);
            path.push_back(body);
            const Planet* parent = body->parentBody.Get();
            const auto onPath = std::find(path.begin(), path.end(), parent);
            // A body without a parent ends up here too: null is never on the path, and the loop's
            // step then ends the walk. A body that is its own parent is found at once and logged
            // as "A -> A".
            if (onPath == path.end()) continue;
            std::string names;
            for (auto member = onPath; member != path.end(); ++member) names += (*member)->codeName + " -> ";
            log.Log("ERROR: planets orbit each other in a loop: " + names + parent->codeName);
            found = true;
            break;
        }
    }
    return found;
}

}  // namespace Tavo
