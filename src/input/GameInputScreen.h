/*
 * A screen that accepts a hit at any position and gives the resulting pointer events to callbacks
 * set from outside. Its low priority leaves drawn elements their own presses. Opening and closing
 * raise events of their own, and the keys in keysNode run through ProcessInput.
 */
#pragma once
#include "src/input/KeysNode.h"
#include "src/input/Screen.h"
#include "src/input/Touchable.h"

#include "engine/core/templates/TemplateEvent.h"

#include <functional>

namespace Tavo {

// A screen that keeps the game running: it receives every press no button takes and runs its own keys.
class GameInputScreen : public Screen, public Touchable {
public:
    // Each of these callbacks may stay empty; the matching handler tests it before the call.
    std::function<void(const InputStartData&)> onInputStart;
    std::function<void(const InputStayData&)> onInputStay;
    std::function<void(const InputEndData&)> onInputEnd;
    std::function<void(const ZoomData&)> onZoom;
    std::function<void(const TouchDelta&)> onDrag;
    std::function<void(const LongClickData&)> onTouchLongClick;
    std::function<void(const NotStationaryData&)> onNotStationary;
    KeysNode keysNode;
    engine::TemplateEvent<> onOpen;
    engine::TemplateEvent<> onClose;

    void ProcessInput() override;
    bool PauseWhileOpen() const override { return false; }
    void OnOpen() override;
    void OnClose() override;
    void Close();

    void OnInputStart(const InputStartData& data) override;
    void OnMouseExit() override {}
    void OnLongClick(const LongClickData& data) override;
    void OnInputStay(const InputStayData& data) override;
    // The position is ignored, so GetPriority alone ranks this screen against other touchables
    // under the pointer.
    bool PointcastElement(const TouchPosition&) override { return true; }
    void OnMouseEnter() override {}
    void OnDrag(const TouchDelta& delta) override;
    void OnZoom(const ZoomData& data) override;
    void OnNotStationary(const NotStationaryData& data) override;
    void OnInputEnd(const InputEndData& data) override;
    // Sorts after every real draw-order key.
    std::vector<int> GetPriority() override { return {-1}; }

protected:
    void OnDestroy() override;
};

}  // namespace Tavo
