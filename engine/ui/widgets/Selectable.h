#pragma once
#include "engine/core/Behaviour.h"
#include "engine/ui/widgets/PointerEvent.h"

namespace engine {

// Base of the toolkit's own widgets (input field, drop-down, slider): they take the pointer through the
// toolkit's pointer input (WidgetInput), and one of them at a time holds the focus. Game buttons are not
// widgets; they take input through the game's own hit tests.
class Selectable : public Behaviour {
public:
    bool interactable() const { return interactable_; }
    void SetInteractable(bool interactable);
    // Enabled, interactable and in no canvas group that locks it.
    bool IsInteractable() const;

    bool isSelected() const;
    // Takes the focus.
    void Select();

    // Pointer steps, called by WidgetInput on the widget pressed (only while it is interactable).
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    // Released over the widget it was pressed on.
    virtual void OnPointerClick(const PointerEvent&) {}
    // The focus came or went.
    virtual void OnSelect() {}
    virtual void OnDeselect() {}
    // Pressing a widget that does not take the focus leaves it where it is (a drop-down's entries).
    virtual bool takesFocus() const { return true; }
    // The wheel turned over the widget; `delta` is the vertical notches, positive away from the player.
    virtual void OnScroll(const PointerEvent&, float /*delta*/) {}

    // Enabled widgets in all scenes: with none, hit tests need not look at the canvases.
    static int enabledCount() { return enabledCount_; }

protected:
    // Derived widgets call these when they override them.
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class UIFields;
    bool interactable_ = true;
    static inline int enabledCount_ = 0;
};

}  // namespace engine
