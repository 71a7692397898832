// A whole custom solar system folder, loaded as the game loads one when a world starts. The input lists
// the folder's files, each after a line "=== <path in the folder>":
//     === Import_Settings.txt
//     {"includeDefaultPlanets": false}
//     === Planet Data/Home.txt
//     {"version": "1.5", ...}
// Paths outside the folder's own sub-folders are ignored.
#include "fuzz/FuzzEngine.h"
#include "fuzz/FuzzSupport.h"

#include "src/app/Base.h"
#include "src/foundation/io/FileLocations.h"
#include "src/foundation/logging/NoLogger.h"
#include "src/world_base/SolarSystemLoader.h"
#include "src/world_base/WorldSettings.h"
#include "tests/engine/device/ScopedDataFolder.h"

#include "engine/core/SceneObject.h"

#include <filesystem>
#include <fstream>
#include <string>

using namespace Tavo;

namespace {

namespace fs = std::filesystem;

bool AllowedPath(std::string_view path) {
    std::string_view name = path;
    for (const std::string_view folder : {"Planet Data/", "Texture Data/", "Heightmap Data/"})
        if (path.starts_with(folder)) name = path.substr(folder.size());
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
           name.find('\\') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

void WriteSystem(const fs::path& folder, std::string_view text) {
    fs::remove_all(folder);
    for (const char* sub : {"", "Planet Data", "Texture Data", "Heightmap Data"})
        fs::create_directories(folder / sub);
    ForEachPackedFile(text, [&folder](std::string_view path, std::string_view contents) {
        if (AllowedPath(path))
            std::ofstream(folder / fs::path(std::string(path)), std::ios::binary) << contents;
    });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = FuzzText(data, size);
    static engine::testing::ScopedDataFolder dataFolder;
    FuzzEngine();
    static SolarSystemLoader* loader = [] {
        auto* made = engine::SceneObject::Create("Planets", nullptr, &FuzzEngine().scene())
                         ->AddComponent<SolarSystemLoader>();
        Base::planetLoader = made;
        return made;
    }();
    WriteSystem(fs::path(FileLocations::GetCustomSolarSystemsFolder().ToString()) / "Fuzz", text);
    WorldSettings settings;
    settings.solarSystem.name = "Fuzz";
    NoLogger log;
    int calls = 0;
    loader->LoadSolarSystem(settings, log, [&](bool) { ++calls; });
    FuzzCheck(calls == 1, "the loader answers once");
    // The next load destroys these bodies first.
    return 0;
}
