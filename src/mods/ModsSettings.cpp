/*
 * Finds the settings object, loads its file once and hands out the flag map for a pack kind. Both
 * main and OnCreate go through EnsureLoaded, so whichever comes first does the loading. FlagsOf
 * returns the live map, and a change to it reaches the disk only when the caller then runs
 * SaveAll.
 */
#include "src/mods/ModsSettings.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

#include <vector>

namespace Tavo {

ModsSettings* ModsSettings::main() {
    if (!main_) {
        if (engine::Engine* engine = engine::Engine::main()) {
            engine::Scenes& scenes = engine->scenes();
            // The inner break leaves only the current scene's roots; the test of main_ in the
            // condition ends the outer loop.
            for (std::size_t i = 0; i < scenes.loadedCount() && !main_; ++i)
                for (engine::SceneObject* root : scenes.GetLoaded(i)->GetRootObjects())
                    if (ModsSettings* found = root->GetComponentInChildren<ModsSettings>(true)) {
                        main_ = found;
                        break;
                    }
        }
    }
    ModsSettings* settings = main_.Get();
    if (settings) settings->EnsureLoaded();
    return settings;
}

void ModsSettings::SaveAll() {
    Save();
}

std::map<std::string, bool>& ModsSettings::FlagsOf(ModListElement::Kind kind) {
    switch (kind) {
        case ModListElement::Kind::AssetsPack:
            return settings.assetPacksActive;
        case ModListElement::Kind::TexturesPack:
            return settings.texturePacksActive;
        case ModListElement::Kind::Mod:
            break;
    }
    return settings.modsActive;
}

void ModsSettings::OnCreate() {
    // The first object known stays the shared one; a later one still loads its own data.
    if (!main_) main_ = this;
    EnsureLoaded();
}

void ModsSettings::OnDestroy() {
    SettingsBase::OnDestroy();
    if (main_.Get() == this) main_ = nullptr;
}

void ModsSettings::EnsureLoaded() {
    if (loaded_) return;
    // Set before Load, so a call to main() made while loading doesn't start a second load.
    loaded_ = true;
    Load();
}

}  // namespace Tavo
