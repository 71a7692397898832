#pragma once
#include "src/mods/CustomAssetLoader.h"
#include "src/mods/ModsMenu.h"

namespace Tavo::testing {

// The mods' run-long state as a fresh run has it: put back when a test starts and when it ends, so the
// loaders' once-per-run flags and the registered entries never leak from one test into the next.
inline void ResetModsState() {
    CustomAssetLoader::partPacksDone = false;
    CustomAssetLoader::texturePacksDone = false;
    CustomAssetLoader::loadingFinished = false;
    CustomAssetLoader::report.clear();
    CustomAssetLoader::currentPackFolder.reset();
    CustomAssetLoader::shadowTextures.clear();
    CustomAssetLoader::legacyAnswer.reset();
    ModsMenu::entries.clear();
}

}  // namespace Tavo::testing
