#pragma once
#include "engine/core/HandlerList.h"

#include <functional>
#include <memory>

namespace Tavo {

// Lets a caller close a menu it opened, but only while that menu is still open: the menu's close event
// clears the flag.
class MenuOpenState {
public:
    MenuOpenState();
    MenuOpenState(std::function<void()> closeAction, engine::HandlerList<>& onCloseEvent);

    bool isOpen() const { return state_->isOpen; }
    void Close();

private:
    struct State {
        bool isOpen = false;
        std::function<void()> closeAction;
    };
    std::shared_ptr<State> state_;  // shared with the handler on the close event
};

}  // namespace Tavo
