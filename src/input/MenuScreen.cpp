/*
 * Runs the global key actions, then the Escape rule, and passes opening and closing on to the
 * ScreenManager, which knows the current screen.
 */
#include "src/input/MenuScreen.h"

#include "src/input/InputKey.h"
#include "src/input/ScreenManager.h"

#include "engine/input/Input.h"

namespace Tavo {

bool MenuScreen::IsCurrent() const {
    ScreenManager* manager = ScreenManager::main.Get();
    return manager && manager->CurrentScreen() == this;
}

void MenuScreen::ProcessInput() {
    for (auto& [key, action] : globalKeyDownActions.Snapshot())
        if (key->IsKeyDown() && action) action();
    // Still runs after an action has closed this menu; the Close and CloseStack below then do
    // nothing, because it is no longer current.
    ProcessEscape();
}

void MenuScreen::ProcessEscape() {
    const CloseMode mode = GetCloseMode();
    if (mode == CloseMode::None || !engine::Input::GetKeyDown(engine::KeyCode::Escape)) return;
    if (mode == CloseMode::Current)
        Close();
    else
        CloseStack();
}

void MenuScreen::Open() {
    ScreenManager* manager = ScreenManager::main.Get();
    if (!manager || manager->CurrentScreen() == this) return;
    engine::Ref<MenuScreen> self(this);
    manager->OpenScreen([self]() -> Screen* { return self.Get(); });
}

void MenuScreen::Close() {
    // IsCurrent has already shown that the manager exists, so it is used here without a null test.
    if (IsCurrent()) ScreenManager::main->CloseCurrent();
}

void MenuScreen::CloseStack() {
    if (IsCurrent()) ScreenManager::main->CloseStack();
}

}  // namespace Tavo
