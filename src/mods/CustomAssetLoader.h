#pragma once
#include "src/foundation/io/FolderPath.h"

#include "engine/core/Routine.h"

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
    static engine::Routine LoadTexturePack(FolderPath pack);
    // Answers through `current`: true when the pack is (now) in the current layout.
    static engine::Routine ConvertLegacyPack(FolderPath pack, bool& current);
    static void MoveLegacyTextureFolder(const FolderPath& textureFolder, const FolderPath& kindFolder,
                                        const FolderPath& imagesFolder);
    static void WriteExamplePack(const FolderPath& texturePacksFolder);

    // The pack whose "Textures" folder image references read from and write to; none outside a pack.
    static inline std::optional<FolderPath> currentPackFolder;
    // Every shadow texture by name: the built-in ones, then those of loaded packs.
    static inline std::map<std::string, std::shared_ptr<const ShadowTexture>> shadowTextures;
    // The player's answer to the older-layout question, for the rest of the run.
    static inline std::optional<bool> legacyAnswer;
};

}  // namespace Tavo
