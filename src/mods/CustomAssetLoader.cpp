#include "src/mods/CustomAssetLoader.h"

#include "src/foundation/io/FileLocations.h"

namespace Tavo {

// Placeholder until the loader lands: nothing is loaded and loading never finishes.
engine::Routine CustomAssetLoader::LoadAll() {
    co_return;
}

engine::Routine CustomAssetLoader::LoadPartPacks() {
    co_return;
}

// Placeholder until the loader lands, for the texture packs.
FolderPath CustomAssetLoader::GetCustomAssetsFolder() {
    FolderPath folder = FileLocations::GetBaseFolder().Extend("Custom Assets");
    folder.CreateFolder();
    return folder;
}

}  // namespace Tavo
