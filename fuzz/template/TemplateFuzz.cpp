// Template text as mods give it, read with the fields of every layer registered, then deep-copied.
#include "fuzz/FuzzEngine.h"
#include "fuzz/FuzzSupport.h"

#include "src/app/GameLayers.h"

#include "engine/core/Destroy.h"
#include "engine/core/SceneObject.h"
#include "engine/core/assets/AssetError.h"
#include "engine/core/templates/CloneObject.h"
#include "engine/core/templates/TemplateLoader.h"

#include <vector>

using namespace Tavo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = FuzzText(data, size);
    FuzzEngine();
    static const bool registered = [] {
        GameLayers::RegisterFields();
        return true;
    }();
    (void)registered;
    std::vector<std::string> warnings;
    engine::SceneObject* root = nullptr;
    try {
        root = engine::TemplateLoader::LoadText(text, "fuzz.template.json", "Fuzz", &warnings);
    } catch (const engine::AssetError&) {
        return 0;
    }
    if (!root) return 0;
    // Kept inactive, as the game keeps templates: copies are made from them, nothing runs on them.
    root->SetActive(false);
    engine::SceneObject* copy = nullptr;
    try {
        copy = engine::CloneObject(*root);
    } catch (const engine::AssetError&) {
    }
    if (copy) {
        FuzzCheck(copy->name() == root->name(), "a copy keeps the template's name");
        engine::DestroyImmediate(copy);
    }
    engine::DestroyImmediate(root);
    return 0;
}
