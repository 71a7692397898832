#include "src/mods/ModsFields.h"

#include "src/menus/MenusFields.h"

#include "engine/core/templates/FieldRegistry.h"

namespace Tavo {
namespace {

using engine::FieldRegistry;

// The custom asset loader, the mods settings and the mods window.
void RegisterLoader() {}

// The texture packs' records are JSON records read by the loader, not templates: nothing to register.
void RegisterTexturePacks() {}

}  // namespace

void ModsFields::Register() {
    static bool done = false;
    if (done) return;
    done = true;

    MenusFields::Register();
    RegisterLoader();
    RegisterTexturePacks();
}

}  // namespace Tavo
