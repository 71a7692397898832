/*
 * Ties the names used in templates to members of the home screens' classes, so that a template can
 * fill their fields and have its buttons call their methods. Each group function hands the
 * registry one chain per class, pairing a string with a member pointer, and Register runs the
 * groups once. The strings are the contract with the templates: a C++ member can be renamed freely
 * as long as its string stays, while a changed string no longer matches templates that use the old
 * one. The classes need their full definitions here, hence the long include list.
 */
#include "src/menus/MenusFields.h"

#include "src/career/CareerFields.h"
#include "src/audio/MusicPlayer.h"
#include "src/menus/AstronautElement.h"
#include "src/menus/AstronautMenu.h"
#include "src/menus/CreateWorldMenu.h"
#include "src/menus/HomeMenu.h"
#include "src/menus/WorldElement.h"
#include "src/menus/WorldsMenu.h"
#include "src/notifications/DevelopmentMenu.h"
#include "src/ui/widgets/Button.h"
#include "src/ui/widgets/ButtonSelectionGroup.h"
#include "src/ui/widgets/RadioButton.h"
#include "src/ui/widgets/RadioGroup.h"
#include "src/ui/widgets/ReorderingGroup.h"
#include "src/ui/widgets/ReorderingModule.h"
#include "src/ui/widgets/ScrollElement.h"
#include "src/ui/widgets/TextAdapter.h"
#include "src/ui/widgets/TextBox.h"
#include "src/ui/widgets/ToggleButton.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

#include "engine/core/templates/FieldRegistry.h"

namespace Tavo {
namespace {

using engine::FieldRegistry;

// The worlds list and the world creation dialog.
void RegisterWorlds() {
    // The methods are listed so that a template's button can call them by name. The resume and
    // rename buttons inside each row are connected in code instead, by WorldsMenu::RebuildList,
    // because the rows are cloned at run time. State such as the rows, the selection and the order
    // has no entry, as the menu works it out itself.
    FieldRegistry::Register<WorldsMenu>()
        .Field("worldElementHolder", &WorldsMenu::worldElementHolder)
        .Field("scrollElement", &WorldsMenu::scrollElement)
        .Field("reorderingGroup", &WorldsMenu::reorderingGroup)
        .Field("worldsGroup", &WorldsMenu::worldsGroup)
        .Field("worldElementPrefab", &WorldsMenu::worldElementPrefab)
        .Field("mask", &WorldsMenu::mask)
        .Field("worldButtons", &WorldsMenu::worldButtons)
        .Method("OpenWorld", &WorldsMenu::OpenWorld)
        .Method("OpenHub", &WorldsMenu::OpenHub)
        .Method("RenameWorld", &WorldsMenu::RenameWorld)
        .Method("DeleteWorld", &WorldsMenu::DeleteWorld);
    // These belong to the row template that WorldsMenu clones. The world itself is no field: a
    // cloned row has none until WorldElement::Setup gives it one.
    FieldRegistry::Register<WorldElement>()
        .Field("worldNameText", &WorldElement::worldNameText)
        .Field("infoText", &WorldElement::infoText)
        .Field("reorderingModule", &WorldElement::reorderingModule)
        .Field("radioButton", &WorldElement::radioButton)
        .Field("button", &WorldElement::button)
        .Field("buttonHolder", &WorldElement::buttonHolder)
        .Field("resumeGameButton", &WorldElement::resumeGameButton)
        .Field("renameButton", &WorldElement::renameButton);
    // The worldsMenu field is also set in code by WorldsMenu::AddToHome, since the list and this
    // dialog come from separate templates. The cast on CreateWorld picks the overload that takes
    // no arguments, the form a button can call; the bare name would not say which one is meant.
    FieldRegistry::Register<CreateWorldMenu>()
        .Base<BasicMenu>()
        .Field("worldsMenu", &CreateWorldMenu::worldsMenu)
        .Field("createWorldButton", &CreateWorldMenu::createWorldButton)
        .Field("worldNameField", &CreateWorldMenu::worldNameField)
        .Field("solarSystemSelectorHolder", &CreateWorldMenu::solarSystemSelectorHolder)
        .Field("solarSystemButtonText", &CreateWorldMenu::solarSystemButtonText)
        .Field("difficultyGroup", &CreateWorldMenu::difficultyGroup)
        .Field("modeGroup", &CreateWorldMenu::modeGroup)
        .Field("quicksavesToggle", &CreateWorldMenu::quicksavesToggle)
        .Field("togglesHolder", &CreateWorldMenu::togglesHolder)
        .Method("OpenSelectSolarSystemMenu", &CreateWorldMenu::OpenSelectSolarSystemMenu)
        .Method("OnModeCycle", &CreateWorldMenu::OnModeCycle)
        .Method("OnDifficultyCycle", &CreateWorldMenu::OnDifficultyCycle)
        .Method("CreateWorld", static_cast<void (CreateWorldMenu::*)()>(&CreateWorldMenu::CreateWorld));
}

// The astronaut menu and its rows.
void RegisterAstronautMenu() {
    // The row registers no methods, so a template can bind a click to the menu's methods but not
    // to the row's.
    FieldRegistry::Register<AstronautElement>()
        .Field("nameText", &AstronautElement::nameText)
        .Field("statusText", &AstronautElement::statusText)
        .Field("elementBack", &AstronautElement::elementBack)
        .Field("button", &AstronautElement::button);
    // Its base is MenuScreen, where the other two menus with a base here name BasicMenu; the base
    // given must match the class's real parent.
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

// The home menu, with the notifications it starts.
void RegisterHome() {
    // The starsMaterial field has no entry because code sets it. OpenTutorials is registered
    // rather than OpenTutorials_Static, which is a std::function object and not a member function.
    FieldRegistry::Register<HomeMenu>()
        .Base<BasicMenu>()
        .Field("menuMusic", &HomeMenu::menuMusic)
        .Field("version", &HomeMenu::version)
        .Field("developmentMenu", &HomeMenu::developmentMenu)
        .Field("homeBanner", &HomeMenu::homeBanner)
        .Field("settingsButton", &HomeMenu::settingsButton)
        .Method("OpenCommunity", &HomeMenu::OpenCommunity)
        .Method("OpenTutorials", &HomeMenu::OpenTutorials)
        .Method("OpenCredits", &HomeMenu::OpenCredits)
        .Method("OpenSettings", &HomeMenu::OpenSettings)
        .Method("OpenWebsite", &HomeMenu::OpenWebsite)
        .Method("OpenBannerPage", &HomeMenu::OpenBannerPage)
        .Method("Close", &HomeMenu::Close);
}

}  // namespace

void MenusFields::Register() {
    // A plain flag without a lock, so calls from several threads must not overlap.
    static bool done = false;
    if (done) return;
    // Set before the work: a call that comes back in during the registration returns at once
    // instead of registering everything twice. It also means that a registration cut short by an
    // exception is not tried again.
    done = true;

    CareerFields::Register();
    RegisterWorlds();
    RegisterAstronautMenu();
    RegisterHome();
}

}  // namespace Tavo
