/*
 * Passes pointer events on to optional callbacks and keeps the screen in the hit test while it is
 * open. OnOpen and OnClose run their event first and then add or remove the screen. An event whose
 * callback is unset is dropped.
 */
#include "src/input/GameInputScreen.h"

#include "src/input/Pointcast.h"
#include "src/input/ScreenManager.h"

namespace Tavo {

void GameInputScreen::ProcessInput() {
    keysNode.Dispatch(globalKeyDownActions);
}

void GameInputScreen::OnOpen() {
    onOpen.Invoke();
    Pointcast::AddDirect(this);
}

void GameInputScreen::OnClose() {
    onClose.Invoke();
    Pointcast::RemoveDirect(this);
}

void GameInputScreen::OnDestroy() {
    // A screen destroyed while open must not stay in the hit test.
    Pointcast::RemoveDirect(this);
}

void GameInputScreen::Close() {
    // Closes whichever screen the manager holds as current, without checking that it is this one;
    // with no manager nothing happens.
    if (ScreenManager* manager = ScreenManager::main.Get()) manager->CloseCurrent();
}

void GameInputScreen::OnInputStart(const InputStartData& data) {
    if (onInputStart) onInputStart(data);
}
void GameInputScreen::OnLongClick(const LongClickData& data) {
    if (onTouchLongClick) onTouchLongClick(data);
}
void GameInputScreen::OnInputStay(const InputStayData& data) {
    if (onInputStay) onInputStay(data);
}
void GameInputScreen::OnDrag(const TouchDelta& delta) {
    if (onDrag) onDrag(delta);
}
void GameInputScreen::OnZoom(const ZoomData& data) {
    if (onZoom) onZoom(data);
}
void GameInputScreen::OnNotStationary(const NotStationaryData& data) {
    if (onNotStationary) onNotStationary(data);
}
void GameInputScreen::OnInputEnd(const InputEndData& data) {
    if (onInputEnd) onInputEnd(data);
}

}  // namespace Tavo
