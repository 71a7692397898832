#include "src/menus/MenusFields.h"

#include "src/career/CareerFields.h"

#include "engine/core/templates/FieldRegistry.h"

namespace Tavo {
namespace {

using engine::FieldRegistry;

// The worlds list and the world creation dialog.
void RegisterWorlds() {}

// The astronaut menu and its rows.
void RegisterAstronautMenu() {}

// The home menu.
void RegisterHome() {}

}  // namespace

void MenusFields::Register() {
    static bool done = false;
    if (done) return;
    done = true;

    CareerFields::Register();
    RegisterWorlds();
    RegisterAstronautMenu();
    RegisterHome();
}

}  // namespace Tavo
