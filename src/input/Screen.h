#pragma once
#include "src/input/KeyActionMap.h"

#include "engine/core/Behaviour.h"

#include <functional>

namespace Tavo {

class InputKey;

// Base of every screen. The screen manager's current screen owns the keyboard and decides whether game
// time runs.
class Screen : public engine::Behaviour {
public:
    // Key-down actions every menu and game screen runs while current.
    static inline KeyActionMap<std::function<void()>> globalKeyDownActions;

    // A second action on a key runs after the first.
    static void AddOnKeyDown(InputKey* key, std::function<void()> action);

    virtual void ProcessInput() = 0;
    virtual bool PauseWhileOpen() const = 0;
    virtual void OnOpen() = 0;
    virtual void OnClose() = 0;
};

// Returns the screen to show; runs again each time its screen becomes current.
using ScreenFactory = std::function<Screen*()>;

}  // namespace Tavo
