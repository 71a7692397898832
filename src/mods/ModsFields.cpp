/*
 * Tells the field registry which members and methods of the mods window, its rows, its settings
 * and the home screen's mods button go by which names. Register is the single way in: it runs the
 * menus' registration first, then the local functions, and a static flag makes this happen once
 * per process.
 */
#include "src/mods/ModsFields.h"

#include "src/menus/HomeMenu.h"
#include "src/menus/MenusFields.h"
#include "src/mods/ModListElement.h"
#include "src/mods/ModsMenu.h"
#include "src/mods/ModsSettings.h"
#include "src/ui/widgets/TextAdapter.h"
#include "src/ui/widgets/Button.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/layout/LayoutGroup.h"

#include "engine/core/templates/FieldRegistry.h"

namespace Tavo {
namespace {

using engine::FieldRegistry;

// The custom asset loader, the mods settings and the mods window.
void RegisterLoader() {
    // Registered without fields: the flags come from the settings file, and the rest of its state
    // is set at run time.
    FieldRegistry::Register<ModsSettings>();
    // Each name is a string beside a member pointer. Renaming a member in C++ leaves the
    // registered name as it was, so the two can be changed separately, but a new template field
    // needs its own line here as well as in the class.
    FieldRegistry::Register<ModListElement>()
        .Field("canvasGroup", &ModListElement::canvasGroup)
        .Field("switchButton", &ModListElement::switchButton)
        .Field("iconHolder", &ModListElement::iconHolder)
        .Field("iconImage", &ModListElement::iconImage)
        .Field("nameText", &ModListElement::nameText)
        .Field("typeText", &ModListElement::typeText)
        .Field("authorText", &ModListElement::authorText)
        .Field("activeToggle", &ModListElement::activeToggle)
        .Field("versionText", &ModListElement::versionText)
        .Field("descriptionText", &ModListElement::descriptionText);
    FieldRegistry::Register<ModsMenu>()
        .Base<BasicMenu>()
        .Field("elementsHolder", &ModsMenu::elementsHolder)
        .Field("elementPrefab", &ModsMenu::elementPrefab)
        .Field("modDownloadsButton", &ModsMenu::modDownloadsButton)
        .Method("CloseWindow", &ModsMenu::CloseWindow)
        .Method("OpenModDownloads", &ModsMenu::OpenModDownloads);
    // The home screen's way into the mods window.
    FieldRegistry::Register<HomeMenu>()
        .Field("modsButton", &HomeMenu::modsButton)
        .Method("OpenMods", &HomeMenu::OpenMods);
}

// The texture packs' records are JSON records read by the loader, not templates: nothing to register.
void RegisterTexturePacks() {}

}  // namespace

void ModsFields::Register() {
    static bool done = false;
    if (done) return;
    // Set before the work starts, so a call that comes back here during registration returns at
    // once and registers nothing twice.
    done = true;

    MenusFields::Register();
    RegisterLoader();
    RegisterTexturePacks();
}

}  // namespace Tavo
