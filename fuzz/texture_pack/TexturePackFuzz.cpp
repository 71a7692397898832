// One texture pack folder, loaded as the game loads the packs of "Custom Assets/Texture Packs". The input
// lists the pack's files, each after a line "=== <path in the pack>":
//     === pack_info.txt
//     {"DisplayName": "Fuzz", "Icon": "icon.png"}
//     === Color Textures/Paint.txt
//     {"name": "Paint", "colorTex": {"textures": [{"texture": "paint.png", "ideal": 1}]}}
// A pack without "Textures" is of the older layout and is converted (the question answered "Update").
// Paths outside the pack's own folders are ignored.
#include "fuzz/FuzzEngine.h"
#include "fuzz/FuzzSupport.h"

#include "src/app/Base.h"
#include "src/app/GameIcons.h"
#include "src/mods/CustomAssetLoader.h"
#include "src/mods/ModsFields.h"
#include "src/mods/ModsMenu.h"
#include "src/parts/PartFields.h"
#include "src/parts/PartsLoader.h"
#include "src/parts/rendering/ShadowTexture.h"
#include "tests/engine/device/ScopedDataFolder.h"

#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UIFields.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

using namespace Tavo;

namespace {

namespace fs = std::filesystem;

class RoutineHost : public engine::Behaviour {};

engine::Routine Finish(engine::Routine routine, bool& done) {
    co_await std::move(routine);
    done = true;
}

bool PlainName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
           name.find('\\') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

// The pack's own files: "pack_info.txt" and an icon in the root, pictures in "Textures", records in the
// kind folders, and an older pack's texture folders one level below those.
bool AllowedPath(std::string_view path) {
    std::vector<std::string_view> pieces;
    for (std::size_t start = 0;;) {
        const std::size_t slash = path.find('/', start);
        pieces.push_back(
            path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start));
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    for (std::string_view piece : pieces)
        if (!PlainName(piece)) return false;
    if (pieces.size() == 1) return true;
    const std::string_view top = pieces[0];
    if (top == "Textures") return pieces.size() == 2;
    const bool kind = top == "Color Textures" || top == "Shadow Textures" || top == "Shape Textures";
    return kind && pieces.size() <= 3;
}

void WritePack(const fs::path& folder, std::string_view text) {
    fs::remove_all(folder);
    fs::create_directories(folder);
    ForEachPackedFile(text, [&folder](std::string_view path, std::string_view contents) {
        if (!AllowedPath(path)) return;
        const fs::path file = folder / fs::path(std::string(path));
        std::error_code error;
        fs::create_directories(file.parent_path(), error);
        if (!error) std::ofstream(file, std::ios::binary) << contents;
    });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = FuzzText(data, size);
    static engine::testing::ScopedDataFolder dataFolder;
    FuzzEngine();
    static RoutineHost* host = [] {
        engine::UIFields::Register();
        PartFields::Register();
        ModsFields::Register();
        Base::partsLoader =
            engine::SceneObject::Create("Parts", nullptr, &FuzzEngine().scene())->AddComponent<PartsLoader>();
        return engine::SceneObject::Create("Host", nullptr, &FuzzEngine().scene())
            ->AddComponent<RoutineHost>();
    }();
    static const auto builtInColors = Base::partsLoader->colorTextures;
    static const auto builtInShapes = Base::partsLoader->shapeTextures;
    static const auto builtInShadows = GameIcons::GetNamedFiles_Dictionary<ShadowTexture>("");

    const fs::path packs = fs::path(CustomAssetLoader::GetCustomAssetsFolder().ToString()) / "Texture Packs";
    WritePack(packs / "Fuzz", text);
    Base::partsLoader->colorTextures = builtInColors;
    Base::partsLoader->shapeTextures = builtInShapes;
    CustomAssetLoader::shadowTextures = builtInShadows;
    CustomAssetLoader::report.clear();
    CustomAssetLoader::texturePackFailure = nullptr;
    CustomAssetLoader::legacyAnswer = true;
    ModsMenu::entries.clear();

    bool done = false;
    host->StartRoutine(
        Finish(CustomAssetLoader::LoadTexturePack(FolderPath((packs / "Fuzz").string())), done));
    for (int frame = 0; frame < 100000 && !done; ++frame) FuzzEngine().Step();
    FuzzCheck(done, "the pack loads to its end");
    FuzzCheck(ModsMenu::entries.size() <= 1, "a pack has at most one row");
    // Nothing lands beside the pack.
    for (const auto& entry : fs::directory_iterator(packs))
        FuzzCheck(entry.path().filename() == "Fuzz", "only the pack's own folder is written");
    for (const auto& entry : fs::directory_iterator(packs.parent_path()))
        FuzzCheck(entry.path().filename() == "Texture Packs", "nothing is written beside the packs");
    return 0;
}
