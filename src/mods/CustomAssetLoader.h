#pragma once
#include "src/foundation/io/FolderPath.h"
#include "src/mods/PackSerializer.h"

#include "engine/core/Routine.h"

#include <cstdint>
#include <exception>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace Tavo {

class ShadowTexture;

// Loads the player's custom packs once per run, right after the parts loader filled its tables: part
// packs from "Custom Assets/Parts" and texture packs from "Custom Assets/Texture Packs". Failures never
// stop the game; they gather in `report`, shown once loading ends.
class CustomAssetLoader {
public:
    static inline bool partPacksDone = false;
    static inline bool texturePacksDone = false;
    static inline bool loadingFinished = false;
    static inline std::string report;

    static engine::Routine LoadAll();
    static engine::Routine LoadPartPacks();
    static FolderPath GetCustomAssetsFolder();

    // Texture packs.
    static engine::Routine LoadTexturePacks();
    // Registers the pack with the mods window and, while it is switched on, adds its textures to the
    // parts loader's tables and its shadows to `shadowTextures`.
    static engine::Routine LoadTexturePack(FolderPath pack);
    // Answers through `current`: true when the pack is (now) in the current layout.
    static engine::Routine ConvertLegacyPack(FolderPath pack, bool& current);
    static void MoveLegacyTextureFolder(const FolderPath& textureFolder, const FolderPath& kindFolder,
                                        const FolderPath& imagesFolder);
    // Writes "Example" where it is missing or lacks "Textures"; on failure nothing of it is left.
    static void WriteExamplePack(const FolderPath& texturePacksFolder);

    // Records and "pack_info.txt" past this size fail as broken ones.
    static constexpr std::uintmax_t kMaxPackFileBytes = 1024 * 1024;
    static constexpr int kMaxPackDepth = 10;
    // Colour and shape records and "pack_info.txt"; shadow records.
    static inline const PackSerializer packSerializer{
        {.images = true, .shadowNames = true}, true, kMaxPackDepth};
    static inline const PackSerializer shadowSerializer{
        {.images = true, .shadowNames = false}, true, kMaxPackDepth};

    // The pack whose "Textures" folder image references read from and write to; none outside a pack.
    static inline std::optional<FolderPath> currentPackFolder;
    // Every shadow texture by name: the built-in ones, then those of loaded packs.
    static inline std::map<std::string, std::shared_ptr<const ShadowTexture>> shadowTextures;
    // The player's answer to the older-layout question, for the rest of the run.
    static inline std::optional<bool> legacyAnswer;
    // What stopped the texture packs of this run part-way (a folder that can't be read or changed);
    // reported once, the packs after it are not loaded.
    static inline std::exception_ptr texturePackFailure;

private:
    static void WriteExampleFiles(const FolderPath& example);
};

}  // namespace Tavo
