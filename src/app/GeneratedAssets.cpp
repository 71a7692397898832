#include "src/app/GeneratedAssets.h"

#include "engine/core/assets/Resources.h"

#include <cstdlib>

#ifndef KESTREL_GENERATED_ICONS_DIR
#define KESTREL_GENERATED_ICONS_DIR "generated/Interface"
#endif

namespace Tavo {

std::filesystem::path GeneratedAssets::IconsFolder() {
    if (const char* folder = std::getenv("KESTREL_GENERATED_ICONS_DIR"); folder && *folder) return folder;
    return KESTREL_GENERATED_ICONS_DIR;
}

void GeneratedAssets::AddResourceRoot() {
    engine::Resources::AddRoot(IconsFolder());
}

}  // namespace Tavo
