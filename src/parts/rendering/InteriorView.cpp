/*
 * Flips a single on/off value and lets what depends on it follow: a click on the button reaches
 * ToggleInteriorView, which records the undo step, changes the value and logs a message, while
 * UpdateIcons listens to the value itself. OnDestroy takes off the two listeners that OnStart put
 * on.
 */
#include "src/parts/rendering/InteriorView.h"

#include "src/app/services/BuildManager.h"
#include "src/builds/UndoManager.h"
#include "src/translations/TranslationState.h"
#include "src/ui/widgets/ButtonPC.h"
#include "src/ui/widgets/MsgDrawer.h"

#include "engine/core/Handler.h"
#include "engine/core/SceneObject.h"

namespace Tavo {

void InteriorView::OnStart() {
    interiorView += engine::Handler<>::Bind(this, &InteriorView::UpdateIcons);
    if (ButtonPC* button = toggleButton.Get())
        button->onClick += engine::Handler<>::Bind(this, &InteriorView::ToggleInteriorView);
}

void InteriorView::OnDestroy() {
    interiorView -= engine::Handler<>::Bind(this, &InteriorView::UpdateIcons);
    if (ButtonPC* button = toggleButton.Get())
        button->onClick -= engine::Handler<>::Bind(this, &InteriorView::ToggleInteriorView);
}

void InteriorView::ToggleInteriorView() {
    // The step is chosen from the value before the flip, so this has to run ahead of SetValue: a
    // value that is on records DisableInteriorView.
    if (BuildManager::main) {
        // Without a history (a build scene being set up) the toggle still works, unrecorded.
        if (UndoManager* undo = UndoManager::main.Get())
            undo->RecordOtherStep(interiorView.Value() ? UndoManager::OtherActionType::DisableInteriorView
                                                       : UndoManager::OtherActionType::EnableInteriorView);
    }
    interiorView.SetValue(!interiorView.Value());
    Tavo_Translation& texts = TranslationState::current();
    // Read after the flip, so the message names the new state.
    MsgDrawer::MainOrNone().Log(interiorView.Value() ? texts.Interior_View_On().ToText()
                                                     : texts.Interior_View_Off().ToText());
}

void InteriorView::UpdateIcons() {
    // Outside the build scene the icons are left as they are.
    if (!BuildManager::main) return;
    const bool on = interiorView.Value();
    if (engine::SceneObject* off = interiorViewDisabled.Get()) off->SetActive(!on);
    if (engine::SceneObject* enabled = interiorViewEnabled.Get()) enabled->SetActive(on);
}

}  // namespace Tavo
