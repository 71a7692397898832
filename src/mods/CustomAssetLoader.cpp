#include "src/mods/CustomAssetLoader.h"

namespace Tavo {

// Placeholder until the loader lands: nothing is loaded and loading never finishes.
engine::Routine CustomAssetLoader::LoadAll() {
    co_return;
}

engine::Routine CustomAssetLoader::LoadPartPacks() {
    co_return;
}

}  // namespace Tavo
