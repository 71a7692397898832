// Planet files, JSON or the older sectioned form: read, written back as JSON (which must read back to
// the same file), and set up as a planet the way a solar system builds its bodies.
#include "fuzz/FuzzEngine.h"
#include "fuzz/FuzzSupport.h"

#include "src/foundation/logging/NoLogger.h"
#include "src/world/terrain/HeightMap.h"
#include "src/world_base/Planet.h"
#include "src/world_base/PlanetDataLoader.h"

#include "engine/core/Destroy.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Texture.h"

#include <exception>
#include <optional>
#include <string>

using namespace Tavo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = FuzzText(data, size);
    FuzzEngine();
    static const HeightMap hills = *HeightMap::ParseHeightMap("0 0.5 1 0.25 0 ");
    NoLogger log;
    bool converted = false;
    bool success = false;
    std::optional<PlanetData> read;
    try {
        read = PlanetDataLoader::LoadPlanetData("Fuzz", text, log, converted, success);
    } catch (const std::exception&) {
        return 0;
    }
    if (!read || !success) return 0;

    const std::string written = PlanetDataLoader::ToPlanetFile(*read);
    FuzzCheck(PlanetDataLoader::IsJsonPlanetFile(written), "a written planet file is recognised as JSON");
    FuzzCheck(PlanetDataLoader::ToPlanetFile(PlanetDataLoader::ReadPlanetJson(written)) == written,
              "a written planet file reads back the same");

    engine::SceneObject* object = engine::SceneObject::Create("Fuzz");
    Planet* planet = object->AddComponent<Planet>();
    const Planet::TextureLookup textures = [](const std::string&) { return engine::Texture::Create(2, 2); };
    const HeightMapLookup heightMaps = [](const std::string& name) {
        return name == "Hills" ? &hills : nullptr;
    };
    try {
        planet->SetupData("Fuzz", std::move(*read), nullptr, nullptr, log, textures, DifficultyLevel::Normal,
                          heightMaps);
    } catch (const std::exception&) {
        // Set-up failures are caught by the solar system loader and reported per planet.
    }
    engine::DestroyImmediate(object);
    return 0;
}
