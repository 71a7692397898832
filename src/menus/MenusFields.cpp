#include "src/menus/MenusFields.h"

#include "src/career/CareerFields.h"
#include "src/menus/AstronautElement.h"
#include "src/menus/AstronautMenu.h"
#include "src/ui/widgets/Button.h"
#include "src/ui/widgets/RadioGroup.h"
#include "src/ui/widgets/ScrollElement.h"
#include "src/ui/widgets/TextAdapter.h"

#include "engine/core/SceneObject.h"

#include "engine/core/templates/FieldRegistry.h"

namespace Tavo {
namespace {

using engine::FieldRegistry;

// The worlds list and the world creation dialog.
void RegisterWorlds() {}

// The astronaut menu and its rows.
void RegisterAstronautMenu() {
    FieldRegistry::Register<AstronautElement>()
        .Field("nameText", &AstronautElement::nameText)
        .Field("statusText", &AstronautElement::statusText)
        .Field("elementBack", &AstronautElement::elementBack)
        .Field("button", &AstronautElement::button);
    FieldRegistry::Register<AstronautMenu>()
        .Base<MenuScreen>()
        .Field("menuHolder", &AstronautMenu::menuHolder)
        .Field("elementHolder", &AstronautMenu::elementHolder)
        .Field("elementPrefab", &AstronautMenu::elementPrefab)
        .Field("radioGroup", &AstronautMenu::radioGroup)
        .Field("fireButton", &AstronautMenu::fireButton)
        .Method("CreateAstronaut", &AstronautMenu::CreateAstronaut)
        .Method("FireAstronaut", &AstronautMenu::FireAstronaut);
}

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
