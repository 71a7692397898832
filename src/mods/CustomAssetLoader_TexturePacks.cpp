#include "src/mods/CustomAssetLoader.h"

namespace Tavo {

// Placeholder until texture packs land.
engine::Routine CustomAssetLoader::LoadTexturePacks() {
    co_return;
}

}  // namespace Tavo
