/*
 * Chains shared key-down actions: each addition to a filled slot wraps the earlier chain, which
 * runs first.
 */
#include "src/input/Screen.h"

namespace Tavo {

void Screen::AddOnKeyDown(InputKey* key, std::function<void()> action) {
    std::function<void()>& slot = globalKeyDownActions.GetOrAdd(key);
    if (!slot) {
        slot = std::move(action);
        return;
    }
    slot = [first = std::move(slot), second = std::move(action)] {
        first();
        if (second) second();
    };
}

}  // namespace Tavo
