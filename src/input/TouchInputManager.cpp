/*
 * Runs a small state machine for each pointer slot: a press hit-tests once and stores the
 * touchable found, held frames go to that same touchable, and a release empties the slot. Held
 * pointers also fill per-frame tables, so drag and pinch are sent per touchable after the pointers
 * have been handled. The mouse path adds the wheel and hover. A handler may destroy its touchable
 * or reset the slot, so the held step reads the element again after a call before it goes on.
 */
#include "src/input/TouchInputManager.h"

#include "src/app/Base.h"
#include "src/input/Pointcast.h"
#include "src/input/Touchable.h"
#include "src/ui/widgets/Button.h"
#include "src/ui/widgets/ButtonPC.h"

#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/render/Display.h"

#include <algorithm>

namespace Tavo {

namespace {

// Pointer input runs before every screen and button of the frame.
const bool kOrdered = (engine::TypeRegistry::SetExecutionOrder<TouchInputManager>(-200), true);

}  // namespace

// Counts the slots whose press landed on this touchable, wherever those pointers are now. A null
// argument or a missing manager gives 0.
int TouchInputManager::GetTouchesCountOnElement(const Touchable* touchable) {
    TouchInputManager* manager = Base::inputManager.Get();
    if (!manager || !touchable) return 0;
    int count = 0;
    for (const auto& state : manager->pointerStates)
        if (state && state->element.Get() == touchable) ++count;
    return count;
}

void TouchInputManager::OnCreate() {
    (void)kOrdered;
    Base::inputManager = this;
}

void TouchInputManager::OnStart() {
    pointerStates.assign(phonePlatform ? kPhoneSlots : kDesktopSlots, std::nullopt);
}

void TouchInputManager::Update() {
    // Without slots HasSlot rejects every pointer, so they are made here if the first update finds
    // none.
    if (pointerStates.empty()) OnStart();
    // Actions added while the list runs belong to the next frame.
    engine::HandlerList<> reset = std::move(onReset);
    // A moved-from list has no guaranteed content, so a fresh one collects the later additions.
    onReset = engine::HandlerList<>();
    reset.Invoke();

    if (phonePlatform)
        TouchPath();
    else
        MousePath();
}

// The finger id is the slot, so ids 0 to 4 fit. A touch that began is also handled as held in the
// same frame, with zero movement; an ended or cancelled one skips the held step and adds nothing
// to the frame's drag or pinch.
void TouchInputManager::TouchPath() {
    dragTable_.clear();
    for (PinchEntry& entry : pinchTable_) entry.states.clear();
    for (const engine::Touch& touch : engine::Input::touches()) {
        const int slot = touch.fingerId;
        if (!HasSlot(slot)) continue;  // more fingers than slots: ignored
        const TouchPosition position{touch.position};
        if (touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Canceled) {
            PointerUp(slot, InputType::Touch, position);
            continue;
        }
        if (touch.phase == engine::TouchPhase::Began) PointerDown(slot, InputType::Touch, position);
        PointerHeld(slot, InputType::Touch, position);
        const auto& state = pointerStates[static_cast<size_t>(slot)];
        // A handler called by PointerHeld may have emptied the slot.
        if (!state) continue;
        if (Touchable* element = state->element.Get()) {
            auto it = std::find_if(pinchTable_.begin(), pinchTable_.end(),
                                   [element](const PinchEntry& e) { return e.touchable == element; });
            if (it == pinchTable_.end()) {
                pinchTable_.push_back({element, {}});
                it = pinchTable_.end() - 1;
            }
            // Points into pointerStates, which therefore must not be resized before DispatchPinch
            // has run.
            it->states.push_back(&*state);
        }
    }
    DispatchDrag();
    DispatchPinch();
}

void TouchInputManager::MousePath() {
    dragTable_.clear();
    const TouchPosition position{engine::Input::mousePosition()};
    constexpr InputType kTypes[] = {InputType::MouseLeft, InputType::MouseRight};
    for (int button = 0; button < 2; ++button) {
        if (!HasSlot(button)) continue;
        // The release goes first: when a button is let go and pressed again within one frame, the
        // old press ends before the new one overwrites its slot.
        if (engine::Input::GetMouseButtonUp(button)) PointerUp(button, kTypes[button], position);
        if (engine::Input::GetMouseButtonDown(button)) PointerDown(button, kTypes[button], position);
        if (engine::Input::GetMouseButton(button)) PointerHeld(button, kTypes[button], position);
    }
    DispatchDrag();

    const float dy = engine::Input::mouseScrollDelta().y;
    // Over a toolkit widget the wheel is the toolkit's (an open drop-down list scrolls): no game zoom.
    if (dy != 0 && !Pointcast::WidgetUnder(position)) {
        // A scroll button takes the wheel first; otherwise the last touchable in the list gets the
        // zoom. With dy 1 the factor is 0.9, with dy -1 it is 1.1.
        if (Button* button = Pointcast::FindScrollButton(position))
            button->onScroll.Invoke(-dy);
        else if (!Pointcast::touchables.empty())
            Pointcast::touchables.back()->OnZoom(ZoomData{1 - 0.1f * dy, position});
    }
    UpdateHover();
}

void TouchInputManager::PointerDown(int slot, InputType type, const TouchPosition& position) {
    Touchable* element = Pointcast::FindTouchable(position);
    InputState state;
    state.element = element;
    state.touchDownPosPixel = state.lastTouchPosPixel = position.pixel;
    state.touchDownTime = engine::Time::unscaledTime();
    // Stored before the handler runs, so GetTouchesCountOnElement already counts this press. A
    // press on nothing also takes the slot, with a null element: moving onto a touchable later
    // sends it no held events.
    pointerStates[static_cast<size_t>(slot)] = state;
    if (element) element->OnInputStart(InputStartData{type, position});
}

void TouchInputManager::PointerHeld(int slot, InputType type, const TouchPosition& position) {
    auto& slotState = pointerStates[static_cast<size_t>(slot)];
    if (!slotState) return;  // its press was never seen
    InputState& state = *slotState;
    state.deltaPixel = position.pixel - state.lastTouchPosPixel;
    state.lastTouchPosPixel = position.pixel;
    Touchable* element = state.element.Get();
    if (!element) return;

    element->OnInputStay(InputStayData{type, position, TouchDelta{state.deltaPixel}});
    // The handler may have destroyed the element or reset the slot.
    if (!slotState || !(element = slotState->element.Get())) return;

    auto it = std::find_if(dragTable_.begin(), dragTable_.end(),
                           [element](const DragEntry& e) { return e.touchable == element; });
    if (it == dragTable_.end())
        dragTable_.push_back({element, state.deltaPixel, 1});
    else {
        it->sum += state.deltaPixel;
        it->count += 1;
    }

    // Latched for the whole press: OnNotStationary comes once, and moving back to the start does
    // not make a long click possible again.
    if (!state.hasMoved && MovedFromDown(state, position.pixel)) {
        state.hasMoved = true;
        element->OnNotStationary(NotStationaryData{type});
        if (!slotState || !(element = slotState->element.Get())) return;
    }
    if (!state.hasMoved) {
        const float held = engine::Time::unscaledTime() - state.touchDownTime;
        const float dt = engine::Time::unscaledDeltaTime();
        // True only in the frame that crosses the limit: held 0.46 with dt 0.02 passes, since 0.44
        // was still below 0.45, and the next frame fails. A second pointer pressed on the same
        // element blocks it.
        if (held > kLongClickTime && held - dt <= kLongClickTime && LongClickQualifies(type, element) &&
            GetTouchesCountOnElement(element) == 1)
            element->OnLongClick(LongClickData{position});
    }
}

void TouchInputManager::PointerUp(int slot, InputType type, const TouchPosition& position) {
    auto& slotState = pointerStates[static_cast<size_t>(slot)];
    if (!slotState) return;
    // Copied because the slot is emptied before OnInputEnd, whose handler then no longer counts
    // this pointer.
    const InputState state = *slotState;
    slotState.reset();
    if (Touchable* element = state.element.Get()) {
        const bool click = engine::Time::unscaledTime() - state.touchDownTime < kClickTime &&
                           !MovedFromDown(state, position.pixel);
        element->OnInputEnd(InputEndData{type, position, click});
    }
}

// Sends each touchable one averaged and negated movement: two fingers moving 10 and 20 pixels
// right sum to 30 and give -15. A pointer held still sends a zero drag.
void TouchInputManager::DispatchDrag() {
    // Entries stay valid: the table holds pointers taken this frame, and a drag handler that destroys a
    // touchable only queues its destruction.
    for (const DragEntry& entry : dragTable_)
        if (entry.count > 0)
            entry.touchable->OnDrag(TouchDelta{entry.sum * (-1.0f / static_cast<float>(entry.count))});
}

void TouchInputManager::DispatchPinch() {
    for (const PinchEntry& entry : pinchTable_) {
        // With three or more fingers on one touchable, the last two listed this frame set the
        // zoom.
        if (entry.states.size() < 2) continue;
        const InputState& a = *entry.states[entry.states.size() - 2];
        const InputState& b = *entry.states[entry.states.size() - 1];
        const engine::Vector2 a2 = a.lastTouchPosPixel + a.deltaPixel;
        const engine::Vector2 b2 = b.lastTouchPosPixel + b.deltaPixel;
        const float before = (a.lastTouchPosPixel - b.lastTouchPosPixel).Magnitude();
        const float after = (a2 - b2).Magnitude();
        if (after == 0) continue;  // both fingers on one point: no defined factor
        // The change is amplified by 1.5: before 100 and after 125 give a ratio of 0.8 and a
        // factor of 0.7.
        const float factor = (before / after - 1) * 1.5f + 1;
        entry.touchable->OnZoom(ZoomData{factor, TouchPosition{(a2 + b2) * 0.5f}});
    }
}

void TouchInputManager::UpdateHover() {
    // Once per frame, only when the mouse moved or the set of touchables changed: a menu that opens under
    // a still mouse is noticed, and a still scene costs no hit test.
    const engine::Vector2 mouse = engine::Input::mousePosition();
    // The reference reads as null once its element is destroyed, while the flag still remembers
    // there was one. Together they force a new hit test under a still mouse.
    const bool hoveredGone = hoverHadElement_ && !hoveredElement;
    if (hoverChecked_ && mouse == hoverMouse_ && hoverRegistryVersion_ == Pointcast::version() &&
        !hoveredGone)
        return;
    hoverChecked_ = true;
    hoverMouse_ = mouse;
    hoverRegistryVersion_ = Pointcast::version();
    Touchable* found = Pointcast::FindTouchable(TouchPosition{mouse});
    Touchable* old = hoveredElement.Get();
    if (found == old) {
        hoverHadElement_ = found != nullptr;
        return;
    }
    // The exit comes before the enter; an element already destroyed reads as null here and hears
    // no exit.
    if (old) old->OnMouseExit();
    if (found) found->OnMouseEnter();
    hoveredElement = found;
    hoverHadElement_ = found != nullptr;
}

bool TouchInputManager::MovedFromDown(const InputState& state, engine::Vector2 pixel) const {
    // On a 1920 by 1080 display this is 3000 * 0.006, about 18 pixels; only a greater distance
    // counts as a move.
    const float threshold =
        static_cast<float>(engine::Display::width() + engine::Display::height()) * kMoveThreshold;
    return (state.touchDownPosPixel - pixel).Magnitude() > threshold;
}

// A touch qualifies on any element, the left button only on a ButtonPC that opts in, and the right
// button never.
bool TouchInputManager::LongClickQualifies(InputType type, Touchable* element) const {
    if (type == InputType::Touch) return true;
    if (type != InputType::MouseLeft) return false;
    auto* desktop = dynamic_cast<ButtonPC*>(element);
    return desktop && desktop->useLongClick;
}

}  // namespace Tavo
