#pragma once
#include "src/input/Screen.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <vector>

namespace Tavo {

// The scene's stack of screens. Opens and closes in strict order (the old screen hears it closes before
// the new one opens), sets the time scale from the new screen and lets the current screen take input.
class ScreenManager : public engine::Behaviour {
public:
    static inline engine::Ref<ScreenManager> main;
    // A screen of the base scene that rides through a scene change (the loading notice): while it is
    // current as this stack goes, it is not closed, and the next scene's manager, when it opens a first
    // screen of its own at once, opens it over that one.
    static inline engine::Ref<Screen> carryOver;

    bool selfInitialize = false;
    engine::Ref<Screen> initialScreen;

    Screen* CurrentScreen() const { return currentScreen_.Get(); }
    // A factory that returns no screen is logged and leaves the stack as it was, its top screen current
    // (that screen hears OnClose and OnOpen again).
    void OpenScreen(ScreenFactory factory);
    // Does nothing with one screen on the stack.
    void CloseCurrent();
    void CloseStack();
    void SetStack(ScreenFactory factory);
    int GetStackCount() const { return static_cast<int>(stack_.size()); }

protected:
    void OnCreate() override;
    void Update() override;
    void OnDestroy() override;

private:
    // The open steps; false when the factory gave no screen.
    bool Push(ScreenFactory factory);
    void Opened(Screen& screen);
    // After a factory gave no screen: logs, puts the stack back and opens its top screen again.
    void Restore(std::vector<ScreenFactory> before);
    // The carried screen between the old stack going and the next one arriving.
    static inline engine::Ref<Screen> carried_;

    std::vector<ScreenFactory> stack_;  // back is the top
    engine::Ref<Screen> currentScreen_;
};

}  // namespace Tavo
