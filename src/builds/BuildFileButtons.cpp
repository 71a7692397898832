/*
 * Wires three optional buttons to their click actions. Clearing goes through a confirmation dialog
 * and starts its own undo step, while saving and loading are handed to the shared load menu, and a
 * click does nothing when that menu is absent.
 */
#include "src/builds/BuildFileButtons.h"

#include "src/builds/BuildState.h"
#include "src/builds/UndoManager.h"

#include "src/input/CloseMode.h"
#include "src/translations/TranslationState.h"
#include "src/ui/menus/LoadMenu.h"
#include "src/ui/menus/Menu.h"
#include "src/ui/menus/MenuGenerator.h"
#include "src/ui/widgets/Button.h"

#include "engine/core/Handler.h"

namespace Tavo {

void BuildFileButtons::OnStart() {
    if (newButton) newButton->onClick += engine::Handler<>::Bind(this, &BuildFileButtons::New);
    if (saveButton) saveButton->onClick += engine::Handler<>::Bind(this, &BuildFileButtons::Save);
    if (loadButton) loadButton->onClick += engine::Handler<>::Bind(this, &BuildFileButtons::Load);
}

void BuildFileButtons::New() {
    MenuGenerator::OpenConfirmation(
        CloseMode::Stack, [] { return TranslationState::current().Clear_Warning().ToText(); },
        [] { return TranslationState::current().Clear_Confirm().ToText(); },
        [] {
            // The undo step is opened first, so that what the clear records falls into it. Without
            // an undo manager the build is still cleared.
            if (UndoManager* undo = UndoManager::main.Get()) undo->CreateNewStep("clear");
            if (BuildState* build = BuildState::main.Get()) build->Clear(true);
        });
}

void BuildFileButtons::Save() {
    if (LoadMenu* menu = Menu::load.Get()) menu->OpenSaveMenu(CloseMode::Current);
}

void BuildFileButtons::Load() {
    if (LoadMenu* menu = Menu::load.Get()) menu->Open();
}

}  // namespace Tavo
