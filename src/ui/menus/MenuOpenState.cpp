/*
 * Puts a close action behind a shared flag that is set when the object is made for an open menu
 * and cleared by that menu's close event.
 */
#include "src/ui/menus/MenuOpenState.h"

namespace Tavo {

MenuOpenState::MenuOpenState() : state_(std::make_shared<State>()) {
    state_->closeAction = [] {};
}

MenuOpenState::MenuOpenState(std::function<void()> closeAction, engine::HandlerList<>& onCloseEvent)
    : state_(std::make_shared<State>()) {
    state_->isOpen = true;
    state_->closeAction = std::move(closeAction);
    // Held weakly, so the handler left on the event doesn't keep the state alive.
    std::weak_ptr<State> weak = state_;
    onCloseEvent += engine::Handler<>::Keyed(engine::HandlerKey(state_.get()), [weak] {
        if (auto state = weak.lock()) state->isOpen = false;
    });
}

void MenuOpenState::Close() {
    if (state_->isOpen && state_->closeAction) state_->closeAction();
}

}  // namespace Tavo
