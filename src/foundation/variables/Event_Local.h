#pragma once
#include "engine/core/HandlerList.h"

namespace Tavo::Variables {

// An event without a value. `+=` (Subscribe) runs the handler once at once, like the observable holders;
// AddOnChange adds without calling.
class Event_Local {
public:
    Event_Local() = default;
    // Subscribers are never copied along.
    Event_Local(const Event_Local&) {}
    Event_Local& operator=(const Event_Local&) = delete;

    void Invoke() const { onChange.Invoke(); }

    Event_Local& operator+=(engine::Handler<> handler) {
        handler();
        onChange += std::move(handler);
        return *this;
    }
    Event_Local& operator-=(const engine::Handler<>& handler) {
        onChange -= handler;
        return *this;
    }
    Event_Local& Subscribe(engine::Handler<> handler) { return *this += std::move(handler); }
    void AddOnChange(engine::Handler<> handler) { onChange += std::move(handler); }
    void RemoveOnChange(const engine::Handler<>& handler) { onChange -= handler; }

private:
    engine::HandlerList<> onChange;
};

}  // namespace Tavo::Variables
